/*
 * Drives the current-values page: a choice book of per-device pages built from the customer's
 * setup, two status lines beneath it, and a timer whose ticks go through TDisplayRefresh, which
 * decides whether to count, stop or ask the logger. DoRefresh rebuilds the device list and the
 * pages when the main frame's flags call for it, and sets m_bInitPending so that the next enabling
 * of the refresh empties the values and schedules the first request. UpdateMessw runs one request
 * with all windows disabled and m_bAnfrage set, so that ticks and rebuilds that slip through
 * meanwhile wait. It then hands each device's values to its page and widens the scrollable area to
 * fit them.
 */
#include "ui/DisplayPanel.h"

#include "app/ComponentsGui.h"
#include "app/DatumUhrzeit.h"
#include "customer/ConfigKunde.h"
#include "ui/display/DisplayMessw.h"
#include "readout/ReadOutUi.h"
#include "ui/DisplayDevPage.h"

#include <wx/choicebk.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

constexpr int B = 5; // border in device-independent pixels
// Delay of the first request after the page is shown, rebuilt or re-initialised; later ticks come
// every SekundeMs, each one step of TDisplayRefresh's countdown.
constexpr int ErsteAnfrageMs = 150;
constexpr int SekundeMs = 1000;

// The toolkit's busy cursor as the request stops it before its messages.
class TBusyCursor : public IBusyCursor
{
public:
    void Start() override { m_Busy.Start(); }
    void Stop() override { m_Busy.Stop(); }

private:
    CBusyCursor m_Busy{true, nullptr};
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CDisplayPanel, wxScrolledWindow)
    EVT_CHOICEBOOK_PAGE_CHANGED(ID_DISPLAY_CHOICEBOOK, CDisplayPanel::OnDevPageChanged)
    EVT_TIMER(ID_DISPLAY_TIMER, CDisplayPanel::OnTimer)
wxEND_EVENT_TABLE()
// clang-format on

CDisplayPanel::CDisplayPanel(wxWindow* parent, CConfigKunde* pConfig)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL,
                       "panel"),
      m_pConfigKunde(pConfig), m_Timer(this, ID_DISPLAY_TIMER)
{
    // Scrolls in single pixels; what there is to scroll follows the choice book's minimum size,
    // which UpdateMinSize sets and passes on through FitInside.
    SetScrollRate(1, 1);
    CreateControls();
}

CDisplayPanel::~CDisplayPanel()
{
    // No tick may reach a panel that is being destroyed.
    m_Timer.Stop();
}

