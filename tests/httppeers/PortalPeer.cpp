/*
 * Plays the web portal for tests by plugging Handle into a TLS loopback server: login hands out
 * session cookies, and file requests on logger host names are served from a logger tree below
 * root. Handle runs on the server thread, so it and every setter take m_Mutex. m_Server is the
 * last member, so it is destroyed first and its thread is joined before the settings and sessions
 * it reads go away. Start must succeed before Port, CaFile and ConnectTo hold usable values.
 */
#include "httppeers/PortalPeer.h"

#include "httppeers/LoggerTree.h"
#include "support/HexDigit.h"

#include <fstream>
#include <sstream>

namespace {

// Example: "a%41+b" decodes to "aA b". A "%" without two hex digits after it, which HexDigit
// reports with a negative value, is copied literally.
std::string PercentDecode(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else if (s[i] == '+') {
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

CPortalPeer::CPortalPeer(std::string workDir, std::string portalHost, std::string root)
    : m_WorkDir(std::move(workDir)), m_Host(std::move(portalHost)), m_Root(std::move(root)),
      m_Server([this](const THttpRequest& req, THttpResponse& resp) { Handle(req, resp); })
{
}

bool CPortalPeer::Start()
{
    // The certificate is made first; if that fails, the server is never started.
    return MakeTestCert(m_WorkDir, m_Host, &m_Cert) && m_Server.Start(m_Cert.certFile, m_Cert.keyFile);
}

std::string CPortalPeer::ConnectTo() const
{
    return "::127.0.0.1:" + std::to_string(Port());
}

void CPortalPeer::SetAccount(const std::string& user, const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_User = user;
    m_Password = password;
}

void CPortalPeer::SetSerial(const std::string& serial)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Serial = serial;
}

void CPortalPeer::SetLoginStatus(int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LoginStatus = status;
}

void CPortalPeer::SetUnauthorizedCount(int n)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_UnauthorizedCount = n;
}

void CPortalPeer::SetFileStatus(int status)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FileStatus = status;
}

std::vector<THttpRequest> CPortalPeer::Requests(const std::string& pathPrefix) const
{
    std::vector<THttpRequest> out;
    // Matches on the raw target, query included; an empty prefix keeps every request.
    for (const THttpRequest& r : m_Server.Requests())
        if (r.target.compare(0, pathPrefix.size(), pathPrefix) == 0)
            out.push_back(r);
    return out;
}

std::map<std::string, std::string> CPortalPeer::DecodeForm(const std::string& body)
{
    std::map<std::string, std::string> fields;
    std::size_t pos = 0;
    // The "<=" lets the last pair, after the final "&", be read too; pos = amp + 1 then passes the
    // end. Example: "a=1&&b" gives a = "1" and b = "". The empty pair is skipped, and a repeated
    // key keeps its last value.
    while (pos <= body.size()) {
        std::size_t amp = body.find('&', pos);
        if (amp == std::string::npos)
            amp = body.size();
        const std::string pair = body.substr(pos, amp - pos);
        const std::size_t eq = pair.find('=');
        if (!pair.empty())
            fields[PercentDecode(pair.substr(0, eq))] = eq == std::string::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
        pos = amp + 1;
    }
    return fields;
}

bool CPortalPeer::HasSession(const THttpRequest& req) const
{
    const std::string cookies = req.Header("Cookie");
    // A plain substring search in the Cookie header, so other cookies around it do not matter.
    for (const std::string& token : m_Sessions)
        if (cookies.find("trvlsess=" + token) != std::string::npos)
            return true;
    return false;
}

void CPortalPeer::Handle(const THttpRequest& req, THttpResponse& resp)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string host = req.Header("Host");
    // Strips an explicit default port so "host:443" matches m_Host.
    if (host.size() > 4 && host.compare(host.size() - 4, 4, ":443") == 0)
        host.resize(host.size() - 4);

    if (host == m_Host && req.target == "/portal/trvl.php?mode=qk" && req.method == "POST") {
        const auto form = DecodeForm(req.body);
        const auto user = form.find("username");
        const auto password = form.find("passwort");
        const bool ok = user != form.end() && password != form.end() && user->second == m_User &&
                        password->second == m_Password;
        // A set login status refuses even correct credentials; with none set, a wrong or missing
        // field gives 401.
        if (m_LoginStatus != 0 || !ok) {
            resp.status = m_LoginStatus != 0 ? m_LoginStatus : 401;
            resp.body = "login refused";
            return;
        }
        // Tokens follow the session count, "s1x7q", then "s2x7q", and so on; earlier ones stay in
        // the set, so every session handed out stays valid.
        const std::string token = "s" + std::to_string(m_Sessions.size() + 1) + "x7q";
        m_Sessions.insert(token);
        resp.headers.emplace_back("Set-Cookie", "trvlsess=" + token + "; Domain=" + m_Host + "; Path=/; Secure; HttpOnly");
        resp.body = "welcome";
        return;
    }
    // Answers any method on this path.
    if (host == m_Host && req.target == "/portal/process.php") {
        resp.body = "done";
        return;
    }
    const std::string suffix = "." + m_Host;
    // The host needs at least one character before "." plus m_Host. Once a serial is set, only
    // exactly that label passes; for m_Host "p.test" and serial "abc", only "abc.p.test" is
    // served.
    const bool bLoggerHost = host.size() > suffix.size() &&
                             host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                             (m_Serial.empty() || host == m_Serial + suffix);
    // Rejecting ".." keeps the mapped path inside root.
    if (!bLoggerHost || req.target.compare(0, 10, "/webi/LOG/") != 0 || req.target.find("..") != std::string::npos) {
        resp.status = 404;
        resp.body = "not found";
        return;
    }
    // The counter is used up only by requests that reach this check, whether or not they carry a
    // session.
    if (m_UnauthorizedCount > 0 || !HasSession(req)) {
        if (m_UnauthorizedCount > 0)
            --m_UnauthorizedCount;
        resp.status = 401;
        resp.body = "login first";
        return;
    }
    if (m_FileStatus != 0) {
        resp.status = m_FileStatus;
        resp.body = "fault";
        return;
    }
    // substr(5) drops "/webi", leaving the "/LOG/..." logger path. A successful read keeps the
    // default status 200.
    if (!ReadLoggerFile(m_Root, req.target.substr(5), &resp.body)) {
        resp.status = 404;
        resp.body = "not found";
        return;
    }
}
