#pragma once
// The current-values page of the main window: for every device of the open customer's setup a
// sub-page in a choice book with the values the logger holds now, asked again every 30 seconds
// while the page is shown. Serves the serial and the Ethernet logger; the main frame shows the
// page only for them.
//
// Timing: when the page is shown (or the commands that rebuilt it end) the values are emptied
// and the first request follows 150 ms later; then a one-second timer counts down. A not-ready
// logger sets the countdown to its wait; a failure shows its message and stops the refresh
// until the page is selected again, rebuilt, or (CAN bus) another device page is chosen. The
// counting and the texts are TDisplayRefresh's, one request is CDisplayMessw's.

#include "device/DevList.h"
#include "ui/display/DisplayRefresh.h"
#include "ui/MainPage.h"

#include <wx/scrolwin.h>
#include <wx/timer.h>

class CConfigKunde;
class CDisplayDevPage;
class wxBookCtrlEvent;
class wxChoicebook;
class wxStaticText;

// Window and timer ids.
constexpr int ID_DISPLAY_CHOICEBOOK = 6140;
constexpr int ID_DISPLAY_TIMER = 6141;

class CDisplayPanel : public wxScrolledWindow, public CMainPage
{
public:
    // pConfig: the main frame's customer configuration; it outlives the page.
    CDisplayPanel(wxWindow* parent, CConfigKunde* pConfig);
    ~CDisplayPanel() override;

    // Flags 1, 2 or 4 rebuild the device list and the sub-pages and restart the refresh once the
    // running command ends; 8 and 16 change nothing here.
    void DoRefresh() override;
    void OnPageSelected(bool bSelected) override;
    void EnableAutoRefresh(bool bEnable) override;

    // One request of current values; false when the refresh must stop.
    bool UpdateMessw();
    void InitAutoRefresh();
    void UpdateStatusTxt();
    void UpdateDevPages();
    // The choice book's minimum after the largest of its pages' minimums, which follow their
    // texts; when it changed, what the page scrolls over follows.
    void UpdateMinSize();

    // For tests and the frame's checks.
    wxChoicebook* GetChoicebook() const { return m_pChoicebook; }
    CDisplayDevPage* GetDevPage(int i) const;
    const wxTimer& GetTimer() const { return m_Timer; }
    const TDisplayRefresh& GetRefresh() const { return m_Refresh; }
    const CDevList& GetDevList() const { return m_DevList; }
    wxString GetLastUpdateTxt() const;
    wxString GetStatusTxt() const;
    bool IsInitPending() const { return m_bInitPending; }

private:
    void CreateControls();
    void OnDevPageChanged(wxBookCtrlEvent& event);
    void OnTimer(wxTimerEvent& event);
    void StartTimer(int ms);

    CConfigKunde* m_pConfigKunde;
    CDevList m_DevList;
    TDisplayRefresh m_Refresh; // m_RefreshState, m_Countdown, m_WaitSum
    bool m_bInitPending = false;
    // A request is talking to the logger; the connection may let events through meanwhile.
    bool m_bAnfrage = false;
    wxTimer m_Timer;
    wxChoicebook* m_pChoicebook = nullptr;
    wxStaticText* m_pTxtLastUpdate = nullptr;
    wxStaticText* m_pTxtStatus = nullptr;

    wxDECLARE_EVENT_TABLE();
};
