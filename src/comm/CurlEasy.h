#pragma once
// One libcurl transfer handle, owned by one object for one request and released with it.
// Every handle the program creates carries the settings no request may do without: only
// http and https, no redirects followed, the server certificate and host name checked, and
// a zeroed error buffer of CURL_ERROR_SIZE (256) bytes.

#include <curl/curl.h>
#include <wx/arrstr.h>
#include <wx/string.h>

class THttpRecvBuf;

class CCurlEasy
{
public:
    // IsOk tells whether libcurl gave a handle.
    CCurlEasy();
    ~CCurlEasy();
    CCurlEasy(const CCurlEasy&) = delete;
    CCurlEasy& operator=(const CCurlEasy&) = delete;

    bool IsOk() const { return m_pCurl != nullptr; }
    CURL* Get() const { return m_pCurl; }
    // libcurl's detail text of the last failure; empty when it wrote none.
    const char* GetErrBuf() const { return m_ErrBuf; }

    // A text option, handed over as UTF-8 (libcurl keeps its own copy).
    bool SetText(CURLoption option, const wxString& text);
    bool SetLong(CURLoption option, long value);
    // The body goes into pBuf (appended, progress counted); null drops it.
    void ReceiveInto(THttpRecvBuf* pBuf);
    // Progress reports of the buffer given to ReceiveInto and the keep-responsive yield
    // once the transfer has lasted 3 s.
    void EnableTransferInfo();

    CURLcode Perform();
    // Performs a GET into the buffer given to ReceiveInto: the status of the answer, or -1 when
    // the transfer failed (*pRes says why). After a failure or a status other than 200 the
    // buffer is put back to the bytes it held before.
    long PerformGet(CURLcode* pRes);
    // The status of the answer; -1 when none was received.
    long GetResponseCode() const;

    // The certificate authorities to trust (a PEM file); empty uses the system's store.
    static void SetCaFile(const wxString& file);
    // libcurl's CURLOPT_CONNECT_TO entries ("HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT")
    // for every later handle; empty clears them. Tests send the portal's name to a loopback
    // server with this, while the certificate is still checked against the name.
    static void SetConnectTo(const wxArrayString& entries);

private:
    friend struct CCurlEasyXfer;
    CURL* m_pCurl = nullptr;
    curl_slist* m_pConnectTo = nullptr;
    THttpRecvBuf* m_pRecvBuf = nullptr;
    char m_ErrBuf[CURL_ERROR_SIZE];
};
