// Logger files through the web portal, played by a loopback HTTPS server with a certificate
// made for this run. libcurl trusts that certificate through its CA file and reaches the
// server through a CONNECT_TO entry; the certificate and host name are still checked.

#include "app/AppData.h"
#include "comm/CurlEasy.h"
#include "comm/HttpPortWebPortal.h"
#include "httppeers/LoggerTree.h"
#include "httppeers/PortalPeer.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>

namespace {

// Copies the bytes, NULs included; an empty buffer gives an empty string without reading buf[0].
std::string Content(const THttpRecvBuf& buf)
{
    return buf.m_Size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(buf[0]), buf.m_Size);
}

// Builds wxStrings from UTF-8 literals, so texts with "ä" or "ü" compare the same whatever the
// narrow encoding.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

// Expected both for a rejected login and for a file request that is still unauthorized after
// logging in.
const char* const g_Text401 =
    "Anmeldung beim Webportal fehlgeschlagen, da Benutzername oder Passwort falsch.\n"
    "Geben Sie bitte die Zugangsdaten in den Grundeinstellungen neu ein.";

// Statuses with their own text map to it. The others get a general line with the number: 504, 532,
// 535 and 537 under the logger headline, and 500, 539 and -1 under the portal headline.
TEST(WebPortalTextTest, StatusTexts)
{
    const struct
    {
        int status;
        const char* text;
    } cases[] = {
        {401, g_Text401},
        {403, "Keine Berechtigung für Zugriff auf den Datenlogger."},
        {404, "Die angeforderte Datei ist am Datenlogger nicht verfügbar."},
        {432, "Mehrere gescheiterte Anmeldeversuche mit ungültigem Passwort.\nDas Benutzerkonto wird für einige "
              "Minuten gesperrt."},
        {433, "Das Benutzerkonto wurde noch nicht aktiviert."},
        {434, "Das Benutzerkonto ist gesperrt."},
        {504, "Fehler bei Kommunikation mit Datenlogger.\nAllgemeine Fehlernummer: 504"},
        {530, "Der Datenlogger ist nicht mit dem Webportal verbunden."},
        {531, "Die Schnittstelle zum Datenlogger wird momentan von einer anderen Anwendung verwendet."},
        {532, "Fehler bei Kommunikation mit Datenlogger.\nAllgemeine Fehlernummer: 532"},
        {535, "Fehler bei Kommunikation mit Datenlogger.\nAllgemeine Fehlernummer: 535"},
        {537, "Fehler bei Kommunikation mit Datenlogger.\nAllgemeine Fehlernummer: 537"},
        {538, "Interner Fehler am Webportal-Server."},
        {539, "Fehler bei Kommunikation mit dem Webportal.\nAllgemeine Fehlernummer: 539"},
        {500, "Fehler bei Kommunikation mit dem Webportal.\nAllgemeine Fehlernummer: 500"},
        {-1, "Fehler bei Kommunikation mit dem Webportal.\nAllgemeine Fehlernummer: -1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHttpPortWebPortal::GetHttpStatusTxt(c.status), U(c.text)) << c.status;
    // Portal connection errors use their own headline, then the curl code with libcurl's
    // description (6 is an unresolved host), then the detail.
    EXPECT_EQ(CHttpPortWebPortal::GetCurlErrTxt(6, "no such host"),
              "Fehler beim Verbindungsaufbau zum Webportal.\nFehlercode 6: Couldn't resolve host name\nno such host");
}

// Each listed reserved character, '%' included, becomes %XX with upper-case hex. Letters, digits,
// "-._~", other ASCII punctuation and non-ASCII characters pass unchanged, and an empty string
// stays empty.
TEST(WebPortalTextTest, UrlEncodeReplacesTheReservedCharactersOnly)
{
    EXPECT_EQ(CHttpPortWebPortal::UrlEncode(" !\"#$%&'()*+,/:;=?@[]"),
              "%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3D%3F%40%5B%5D");
    EXPECT_EQ(CHttpPortWebPortal::UrlEncode(U("Ab9-._~<>{}|^`\\äß€")), U("Ab9-._~<>{}|^`\\äß€"));
    EXPECT_EQ(CHttpPortWebPortal::UrlEncode(""), "");
}

// The agent must contain exactly one "(", so a platform description that carries its own
// parenthesis is cut before it.
TEST(WebPortalTextTest, UserAgentNamesProgramVersionAndPlatform)
{
    const wxString agent = CHttpPortWebPortal::GetUserAgent();
    EXPECT_TRUE(agent.StartsWith("Torvel/2.15 (Linux; 64-bit")) << agent;
    EXPECT_TRUE(agent.EndsWith(")")) << agent;
    EXPECT_EQ(agent.Freq('('), 1u) << agent; // descriptions are cut before their own "("
}

// SetUp sends libcurl to the loopback HTTPS peer: the peer's CA file is trusted and a CONNECT_TO
// entry maps the hosts there. Cookies go to the "cfg" folder, and the app data carries the account
// that Open logs in with.
class WebPortalTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeDirs(m_Dirs.Data()));
        ASSERT_TRUE(MakeDirs(m_Dirs.Path("work")));
        ASSERT_TRUE(MakeDirs(m_Dirs.Path("cfg")));
        ASSERT_TRUE(WriteLoggerFile(Root(), "/LOG/infoh.log", m_Info));
        m_pPeer = std::make_unique<CPortalPeer>(m_Dirs.Path("work").ToStdString(), g_PortalHost.ToStdString(), Root());
        ASSERT_TRUE(m_pPeer->Start());
        // The password holds a space, '&', '=' and 'ä', so the login body checks the encoding of
        // each. The same value goes into the app data.
        m_pPeer->SetAccount("inst", u8"pa ss&w=rdä");
        m_pPeer->SetSerial("abc123");
        CCurlEasy::SetCaFile(m_pPeer->CaFile());
        // Everything goes to the loopback server, whatever the host name.
        wxArrayString connectTo;
        connectTo.Add(m_pPeer->ConnectTo());
        CCurlEasy::SetConnectTo(connectTo);
        CHttpPortWebPortal::SetCookieFolder(m_Dirs.Path("cfg"));
        m_App.m_CfgPortal.User = "inst";
        m_App.m_CfgPortal.Password = U("pa ss&w=rdä");
        SetAppData(&m_App);
    }
    // Undoes each global setting in the reverse order of SetUp, so later tests start without the
    // peer's CA, routing, cookie folder or account. The peer goes last.
    void TearDown() override
    {
        SetAppData(nullptr);
        CHttpPortWebPortal::SetCookieFolder("");
        CCurlEasy::SetConnectTo(wxArrayString());
        CCurlEasy::SetCaFile("");
        m_pPeer.reset();
    }
    std::string Root() const { return m_Dirs.Data().ToStdString(); }
    std::vector<THttpRequest> Files() const { return m_pPeer->Requests("/webi/"); }
    std::vector<THttpRequest> Logins() const { return m_pPeer->Requests("/portal/trvl.php"); }

    const std::string m_Info = ComposeInfoFile({"KWX", "1 2 200", "storekrit: 60"}, std::string(8, '\0'), {"2024"});
    std::unique_ptr<CPortalPeer> m_pPeer;
    TAppData m_App;
};

