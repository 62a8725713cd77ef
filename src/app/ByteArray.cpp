/*
 * SetSize and Clear keep the pointer and m_Size in step, copying goes through SetSize and then
 * memcpy, and both index operators check the bounds before they touch the data.
 */
#include "app/ByteArray.h"

#include <wx/debug.h>

#include <cstring>

TByteArray::TByteArray(int size)
{
    SetSize(size);
}

// Hands over to operator=, which works here because the member initialisers have already given
// m_Size 0 and a null pointer.
TByteArray::TByteArray(const TByteArray& other)
{
    *this = other;
}

TByteArray& TByteArray::operator=(const TByteArray& other)
{
    // Without this check SetSize would keep the same size, and memcpy would then copy a buffer
    // onto itself, which memcpy does not allow.
    if (this == &other)
        return *this;
    SetSize(other.m_Size);
    if (m_Size > 0)
        std::memcpy(m_pData.get(), other.m_pData.get(), static_cast<size_t>(m_Size));
    return *this;
}

TByteArray::~TByteArray() = default;

void TByteArray::SetSize(int n)
{
    if (n == m_Size)
        return;
    // The old buffer is freed first, so it is never kept for a new size; for n <= 0 the buffer
    // stays empty, e.g. SetSize(-3) leaves m_Size 0.
    Clear();
    if (n > 0) {
        // Not value-initialised: a new size leaves the bytes undefined, as the contract says.
        m_pData.reset(new unsigned char[static_cast<size_t>(n)]);
        m_Size = n;
    }
}

void TByteArray::Clear()
{
    m_pData.reset();
    m_Size = 0;
}

unsigned char TByteArray::operator[](int index) const
{
    wxCHECK_MSG(index >= 0 && index < m_Size, 0, "index < m_Size");
    return m_pData[index];
}

unsigned char& TByteArray::operator[](int index)
{
    // The comma expression zeroes the scratch byte before returning a reference to it, so a bad
    // read through it gives 0 even after an earlier bad write.
    wxCHECK_MSG(index >= 0 && index < m_Size, (m_Dummy = 0, m_Dummy), "index < m_Size");
    return m_pData[index];
}
