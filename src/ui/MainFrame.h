#pragma once
// The main window: the hub of the user's work. It owns the open customer (a CKundeSession with
// configuration, notes and lock, which decides; the window shows), the window placements and
// the print settings, builds the menus, tool bar and notebook, and tells the notebook pages
// (CMainPage) what changed through RefreshControls.
//
// Created in two steps: the constructor makes the object without its window, Init opens the
// customer and builds the window (not yet shown). The sources are split by responsibility:
// MainFrame.cpp (pages, enable rules, title), MainFrameKunde.cpp (the customer commands and
// the window side of the customer session), MainFrameInit.cpp (start-up and close), MainFrameMenu.cpp
// (menus, accelerators, tool bar), MainFrameNotizen.cpp (notes dialogs), MainFrameExport.cpp (CSV export), MainFrameLogger.cpp (read-out,
// delete, web interface), MainFrameLoggerDlg.cpp (logger info and settings), MainFrameCmd.cpp (the
// other commands).
//
// Command frame: every command that runs a dialog or a job switches the current page's automatic
// refresh off first and on again, on the page current then, when it is done (TAutoRefreshOff).
//
// GUI thread only.

#include "app/ConfigWindow.h"
#include "customer/KundeSession.h"
#include "ui/notes/NotizenHost.h"

#include <wx/cmndata.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/string.h>

#include <memory>

class CBusyCursor;
class CDisplayPanel;
class CLckKunde;
class CMainPage;
class CNotizEditDlg;
class CNotizenVerwDlg;
class wxBookCtrlEvent;
class wxMenuBar;
class wxNotebook;
class wxToolBar;
class wxUpdateUIEvent;
struct TAppData;

class CMainFrame : public wxFrame, public INotizenHost, private IKundeSessionUi
{
public:
    // No window yet (placements default, configuration default, no notes, no lock). The caller
    // owns the object until Init has succeeded and deletes it after a failed Init.
    CMainFrame();
    ~CMainFrame() override;

    // Opens the customer named by "open", else the one open last (falling back to the own
    // data when that one cannot be loaded), reads Window.xml and creates the complete window,
    // not yet shown. False when no customer could be opened: no window exists then.
    bool Init();

    // Tells every page in the notebook what changed (one REFRESH_ flag), updates title and
    // commands as the flag needs, refreshes the current page and returns it.
    CMainPage* RefreshControls(int flags);
    // The page the notebook shows; never null once the window exists.
    CMainPage* GetCurrentMainPage();
    // Puts the current-values page into the notebook (index 2) or takes it out (not destroyed).
    void ShowDisplayPage(bool bShow);

    // Notes commands (MainFrameNotizen.cpp).
    // Opens the add-note dialog preset to that time stamp, or brings the open one forward. A
    // customer that may not be written gets message 1.120 instead.
    void ShowNotizAddDlg(const TDatumUhrzeit& zeit);
    // Opens the notes management dialog, or brings the open one forward; a note index other
    // than -1 is selected in it. Nothing while the add-note dialog is open.
    void ShowNotizenVerwDlg(int index) override;
    // The notes dialogs belong to the main window; a change of the notes refreshes every page.
    wxWindow* GetNotizenParent() override { return this; }
    void NotizenChanged() override;
    CNotizEditDlg* GetNotizAddDlg() const { return m_pNotizAddDlg; }
    CNotizenVerwDlg* GetNotizenVerwDlg() const { return m_pNotizenVerwDlg; }

    void UpdateNotizCommands();
    // The read-out and "Daten löschen", menu item and tool: only for a customer that may be written.
    void UpdateReadoutCommand();
    void UpdatePrintCommand();
    void UpdateTitle();

    // Customer handling (MainFrameKunde.cpp); the decisions are CKundeSession's.
    // The open customer may be written. Asserts without a lock and gives false then.
    bool IsKundeWriteable() const;
    // Opens and installs a customer of the data folder; bAskOther only at start-up (a newer
    // file offers another customer). False: nothing of the open customer changed.
    bool OpenKunde(const wxString& name, bool bAskOther);
    // Stores the open customer's files when allowed; false when the user cancelled and the
    // calling command must stop. A read-only customer is never written.
    bool StoreCfgKunde();
    // A page's change of the customer's configuration (its profiles) is stored at once, as the
    // setup is; nothing for a window outside a main window.
    static void StoreCfgKundeOf(wxWindow* pPage);
    // Takes a new data folder over (basic settings); true when the folder was taken over.
    bool ChangeDatenpfad(const wxString& path);
    // Runs the setup wizard on the open customer; true when it was finished.
    bool RunSetupDlg();

    // Writes Torvel.xml; message 1.014 on failure.
    bool StoreCfgTorvel();

