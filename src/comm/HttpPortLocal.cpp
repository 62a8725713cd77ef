/*
 * Fetches files from the logger's own web server, with one libcurl handle per request. Open and
 * GetFile both go through HttpGet. HttpGet checks the path, builds the URL from host and port,
 * adds the user agent and the basic-authentication credential, and lets CCurlEasy perform the GET
 * into the caller's buffer. Failures become translatable user texts, built either from the HTTP
 * status or from libcurl's code and error buffer.
 */
#include "comm/HttpPortLocal.h"

#include "comm/CurlEasy.h"

#include <wx/intl.h>

#ifndef TORVEL_LOGGER_CREDENTIAL
#error "TORVEL_LOGGER_CREDENTIAL (user:password of the HTTP logger) comes from the build"
#endif

namespace {

// The user agent the logger's web server expects of us.
const char* const g_LocalUserAgent = "Torvel/1.0";

// libcurl's texts are in the C library's locale encoding.
wxString FromLocale(const char* text)
{
    // A null text gives an empty string, so callers only need to test for emptiness.
    return text != nullptr ? wxString(text, wxConvLibc) : wxString();
}

} // namespace

CHttpPortLocal::CHttpPortLocal(const wxString& host, int port) : m_Host(host), m_Port(port) {}

bool CHttpPortLocal::Open()
{
    m_ErrTxt.clear();
    // Only the size is reset: the storage stays for reuse, and the body is appended from byte 0.
    m_RecvBuf.m_Size = 0;
    // Every status other than 200 fails the open, including -1; m_ErrTxt already holds the reason.
    return HttpGet("/LOG/infoh.log", &m_RecvBuf, &m_ErrTxt) == 200;
}

bool CHttpPortLocal::GetFile(const wxString& loggerPath, THttpRecvBuf* pBuf)
{
    // With no error text passed, m_ErrTxt keeps what the last Open set.
    return HttpGet(loggerPath, pBuf, nullptr) == 200;
}

wxString CHttpPortLocal::GetBaseUrl(const wxString& host, int port)
{
    if (host.StartsWith("https://"))
        return wxString::Format("%s:%d", host, port);
    return wxString::Format("http://%s:%d", host, port);
}

int CHttpPortLocal::HttpGet(const wxString& loggerPath, THttpRecvBuf* pBuf, wxString* pErrTxt)
{
    const wxString fileTxt = wxString::Format(_("Die Datei \"%s\" konnte nicht geladen werden."), loggerPath);
    // The path is checked before any handle exists, so a refused path never reaches the network.
    if (pBuf == nullptr || !IsLoggerFilePath(loggerPath)) {
        if (pErrTxt != nullptr)
            *pErrTxt = fileTxt;
        return -1;
    }
    CCurlEasy curl;
    if (!curl.IsOk()) {
        if (pErrTxt != nullptr)
            *pErrTxt = _("Initialisierungsfehler beim Verbindungsaufbau.");
        return -1;
    }
    curl.SetText(CURLOPT_URL, GetBaseUrl(m_Host, m_Port) + loggerPath);
    curl.SetText(CURLOPT_USERAGENT, g_LocalUserAgent);
    curl.SetLong(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    // The credential goes to this host only: redirects are never followed.
    curl_easy_setopt(curl.Get(), CURLOPT_USERPWD, TORVEL_LOGGER_CREDENTIAL);
    // The transfer is aborted once it stays below 30 bytes per second for 60 seconds.
    curl.SetLong(CURLOPT_LOW_SPEED_LIMIT, 30);
    curl.SetLong(CURLOPT_LOW_SPEED_TIME, 60);
    curl.ReceiveInto(pBuf);
    curl.EnableTransferInfo();

    CURLcode res = CURLE_OK;
    const long status = curl.PerformGet(&res);
    // A failed transfer returns -1 whatever status was seen; PerformGet has already put the buffer
    // back to its old size.
    if (res != CURLE_OK) {
        if (pErrTxt != nullptr)
            *pErrTxt = GetCurlErrTxt(res, curl.GetErrBuf());
        return -1;
    }
    // Any other status is returned as it is, e.g. 404, so callers can tell an answer apart from
    // -1.
    if (status != 200 && pErrTxt != nullptr)
        *pErrTxt = fileTxt + "\n" + wxString::Format(_("Allgemeine Fehlernummer: %d"), static_cast<int>(status));
    return static_cast<int>(status);
}

// For result 7 the text is the headline, then "Fehlercode 7", then ": " and libcurl's text for
// that code when it has one, then the error buffer's detail on its own line when it is not empty.
wxString CHttpPortLocal::GetCurlErrTxt(int curlResult, const char* errBuf)
{
    wxString txt = _("Fehler bei Kommunikation mit Datenlogger.");
    txt += "\n" + wxString::Format(_("Fehlercode %d"), curlResult);
    const wxString curlTxt = FromLocale(curl_easy_strerror(static_cast<CURLcode>(curlResult)));
    if (!curlTxt.empty())
        txt += ": " + curlTxt;
    const wxString detail = FromLocale(errBuf);
    if (!detail.empty())
        txt += "\n" + detail;
    return txt;
}
