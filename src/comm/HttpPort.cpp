/*
 * Implements the receive buffer and the parts shared by every HTTP connection. THttpRecvBuf keeps
 * one file's bytes in storage that grows to exactly the size it needs. It throttles progress
 * reports against a clock held in a file-wide pointer, so one SetClock call affects every buffer.
 * CHttpPortBase refuses byte-stream reads and writes, and checks each logger path before any
 * connection fetches or opens it.
 */
#include "comm/HttpPort.h"

#include "app/Components.h"

#include <wx/debug.h>

#include <cstring>
#include <utility>

namespace {

// Shared by the throttle of every buffer; null selects MonotonicMs. Only SetClock changes it.
THttpRecvBuf::TClock g_Clock = nullptr;

std::int64_t NowMs()
{
    return g_Clock != nullptr ? g_Clock() : MonotonicMs();
}

// Storage left uninitialised, as every byte is written before it is read.
std::unique_ptr<std::uint8_t[]> Storage(unsigned n)
{
    return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[n]);
}

} // namespace

THttpRecvBuf::THttpRecvBuf(unsigned capacity)
{
    // A capacity of 0 leaves the storage null, and the first non-empty Append allocates it.
    if (capacity != 0) {
        m_pData = Storage(capacity);
        m_Capacity = capacity;
    }
}

void THttpRecvBuf::Clear()
{
    m_pData.reset();
    m_Capacity = 0;
    m_Size = 0;
}

void THttpRecvBuf::Append(const std::uint8_t* bytes, unsigned n)
{
    // This check comes first so that m_Size + n below cannot wrap in 32 bits. Example: m_Size
    // 0xFFFFFFF0 and n 0x20 asserts and appends nothing.
    wxCHECK_RET(n <= 0xFFFFFFFFu - m_Size, "receive buffer beyond 4 GiB");
    // An empty append returns before the storage is touched, so it works on a buffer whose storage
    // is still null.
    if (n == 0)
        return;
    // Example: capacity 100, size 80, n 30 allocates exactly 110 bytes. A later append of even 1
    // byte allocates again.
    if (m_Size + n > m_Capacity) {
        // The new bytes are copied before the old storage goes: they may lie in it.
        std::unique_ptr<std::uint8_t[]> grown = Storage(m_Size + n);
        if (m_Size != 0)
            std::memcpy(grown.get(), m_pData.get(), m_Size);
        std::memcpy(grown.get() + m_Size, bytes, n);
        m_pData = std::move(grown);
        m_Capacity = m_Size + n;
    } else {
        // Fits without allocating. This is the case after a caller resets m_Size to 0 and keeps
        // the old storage.
        std::memcpy(m_pData.get() + m_Size, bytes, n);
    }
    m_Size += n;
}

void THttpRecvBuf::Append(const THttpRecvBuf& other)
{
    // Another empty buffer passes n 0 and returns early, even when its storage is null.
    Append(other.m_pData.get(), other.m_Size);
}

std::uint8_t* THttpRecvBuf::operator[](unsigned index)
{
    // An index equal to m_Size is refused too. The failure returns null, which callers must check
    // before dereferencing.
    wxCHECK_MSG(index < m_Size, nullptr, "index < m_Size");
    return m_pData.get() + index;
}

const std::uint8_t* THttpRecvBuf::operator[](unsigned index) const
{
    wxCHECK_MSG(index < m_Size, nullptr, "index < m_Size");
    return m_pData.get() + index;
}

void THttpRecvBuf::SetProgressCallback(void* pCbkObj, TLoggerCallback cb)
{
    m_pCbkObj = pCbkObj;
    m_Cbk = cb;
}

bool THttpRecvBuf::ReportProgress()
{
    const std::int64_t now = NowMs();
    // A clock that went back counts as too soon; the first report is never held back.
    if (m_bReported && (now < m_LastReport || now - m_LastReport < 500))
        return false;
    m_LastReport = now;
    m_bReported = true;
    // Any report made here clears the pending flag.
    m_bReportPending = false;
    if (m_Cbk != nullptr)
        m_Cbk(m_pCbkObj, m_Done, m_Total, 1);
    return true;
}

void THttpRecvBuf::SetClock(TClock clock)
{
    g_Clock = clock;
}

int CHttpPortBase::Write(const unsigned char*, int)
{
    wxFAIL_MSG(L"Diese Funktion wird von der Schnittstelle nicht unterstützt! Für die Datenübertragung sind HTTP spezifische Funktionen zu verwenden.");
    return -1;
}

int CHttpPortBase::Read(unsigned char*, int)
{
    wxFAIL_MSG(L"Diese Funktion wird von der Schnittstelle nicht unterstützt! Für die Datenübertragung sind HTTP spezifische Funktionen zu verwenden.");
    return -1;
}

bool CHttpPortBase::IsLoggerFilePath(const wxString& loggerPath)
{
    // A length of 5 is "/LOG/" with no name after it. ".." is refused anywhere, even inside a name
    // such as "a..b".
    if (!loggerPath.StartsWith("/LOG/") || loggerPath.length() == 5 || loggerPath.Contains(".."))
        return false;
    // A backslash, a space or any non-ASCII letter fails the path.
    for (wxUniChar c : loggerPath) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-' || c == '/';
        if (!ok)
            return false;
    }
    return true;
}
