#pragma once
// The statistics page of the main window's notebook: consumption bars of the current statistics
// profile for a week, a month, a year or ten years, with profile, range and period choices, the
// notes of the period below the diagram, and printing.
//
// The page owns the device list and daily log-file list it computes from; the canvas owns the
// diagram data. Every refresh flag that is set is acted on: 1 or 2 rebuild everything; else 4
// (setup) and 8 (new data) each do their part; 16 always refills the notes panel.
//
// GUI thread only.

#include "app/DatumUhrzeit.h"
#include "device/DevList.h"
#include "logfile/LogFileList.h"
#include "statistics/StatDiagrCanvas.h"
#include "statistics/StatDiagrNav.h"
#include "ui/MainPage.h"

#include <wx/panel.h>

class CConfigKunde;
class CNotizenDsplPanel;
class TNotizen;
struct TCfgTorvel;
struct TCfgWindow;
class wxChoice;
class wxSplitterWindow;
class wxToolBar;

// Window ids of the page.
enum {
    ID_STAT_PROFIL_CHOICE = 6124,
    ID_STAT_PROFILE_VERW = 6125,
    ID_STAT_RASTER = 6126,
    ID_STAT_NOTIZEN = 6127,
    ID_STAT_XRANGE_CHOICE = 6128,
    ID_STAT_TAG_WAEHLEN = 6129,
    ID_STAT_VORHERIGER = 6130,
    ID_STAT_NAECHSTER = 6131,
    ID_STAT_AUTOSKAL_Y = 6132,
};

class CStatDiagrPanel : public wxPanel, public CMainPage, public IStatDiagrPage
{
public:
    // The pointers belong to the main frame and outlive the page.
    CStatDiagrPanel(wxWindow* parent, CConfigKunde* pConfig, TNotizen* pNotizen, TCfgTorvel* pCfgTorvel,
                    TCfgWindow* pCfgWindow);
    ~CStatDiagrPanel() override;

    void DoRefresh() override;
    bool CanPrint() override { return true; }
    void Print(wxPrintDialogData& printData) override;

    void UpdateProfilChoice();
    void SetProfilToCanvas();
    void UpdateLogFileList();
    void SetDatumLastLogTag();
    void CreateGraphsData();
    void LoadStatData();
    void InitDiagr();
    void ChangeProfil(bool bOtherProfil);
    void ShowDatum(const TDatum& datum);
    void ShowNotizen(bool bShow);
    bool IsNotizenShown() const;

    // IStatDiagrPage: the moves of StatDiagrNav.h; a move that sets a day loads and shows it.
    // Navigation does nothing while there are no daily log files or no time points yet.
    void GotoLastLogTag() override;
    void GotoFirstLogTag() override;
    void GotoNxtZeitraum() override;
    void GotoPreZeitraum() override;
    void UpdateToolRaster() override;
    void SetNotizenZeitraum() override;

    // For the main frame and tests.
    CStatDiagrCanvas* GetCanvas() const { return m_pCanvas; }
    CNotizenDsplPanel* GetNotizenPanel() const { return m_pNotizenPanel; }
    wxToolBar* GetToolBar() const { return m_pToolBar; }
    wxSplitterWindow* GetSplitter() const { return m_pSplitter; }
    TStatXRange GetXRange() const { return m_Nav.GetXRange(); }
    const TDatum& GetAktDatum() const { return m_Nav.GetAktDatum(); }
    const CDevList& GetDevList() const { return m_DevList; }
    const TLogFileList& GetLogFileList() const { return m_LogFileList; }
    // How often the diagram was filled from the log files (tests of the refresh flags).
    int GetLoadCount() const { return m_AnzLoad; }
    // How many loads showed the progress window.
    int GetProgressCount() const { return m_AnzProgress; }

private:
    void CreateControls();
    wxToolBar* CreateToolBar();
    // The profile dialog; true when it ended with OK and the profiles were taken over.
    bool RunProfilDlg();
    // The time points shown; null while nothing is loaded.
    const TStatZeitpList* GetShownZeitp() const;
    void ShowAktDatum();
    bool IsKundeReadOnly() const;

    void OnChoiceProfil(wxCommandEvent& event);
    void OnProfileVerwalten(wxCommandEvent& event);
    void OnToolRaster(wxCommandEvent& event);
    void OnToolNotizen(wxCommandEvent& event);
    void OnChoiceRangeX(wxCommandEvent& event);
    void OnTagWaehlen(wxCommandEvent& event);
    void OnVorherigerZeitraum(wxCommandEvent& event);
    void OnNaechsterZeitraum(wxCommandEvent& event);
    void OnAutoskalierungY(wxCommandEvent& event);

    CConfigKunde* m_pConfig;
    TNotizen* m_pNotizen;
    TCfgTorvel* m_pCfgTorvel;
    TCfgWindow* m_pCfgWindow;
    CDevList m_DevList;
    wxToolBar* m_pToolBar = nullptr;
    wxChoice* m_pProfilChoice = nullptr;
    wxChoice* m_pXRangeChoice = nullptr;
    wxSplitterWindow* m_pSplitter = nullptr;
    CStatDiagrCanvas* m_pCanvas = nullptr;
    CNotizenDsplPanel* m_pNotizenPanel = nullptr;
    TStatDiagrNav m_Nav; // the X range and the day shown
    TLogFileList m_LogFileList;
    int m_SashPos = 0;
    int m_AnzLoad = 0;
    int m_AnzProgress = 0;

    wxDECLARE_EVENT_TABLE();
};
