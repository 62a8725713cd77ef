#pragma once
// The HTTP logger is not a byte stream but a set of files. Its three connections (the logger's
// own web server, a folder copied from its SD card, the web portal) share this base: Open
// fetches the info file "/LOG/infoh.log" into the connection's own receive buffer, GetFile
// fetches any other logger path into a buffer of the caller's. Write and Read are not theirs.

#include "comm/Interface.h"
#include "comm/Logger.h"

#include <cstdint>
#include <memory>

class CHttpPortSdCard;

// A growing byte buffer that receives one file, with throttled progress reports (bytes).
class THttpRecvBuf
{
public:
    // A non-zero capacity allocates exactly that many bytes.
    explicit THttpRecvBuf(unsigned capacity = 0);
    THttpRecvBuf(const THttpRecvBuf&) = delete;
    THttpRecvBuf& operator=(const THttpRecvBuf&) = delete;

    // Releases the storage; capacity and size become 0.
    void Clear();
    // Grows the storage to exactly the new size when it does not fit, then appends.
    void Append(const std::uint8_t* bytes, unsigned n);
    void Append(const THttpRecvBuf& other);
    // The address of byte index; an index not below m_Size asserts ("index < m_Size").
    std::uint8_t* operator[](unsigned index);
    const std::uint8_t* operator[](unsigned index) const;

    void SetProgressCallback(void* pCbkObj, TLoggerCallback cb);
    // Reports (done, total, 1) when at least 500 ms passed since the last report; true when it
    // reported. The first call always reports.
    bool ReportProgress();

    unsigned GetCapacity() const { return m_Capacity; }

    // The clock of the progress throttle in milliseconds: MonotonicMs, so setting the system
    // time cannot hold the reports up. Tests replace it; null restores MonotonicMs.
    using TClock = std::int64_t (*)();
    static void SetClock(TClock clock);
    // The clock's reading at the last report; 0 before the first one.
    std::int64_t GetLastReport() const { return m_LastReport; }

    unsigned m_Size = 0;      // bytes held
    int m_Total = 0;          // the total that progress reports name; set by the buffer's user
    int m_Done = 0;           // the progress count: start value from the user, plus every chunk
    bool m_bReportPending = false;

private:
    // Exactly m_Capacity bytes: the buffer grows to the size it needs and no further, since a
    // listed file size reserves it all at once.
    std::unique_ptr<std::uint8_t[]> m_pData;
    unsigned m_Capacity = 0;
    void* m_pCbkObj = nullptr;
    TLoggerCallback m_Cbk = nullptr;
    std::int64_t m_LastReport = 0; // clock reading of the last report
    bool m_bReported = false;      // m_LastReport holds a reading
};

class CHttpPortBase : public CInterface
{
public:
    void Close() override {}
    // Not available on a file connection: assertion and -1.
    int Write(const unsigned char* pBuf, int len) override;
    int Read(unsigned char* pBuf, int len) override;
    int GetRetryCount() override { return 1; }
    CHttpPortBase* GetHttp() override { return this; }
    // The folder copied from an SD card, read from the disk instead of asked over HTTP; null
    // for the logger's web server and the web portal.
    virtual const CHttpPortSdCard* GetSdFolder() const { return nullptr; }

    // The buffer Open filled with the info file.
    THttpRecvBuf* GetRecvBuf() { return &m_RecvBuf; }
    // Appends the logger file (path beginning with "/") to the buffer, never clearing it.
    // False when it cannot be had.
    virtual bool GetFile(const wxString& loggerPath, THttpRecvBuf* pBuf) = 0;

    // Whether a logger path names a file below "/LOG": it begins with "/LOG/", holds only
    // letters, digits, '.', '_', '-' and '/', and no "..". Paths come from files the logger
    // wrote, so nothing else is fetched or opened.
    static bool IsLoggerFilePath(const wxString& loggerPath);

protected:
    THttpRecvBuf m_RecvBuf;
};

// The HTTP side of a connection; null for a byte stream and for no connection at all.
inline CHttpPortBase* HttpSideOf(CInterface* itf) { return itf ? itf->GetHttp() : nullptr; }
