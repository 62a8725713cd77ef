/*
 * Carries out the start-up steps in a fixed order, each depending on the ones before: the catalog
 * must be loaded before the text tables are translated, the settings before the data folder is
 * checked, and the data folder before the old-format check. Each step that ends start-up records
 * an exit status through End, which returns false, so a step can end Run in one statement.
 * Messages are shown only in window mode. At the end either the main window opens or one autostart
 * run is carried out.
 */
#include "app/Startup.h"

#include "app/CfgFile.h"
#include "app/CfgPath.h"
#include "app/DatumUhrzeit.h"
#include "app/DirCheck.h"
#include "app/MsgSeam.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/translation.h>

namespace {

const char* const g_Domain = "Torvel";

// Joins the configuration folder and the file name with a forward slash.
wxString CfgFile(const char* name)
{
    return GetCfgPath() + "/" + name;
}

void ShowMsg(const wxString& site, const wxString& text, long style = wxOK | wxICON_EXCLAMATION)
{
    MsgBox(site, text, style, nullptr);
}

wxString PortalReenterText()
{
    return _("Geben Sie bitte die Zugangsdaten in den Grundeinstellungen neu ein.");
}

} // namespace

CStartup::CStartup(TAppData& data, IStartupServices& services, const wxString& exeDir)
    : m_Data(data), m_Services(services), m_ExeDir(exeDir)
{
}

// Always false, so "return End(status);" both records the status and tells Run's caller that the
// event loop must not start.
bool CStartup::End(int status)
{
    m_ExitStatus = status;
    return false;
}

bool CStartup::Run()
{
    m_ExitStatus = ExitOk;
    // A missing catalog does not end start-up; the program goes on with untranslated texts. This
    // message is not passed through the catalog, which failed to load.
    if (!LoadLanguage() && IsWindowMode())
        ShowMsg("1.005",
                "Language file couldn't be loaded!\nMaybe not all required components are installed.");

    // The text tables are translated once, so they follow the catalog just loaded.
    m_Services.InitTextTables();

    if (!m_Services.HasCurlSsl()) {
        if (IsWindowMode())
            ShowMsg("1.137", _("Das Programm erfordert 'libcurl' mit SSL Unterstützung."));
        return End(ExitSsl);
    }

    if (!LoadCfgTorvel())
        return End(ExitSettings);
    if (!CheckDatenpfad())
        return End(ExitDataFolder);
    LoadCfgPortal();

    // In autostart the check is asked to be silent.
    if (!m_Services.CheckOldFormat(m_Data.m_CfgTorvel.Basisordner, !IsWindowMode()))
        return End(ExitOldFormat);

    if (IsWindowMode()) {
        if (!m_Services.OpenMainWindow())
            return End(ExitCustomer);
        return true;
    }
    return RunAutostart();
}

bool CStartup::RunAutostart()
{
    const TAutostartCfgData& autostart = m_Data.m_CfgTorvel.AutostartCfgData;
    // A run skipped by its settings is a success for the scheduler that started it.
    if (!autostart.bLoggerAuslesen)
        return End(ExitOk);
    if (autostart.bIgnoreStd && m_Data.m_RunMode == 1)
        return End(ExitOk);

    int status = m_Services.ExecuteAutostart(m_Data.m_CfgTorvel, m_Data.m_bConsole,
                                             m_Data.m_AltKunden.empty() ? nullptr : &m_Data.m_AltKunden);

    // The countdown is shown only when a power-off is configured and not in the console. It runs
    // even after a failed autostart, but a refused power-off replaces only ExitOk, so a failure
    // status of the run is kept.
    if (autostart.bPcShutdown && !m_Data.m_bConsole && !m_Services.ShowShutdownCountdown() && status == ExitOk)
        status = ExitPowerOffRefused;
    return End(status);
}

bool CStartup::LoadLanguage()
{
    m_Data.m_CfgLang.Load(CfgFile("Lang.xml"));
    // An unknown or unset language falls back to German.
    if (m_Data.m_CfgLang.LangID == wxLANGUAGE_UNKNOWN)
        m_Data.m_CfgLang.LangID = wxLANGUAGE_GERMAN;

    wxTranslations* pTrans = wxTranslations::Get();
    wxASSERT(pTrans);
    if (!pTrans)
        return false;
    pTrans->SetLanguage(static_cast<wxLanguage>(m_Data.m_CfgLang.LangID));

    // The lookup prefixes must be added before AddCatalog so that its search covers them.
    const wxArrayString dirs = GetCatalogDirs(m_ExeDir);
    for (const wxString& dir : dirs)
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(dir);
    return pTrans->AddCatalog(g_Domain, wxLANGUAGE_ENGLISH_US);
}