    // For the pages, dialogs and tests.
    const wxString& GetKunde() const;
    CConfigKunde& GetCfgKunde() { return m_Kunde.GetCfgKunde(); }
    TNotizen& GetNotizen() { return m_Kunde.GetNotizen(); }
    TCfgWindow& GetCfgWindow() { return m_CfgWindow; }
    const CLckKunde* GetLckKunde() const { return m_Kunde.GetLckKunde(); }
    wxNotebook* GetNotebook() const { return m_pNotebook; }
    CDisplayPanel* GetDisplayPanel() const { return m_pDsplPanel; }
    wxPrintDialogData& GetPrintDlgData() { return m_PrintDlgData; }

    // The folder whose "res" holds the manual; the executable's folder unless a test sets one.
    static void SetManualBaseDir(const wxString& dir);

private:
    // Switches the current page's automatic refresh off for the lifetime of a command.
    class TAutoRefreshOff
    {
    public:
        explicit TAutoRefreshOff(CMainFrame& frame);
        ~TAutoRefreshOff();
        TAutoRefreshOff(const TAutoRefreshOff&) = delete;
        TAutoRefreshOff& operator=(const TAutoRefreshOff&) = delete;

    private:
        CMainFrame& m_Frame;
    };

    static TAppData& App();
    // Parent for dialogs and messages: the frame once its window exists, else none.
    wxWindow* DlgParent();

    // What the customer session asks of the window.
    wxWindow* GetMsgParent() override { return DlgParent(); }
    void SetBusy(bool bBusy) override;
    bool ChooseKunde(const wxString& datenpfad, const wxString& current, wxString& chosen) override;

    void CreateMenuBar();
    void SetAccelerators();
    // Hides the toolkit's CreateToolBar(style, id, name) on purpose: the frame builds its one tool
    // bar itself, and a using-declaration would make this call ambiguous (all of the toolkit's
    // arguments have defaults).
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    void CreateToolBar();
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    void CreateNotebook();
    // Enables the menu item and the tool of that id together.
    void EnableCommand(int id, bool bEnable);
    // False for a command that changes the customer's logger (IsLoggerChangingCommand) while the
    // customer is open read-only. Its handler asks too: a command event sent past a disabled menu
    // item or tool must not reach the logger either.
    bool IsCommandAllowed(int id) const;

    void OnClose(wxCloseEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnKundeNeu(wxCommandEvent& event);
    void OnKundeOpen(wxCommandEvent& event);
    void OnKundenVerw(wxCommandEvent& event);
    void OnSetup(wxCommandEvent& event);
    void OnNotizAdd(wxCommandEvent& event);
    void OnNotizenVerw(wxCommandEvent& event);
    void OnNotizAddDlgEnd(wxCommandEvent& event);
    void OnNotizenVerwDlgEnd(wxCommandEvent& event);
    void OnExportCsv(wxCommandEvent& event);
    // CSV export (MainFrameExport.cpp): period dialog, save dialog, progress dialog.
    void ExportCsvDaten();
    void ExportCsvNotizen();
    // The chosen full path, or empty when the user cancelled; remembers type and folder in the
    // customer's export settings.
    wxString SelectExportCsvFile(const wxString& defaultName);
    void OnPrint(wxCommandEvent& event);
    // The logger commands (MainFrameLogger.cpp).
    void OnLoggerAuslesen(wxCommandEvent& event);
    void OnLoggerDatenLoeschen(wxCommandEvent& event);
    // Clears the logger's memory once the user has confirmed it for the logger found.
    void LoggerDatenLoeschen();
    void OnLoggerWebOberflaeche(wxCommandEvent& event);
    void OnUpdateLoggerEinstellungen(wxUpdateUIEvent& event);
    void OnLoggerEinstellungen(wxCommandEvent& event);
    void OnLoggerInfo(wxCommandEvent& event);
    void OnUpdateWebInterface(wxUpdateUIEvent& event);
    void OnLanguage(wxCommandEvent& event);
    void OnGrundeinstellungen(wxCommandEvent& event);
    void OnAutostart(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnNotebookPageSelected(wxBookCtrlEvent& event);

    TCfgWindow m_CfgWindow;
    // The open customer: configuration, notes and lock.
    CKundeSession m_Kunde{*this};
    std::unique_ptr<CBusyCursor> m_pKundeBusy;
    wxPrintDialogData m_PrintDlgData;
    wxMenuBar* m_pMenuBar = nullptr;
    wxToolBar* m_pToolBar = nullptr;
    wxNotebook* m_pNotebook = nullptr;
    CDisplayPanel* m_pDsplPanel = nullptr;
    // The modeless notes dialogs while they are open.
    CNotizEditDlg* m_pNotizAddDlg = nullptr;
    CNotizenVerwDlg* m_pNotizenVerwDlg = nullptr;

    wxDECLARE_EVENT_TABLE();
};
