#pragma once
// An HTTP logger's files fetched through the maker's web portal. The portal passes requests for
// "https://<serial>.<g_PortalHost>/webi<logger path>" on to the logger; a session cookie kept in
// "cookie.txt" in the configuration folder authorises them, and a login with the user's portal
// access data renews it when the portal answers 401.

#include "comm/HttpPort.h"

// The portal's host name, fixed by the build (TORVEL_PORTAL_HOST).
extern const wxString g_PortalHost;

class CHttpPortWebPortal : public CHttpPortBase
{
public:
    // The logger's serial number as the setup record gives it.
    explicit CHttpPortWebPortal(const wxString& serNo);

    // Fetches "/LOG/infoh.log" into the own buffer; after a first 401 it logs in once (access
    // data of the registered application data, remembered) and asks once more.
    bool Open() override;
    wxString GetErrTxt() override { return m_ErrTxt; }
    // True on status 200; never logs in and never changes the error text.
    bool GetFile(const wxString& loggerPath, THttpRecvBuf* pBuf) override;

    // GET of a logger path with the session cookie; the body is appended to pBuf (on a failure
    // the buffer keeps its old size). Result: the HTTP status, -1 when none was received
    // (also for a serial number that is not letters, digits and '-', or a path outside
    // "/LOG"). pErrTxt (may be null) receives the failure text unless the status is 200.
    int HttpGet(const wxString& loggerPath, THttpRecvBuf* pBuf, wxString* pErrTxt);

    // Posts the login form; on status 200 the portal's cookies replace the cookie file
    // (mode 0600). pErrTxt (may be null) receives the failure text.
    static bool Login(const wxString& user, const wxString& password, bool remember, wxString* pErrTxt);
    // Login without "remember", for the test button of the basic settings.
    static bool TestLogin(const wxString& user, const wxString& password, wxString* pErrTxt);
    // Tells the portal that the access data change; the outcome is not looked at.
    static void SendProcessRequest();

    static wxString GetHttpStatusTxt(int status);
    static wxString GetCurlErrTxt(int curlResult, const char* errBuf);
    // Percent-encodes the 21 reserved characters of a form value; everything else is kept.
    static wxString UrlEncode(const wxString& text);
    // "Torvel/2.15" and, when known, " (<system>; <word width>; <distribution>)".
    static wxString GetUserAgent();
    // Full path of "cookie.txt" in the configuration folder.
    static wxString GetCookieFile();
    // Tests keep the cookie file in a folder of their own; empty restores the configuration
    // folder.
    static void SetCookieFolder(const wxString& folder);

private:
    wxString m_SerNo;
    wxString m_ErrTxt;
};
