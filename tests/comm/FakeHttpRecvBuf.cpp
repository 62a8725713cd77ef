// TEST-ONLY STAND-IN, to be dropped when the HTTP connections' own sources are merged: the
// receive buffer and the base's refusing Write and Read, enough for the back-end's tests.
#include "comm/HttpPort.h"

#include <wx/debug.h>
#include <wx/time.h>

#include <cstring>

// A capacity of 0 allocates nothing and leaves the data pointer null until the first Append.
THttpRecvBuf::THttpRecvBuf(unsigned capacity)
{
    if (capacity > 0) {
        m_pData = new std::uint8_t[capacity];
        m_Capacity = capacity;
    }
}

THttpRecvBuf::~THttpRecvBuf() { delete[] m_pData; }

// Unlike setting m_Size to 0, Clear also frees the memory.
void THttpRecvBuf::Clear()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_Capacity = 0;
    m_Size = 0;
}

void THttpRecvBuf::Append(const std::uint8_t* bytes, unsigned n)
{
    if (n == 0)
        return;
    // The buffer grows to exactly m_Size + n with no spare room, so each Append that does not fit
    // copies all the bytes held so far.
    if (m_Size + n > m_Capacity) {
        std::uint8_t* p = new std::uint8_t[m_Size + n];
        if (m_Size > 0)
            std::memcpy(p, m_pData, m_Size);
        delete[] m_pData;
        m_pData = p;
        m_Capacity = m_Size + n;
    }
    std::memcpy(m_pData + m_Size, bytes, n);
    m_Size += n;
}

void THttpRecvBuf::Append(const THttpRecvBuf& other)
{
    if (other.m_Size > 0)
        Append(other.m_pData, other.m_Size);
}

// The result is a pointer to the byte at index. The bound is only checked by wxASSERT_MSG.
std::uint8_t* THttpRecvBuf::operator[](unsigned index)
{
    wxASSERT_MSG(index < m_Size, "index < m_Size");
    return m_pData + index;
}

const std::uint8_t* THttpRecvBuf::operator[](unsigned index) const
{
    wxASSERT_MSG(index < m_Size, "index < m_Size");
    return m_pData + index;
}

void THttpRecvBuf::SetProgressCallback(void* pCbkObj, TLoggerCallback cb)
{
    m_pCbkObj = pCbkObj;
    m_Cbk = cb;
}

// Reports at most once per 500 ms and returns whether it reported. If the clock has gone back, so
// that now < m_LastReport, it reports at once rather than stay silent. The 1 passed as the
// callback's last argument is fixed.
bool THttpRecvBuf::ReportProgress()
{
    const std::int64_t now = wxGetLocalTimeMillis().GetValue();
    if (now - m_LastReport < 500 && now >= m_LastReport)
        return false;
    m_LastReport = now;
    m_bReportPending = false;
    if (m_Cbk)
        m_Cbk(m_pCbkObj, m_Done, m_Total, 1);
    return true;
}

// Byte-stream Write and Read are refused on HTTP connections with a wx failure message and -1.
int CHttpPortBase::Write(const unsigned char*, int)
{
    wxFAIL_MSG("Write on an HTTP connection");
    return -1;
}

int CHttpPortBase::Read(unsigned char*, int)
{
    wxFAIL_MSG("Read on an HTTP connection");
    return -1;
}
