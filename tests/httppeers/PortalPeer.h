#pragma once
// The web portal on the loopback interface, over TLS with a certificate made at start for the
// portal's host name and every name below it. Clients reach it through a CONNECT_TO entry
// (ConnectTo()) and trust it through its CA file (CaFile()); the certificate is still checked.
//
// Login: POST "/portal/trvl.php?mode=qk" with form fields username and passwort; the right
// pair gets 200 and a session cookie "trvlsess" for the portal's domain, a wrong one 401.
// Files: GET "/webi/LOG/..." on host "<serial>.<portal host>", served from a logger tree below
// root; 401 without a valid session cookie. Process request: GET "/portal/process.php", 200.

#include "httppeers/LoopbackHttpServer.h"
#include "httppeers/TestCert.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CPortalPeer
{
public:
    // workDir receives the certificate; root holds "LOG".
    CPortalPeer(std::string workDir, std::string portalHost, std::string root);

    bool Start();
    int Port() const { return m_Server.Port(); }
    const std::string& CaFile() const { return m_Cert.certFile; }
    // Sends every host and port to this server: "::127.0.0.1:<port>".
    std::string ConnectTo() const;

    void SetAccount(const std::string& user, const std::string& password);
    // The serial number (lower case) whose host label is served; others get 404.
    void SetSerial(const std::string& serial);
    // Faults: a login answered with this status whatever the form holds (0: check it).
    void SetLoginStatus(int status);
    // The next n file requests answer 401 even with a valid session.
    void SetUnauthorizedCount(int n);
    // File requests with a valid session answer this status (0: serve the file).
    void SetFileStatus(int status);

    std::vector<THttpRequest> Requests() const { return m_Server.Requests(); }
    std::vector<THttpRequest> Requests(const std::string& pathPrefix) const;
    int FailedHandshakes() const { return m_Server.FailedHandshakes(); }

    // The fields of an application/x-www-form-urlencoded body, decoded.
    static std::map<std::string, std::string> DecodeForm(const std::string& body);

private:
    void Handle(const THttpRequest& req, THttpResponse& resp);
    bool HasSession(const THttpRequest& req) const;

    std::string m_WorkDir;
    std::string m_Host;
    std::string m_Root;
    TTestCert m_Cert;
    std::mutex m_Mutex;
    std::string m_User;
    std::string m_Password;
    std::string m_Serial;
    int m_LoginStatus = 0;
    int m_UnauthorizedCount = 0;
    int m_FileStatus = 0;
    std::set<std::string> m_Sessions;
    CLoopbackHttpServer m_Server;
};