wxArrayString CStartup::GetCatalogDirs(const wxString& exeDir)
{
    wxArrayString dirs;
    const wxFileName exe = wxFileName::DirName(exeDir);
    dirs.Add(exe.GetPathWithSep() + "res");

    const wxArrayString names = exe.GetDirs();
    const size_t count = names.size();
    // Example: exeDir "/p/build/x/y" has the folders p, build, x, y. The third from the end is
    // "build", so three folders are removed and "/p/res" is added after "/p/build/x/y/res".
    if (count >= 3 && names[count - 3] == "build") {
        wxFileName top = exe;
        for (int i = 0; i < 3; ++i)
            top.RemoveLastDir();
        dirs.Add(top.GetPathWithSep() + "res");
    }
    return dirs;
}

bool CStartup::LoadCfgTorvel()
{
    const wxString file = CfgFile("Torvel.xml");
    // Missing, unreadable and damaged files all let start-up go on with the settings as loaded.
    // Only a newer format that is not discarded, and an unknown result, end it.
    switch (LoadCfgTorvelFile(file)) {
    case CfgLoadOk:
    case CfgLoadMissing: return true;
    case CfgLoadNoAccess:
        if (IsWindowMode())
            ShowMsg("1.001",
                    _("Fehler beim Öffnen der Konfigurationsdatei.\nDie Programmeinstellungen konnten nicht "
                      "geladen werden."));
        return true;
    case CfgLoadDamaged:
        // Kept for the user's or support's inspection; the settings start afresh.
        BackupCfgFile(file, TDatumUhrzeit(wxDateTime::Now()));
        if (IsWindowMode())
            ShowMsg("1.002",
                    _("Fehlerhafte Konfigurationsdatei.\nDie Programmeinstellungen konnten nicht geladen "
                      "werden."));
        return true;
    case CfgLoadNewer:
        // In autostart a newer format always ends start-up; in window mode only Yes discards the
        // settings and continues.
        if (!IsWindowMode())
            return false;
        return MsgBox("1.003",
                      _("Das Format der Konfigurationsdatei wird nicht unterstützt.\nEine neuere Version von "
                        "Torvel ist "
                        "dafür erforderlich!") +
                          "\n" +
                          _("Möchten Sie die Programmeinstellungen verwerfen, um das Programm ausführen zu "
                            "können?"),
                      wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, nullptr) == wxYES;
    default:
        wxFAIL_MSG("unknown result of TCfgTorvel::Load");
        if (IsWindowMode())
            ShowMsg("1.004", _("Unbekannter Fehler."));
        return false;
    }
}

bool CStartup::CheckDatenpfad()
{
    wxString& basisordner = m_Data.m_CfgTorvel.Basisordner;
    // An empty setting means the default folder.
    if (basisordner.empty())
        basisordner = GetDefaultDatenpfad();
    if (IsReadableDir(basisordner))
        return true;
    if (!IsWindowMode())
        return false;

    const wxString text =
        wxString::Format(
            _("Der gewählte Datenpfad \"%s\" existiert nicht bzw. kann darauf nicht zugegriffen werden!"),
            basisordner) +
        "\n\n" + _("Falls der Datenpfad nicht mehr gültig ist, können Sie einen anderen auswählen.");
    if (MsgBox("1.006", text, wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION, nullptr) != wxOK)
        return false;

    // The dialog starts at the default folder, not the unusable one. Cancelling either the message
    // or the dialog ends start-up.
    basisordner = GetDefaultDatenpfad();
    TDirRequest request;
    request.message = _("Hauptverzeichnis für die Daten von Torvel wählen:");
    request.defaultPath = basisordner;
    const wxString chosen = MsgChooseDir(request);
    if (chosen.empty())
        return false;
    // Kept in memory only; it reaches Torvel.xml when the main window stores the settings.
    basisordner = chosen;
    return true;
}

void CStartup::LoadCfgPortal()
{
    const int result = LoadCfgPortalFile(CfgFile("TorvelWpA.cfg"));
    wxString site;
    wxString text;
    // Each failure has its own site; an unknown result shares the text of an unreadable file.
    switch (result) {
    case CfgLoadOk:
    case CfgLoadMissing: return;
    case CfgLoadNoAccess:
        site = "1.114";
        text = _("Fehler beim Laden der Webportal-Zugangsdaten.");
        break;
    case CfgLoadDamaged:
        site = "1.115";
        text = _("Fehlerhafte Webportal-Zugangsdaten.");
        break;
    case CfgLoadNewer:
        site = "1.116";
        text = _("Das Format der Webportal-Zugangsdaten wird nicht unterstützt.");
        break;
    default:
        wxFAIL_MSG("unknown result of TCfgPortal::Load");
        site = "1.117";
        text = _("Fehler beim Laden der Webportal-Zugangsdaten.");
        break;
    }
    // The program always goes on; the user enters the access data again.
    if (IsWindowMode())
        ShowMsg(site, text + "\n" + PortalReenterText());
}
