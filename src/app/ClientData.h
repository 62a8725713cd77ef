#pragma once
// Client data that ties a list or choice item to the index of its entry in the caller's array,
// so a sorted control can show the entries in another order than the array keeps them.

#include <wx/clntdata.h>

class TIndexClientData : public wxClientData
{
public:
    explicit TIndexClientData(int key = 0) : m_Key(key) {}

    int GetKey() const { return m_Key; }
    void SetKey(int key) { m_Key = key; }

private:
    int m_Key; // index of the item's entry in the caller's array
};