// The first file GET is answered 401. Open then makes one POST login with remember=on and repeats
// the GET with the session cookie: three requests. The file host is the serial in lower case under
// the portal host.
TEST_F(WebPortalTest, FirstUnauthorizedLeadsToOneRememberedLoginAndOneRepeat)
{
    CHttpPortWebPortal port("ABC123");
    ASSERT_TRUE(port.Open()) << port.GetErrTxt();
    EXPECT_EQ(Content(*port.GetRecvBuf()), m_Info);

    const auto requests = m_pPeer->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/webi/LOG/infoh.log");
    EXPECT_EQ(requests[0].Header("Host"), "abc123." + g_PortalHost.ToStdString()); // serial in lower case
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].target, "/portal/trvl.php?mode=qk");
    EXPECT_EQ(requests[1].Header("Host"), g_PortalHost.ToStdString());
    // Space becomes %20 rather than '+', '&' becomes %26 and '=' becomes %3D, while 'ä' goes as
    // its raw UTF-8 bytes.
    EXPECT_EQ(requests[1].body, "username=inst&passwort=pa%20ss%26w%3Drd\xC3\xA4&remember=on");
    EXPECT_EQ(requests[2].target, "/webi/LOG/infoh.log");
    EXPECT_NE(requests[2].Header("Cookie").find("trvlsess="), std::string::npos);
    for (const THttpRequest& r : requests)
        EXPECT_EQ(r.Header("User-Agent"), CHttpPortWebPortal::GetUserAgent().ToStdString());

    // The session lives in the cookie file, private to the user; the next connection uses it.
    struct stat st;
    // The cookie file is only readable and writable by its owner. The second port reuses the
    // stored session, so the whole test makes a single login.
    ASSERT_EQ(::stat(CHttpPortWebPortal::GetCookieFile().fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    CHttpPortWebPortal again("abc123");
    ASSERT_TRUE(again.Open());
    THttpRecvBuf buf;
    EXPECT_TRUE(again.GetFile("/LOG/infoh.log", &buf));
    EXPECT_EQ(Content(buf), m_Info);
    EXPECT_EQ(Logins().size(), 1u);
}

// Login turns a cookie file that already exists with mode 0666 into 0600 and writes the session
// cookie into it.
TEST_F(WebPortalTest, CookieFileBecomesPrivateEvenWhenItWasNot)
{
    const wxString cookieFile = CHttpPortWebPortal::GetCookieFile();
    EXPECT_EQ(cookieFile, m_Dirs.Path("cfg") + "/cookie.txt");
    ASSERT_TRUE(WriteFileBytes(cookieFile, ""));
    ASSERT_EQ(::chmod(cookieFile.fn_str(), 0666), 0);
    ASSERT_TRUE(CHttpPortWebPortal::Login("inst", U("pa ss&w=rdä"), true, nullptr));
    struct stat st;
    ASSERT_EQ(::stat(cookieFile.fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(ReadFileBytes(cookieFile).find("trvlsess"), std::string::npos);
}

// With two 401s in a row, Open logs in once and repeats once, then stops with the login text: two
// file requests and one login.
TEST_F(WebPortalTest, SecondUnauthorizedEndsOpenWithTheLoginText)
{
    m_pPeer->SetUnauthorizedCount(2);
    CHttpPortWebPortal port("abc123");
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(port.GetErrTxt(), g_Text401);
    EXPECT_EQ(Files().size(), 2u);
    EXPECT_EQ(Logins().size(), 1u);
}

// Each failing login status ends Open after its first file request. Removing the cookie file
// forces a fresh login every round, so three statuses give three file requests and three logins.
TEST_F(WebPortalTest, FailedLoginEndsOpenWithoutASecondFileRequest)
{
    for (int status : {401, 432, 434}) {
        m_pPeer->SetLoginStatus(status);
        std::remove(CHttpPortWebPortal::GetCookieFile().fn_str());
        CHttpPortWebPortal port("abc123");
        EXPECT_FALSE(port.Open());
        EXPECT_EQ(port.GetErrTxt(), CHttpPortWebPortal::GetHttpStatusTxt(status));
    }
    EXPECT_EQ(Files().size(), 3u);
    EXPECT_EQ(Logins().size(), 3u);
}

// After one remembered login, each logger status makes both Open and GetFile fail with its own
// text and leave the buffer empty.
TEST_F(WebPortalTest, LoggerStatusesGiveTheirTexts)
{
    ASSERT_TRUE(CHttpPortWebPortal::Login("inst", U("pa ss&w=rdä"), true, nullptr));
    for (int status : {403, 404, 530, 535}) {
        m_pPeer->SetFileStatus(status);
        CHttpPortWebPortal port("abc123");
        EXPECT_FALSE(port.Open()) << status;
        EXPECT_EQ(port.GetErrTxt(), CHttpPortWebPortal::GetHttpStatusTxt(status));
        THttpRecvBuf buf;
        EXPECT_FALSE(port.GetFile("/LOG/infoh.log", &buf));
        EXPECT_EQ(buf.m_Size, 0u);
    }
    EXPECT_EQ(Logins().size(), 1u); // GetFile never logs in
}

// TestLogin never puts "remember" into the body. A wrong password returns false and sets the 401
// text.
TEST_F(WebPortalTest, TestLoginNeverRemembers)
{
    wxString errTxt;
    EXPECT_TRUE(CHttpPortWebPortal::TestLogin("inst", U("pa ss&w=rdä"), &errTxt));
    EXPECT_FALSE(CHttpPortWebPortal::TestLogin("inst", "wrong", &errTxt));
    EXPECT_EQ(errTxt, g_Text401);
    const auto logins = Logins();
    ASSERT_EQ(logins.size(), 2u);
    for (const THttpRequest& r : logins)
        EXPECT_EQ(r.body.find("remember"), std::string::npos) << r.body;
    EXPECT_EQ(logins[1].body, "username=inst&passwort=wrong");
}

// Without app data, user and password are sent as empty fields, and the portal's 401 ends Open
// with the login text.
TEST_F(WebPortalTest, EmptyAccessDataAreSentAsEmptyFields)
{
    SetAppData(nullptr);
    CHttpPortWebPortal port("abc123");
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(port.GetErrTxt(), g_Text401);
    const auto logins = Logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].body, "username=&passwort=&remember=on");
}

// SendProcessRequest is a GET to process.php that carries the session cookie from Login, even when
// remember was off.
TEST_F(WebPortalTest, ProcessRequestCarriesTheSession)
{
    ASSERT_TRUE(CHttpPortWebPortal::Login("inst", U("pa ss&w=rdä"), false, nullptr));
    CHttpPortWebPortal::SendProcessRequest();
    const auto process = m_pPeer->Requests("/portal/process.php");
    ASSERT_EQ(process.size(), 1u);
    EXPECT_EQ(process[0].method, "GET");
    EXPECT_NE(process[0].Header("Cookie").find("trvlsess="), std::string::npos);
}

// A serial that is empty, or contains '.', '/', '@', a space, ':', a line break or a non-ASCII
// letter, fails Open with a text quoting it. No request of any kind reaches the peer.
TEST_F(WebPortalTest, SerialNumberMustBeAHostLabel)
{
    for (const char* serial : {"", "abc.evil.example", "abc/x", "abc@evil", "abc 1", "abc:443", "abc\n"}) {
        CHttpPortWebPortal port(serial);
        EXPECT_FALSE(port.Open()) << serial;
        EXPECT_EQ(port.GetErrTxt(), U("Die Seriennummer \"") + serial + U("\" des Datenloggers ist ungültig.")) << serial;
    }
    CHttpPortWebPortal port(U("abcä"));
    EXPECT_FALSE(port.Open());
    EXPECT_TRUE(m_pPeer->Requests().empty());
}

// Paths that leave LOG, already carry the "/webi/" prefix, or contain a query or a backslash are
// refused before any file request.
TEST_F(WebPortalTest, PathsOutsideTheLogFolderAreNotRequested)
{
    ASSERT_TRUE(CHttpPortWebPortal::Login("inst", U("pa ss&w=rdä"), true, nullptr));
    CHttpPortWebPortal port("abc123");
    THttpRecvBuf buf;
    for (const char* path : {"/LOG/../portal/x", "/webi/LOG/infoh.log", "/LOG/a?b", "/LOG/a\\b"})
        EXPECT_FALSE(port.GetFile(path, &buf)) << path;
    EXPECT_TRUE(Files().empty());
}

// With the CA file cleared, the handshake with the test certificate fails. Open and TestLogin both
// report curl code 60 under the connection headline, no HTTP request arrives, and the peer counts
// at least one failed handshake.
TEST_F(WebPortalTest, UntrustedCertificateIsRefused)
{
    CCurlEasy::SetCaFile(""); // the system's authorities do not know the test certificate
    CHttpPortWebPortal port("abc123");
    EXPECT_FALSE(port.Open());
    EXPECT_TRUE(port.GetErrTxt().StartsWith("Fehler beim Verbindungsaufbau zum Webportal.\nFehlercode 60: "))
        << port.GetErrTxt();
    wxString errTxt;
    EXPECT_FALSE(CHttpPortWebPortal::TestLogin("inst", U("pa ss&w=rdä"), &errTxt));
    EXPECT_TRUE(errTxt.StartsWith("Fehler beim Verbindungsaufbau zum Webportal.\nFehlercode 60: ")) << errTxt;
    EXPECT_TRUE(m_pPeer->Requests().empty());
    EXPECT_GE(m_pPeer->FailedHandshakes(), 1);
}

} // namespace
