#pragma once
// A thin view on a list box, choice or similar control whose items carry TIndexClientData.
//
// As long as items are only appended and deleted through this view, the keys of the items are
// exactly 0 .. count - 1, each once, matching the indices of the caller's array: deleting the
// item with key k renumbers the keys above k just as removing entry k shifts the array.

#include "app/ClientData.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>

#include <vector>

class wxItemContainer;

class TIndexItemContainer
{
public:
    // Does not own the control.
    explicit TIndexItemContainer(wxItemContainer* pCtrl) : m_pCtrl(pCtrl) {}

    // Removes all items; their client data goes with them.
    void Clear();
    // Item i gets the key (item count before the call) + i; all are appended in one operation.
    // An empty array changes nothing.
    void Append(const wxArrayString& texts);
    // Appends one item keyed with the item count before the call; returns the position the
    // control gave it (a sorted control inserts it in order).
    int Append(const wxString& text);

    // Position of the first item with this key; -1 (and an assertion) when there is none.
    int Position(int key) const;
    // Deletes the item with this key, lowers every greater key by one and returns the item's
    // former position. A key that no item has asserts, changes nothing and gives -1.
    int Delete(int key);
    // Key of the item at pos; an invalid position asserts and gives -1.
    int GetKey(int pos) const;

    // For multi-selection controls. positions is emptied, then receives the position of each
    // key in order; keys without an item are skipped. Returns the number of positions.
    int GetPositions(const std::vector<int>& keys, wxArrayInt& positions) const;
    // keys is emptied, then receives the key of each position in order. Returns their number.
    int GetKeys(const wxArrayInt& positions, std::vector<int>& keys) const;

private:
    // The item's client data, or null when it carries none of ours.
    TIndexClientData* Data(unsigned pos) const;
    // Position of the key without asserting.
    int Find(int key) const;

    wxItemContainer* m_pCtrl;
};
