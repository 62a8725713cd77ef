/*
 * Ring buffer over a fixed heap array whose read and write pointers wrap through Next; equal
 * pointers mean empty.
 */
#include "comm/ctb/Fifo.h"

namespace ctb {

Fifo::Fifo(size_t size) : m_Size(size < 1 ? 1 : size)
{
    m_pBegin = new char[m_Size];
    m_pEnd = m_pBegin + m_Size;
    m_pRead = m_pWrite = m_pBegin;
}

Fifo::~Fifo()
{
    delete[] m_pBegin;
}

void Fifo::Clear()
{
    m_pRead = m_pWrite = m_pBegin;
}

int Fifo::Get(char* ch)
{
    if (m_pRead == m_pWrite)
        return 0;
    *ch = *m_pRead;
    m_pRead = Next(m_pRead);
    return 1;
}

int Fifo::Put(char ch)
{
    char* next = Next(m_pWrite);
    // With size 1, next always equals the read pointer, so nothing ever fits.
    if (next == m_pRead)
        return 0;
    *m_pWrite = ch;
    m_pWrite = next;
    return 1;
}

int Fifo::Read(char* data, int n)
{
    int count = 0;
    while (count < n && Get(data + count))
        ++count;
    return count;
}

int Fifo::Write(const char* data, int n)
{
    int count = 0;
    while (count < n && Put(data[count]))
        ++count;
    return count;
}

size_t Fifo::Items() const
{
    if (m_pWrite >= m_pRead)
        return static_cast<size_t>(m_pWrite - m_pRead);
    // Wrapped case: size 8 with read at slot 6 and write at slot 2 holds 8 - 4 = 4 bytes (slots 6,
    // 7, 0, 1).
    return m_Size - static_cast<size_t>(m_pRead - m_pWrite);
}

} // namespace ctb
