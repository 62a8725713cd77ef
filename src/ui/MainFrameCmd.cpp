// The main window's smaller commands: language, manual, print, About, CSV export, basic
// settings and autostart settings.

#include "ui/MainFrame.h"

#include "app/AppData.h"
#include "app/Browser.h"
#include "app/CfgPath.h"
#include "app/MsgSeam.h"
#include "comm/HttpPortWebPortal.h"
#include "readout/autostart/AutostartCfgDlg.h"
#include "ui/AboutDlg.h"
#include "ui/GrundeinstellungenDlg.h"
#include "ui/MainFrameRules.h"
#include "ui/MainPage.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace {

wxString g_ManualBaseDir;

} // namespace

void CMainFrame::SetManualBaseDir(const wxString& dir)
{
    g_ManualBaseDir = dir;
}

void CMainFrame::OnLanguage(wxCommandEvent& event)
{
    TAutoRefreshOff autoRefresh(*this);
    const TLangEntry* lang = FindLangByMenuId(event.GetId());
    wxCHECK_RET(lang, "unknown language item");
    const wxString file = wxFileName(GetCfgPath(), "Lang.xml").GetFullPath();
    // Kept also when the file cannot be written, so a later successful store takes it along.
    App().m_CfgLang.LangID = lang->langId;
    if (App().m_CfgLang.Store(file))
        MsgBox("1.026", wxString::FromUTF8(lang->notice), wxOK | wxICON_EXCLAMATION, this);
    else
        MsgBox("1.025", wxString::Format(wxString::FromUTF8(lang->failure), file), wxOK | wxICON_EXCLAMATION, this);
}

void CMainFrame::OnManual(wxCommandEvent&)
{
    TAutoRefreshOff autoRefresh(*this);
    const wxString base = g_ManualBaseDir.empty() ? GetExecutableDir() : g_ManualBaseDir;
    const wxString path = GetManualPath(base, App().m_CfgLang.GetLangCode());
    // A missing file is reported before any launch: the desktop's opener may hand the file on
    // and report success before it finds out that there is nothing to show.
    if (!wxFileName::FileExists(path)) {
        MsgBox("1.027",
               _("Das Manual ist nicht verfügbar. Möglicherweise wurden nicht alle erforderlichen Komponenten "
                 "installiert."),
               wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (!LaunchDefaultApp(path)) {
        MsgBox("1.028",
               _("Das Manual konnte nicht geöffnet werden. Ein Programm zum Anzeigen von pdf Dateien ist dafür "
                 "erforderlich."),
               wxOK | wxICON_EXCLAMATION, this);
    }
}

void CMainFrame::OnPrint(wxCommandEvent&)
{
    TAutoRefreshOff autoRefresh(*this);
    CMainPage* page = GetCurrentMainPage();
    if (page && page->CanPrint())
        page->Print(m_PrintDlgData);
}

void CMainFrame::OnAbout(wxCommandEvent&)
{
    TAutoRefreshOff autoRefresh(*this);
    CAboutDlg dlg(this);
    dlg.ShowModal();
}

void CMainFrame::OnExportCsv(wxCommandEvent& event)
{
    TAutoRefreshOff autoRefresh(*this);
    if (event.GetId() == ID_EXPORT_DATEN)
        ExportCsvDaten();
    else if (event.GetId() == ID_EXPORT_NOTIZEN)
        ExportCsvNotizen();
}

void CMainFrame::OnGrundeinstellungen(wxCommandEvent&)
{
    TAutoRefreshOff autoRefresh(*this);
    // A new data folder is taken over by the dialog itself, while it handles OK.
    CGrundeinstellungenDlg dlg(this, App().m_CfgTorvel.Basisordner, App().m_CfgPortal);
    if (dlg.ShowModal() != wxID_OK)
        return;
    const int flags = dlg.IsDatenpfadChanged() ? REFRESH_KUNDE : 0;
    if (dlg.GetCfgPortal() != App().m_CfgPortal) {
        // Still with the cookies of the previous login.
        CHttpPortWebPortal::SendProcessRequest();
        // The session belongs to the previous access data: the next portal request must log in
        // with the new ones instead of going on under the old account.
        const wxString cookieFile = CHttpPortWebPortal::GetCookieFile();
        if (wxFileName::FileExists(cookieFile))
            wxRemoveFile(cookieFile);
        App().m_CfgPortal = dlg.GetCfgPortal();
        // Kept in use for this run also when the file cannot be written.
        if (!App().m_CfgPortal.Store(wxFileName(GetCfgPath(), "TorvelWpA.cfg").GetFullPath()))
            MsgBox("1.118", _("Fehler beim Speichern der Webportal-Zugangsdaten."), wxOK | wxICON_EXCLAMATION, this);
    }
    if (flags != 0)
        RefreshControls(flags);
}

void CMainFrame::OnAutostart(wxCommandEvent&)
{
    TAutoRefreshOff autoRefresh(*this);
    TCfgTorvel& cfg = App().m_CfgTorvel;
    CAutostartCfgDlg dlg(this, cfg.Basisordner, cfg.AutostartCfgData);
    // Written to Torvel.xml with the other program settings, not here.
    if (dlg.ShowModal() == wxID_OK)
        cfg.AutostartCfgData = dlg.m_Data;
}
