/*
 * Reaches a logger's files through the web portal, with the session kept in one cookie file shared
 * by every portal handle. HttpGet checks the serial number and the path, builds the per-logger URL
 * and reads its cookies from that file. Login posts the form and names the file as the cookie jar,
 * which is written when its handle is released. Open ties the two together: on a first 401 it logs
 * in with the stored access data and asks once more. Statuses become user texts through
 * GetHttpStatusTxt and transfer failures through GetCurlErrTxt.
 */
#include "comm/HttpPortWebPortal.h"

#include "app/AppData.h"
#include "app/CfgPath.h"
#include "app/Version.h"
#include "comm/CurlEasy.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/platinfo.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TORVEL_PORTAL_HOST
#error "TORVEL_PORTAL_HOST (the web portal's host name) comes from the build"
#endif

const wxString g_PortalHost = TORVEL_PORTAL_HOST;

namespace {

// Empty means the configuration folder; only SetCookieFolder changes it.
wxString g_CookieFolder;

wxString FromLocale(const char* text)
{
    return text != nullptr ? wxString(text, wxConvLibc) : wxString();
}

// Only a plain host label may go in front of the portal's name, so nothing in a setup record
// can send the request (and the session cookie) elsewhere.
bool IsHostLabel(const wxString& serNo)
{
    // 63 is the longest label a DNS host name allows. An empty serial number is refused as well.
    if (serNo.empty() || serNo.length() > 63)
        return false;
    for (wxUniChar c : serNo) {
        // Without '.', the serial number cannot add labels of its own, e.g. "a.b" is refused; '_'
        // is refused too.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// libcurl keeps the mode of an existing cookie file when it rewrites it, so the file is made
// private before the first session is written into it.
void MakeCookieFilePrivate(const wxString& file)
{
    // O_NOFOLLOW makes the open fail when a symbolic link stands in place of the file, so its
    // target's mode is never changed. Without O_TRUNC an existing session is kept.
    const int fd = ::open(file.fn_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // The mode passed to open applies only to a newly created file, so an existing one needs the
    // explicit fchmod.
    if (::fchmod(fd, 0600) != 0) {
        // Nothing more to do: libcurl then writes with the mode the file has.
    }
    ::close(fd);
}

// The text before the first '(' without trailing white space.
wxString CutDescription(const wxString& text)
{
    // Example: "Name 1.0 (extra)" gives "Name 1.0". A text without '(' is returned whole, trimmed.
    wxString cut = text.BeforeFirst('(');
    cut.Trim(true);
    return cut;
}

} // namespace

CHttpPortWebPortal::CHttpPortWebPortal(const wxString& serNo) : m_SerNo(serNo) {}

bool CHttpPortWebPortal::Open()
{
    m_ErrTxt.clear();
    // Limits the loop to one login, so wrong access data cannot make it repeat.
    bool bLoginTried = false;
    for (;;) {
        // Reset on every pass, so the retry after a login starts the file at byte 0 again.
        m_RecvBuf.m_Size = 0;
        const int status = HttpGet("/LOG/infoh.log", &m_RecvBuf, &m_ErrTxt);
        if (status == 200)
            return true;
        // -1, 403, 404 and every status other than 401 end the open at once.
        if (status != 401 || bLoginTried)
            return false;
        bLoginTried = true;
        const TAppData* pApp = GetAppData();
        // Without registered application data the login is still posted, with an empty user and
        // password, and fails with its own text.
        const wxString user = pApp != nullptr ? pApp->m_CfgPortal.User : wxString();
        const wxString password = pApp != nullptr ? pApp->m_CfgPortal.Password : wxString();
        // Login's failure text replaces the 401 text in m_ErrTxt.
        if (!Login(user, password, true, &m_ErrTxt))
            return false;
    }
}

bool CHttpPortWebPortal::GetFile(const wxString& loggerPath, THttpRecvBuf* pBuf)
{
    return HttpGet(loggerPath, pBuf, nullptr) == 200;
}

int CHttpPortWebPortal::HttpGet(const wxString& loggerPath, THttpRecvBuf* pBuf, wxString* pErrTxt)
{
    // The serial number is checked first, so an invalid one is reported even when the path is bad
    // too.
    if (!IsHostLabel(m_SerNo)) {
        if (pErrTxt != nullptr)
            *pErrTxt = wxString::Format(_("Die Seriennummer \"%s\" des Datenloggers ist ungültig."), m_SerNo);
        return -1;
    }
    if (pBuf == nullptr || !IsLoggerFilePath(loggerPath)) {
        if (pErrTxt != nullptr)
            *pErrTxt = GetHttpStatusTxt(404);
        return -1;
    }
    CCurlEasy curl;
    if (!curl.IsOk()) {
        if (pErrTxt != nullptr)
            *pErrTxt = _("Initialisierungsfehler beim Verbindungsaufbau zum Webportal.");
        return -1;
    }
    // Example: serial "AB12" and "/LOG/infoh.log" give host "ab12." followed by the portal's name,
    // and path "/webi/LOG/infoh.log".
    curl.SetText(CURLOPT_URL, wxString::Format("https://%s.%s/webi%s", m_SerNo.Lower(), g_PortalHost, loggerPath));
    curl.SetText(CURLOPT_USERAGENT, GetUserAgent());
    // CURLOPT_COOKIEFILE only reads cookies and no jar is set, so a GET never rewrites the file.
    curl.SetText(CURLOPT_COOKIEFILE, GetCookieFile());
    // After 60 s of idle time the connection sends keep-alive probes every 10 s.
    curl.SetLong(CURLOPT_TCP_KEEPALIVE, 1);
    curl.SetLong(CURLOPT_TCP_KEEPIDLE, 60);
    curl.SetLong(CURLOPT_TCP_KEEPINTVL, 10);
    curl.ReceiveInto(pBuf);
    curl.EnableTransferInfo();

    CURLcode res = CURLE_OK;
    const long status = curl.PerformGet(&res);
    if (res != CURLE_OK) {
        if (pErrTxt != nullptr)
            *pErrTxt = GetCurlErrTxt(res, curl.GetErrBuf());
        return -1;
    }
    if (status != 200 && pErrTxt != nullptr)
        *pErrTxt = GetHttpStatusTxt(static_cast<int>(status));
    return static_cast<int>(status);
}

bool CHttpPortWebPortal::Login(const wxString& user, const wxString& password, bool remember, wxString* pErrTxt)
{
    const wxString cookieFile = GetCookieFile();
    long status = -1;
    {
        CCurlEasy curl;
        if (!curl.IsOk()) {
            if (pErrTxt != nullptr)
                *pErrTxt = _("Initialisierungsfehler beim Verbindungsaufbau zum Webportal.");
            return false;
        }
        // Both values are percent-encoded first, e.g. password "a&b" becomes "a%26b", so a value
        // cannot add form fields.
        wxString form = wxString::Format("username=%s&passwort=%s", UrlEncode(user), UrlEncode(password));
        if (remember)
            form += "&remember=on";
        // The size is set before CURLOPT_COPYPOSTFIELDS, as libcurl uses the size already set when
        // it copies the data. That lets exactly these UTF-8 bytes be sent.
        const wxScopedCharBuffer formUtf8 = form.utf8_str();

        // Must precede the handle's release, which writes the jar.
        MakeCookieFilePrivate(cookieFile);
        curl.SetText(CURLOPT_URL, "https://" + g_PortalHost + "/portal/trvl.php?mode=qk");
        curl.SetText(CURLOPT_USERAGENT, GetUserAgent());
        curl.SetText(CURLOPT_COOKIEJAR, cookieFile);
        curl.SetLong(CURLOPT_POSTFIELDSIZE, static_cast<long>(formUtf8.length()));
        curl_easy_setopt(curl.Get(), CURLOPT_COPYPOSTFIELDS, formUtf8.data());
        curl.SetLong(CURLOPT_LOW_SPEED_LIMIT, 30);
        curl.SetLong(CURLOPT_LOW_SPEED_TIME, 60);

        const CURLcode res = curl.Perform();
        if (res != CURLE_OK) {
            if (pErrTxt != nullptr)
                *pErrTxt = GetCurlErrTxt(res, curl.GetErrBuf());
            return false;
        }
        // Read while the handle still lives; the handle is gone after the scope.
        status = curl.GetResponseCode();
        // Leaving the scope releases the handle, which writes the cookie file.
    }
    if (status != 200) {
        if (pErrTxt != nullptr)
            *pErrTxt = GetHttpStatusTxt(static_cast<int>(status));
        return false;
    }
    return true;
}

bool CHttpPortWebPortal::TestLogin(const wxString& user, const wxString& password, wxString* pErrTxt)
{
    return Login(user, password, false, pErrTxt);
}

void CHttpPortWebPortal::SendProcessRequest()
{
    const wxString cookieFile = GetCookieFile();
    CCurlEasy curl;
    if (!curl.IsOk())
        return;
    curl.SetText(CURLOPT_URL, "https://" + g_PortalHost + "/portal/process.php");
    curl.SetText(CURLOPT_USERAGENT, GetUserAgent());
    curl.SetText(CURLOPT_COOKIEFILE, cookieFile);
    curl.SetLong(CURLOPT_LOW_SPEED_LIMIT, 30);
    curl.SetLong(CURLOPT_LOW_SPEED_TIME, 60);
    // The result is ignored. When no handle can be made, nothing is sent.
    curl.Perform();
}

wxString CHttpPortWebPortal::GetHttpStatusTxt(int status)
{
    // Seven codes (504, 532 to 537) share one text that shows the number; any code not listed gets
    // the general portal text with its number.
    switch (status) {
    case 401:
        return _("Anmeldung beim Webportal fehlgeschlagen, da Benutzername oder Passwort falsch.") + "\n" +
               _("Geben Sie bitte die Zugangsdaten in den Grundeinstellungen neu ein.");
    case 403:
        return _("Keine Berechtigung für Zugriff auf den Datenlogger.");
    case 404:
        return _("Die angeforderte Datei ist am Datenlogger nicht verfügbar.");
    case 432:
        return _("Mehrere gescheiterte Anmeldeversuche mit ungültigem Passwort.") + "\n" +
               _("Das Benutzerkonto wird für einige Minuten gesperrt.");
    case 433:
        return _("Das Benutzerkonto wurde noch nicht aktiviert.");
    case 434:
        return _("Das Benutzerkonto ist gesperrt.");
    case 504:
    case 532:
    case 533:
    case 534:
    case 535:
    case 536:
    case 537:
        return _("Fehler bei Kommunikation mit Datenlogger.") + "\n" +
               wxString::Format(_("Allgemeine Fehlernummer: %d"), status);
    case 530:
        return _("Der Datenlogger ist nicht mit dem Webportal verbunden.");
    case 531:
        return _("Die Schnittstelle zum Datenlogger wird momentan von einer anderen Anwendung verwendet.");
    case 538:
        return _("Interner Fehler am Webportal-Server.");
    default:
        return _("Fehler bei Kommunikation mit dem Webportal.") + "\n" +
               wxString::Format(_("Allgemeine Fehlernummer: %d"), status);
    }
}

wxString CHttpPortWebPortal::GetCurlErrTxt(int curlResult, const char* errBuf)
{
    wxString txt = _("Fehler beim Verbindungsaufbau zum Webportal.");
    txt += "\n" + wxString::Format(_("Fehlercode %d"), curlResult);
    const wxString curlTxt = FromLocale(curl_easy_strerror(static_cast<CURLcode>(curlResult)));
    if (!curlTxt.empty())
        txt += ": " + curlTxt;
    const wxString detail = FromLocale(errBuf);
    if (!detail.empty())
        txt += "\n" + detail;
    return txt;
}

wxString CHttpPortWebPortal::UrlEncode(const wxString& text)
{
    // 21 characters, '%' among them, so a literal percent becomes "%25". Letters, digits and
    // non-ASCII characters are kept and leave as UTF-8 with the form.
    static const wxString reserved = " !\"#$%&'()*+,/:;=?@[]";
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        if (reserved.Find(c) != wxNOT_FOUND)
            out += wxString::Format("%%%02X", static_cast<unsigned>(c.GetValue()));
        else
            out += c;
    }
    return out;
}

wxString CHttpPortWebPortal::GetUserAgent()
{
    // The minor number is padded to two digits: major 2, minor 5 and an empty suffix give "2.05"
    // after the slash.
    wxString agent = wxString::Format("%s/%d.%02d%s", "Torvel", g_ProgramVersion.Major, g_ProgramVersion.Minor,
                                      g_ProgramVersion.Suffix);

    const wxPlatformInfo& info = wxPlatformInfo::Get();
    wxString platform;
    const wxOperatingSystemId os = info.GetOperatingSystemId();
    if (os == wxOS_WINDOWS_NT)
        platform = "Windows";
    else if (os == wxOS_UNIX_LINUX)
        platform = "Linux";
    else if (os == wxOS_MAC_OSX_DARWIN)
        platform = "macOS";

    const wxBitness bitness = info.GetBitness();
    // An unknown word width adds nothing.
    if (bitness == wxBITNESS_32 || bitness == wxBITNESS_64)
        platform += wxString::Format("; %s", bitness == wxBITNESS_32 ? "32-bit" : "64-bit");

    wxString description = CutDescription(info.GetLinuxDistributionInfo().Description);
    // Only when the distribution description is empty is the operating system's own description
    // used.
    if (description.empty())
        description = CutDescription(info.GetOperatingSystemDescription());
    if (!description.empty())
        platform += wxString::Format("; %s", description);

    // Without a known system, word width or description, no parentheses are added.
    if (!platform.empty())
        agent += wxString::Format(" (%s)", platform);
    return agent;
}

wxString CHttpPortWebPortal::GetCookieFile()
{
    // Evaluated on every call, so a folder set later takes effect for the next request.
    const wxString folder = g_CookieFolder.empty() ? GetCfgPath() : g_CookieFolder;
    return wxFileName(folder, "cookie.txt").GetFullPath();
}

void CHttpPortWebPortal::SetCookieFolder(const wxString& folder)
{
    g_CookieFolder = folder;
}