void CDisplayPanel::CreateControls()
{
    const int b = FromDIP(B);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_pChoicebook = new wxChoicebook(this, ID_DISPLAY_CHOICEBOOK);
    // The choice book takes all the height the sizer leaves; the two status lines below keep their
    // own height.
    sizer->Add(m_pChoicebook, 1, wxALL | wxEXPAND, b);
    m_pTxtLastUpdate =
        new wxStaticText(this, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    sizer->Add(m_pTxtLastUpdate, 0, wxALL | wxEXPAND, b);
    m_pTxtStatus =
        new wxStaticText(this, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    sizer->Add(m_pTxtStatus, 0, wxALL | wxEXPAND, b);
    SetSizer(sizer);
}

CDisplayDevPage* CDisplayPanel::GetDevPage(int i) const
{
    // Covers wxNOT_FOUND (-1), which GetSelection gives for an empty book, so callers can pass the
    // selection unchecked.
    if (i < 0 || static_cast<size_t>(i) >= m_pChoicebook->GetPageCount())
        return nullptr;
    return dynamic_cast<CDisplayDevPage*>(m_pChoicebook->GetPage(static_cast<size_t>(i)));
}

wxString CDisplayPanel::GetLastUpdateTxt() const
{
    return m_pTxtLastUpdate->GetLabel();
}

wxString CDisplayPanel::GetStatusTxt() const
{
    return m_pTxtStatus->GetLabel();
}

void CDisplayPanel::StartTimer(int ms)
{
    m_Timer.Start(ms, wxTIMER_CONTINUOUS);
}

void CDisplayPanel::DoRefresh()
{
    // With no flags pending, a page shown again keeps its sub-pages and device list.
    if (m_RefreshFlags == 0)
        return;
    if (m_bAnfrage) {
        // The running request reads the device list; rebuild once it has ended.
        CallAfter([this] { DoRefresh(); });
        return;
    }
    const int action = TakeRefreshFlags();
    // Any other action leaves the pages and m_bInitPending as they are.
    if (action == REFRESH_START || action == REFRESH_KUNDE || action == REFRESH_SETUP) {
        // A setup with a device type this program does not know gives a shorter list: that
        // device and the ones after it get no page, and a request that needs them says so.
        m_DevList.CreateFromSetup(m_pConfigKunde->SetupData);
        UpdateDevPages();
        // The refresh is not restarted here; OnPageSelected or EnableAutoRefresh(true) sees this
        // flag and empties the values before the first request.
        m_bInitPending = true;
    }
}

void CDisplayPanel::UpdateDevPages()
{
    const int anz = m_DevList.GetAnzDev();
    // The selection is kept across the rebuild and clamped: page 3 selected and 2 devices now
    // gives 1; no devices gives -1, and no page is selected below.
    int seite = m_pChoicebook->GetSelection();
    if (seite == wxNOT_FOUND)
        seite = 0;
    if (seite >= anz)
        seite = anz - 1;

    const TSetupData& setup = m_pConfigKunde->SetupData;
    const TBezeichnungen& bez = m_pConfigKunde->BezData;
    // Freeze keeps the book from redrawing for each deleted and inserted page.
    m_pChoicebook->Freeze();
    m_pChoicebook->DeleteAllPages();
    for (int i = 0; i < anz; ++i) {
        const CDevice& dev = m_DevList[static_cast<unsigned>(i)];
        const TDevBez& devBez = bez.Dev(i);
        // Device 2 of type X reads "Gerät2 (X)", and a customer name N adds " - N".
        wxString label = wxString::Format(_("Gerät%d (%s)"), i + 1, dev.GetTypBez());
        if (!devBez.DevBez.empty())
            label += wxString::Format(" - %s", devBez.DevBez);
        auto* page = new CDisplayDevPage(m_pChoicebook, dev, devBez, setup.GetDevLogMode(i));
        m_pChoicebook->InsertPage(static_cast<size_t>(i), page, label, false);
    }
    m_pChoicebook->Thaw();
    UpdateMinSize();

    // SetSelection sends the page-changed event, so in CAN mode OnDevPageChanged re-initialises
    // the refresh; the check skips that when the book already shows the right page.
    if (seite >= 0 && m_pChoicebook->GetSelection() != seite)
        m_pChoicebook->SetSelection(static_cast<size_t>(seite));
    Layout();
}

void CDisplayPanel::UpdateMinSize()
{
    wxSize minSize(0, 0);
    for (size_t i = 0; i < m_pChoicebook->GetPageCount(); ++i) {
        const wxSize s = m_pChoicebook->GetPage(i)->GetMinSize();
        // Width and height are maxima taken separately: pages of 300x100 and 200x250 give 300x250.
        minSize.x = std::max(minSize.x, s.x);
        minSize.y = std::max(minSize.y, s.y);
    }
    // An unchanged minimum does no FitInside or Layout, so the call after each request relays out
    // only when the values' width changed.
    if (minSize == m_pChoicebook->GetMinSize())
        return;
    m_pChoicebook->SetMinSize(minSize);
    FitInside();
    Layout();
}

void CDisplayPanel::InitAutoRefresh()
{
    m_bInitPending = false;
    if (m_pConfigKunde->SetupData.GetLogMode() == LOGQ_CAN) {
        // A request reads only the selected device's frame.
        if (CDisplayDevPage* page = GetDevPage(m_pChoicebook->GetSelection()))
            page->ClearDsplMessw();
    } else {
        // In the other modes every page is emptied, as a request's results can name any device.
        for (size_t i = 0; i < m_pChoicebook->GetPageCount(); ++i) {
            if (CDisplayDevPage* page = GetDevPage(static_cast<int>(i)))
                page->ClearDsplMessw();
        }
    }
    // Emptied values need no room any more.
    UpdateMinSize();
    m_pTxtLastUpdate->SetLabel(wxString());
    m_Refresh.Init();
    m_pTxtStatus->SetLabel(wxString());
}

void CDisplayPanel::UpdateStatusTxt()
{
    m_pTxtStatus->SetLabel(m_Refresh.GetStatusTxt());
}

void CDisplayPanel::OnPageSelected(bool bSelected)
{
    // Leaving stops only the timer; values and countdown stay until the page is selected again,
    // which always re-initialises.
    if (!bSelected) {
        m_Timer.Stop();
        return;
    }
    // DoRefresh first, so pages rebuilt from flags collected while hidden are the ones emptied and
    // asked.
    DoRefresh();
    InitAutoRefresh();
    StartTimer(ErsteAnfrageMs);
}

void CDisplayPanel::EnableAutoRefresh(bool bEnable)
{
    if (!bEnable) {
        m_Timer.Stop();
        // A stopped refresh keeps its status text, so a failure's message stays readable during
        // the command.
        if (!m_Refresh.IsGestoppt())
            m_pTxtStatus->SetLabel(wxString());
        return;
    }
    // A rebuild during the command set m_bInitPending, so the refresh starts afresh with emptied
    // values.
    if (m_bInitPending) {
        InitAutoRefresh();
        StartTimer(ErsteAnfrageMs);
    } else if (!m_Refresh.IsGestoppt()) {
        // The countdown goes on where it stood.
        UpdateStatusTxt();
        StartTimer(SekundeMs);
    }
}

void CDisplayPanel::OnDevPageChanged(wxBookCtrlEvent&)
{
    // Only a CAN request depends on the page: it reads just the selected device.
    if (m_pConfigKunde->SetupData.GetLogMode() != LOGQ_CAN)
        return;
    InitAutoRefresh();
    // A running timer keeps its countdown and only the status line is renewed; a stopped one gets
    // a first request after ErsteAnfrageMs.
    if (m_Timer.IsRunning())
        UpdateStatusTxt();
    else
        StartTimer(ErsteAnfrageMs);
}

void CDisplayPanel::OnTimer(wxTimerEvent&)
{
    // Ticks queued before the timer stopped, or let through while a request waits for the
    // logger, start nothing.
    if (!m_Timer.IsRunning() || m_bAnfrage)
        return;
    switch (m_Refresh.Tick()) {
    // One second counted: only the status line changes.
    case TDisplayRefresh::TICK_ZAEHLT: UpdateStatusTxt(); return;
    case TDisplayRefresh::TICK_GESTOPPT:
        // The countdown has ended the refresh; the timer stays off until a re-initialisation.
        m_Timer.Stop();
        UpdateStatusTxt();
        return;
    case TDisplayRefresh::TICK_ANFRAGE: break;
    }
    // The timer is off during the request so it queues no ticks, and restarts with a full second
    // only when UpdateMessw says the refresh goes on.
    m_Timer.Stop();
    m_pTxtStatus->SetLabel(wxString());
    if (UpdateMessw())
        StartTimer(SekundeMs);
    // Shows what TDisplayRefresh holds after NachAnfrage, whether it counts down or has stopped.
    UpdateStatusTxt();
}

bool CDisplayPanel::UpdateMessw()
{
    TDisplayErgebnis erg;
    // Set before the disabler, so any event the connection lets through already sees the request
    // running.
    m_bAnfrage = true;
    {
        // The scope ends the disabler and the busy cursor before the results are put into the
        // pages.
        wxWindowDisabler disabler;
        TBusyCursor busy;
        CDisplayMessw anfrage(m_pConfigKunde->SetupData, m_DevList, &busy, this);
        // The selection is -1 for an empty book; m_WaitSum carries the waits summed so far into
        // the request.
        erg = anfrage.Run(m_pChoicebook->GetSelection(), m_Refresh.m_WaitSum);
    }
    m_bAnfrage = false;

    for (const TDisplayDevMessw& werte : erg.Werte) {
        CDisplayDevPage* page = GetDevPage(werte.iDev);
        wxASSERT_MSG(page, "pPage");
        if (page)
            page->SetDsplMessw(werte.Messw);
    }
    // The page scrolls to values wider than the window leaves room for.
    UpdateMinSize();
    // Only a request that brought values sets the time; any other keeps the last time shown.
    if (erg.Anfrage == DSPL_WERTE) {
        const wxDateTime jetzt = wxDateTime::Now();
        const TUhrzeit zeit(jetzt.GetHour(), jetzt.GetMinute(), jetzt.GetSecond(), 0);
        m_pTxtLastUpdate->SetLabel(TDisplayRefresh::GetLastUpdateTxt(zeit));
    }
    // NachAnfrage sets the countdown after the outcome, a not-ready logger's WaitSek included, and
    // tells whether the timer goes on.
    return m_Refresh.NachAnfrage(erg.Anfrage, erg.WaitSek);
}
