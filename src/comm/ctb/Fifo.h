#pragma once
// Byte ring buffer. It holds at most size - 1 bytes: one slot always stays free so that a full
// buffer can be told from an empty one. The serial port keeps bytes that a reader put back here.

#include <cstddef>

namespace ctb {

class Fifo
{
public:
    // size: number of slots (at least 1); the capacity is size - 1 bytes.
    explicit Fifo(size_t size);
    ~Fifo();
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    // Empties the buffer.
    void Clear();
    // Takes the oldest byte: 1, or 0 when empty (*ch untouched).
    int Get(char* ch);
    // Appends one byte: 1, or 0 when full.
    int Put(char ch);
    // Takes up to n bytes (fewer when it runs empty); returns the count taken.
    int Read(char* data, int n);
    // Appends up to n bytes (fewer when it runs full); returns the count appended.
    int Write(const char* data, int n);
    // Bytes held, counted across the wrap.
    size_t Items() const;

private:
    char* Next(char* p) const { return p + 1 == m_pEnd ? m_pBegin : p + 1; }

    size_t m_Size;
    char* m_pBegin;
    char* m_pEnd; // one past the storage
    char* m_pRead;
    char* m_pWrite;
};

} // namespace ctb
