#pragma once
// The HTTP logger's own web server on the local network, reached as "http://host:port" (or a
// host given with "https://"), with the logger's basic-authentication credential.

#include "comm/HttpPort.h"

class CHttpPortLocal : public CHttpPortBase
{
public:
    // Host name or address as the setup record gives it (may begin with "https://"); TCP port.
    CHttpPortLocal(const wxString& host, int port);

    // Fetches "/LOG/infoh.log" into the own buffer; true on status 200.
    bool Open() override;
    wxString GetErrTxt() override { return m_ErrTxt; }
    // True on status 200; the connection's error text stays as it is.
    bool GetFile(const wxString& loggerPath, THttpRecvBuf* pBuf) override;

    // "https://host:port" for a host given with "https://" (exact case), else "http://host:port".
    static wxString GetBaseUrl(const wxString& host, int port);
    // GET of a logger path; the body is appended to pBuf (on a failure the buffer keeps its
    // old size). Result: the HTTP status, -1 when no status was received. pErrTxt (may be
    // null) receives the failure text unless the status is 200.
    int HttpGet(const wxString& loggerPath, THttpRecvBuf* pBuf, wxString* pErrTxt);
    // The text of a failed transfer: headline, libcurl's code and text, then errBuf's detail.
    static wxString GetCurlErrTxt(int curlResult, const char* errBuf);

private:
    wxString m_Host;
    int m_Port;
    wxString m_ErrTxt;
};
