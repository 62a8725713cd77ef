/*
 * Wraps one libcurl easy handle with fixed options: only http and https, no redirects, peer and
 * host verification. A process-wide CA file and connect-to list are copied into each handle when
 * it is constructed. Response bytes go from libcurl through OnWrite into the THttpRecvBuf set by
 * ReceiveInto. EnableTransferInfo adds a callback that repeats pending progress reports and yields
 * to the UI once a transfer has run 3 s. PerformGet removes a non-200 body from the buffer.
 */
#include "comm/CurlEasy.h"

#include "app/Components.h"
#include "comm/HttpPort.h"

#include <climits>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// Only the constructor reads these, so SetCaFile and SetConnectTo affect only handles created
// afterwards.
wxString g_CaFile;
wxArrayString g_ConnectTo;

void InitCurlOnce()
{
    static std::once_flag once;
    // call_once runs curl_global_init a single time even when handles are created on several
    // threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnWrite(char* data, size_t size, size_t count, void* user)
{
    const size_t n = size * count;
    auto* pBuf = static_cast<THttpRecvBuf*>(user);
    // Without a buffer the data is accepted and dropped, so the transfer continues.
    if (pBuf == nullptr)
        return n;
    // A short count makes libcurl abort the transfer: the buffer cannot hold more.
    if (n > UINT_MAX - pBuf->m_Size)
        return 0;
    try {
        pBuf->Append(reinterpret_cast<const std::uint8_t*>(data), static_cast<unsigned>(n));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // m_Done is held at INT_MAX: with m_Done at INT_MAX - 10 and n = 100, only 10 is added.
    const int add = n > static_cast<size_t>(INT_MAX - pBuf->m_Done) ? INT_MAX - pBuf->m_Done : static_cast<int>(n);
    pBuf->m_Done += add;
    if (n > 0) {
        pBuf->m_bReportPending = true;
        pBuf->ReportProgress();
    }
    return n;
}

} // namespace

// Lives in the handle object so libcurl can reach the buffer and the handle together.
struct CCurlEasyXfer
{
    static int OnXferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto* self = static_cast<CCurlEasy*>(user);
        double totalTime = 0.0;
        curl_easy_getinfo(self->Get(), CURLINFO_TOTAL_TIME, &totalTime);
        THttpRecvBuf* pBuf = self->m_pRecvBuf;
        if (pBuf != nullptr && pBuf->m_bReportPending)
            pBuf->ReportProgress();
        // Only transfers running 3 s or longer yield, so short requests never re-enter the UI.
        if (totalTime >= 3.0)
            g_UiYield.YieldThrottled(nullptr, false);
        return 0;
    }
};

CCurlEasy::CCurlEasy()
{
    std::memset(m_ErrBuf, 0, sizeof m_ErrBuf);
    InitCurlOnce();
    m_pCurl = curl_easy_init();
    if (m_pCurl == nullptr)
        return;
    curl_easy_setopt(m_pCurl, CURLOPT_ERRORBUFFER, m_ErrBuf);
    // NOSIGNAL keeps libcurl from using signals, for example for DNS time-outs.
    curl_easy_setopt(m_pCurl, CURLOPT_NOSIGNAL, 1L);
    // A logger or portal answer must not send us to another scheme or host.
    curl_easy_setopt(m_pCurl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_pCurl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are not followed at all; the redirect protocol limit still applies if following is
    // turned on later.
    curl_easy_setopt(m_pCurl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(m_pCurl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_pCurl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_pCurl, CURLOPT_WRITEFUNCTION, &OnWrite);
    // Until ReceiveInto supplies a buffer, OnWrite gets null and discards the body.
    curl_easy_setopt(m_pCurl, CURLOPT_WRITEDATA, static_cast<void*>(nullptr));
    if (!g_CaFile.empty())
        SetText(CURLOPT_CAINFO, g_CaFile);
    for (const wxString& entry : g_ConnectTo) {
        curl_slist* pNext = curl_slist_append(m_pConnectTo, entry.utf8_str());
        // A failed append returns null and leaves the earlier list intact, so that entry is
        // skipped.
        if (pNext != nullptr)
            m_pConnectTo = pNext;
    }
    if (m_pConnectTo != nullptr)
        curl_easy_setopt(m_pCurl, CURLOPT_CONNECT_TO, m_pConnectTo);
}

CCurlEasy::~CCurlEasy()
{
    // The handle goes first: it may still refer to the list (and writes its cookie jar now).
    if (m_pCurl != nullptr)
        curl_easy_cleanup(m_pCurl);
    curl_slist_free_all(m_pConnectTo);
}

bool CCurlEasy::SetText(CURLoption option, const wxString& text)
{
    return m_pCurl != nullptr && curl_easy_setopt(m_pCurl, option, static_cast<const char*>(text.utf8_str())) == CURLE_OK;
}

bool CCurlEasy::SetLong(CURLoption option, long value)
{
    return m_pCurl != nullptr && curl_easy_setopt(m_pCurl, option, value) == CURLE_OK;
}

void CCurlEasy::ReceiveInto(THttpRecvBuf* pBuf)
{
    m_pRecvBuf = pBuf;
    if (m_pCurl != nullptr)
        curl_easy_setopt(m_pCurl, CURLOPT_WRITEDATA, static_cast<void*>(pBuf));
}

void CCurlEasy::EnableTransferInfo()
{
    if (m_pCurl == nullptr)
        return;
    curl_easy_setopt(m_pCurl, CURLOPT_XFERINFOFUNCTION, &CCurlEasyXfer::OnXferInfo);
    curl_easy_setopt(m_pCurl, CURLOPT_XFERINFODATA, static_cast<void*>(this));
    curl_easy_setopt(m_pCurl, CURLOPT_NOPROGRESS, 0L);
}

CURLcode CCurlEasy::Perform()
{
    if (m_pCurl == nullptr)
        return CURLE_FAILED_INIT;
    // Cleared so that a message from an earlier transfer does not outlive it.
    std::memset(m_ErrBuf, 0, sizeof m_ErrBuf);
    return curl_easy_perform(m_pCurl);
}

long CCurlEasy::PerformGet(CURLcode* pRes)
{
    const unsigned oldSize = m_pRecvBuf != nullptr ? m_pRecvBuf->m_Size : 0;
    *pRes = Perform();
    const long status = *pRes == CURLE_OK ? GetResponseCode() : -1;
    // An error page or a cut body is not the file: the buffer keeps only what it held before.
    if (status != 200 && m_pRecvBuf != nullptr)
        m_pRecvBuf->m_Size = oldSize;
    return status;
}

long CCurlEasy::GetResponseCode() const
{
    long code = 0;
    // A code of 0 means no response was received, and it is reported as -1, the same as a failure.
    if (m_pCurl == nullptr || curl_easy_getinfo(m_pCurl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0)
        return -1;
    return code;
}

void CCurlEasy::SetCaFile(const wxString& file)
{
    g_CaFile = file;
}

void CCurlEasy::SetConnectTo(const wxArrayString& entries)
{
    g_ConnectTo = entries;
}
