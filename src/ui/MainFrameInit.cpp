// Start-up and close of the main window.

#include "ui/MainFrame.h"

#include "app/AppData.h"
#include "app/CfgPath.h"
#include "app/DirCheck.h"
#include "app/MsgSeam.h"
#include "app/WindowPosGui.h"
#include "logfile/KundeDirs.h"
#include "ui/MainPage.h"
#include "ui/notes/NotizenVerwDlg.h"

#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/statusbr.h>

#include "ui/TorvelIcon.xpm"

namespace {

// Full path of a file in the program's configuration folder.
wxString CfgFile(const wxString& name)
{
    return wxFileName(GetCfgPath(), name).GetFullPath();
}

} // namespace

// The customer is opened before the window is created, so any false return leaves no window
// behind.
bool CMainFrame::Init()
{
    TAppData& app = App();
    const bool bOpen = app.m_bOpenKunde;
    const wxString& basisordner = app.m_CfgTorvel.Basisordner;
    wxString kunde = bOpen ? app.m_OpenKunde : app.m_CfgTorvel.KundenVerwaltung.Aktuell;

    const wxString dir = GetKundeDir(basisordner, kunde);
    // An empty or unreadable folder fails start-up only for a customer named by "open". The
    // last-opened one is reported and its name cleared before it is passed on.
    if (dir.empty() || !IsReadableDir(dir)) {
        if (bOpen) {
            MsgBox("1.007", wxString::Format(_("Kunde \"%s\" kann nicht geladen werden."), kunde));
            return false;
        }
        MsgBox("1.007",
               wxString::Format(_("Der zuletzt geöffnete Kunde \"%s\" kann nicht geladen werden."), kunde));
        kunde.clear();
    }
    // Set before opening; OpenKunde sets it again from the session when it succeeds.
    app.m_CfgTorvel.KundenVerwaltung.Aktuell = kunde;
    if (!OpenKunde(kunde, true))
        return false;

    m_CfgWindow.Load(CfgFile("Window.xml"));
    wxRect rect = m_CfgWindow.MainFrame.GetRect();
    // A default size means no placement was stored. The window is then set to 800×600 at the
    // origin and opened maximized.
    if (rect.GetSize() == wxDefaultSize) {
        m_CfgWindow.MainFrame.Set(wxPoint(0, 0), wxSize(800, 600));
        m_CfgWindow.MainFrame.bMax = true;
        rect = m_CfgWindow.MainFrame.GetRect();
    }
    if (!Create(nullptr, wxID_ANY, "Torvel", rect.GetPosition(), rect.GetSize(), wxDEFAULT_FRAME_STYLE))
        return false;
    if (m_CfgWindow.MainFrame.bMax)
        Maximize(true);
    SetIcon(wxIcon(torvel_xpm));

    CreateMenuBar();
    SetAccelerators();
    CreateToolBar();
    CreateStatusBar(1);
    CreateNotebook();
    // Called after the menu bar, tool bar and notebook exist.
    UpdatePrintCommand();

    // Print dialog defaults for the pages: no selection, page range or help button, and landscape
    // paper.
    m_PrintDlgData.EnableSelection(false);
    m_PrintDlgData.EnablePageNumbers(false);
    m_PrintDlgData.EnableHelp(false);
    m_PrintDlgData.GetPrintData().SetOrientation(wxLANDSCAPE);

    RefreshControls(REFRESH_START);
    return true;
}

bool CMainFrame::StoreCfgTorvel()
{
    const wxString file = CfgFile("Torvel.xml");
    if (App().m_CfgTorvel.Store(file))
        return true;
    MsgBox("1.014",
           wxString::Format(
               _("Fehler beim Speichern der Programmeinstellungen.\nDie Datei \"%s\" konnte nicht geschrieben werden."),
               file),
           wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void CMainFrame::OnExit(wxCommandEvent&)
{
    Close();
}

// Order of close: customer files, then Torvel.xml, then Window.xml, whose store result is not
// checked.
void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (!StoreCfgKunde()) {
        // A cancelled question keeps the window open; a close that cannot be refused goes on.
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    // Without a veto the close goes on despite the failed store; with one, the user decides.
    if (!StoreCfgTorvel() && event.CanVeto()) {
        const int answer = MsgBox("1.015",
                                  _("Möchten Sie das Programm wirklich beenden, obwohl mögliche Änderungen nicht "
                                    "gespeichert werden konnten?"),
                                  wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, this);
        if (answer != wxYES) {
            event.Veto();
            return;
        }
    }
    m_CfgWindow.MainFrame.GetFromWindow(this);
    // The notes manager's placement is taken only while it is open.
    if (m_pNotizenVerwDlg)
        m_CfgWindow.NotizenVerwDlg.GetFromWindow(m_pNotizenVerwDlg);
    m_CfgWindow.Store(CfgFile("Window.xml"));
    // Skip lets the toolkit's default close handling destroy the frame.
    event.Skip();
}
