// The main window's logger commands that act on the open customer's logger directly: read it
// out in the read-out dialog, clear its memory, open the HTTP logger's web interface.

#include "ui/MainFrame.h"

#include "app/AppData.h"
#include "app/Browser.h"
#include "app/ComponentsGui.h"
#include "app/MsgSeam.h"
#include "comm/HttpPortLocal.h"
#include "comm/HttpPortWebPortal.h"
#include "comm/Interface.h"
#include "comm/Logger.h"
#include "device/SetupData.h"
#include "readout/ReadOutDlg.h"
#include "ui/MainFrameRules.h"
#include "ui/MainPage.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include <memory>

void CMainFrame::OnLoggerAuslesen(wxCommandEvent&)
{
    if (!IsCommandAllowed(ID_LOGGER_AUSLESEN))
        return;
    TAutoRefreshOff autoRefresh(*this);
    CReadOutDlg dlg(this, App().m_CfgTorvel, GetCfgKunde());
    if (dlg.ShowModal() == wxID_OK)
        RefreshControls(REFRESH_DATEN);
}

void CMainFrame::OnLoggerDatenLoeschen(wxCommandEvent&)
{
    if (!IsCommandAllowed(ID_LOGGER_LOESCHEN))
        return;
    TAutoRefreshOff autoRefresh(*this);
    LoggerDatenLoeschen();
}

void CMainFrame::LoggerDatenLoeschen()
{
    const TSetupData& setup = GetCfgKunde().SetupData;
    std::unique_ptr<CInterface> itf;
    std::unique_ptr<CLogger> lgr;
    int typ = LOGGER_UNBEKANNT;
    {
        // No other command may start while the connection layer lets events through.
        wxWindowDisabler disabler;
        CBusyCursor busy;
        auto fail = [&](const char* site, const wxString& text) {
            busy.Stop();
            MsgBox(site, text, wxOK | wxICON_EXCLAMATION, this);
        };
        itf.reset(CInterface::Create(setup));
        if (!itf) {
            fail("1.018", _("Fehler bei Kommunikation mit Datenlogger."));
            return;
        }
        if (!itf->Open()) {
            fail("1.018", itf->GetErrTxt());
            return;
        }
        if (!CLogger::DetectLoggerType(itf.get(), &typ)) {
            fail("1.019", _("Kommunikation mit Datenlogger nicht möglich."));
            return;
        }
        if (typ == LOGGER_UNBEKANNT) {
            fail("1.020", _("Typ des Datenloggers wird nicht unterstützt."));
            return;
        }
        // Only the logger this customer's data come from is cleared: another one that happens
        // to answer on the same connection would lose records nobody has read out.
        if (!CLogger::IsLoggerTypeCompatible(typ, setup.Logger)) {
            fail("1.020", _("Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."));
            return;
        }
        lgr.reset(CLogger::Create(typ));
        int mode = LGRMODE_UNBEKANNT;
        // A mode the program does not know means it cannot tell what the logger would do with
        // the delete command.
        if (!lgr || !lgr->GetMode(itf.get(), &mode) || mode == LGRMODE_UNBEKANNT) {
            fail("1.021", _("Fehler bei Kommunikation mit Datenlogger."));
            return;
        }
        if (mode == LGRMODE_BOOT) {
            fail("1.022", _("Der Bootloader ist im Transfermodus für Betriebssystem und Funktionsdaten.\nFür den "
                            "Einsatz als Datenlogger muss er im Setup entsprechend konfiguriert werden."));
            return;
        }
    }
    // Asked once the logger is known, so the user confirms for the logger that will be cleared.
    // TRANSLATORS: %s is the logger's name, e.g. "V-KORD".
    const wxString frage = wxString::Format(_("Datenspeicher des Loggers %s wirklich löschen?"), CLogger::GetStdBez(typ));
    if (MsgBox("1.017", frage, wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, this) != wxYES)
        return;

    wxWindowDisabler disabler;
    CBusyCursor busy;
    if (!lgr->DeleteLoggedData(itf.get())) {
        busy.Stop();
        MsgBox("1.023", _("Der Datenspeicher des Loggers konnte nicht gelöscht werden."), wxOK | wxICON_EXCLAMATION,
               this);
    }
    lgr.reset();
    itf.reset();
}

void CMainFrame::OnLoggerWebOberflaeche(wxCommandEvent&)
{
    const TSetupData& setup = GetCfgKunde().SetupData;
    // F4 sends the command from the accelerator table whatever the menu item's state: only a
    // logger that has a web interface may have its address opened.
    if (!IsWebInterfaceEnabled(setup))
        return;
    TAutoRefreshOff autoRefresh(*this);
    wxString url;
    if (setup.Schnittstelle == SST_PORTAL)
        url = wxString::Format("https://%s.%s/webi/index.cgi", setup.LgrSerNo.Lower(), g_PortalHost);
    else
        url = CHttpPortLocal::GetBaseUrl(setup.IP, setup.HttpPort);
    bool bStarted = false;
    {
        wxBusyCursor busy;
        bStarted = LaunchBrowser(url);
    }
    if (!bStarted)
        MsgBox("1.113", _("Der Standard-Webbrowser des Computers konnte nicht gestartet werden."),
               wxOK | wxICON_EXCLAMATION, this);
}
