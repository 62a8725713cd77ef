#pragma once
// An owned byte buffer of a fixed size for logger frames, device records and log-file records.
//
// The size is set explicitly and never changes on its own; a newly sized buffer is not
// initialised. Indices often come from logger frames and files, and the program runs with
// assertion reports off, so an index outside the buffer asserts and then works on a harmless
// scratch byte instead of memory that is not ours.

#include <memory>

class TByteArray
{
public:
    TByteArray() = default;
    // A size of 0 or less gives an empty buffer.
    explicit TByteArray(int size);
    TByteArray(const TByteArray& other);
    TByteArray& operator=(const TByteArray& other);
    ~TByteArray();

    // Same size: nothing happens and the contents stay. Other size: the old contents are gone
    // and n uninitialised bytes are allocated (none for n <= 0).
    void SetSize(int n);
    void Clear();

    unsigned char operator[](int index) const;
    unsigned char& operator[](int index);

    unsigned char* Data() { return m_pData.get(); }
    const unsigned char* Data() const { return m_pData.get(); }

    int m_Size = 0; // read directly by users; change it only through SetSize and Clear

private:
    std::unique_ptr<unsigned char[]> m_pData; // null exactly when m_Size is 0
    mutable unsigned char m_Dummy = 0;        // target of out-of-range accesses
};
