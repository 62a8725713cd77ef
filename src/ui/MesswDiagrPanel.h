#pragma once
// The notebook page "Messwertdiagramm": the diagram canvas under a tool bar (display profile,
// cursor, grid, notes, standard range, day navigation, zoom, Y scaling) with the notes panel
// below it in a splitter. The page keeps the setup's device list and the customer's list of
// daily log files, builds the canvas's graphs from the current display profile, loads the days
// the canvas asks for, prints, and follows the main window's refresh flags.
//
// Construction (MesswDiagrPanel.cpp) and the data side (MesswDiagrPanelData.cpp: refresh,
// profile, loading, notes, printing).

#include "diagram/MesswDiagrPage.h"
#include "device/DevList.h"
#include "logfile/LogFileList.h"
#include "ui/MainPage.h"

#include <wx/panel.h>

#include <vector>

class CConfigKunde;
class CMesswDiagrCanvas;
class CNotizenDsplPanel;
class TNotizen;
class wxChoice;
class wxListEvent;
class wxSplitterWindow;
class wxToolBar;
struct TCfgTorvel;
struct TCfgWindow;
struct TCustomColors;
class TMesswDiagrProfilData;

// What a refresh with a set of pending flags does, in this order: everything anew for a start
// or another customer; else the setup (devices and graphs), then the new data (log file list
// and days). The notes panel is refilled whenever the notes flag is set.
struct TMesswRefreshPlan
{
    bool bInit = false;
    bool bSetup = false;
    bool bDaten = false;
    bool bNotizen = false;

    static TMesswRefreshPlan FromFlags(int flags);
};

class CMesswDiagrPanel : public wxPanel, public CMainPage, public IMesswDiagrPage
{
public:
    enum {
        ID_PROFIL = 6103,
        ID_PROFILE_VERWALTEN = 6104,
        ID_CURSOR = 6105,
        ID_RASTER = 6106,
        ID_NOTIZEN = 6107,
        ID_RANGE_X = 6108,
        ID_TAG_WAEHLEN = 6109,
        ID_VORHERIGE_WOCHE = 6110,
        ID_VORHERIGER_TAG = 6111,
        ID_NAECHSTER_TAG = 6112,
        ID_NAECHSTE_WOCHE = 6113,
        ID_ZOOM_IN = 6114,
        ID_ZOOM_OUT = 6115,
        ID_AUTO_Y = 6116,
        ID_STANDARD_Y = 6117,
    };

    // The pointers are kept, not owned; they must outlive the page.
    CMesswDiagrPanel(wxWindow* parent, CConfigKunde* pCfgKunde, TNotizen* pNotizen, TCfgTorvel* pCfgTorvel,
                     TCfgWindow* pCfgWindow);
    ~CMesswDiagrPanel() override;

    // CMainPage.
    void DoRefresh() override;
    bool CanPrint() override { return true; }
    void Print(wxPrintDialogData& printData) override;

    // IMesswDiagrPage: what the canvas asks of its page.
    void LoadMesswTage(TGraphsData& data, const TDatum& first, int n, int minDist, bool discard) override;
    TDatum GetFirstLogTag() override;
    TDatum GetLastLogTag() override;
    TDatum GetPreLogTag(const TDatum& datum) override;
    TDatum GetNxtLogTag(const TDatum& datum) override;
    void SetNotizenZeitraum(const TDatum& von, const TDatum& bis) override;
    TDatum GetHeute() override;
    void UpdateToolCursor() override;
    void UpdateToolRaster() override;
    void ShowNotizAddDlg(const TDatumUhrzeit& zeitp) override;

    // Shows or hides the notes panel; hiding keeps the sash where the user left it.
    void ShowNotizen(bool show);
    bool IsNotizenShown() const;

    CMesswDiagrCanvas* GetCanvas() const { return m_pCanvas; }
    CNotizenDsplPanel* GetNotizenPanel() const { return m_pNotizenPanel; }
    wxSplitterWindow* GetSplitter() const { return m_pSplitter; }
    wxToolBar* GetToolBar() const { return m_pToolBar; }
    wxChoice* GetProfilChoice() const { return m_pProfilChoice; }
    wxChoice* GetRangeChoice() const { return m_pRangeChoice; }
    const CDevList& GetDevList() const { return m_DevList; }
    const TLogFileList& GetLogFileList() const { return m_LogFileList; }

private:
    void CreateControls();
    void CreateToolBar();

    void InitDiagr();
    void ChangeProfil(bool bResetY);
    void SetProfilToCanvas();
    void CreateGraphsData();
    void UpdateLogFileList();
    void UpdateProfilChoice();
    void UpdateCanvasNotizen();
    void UpdateCanvasNotizSel();
    wxString KundeLogXDir() const;

    void OnChoiceProfil(wxCommandEvent& event);
    void OnProfileVerwalten(wxCommandEvent& event);
    void OnToolCursor(wxCommandEvent& event);
    void OnToolRaster(wxCommandEvent& event);
    void OnToolNotizen(wxCommandEvent& event);
    void OnChoiceRangeX(wxCommandEvent& event);
    void OnTagWaehlen(wxCommandEvent& event);
    void OnVorherigeWoche(wxCommandEvent& event);
    void OnVorherigerTag(wxCommandEvent& event);
    void OnNaechsterTag(wxCommandEvent& event);
    void OnNaechsteWoche(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnAutoskalierungY(wxCommandEvent& event);
    void OnStandardskalierungY(wxCommandEvent& event);
    void OnNotizSelected(wxListEvent& event);

    CConfigKunde* m_pCfgKunde;
    TNotizen* m_pNotizen;
    TCfgTorvel* m_pCfgTorvel;
    TCfgWindow* m_pCfgWindow;
    CDevList m_DevList;
    wxToolBar* m_pToolBar = nullptr;
    wxChoice* m_pProfilChoice = nullptr;
    wxChoice* m_pRangeChoice = nullptr;
    wxSplitterWindow* m_pSplitter = nullptr;
    CMesswDiagrCanvas* m_pCanvas = nullptr;
    CNotizenDsplPanel* m_pNotizenPanel = nullptr;
    TLogFileList m_LogFileList;
    int m_SashPos = 0;

    wxDECLARE_EVENT_TABLE();
};
