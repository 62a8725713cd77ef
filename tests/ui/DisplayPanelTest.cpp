// The current-values page under Xvfb, hosted in a plain frame's notebook, against the simulated
// serial logger on a pseudo-terminal and the simulated Ethernet logger on loopback TCP; and in
// the main window at its first size.
#include "ui/DisplayPanel.h"
#include "ui/DisplayDevPage.h"
#include "ui/MainPage.h"

#include "MainFrameFixture.h"

#include "comm/ComPort.h"
#include "comm/LineTimeouts.h"
#include "customer/ConfigKunde.h"
#include "device/Einheit.h"
#include "device/Messwerte.h"
#include "peers/SimLogger.h"
#include "ui/display/DisplayTestData.h"
#include "support/AssertCatcher.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>
#include <wx/choicebk.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <vector>

namespace {

// ---- the page interface -------------------------------------------------------------------

TEST(MainPageTest, RefreshHandlesTheMostComprehensiveChange)
{
    const struct
    {
        int flags;
        int action;
    } cases[] = {
        {0, 0},
        {REFRESH_NOTIZEN, REFRESH_NOTIZEN},
        {REFRESH_DATEN | REFRESH_NOTIZEN, REFRESH_DATEN}, // notes added while hidden, then a read-out
        {REFRESH_SETUP | REFRESH_DATEN, REFRESH_SETUP},
        {REFRESH_KUNDE | REFRESH_SETUP | REFRESH_NOTIZEN, REFRESH_KUNDE},
        {REFRESH_START | REFRESH_KUNDE, REFRESH_START},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMainPage::GetRefreshAction(c.flags), c.action) << c.flags;
    int action = -1;
    EXPECT_WX_ASSERT(action = CMainPage::GetRefreshAction(32 | REFRESH_DATEN));
    EXPECT_EQ(action, REFRESH_DATEN);
}

// A page with every default but DoRefresh, counting what it handled.
class TZaehlPage : public CMainPage
{
public:
    void DoRefresh() override
    {
        if (const int action = TakeRefreshFlags())
            m_Handled.push_back(action);
    }
    std::vector<int> m_Handled;
};

TEST(MainPageTest, DefaultsRefreshOnSelectionOnly)
{
    TZaehlPage page;
    page.OnPageSelected(true); // no flags: nothing to do
    EXPECT_TRUE(page.m_Handled.empty());
    page.m_RefreshFlags |= REFRESH_NOTIZEN;
    page.m_RefreshFlags |= REFRESH_NOTIZEN;
    page.m_RefreshFlags |= REFRESH_DATEN;
    page.OnPageSelected(false);
    page.EnableAutoRefresh(false);
    EXPECT_TRUE(page.m_Handled.empty());
    page.OnPageSelected(true);
    EXPECT_EQ(page.m_Handled, (std::vector<int>{REFRESH_DATEN}));
    EXPECT_EQ(page.m_RefreshFlags, 0);
    EXPECT_FALSE(page.CanPrint());
}

// ---- the current-values page ----------------------------------------------------------------

std::vector<wxString> Column(wxListCtrl* list, int col)
{
    std::vector<wxString> texts;
    for (int i = 0; i < list->GetItemCount(); ++i)
        texts.push_back(list->GetItemText(i, col));
    return texts;
}

class DisplayPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitLogDataTxt();
        CComPort::SetDevicePathHook([this](int) { return wxString(m_Serial.SlavePath()); });
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Torvel", wxDefaultPosition, wxSize(900, 500));
        m_pNotebook = new wxNotebook(m_pFrame, 6100);
        m_pNotebook->AddPage(new wxPanel(m_pNotebook), "Messwertdiagramm");
        m_pPanel = new CDisplayPanel(m_pNotebook, &m_Config);
        m_pNotebook->AddPage(m_pPanel, wxString::FromUTF8("Aktuelle Messwerte"));
        m_pFrame->Show();
    }
    void TearDown() override
    {
        DestroyAndWait(m_pFrame);
        CComPort::SetDevicePathHook(nullptr);
    }

    void SetDevs(int schnittstelle, int logger, int logMode, const std::vector<int>& devIds)
    {
        TSetupData& s = m_Config.SetupData;
        s.Schnittstelle = schnittstelle;
        s.Logger = logger;
        s.IP = "127.0.0.1";
        s.Port = m_Tcp.Port();
        s.LogMode = logMode;
        s.AnzDev = static_cast<int>(devIds.size());
        for (size_t i = 0; i < devIds.size(); ++i)
            s.DevID[i] = devIds[i];
    }
    // The frame's part: the flag, then the page is shown.
    void Show(int flags = REFRESH_START)
    {
        m_pPanel->m_RefreshFlags |= flags;
        m_pNotebook->ChangeSelection(1);
        m_pPanel->OnPageSelected(true);
    }
    bool WaitForValues()
    {
        return PumpUntil([this] { return !m_pPanel->GetLastUpdateTxt().empty(); });
    }
    bool WaitForStop()
    {
        return PumpUntil([this] { return m_pPanel->GetRefresh().IsGestoppt(); });
    }
    // Runs the event loop until `done` holds and returns how many whole seconds may have gone
    // by between the moment it came true and the look that saw it: the page's one-second timer
    // may have ticked that often meanwhile, as a round of the loop can take seconds on a busy
    // machine. -1 when it never came.
    static int SecondsLate(const std::function<bool()>& done)
    {
        const wxStopWatch watch;
        long lastFalse = 0;
        const bool bDone = PumpUntil([&] {
            if (done())
                return true;
            lastFalse = watch.Time();
            return false;
        });
        return bDone ? static_cast<int>((watch.Time() - lastFalse) / 1000) : -1;
    }
    wxListCtrl* Ana(int page) { return m_pPanel->GetDevPage(page)->GetListAna(); }
    wxListCtrl* Dig(int page) { return m_pPanel->GetDevPage(page)->GetListDig(); }

    TLineTimeouts m_LineTimeouts;
    SimSerialLogger m_Serial;
    SimTcpLogger m_Tcp;
    CConfigKunde m_Config;
    wxFrame* m_pFrame = nullptr;
    wxNotebook* m_pNotebook = nullptr;
    CDisplayPanel* m_pPanel = nullptr;
};

TEST_F(DisplayPanelTest, SerialLoggerValuesNamesAndUnits)
{
    m_Serial.Core().SetDataLine("H", {7});
    m_Serial.Core().SetCurrentValues(0, kMK105);
    ASSERT_TRUE(m_Serial.Start());
    SetDevs(SST_SERIELL, LOGGER_VKORD, LOGQ_DL, {DEVTYP_MK105});
    m_Config.BezData.Dev(0).DevBez = "Kessel";
    m_Config.BezData.Dev(0).SetBezAnalog(0, "Kollektor");
    m_Config.BezData.Dev(0).SetBezDigital(0, "Pumpe");
    TMsgRecorder rec;

    Show();
    wxChoicebook* book = m_pPanel->GetChoicebook();
    ASSERT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(book->GetPageText(0), wxString::FromUTF8("Gerät1 (MK105) - Kessel"));
    EXPECT_EQ(Column(Ana(0), 0), (std::vector<wxString>{"Sensor 1", "Sensor 2", "Sensor 3"}));
    EXPECT_EQ(Column(Ana(0), 1), (std::vector<wxString>{"Kollektor", "", ""}));
    EXPECT_EQ(Column(Dig(0), 0), (std::vector<wxString>{"Ausgang 1"}));
    EXPECT_EQ(Column(Dig(0), 1), (std::vector<wxString>{"Pumpe"}));
    EXPECT_EQ(Column(Ana(0), 2), (std::vector<wxString>{"", "", ""}));
    EXPECT_EQ(Ana(0)->GetItemBackgroundColour(1), wxColour(235, 235, 235));

    const int late = SecondsLate([this] { return !m_pPanel->GetLastUpdateTxt().empty(); });
    ASSERT_GE(late, 0) << "no values";
    // The countdown starts at 30 with the values; by the look it may have ticked as often as
    // seconds went by (none on an idle machine).
    const int countdown = m_pPanel->GetRefresh().m_Countdown;
    EXPECT_LE(countdown, 30);
    EXPECT_GE(countdown, 30 - late);
    EXPECT_EQ(m_pPanel->GetStatusTxt(), wxString::Format("Aktualisierung in %d Sekunden...", countdown));
    EXPECT_EQ(Column(Ana(0), 2), (std::vector<wxString>{Temp(300), Temp(-100), Temp(-9999)}));
    EXPECT_EQ(Column(Dig(0), 2), (std::vector<wxString>{DigTxt(true)}));
    EXPECT_TRUE(m_pPanel->GetLastUpdateTxt().StartsWith("Letzte Aktualisierung um "));
    EXPECT_TRUE(m_pPanel->GetLastUpdateTxt().EndsWith(" Uhr"));
    EXPECT_TRUE(m_pPanel->GetTimer().IsRunning());
    // Its own timer counts down a second at a time.
    const wxString next = wxString::Format("Aktualisierung in %d Sekunden...", countdown - 1);
    EXPECT_TRUE(PumpUntil([this, &next] { return m_pPanel->GetStatusTxt() == next; })) << next;
    EXPECT_EQ(m_Serial.Core().Calls(0xAB), 1);
    EXPECT_TRUE(WaitRepainted(m_pFrame));
    SaveWindowArtifact(m_pFrame, "DisplayPanel_VKord");

    // Leaving the page stops the timer.
    m_pPanel->OnPageSelected(false);
    EXPECT_FALSE(m_pPanel->GetTimer().IsRunning());
}

TEST_F(DisplayPanelTest, EthernetLoggerTwoDevices)
{
    m_Tcp.Core().SetDataLine("HJ", {7, 9});
    m_Tcp.Core().SetCurrentValues(0, kMK105);
    m_Tcp.Core().SetCurrentValues(1, kMK110);
    ASSERT_TRUE(m_Tcp.Start());
    SetDevs(SST_TCP, LOGGER_PXHUB, LOGQ_DL, {DEVTYP_MK105, DEVTYP_MK110});
    m_Config.BezData.Dev(1).DevBez = "Heizung";
    TMsgRecorder rec;

    Show();
    wxChoicebook* book = m_pPanel->GetChoicebook();
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetPageText(0), wxString::FromUTF8("Gerät1 (MK105)"));
    EXPECT_EQ(book->GetPageText(1), wxString::FromUTF8("Gerät2 (MK110) - Heizung"));
    ASSERT_TRUE(WaitForValues());
    EXPECT_EQ(Column(Ana(1), 2), (std::vector<wxString>{Temp(200), Temp(210), Temp(220), Temp(230)}));
    EXPECT_EQ(Column(Dig(1), 2), (std::vector<wxString>{DigTxt(false), DigTxt(true)}));
    EXPECT_EQ(Column(Ana(0), 2)[0], Temp(300));
    EXPECT_EQ(m_Tcp.Core().GetStats().connections, 1); // one request, one connection
    book->SetSelection(1);                             // data-line mode: choosing a page asks nothing
    PumpEvents(100);
    EXPECT_EQ(Column(Ana(1), 2)[0], Temp(200));
    SaveWindowArtifact(m_pFrame, "DisplayPanel_PxHub");
}

TEST_F(DisplayPanelTest, CanModeChoosingAPageRequestsItsFrame)
{
    std::vector<uint8_t> frame(55, 0);
    m_Tcp.Core().SetCan("vx", {55, 55}, {{1, 1}, {2, 1}});
    m_Tcp.Core().SetCanFrameValues(1, static_cast<uint8_t>(DEVTYP_MK300), frame);
    m_Tcp.Core().SetCanFrameValues(2, static_cast<uint8_t>(DEVTYP_MK410), frame);
    ASSERT_TRUE(m_Tcp.Start());
    SetDevs(SST_TCP, LOGGER_PXHUB, LOGQ_CAN, {DEVTYP_MK300, DEVTYP_MK410});
    TMsgRecorder rec;

    Show();
    ASSERT_TRUE(WaitForValues());
    EXPECT_EQ(m_Tcp.Core().Calls(0xAB), 1);
    EXPECT_FALSE(Column(Ana(0), 2)[0].empty());
    EXPECT_TRUE(Column(Ana(1), 2)[0].empty()); // only the selected device's frame is read

    m_pPanel->GetChoicebook()->SetSelection(1);
    EXPECT_TRUE(m_pPanel->GetLastUpdateTxt().empty());
    ASSERT_TRUE(WaitForValues());
    EXPECT_EQ(m_Tcp.Core().Calls(0xAB), 2);
    EXPECT_FALSE(Column(Ana(1), 2)[0].empty());
    EXPECT_FALSE(Column(Ana(0), 2)[0].empty()); // the other page keeps its values
    SaveWindowArtifact(m_pFrame, "DisplayPanel_PxHubCan");
}

TEST_F(DisplayPanelTest, NotReadyCountsDownTheLoggersWait)
{
    m_Serial.Core().SetDataLine("H", {7});
    m_Serial.Core().SetCurrentValues(0, kMK105);
    m_Serial.Core().AddFault({0xAB, ESimFault::Busy, 1, -1});
    ASSERT_TRUE(m_Serial.Start());
    SetDevs(SST_SERIELL, LOGGER_VKORD, LOGQ_DL, {DEVTYP_MK105});
    TMsgRecorder rec;

    Show();
    const int late = SecondsLate([this] { return m_pPanel->GetRefresh().m_RefreshState == 1; });
    ASSERT_GE(late, 0) << "the logger's wait was never told";
    // The logger asked for 10 seconds; by the look the countdown may have ticked as often as
    // seconds went by (none on an idle machine).
    const int countdown = m_pPanel->GetRefresh().m_Countdown;
    EXPECT_LE(countdown, 10);
    EXPECT_GE(countdown, 10 - late);
    EXPECT_EQ(m_pPanel->GetStatusTxt(),
              wxString::Format("Messwerte anfordern... (Aktualisierung in %d Sekunden)", countdown));
    EXPECT_TRUE(m_pPanel->GetLastUpdateTxt().empty());
    EXPECT_EQ(Column(Ana(0), 2)[0], "");
    EXPECT_TRUE(m_pPanel->GetTimer().IsRunning());
    const wxString next =
        wxString::Format("Messwerte anfordern... (Aktualisierung in %d Sekunden)", countdown - 1);
    EXPECT_TRUE(PumpUntil([this, &next] { return m_pPanel->GetStatusTxt() == next; })) << next;
}

TEST_F(DisplayPanelTest, ErrorStopsTheRefreshUntilThePageIsSelectedAgain)
{
    m_Serial.Core().AddFault({0x18, ESimFault::Silent, 1, -1}); // no logger answers
    ASSERT_TRUE(m_Serial.Start());
    SetDevs(SST_SERIELL, LOGGER_VKORD, LOGQ_DL, {DEVTYP_MK105});
    TMsgRecorder rec;
    rec.Answer(wxOK);

    Show();
    ASSERT_TRUE(WaitForStop());
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.030"}));
    EXPECT_EQ(rec.Messages()[0].parent, m_pPanel);
    EXPECT_EQ(m_pPanel->GetStatusTxt(), "Aktualisierung wegen Fehler gestoppt!");
    EXPECT_FALSE(m_pPanel->GetTimer().IsRunning());
    EXPECT_TRUE(m_pFrame->IsEnabled()); // the request enabled the windows again
    SaveWindowArtifact(m_pFrame, "DisplayPanel_Fehler");

    // A command that rebuilds nothing does not restart the refresh.
    m_pPanel->EnableAutoRefresh(false);
    m_pPanel->EnableAutoRefresh(true);
    EXPECT_FALSE(m_pPanel->GetTimer().IsRunning());
    EXPECT_EQ(m_pPanel->GetStatusTxt(), "Aktualisierung wegen Fehler gestoppt!");

    // Selected again: a new first request (which fails again here).
    rec.Answer(wxOK);
    m_pPanel->OnPageSelected(true);
    EXPECT_EQ(m_pPanel->GetStatusTxt(), "");
    EXPECT_TRUE(m_pPanel->GetTimer().IsRunning());
    ASSERT_TRUE(WaitForStop());
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.030", "1.030"}));
}

TEST_F(DisplayPanelTest, CommandsPauseTheCountdownAndOnlyRebuildsRestartIt)
{
    m_Serial.Core().SetDataLine("H", {7});
    m_Serial.Core().SetCurrentValues(0, kMK105);
    ASSERT_TRUE(m_Serial.Start());
    SetDevs(SST_SERIELL, LOGGER_VKORD, LOGQ_DL, {DEVTYP_MK105});
    TMsgRecorder rec;
    Show();
    ASSERT_TRUE(WaitForValues());

    m_pPanel->EnableAutoRefresh(false);
    EXPECT_FALSE(m_pPanel->GetTimer().IsRunning());
    EXPECT_EQ(m_pPanel->GetStatusTxt(), "");
    const int countdown = m_pPanel->GetRefresh().m_Countdown;
    // New data read out: no rebuild, the countdown goes on where it stood.
    m_pPanel->m_RefreshFlags |= REFRESH_DATEN;
    m_pPanel->DoRefresh();
    EXPECT_EQ(m_pPanel->m_RefreshFlags, 0);
    EXPECT_FALSE(m_pPanel->IsInitPending());
    m_pPanel->EnableAutoRefresh(true);
    EXPECT_EQ(m_pPanel->GetRefresh().m_Countdown, countdown);
    EXPECT_EQ(m_pPanel->GetStatusTxt(), wxString::Format("Aktualisierung in %d Sekunden...", countdown));
    EXPECT_EQ(Column(Ana(0), 2)[0], Temp(300));
    EXPECT_FALSE(m_pPanel->GetLastUpdateTxt().empty());

    // Setup changed to two devices: rebuilt, values emptied, a new first request once the
    // command ends (which the one-device logger refuses).
    m_pPanel->EnableAutoRefresh(false);
    SetDevs(SST_SERIELL, LOGGER_VKORD, LOGQ_DL, {DEVTYP_MK105, DEVTYP_MK110});
    m_pPanel->m_RefreshFlags |= REFRESH_SETUP;
    m_pPanel->DoRefresh();
    EXPECT_TRUE(m_pPanel->IsInitPending());
    EXPECT_EQ(m_pPanel->GetChoicebook()->GetPageCount(), 2u);
    rec.Answer(wxOK);
    m_pPanel->EnableAutoRefresh(true);
    EXPECT_TRUE(m_pPanel->GetLastUpdateTxt().empty());
    EXPECT_EQ(Column(Ana(0), 2)[0], "");
    ASSERT_TRUE(WaitForStop());
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.035"}));
}

TEST_F(DisplayPanelTest, UnknownDeviceTypeGetsNoPage)
{
    m_Serial.Core().SetDataLine("HJ", {7, 9});
    m_Serial.Core().SetCurrentValues(0, kMK105);
    m_Serial.Core().SetCurrentValues(1, kMK110);
    ASSERT_TRUE(m_Serial.Start());
    SetDevs(SST_SERIELL, LOGGER_VKORD, LOGQ_DL, {DEVTYP_MK105, 0x99});
    TMsgRecorder rec;
    rec.Answer(wxOK);
    EXPECT_WX_ASSERT(Show());
    EXPECT_EQ(m_pPanel->GetChoicebook()->GetPageCount(), 1u);
    ASSERT_TRUE(WaitForStop());
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.038"}));
    EXPECT_EQ(rec.Messages()[0].text, wxString::FromUTF8("Das Setup enthält einen unbekannten Gerätetyp."));
    EXPECT_EQ(m_Serial.Core().Calls(0xAB), 0);
    EXPECT_EQ(Column(Ana(0), 2)[0], "");
}

// ---- the page in the main window at its first size ------------------------------------------

// What of the window's screen area is visible through `w` and every window around it.
wxRect VisibleScreenRect(wxWindow* w)
{
    wxRect r(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize());
    for (wxWindow* p = w->GetParent(); p; p = p->IsTopLevel() ? nullptr : p->GetParent())
        r.Intersect(wxRect(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize()));
    return r;
}

// The customer's names of a controller whose installer named every value at length.
const char* const kLangeBezAna[] = {"Kollektor Süddach (Vakuumröhren)",
                                    "Speicher unten (Solarwärmetauscher)",
                                    "Speicher oben (Trinkwasser-Entnahme)",
                                    "Vorlauf Fußbodenheizung",
                                    "Rücklauf Fußbodenheizung",
                                    "Außentemperatur Nordseite"};
const char* const kLangeBezDig[] = {"Solarpumpe", "Umschaltventil Speicher", "Heizkreispumpe",
                                    "Zirkulationspumpe"};

// One case of the page in the main window: the window's size (none: the program's first one),
// whether the user scrolls the page to each text, whether the controller's values carry long
// customer's names (else none has one, as on a new customer), and whether the window gets its
// size only once the values are shown (else before the devices' pages are built).
struct TPageSizeCase
{
    const char* name;
    wxSize size;
    bool bScroll;
    bool bLangeBez;
    bool bDanach;
};

void PrintTo(const TPageSizeCase& c, std::ostream* os)
{
    *os << c.name;
}

// The main window on the own data with the README's simulated Ethernet logger (a controller
// MK150 and a heat meter MK140), its current-values page in front with values read.
class DisplayPageSizeTest : public MainFrameFixture, public ::testing::WithParamInterface<TPageSizeCase>
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        InitLogDataTxt(); // the units' and states' texts
        m_Lgr.Core().SetDataLine("ML", {SimPlausible::FrameSize('M'), SimPlausible::FrameSize('L')});
        SimPlausibleRun run(m_Lgr.Core(), std::time(nullptr));
        run.Fill(2, 1000);
        std::string error;
        ASSERT_TRUE(m_Lgr.Start(0, &error)) << error;
    }
    // Opens the window, sets the two devices up, shows the page and waits for its values; the
    // window takes the case's size before (the page shown first without a device) or after.
    void OpenWithValues(const TPageSizeCase& c)
    {
        ASSERT_TRUE(Open());
        TSetupData& s = m_pFrame->GetCfgKunde().SetupData;
        s.Schnittstelle = SST_TCP;
        s.IP = "127.0.0.1";
        s.Port = m_Lgr.Port();
        s.Logger = LOGGER_PXHUB;
        s.LogMode = LOGQ_DL;
        s.AnzDev = 0;
        m_pFrame->RefreshControls(REFRESH_SETUP);
        m_pFrame->Show();
        m_pFrame->GetNotebook()->SetSelection(2);
        m_pPanel = m_pFrame->GetDisplayPanel();
        ASSERT_EQ(m_pFrame->GetNotebook()->GetCurrentPage(), m_pPanel);
        // The devices come as a command brings them, with the page's refresh held meanwhile:
        // asked before, the logger would not fit the setup without devices.
        m_pPanel->EnableAutoRefresh(false);
        if (c.size != wxDefaultSize && !c.bDanach) {
            m_pFrame->SetSize(c.size);
            ASSERT_TRUE(WaitRepainted(m_pFrame));
        }
        if (c.bLangeBez) {
            TDevBez& bez = m_pFrame->GetCfgKunde().BezData.Dev(0);
            for (size_t i = 0; i < std::size(kLangeBezAna); ++i)
                bez.SetBezAnalog(static_cast<int>(i), wxString::FromUTF8(kLangeBezAna[i]));
            for (size_t i = 0; i < std::size(kLangeBezDig); ++i)
                bez.SetBezDigital(static_cast<int>(i), wxString::FromUTF8(kLangeBezDig[i]));
        }
        s.AnzDev = 2;
        s.DevID[0] = DEVTYP_MK150;
        s.DevID[1] = DEVTYP_MK140;
        m_pFrame->RefreshControls(REFRESH_SETUP);
        m_pPanel->EnableAutoRefresh(true);
        ASSERT_TRUE(PumpUntil([this] { return !m_pPanel->GetLastUpdateTxt().empty(); }));
        ASSERT_EQ(m_pPanel->GetChoicebook()->GetPageCount(), 2u);
        if (c.size != wxDefaultSize && c.bDanach) {
            m_pFrame->SetSize(c.size);
            ASSERT_TRUE(WaitRepainted(m_pFrame));
        }
    }
    // Every text of every row, on each device's page, lies within what the window shows (after
    // scrolling the page to it as the user would, when bScroll) and its cell is wide enough for
    // it: the standard name, the customer's name and the value. A list without rows takes no
    // room.
    void ExpectEveryTextWhole(bool bScroll, const wxString& artifact)
    {
        wxChoicebook* book = m_pPanel->GetChoicebook();
        for (size_t page = 0; page < book->GetPageCount(); ++page) {
            book->SetSelection(page);
            m_pPanel->Scroll(0, 0);
            ASSERT_TRUE(WaitRepainted(m_pFrame));
            CDisplayDevPage* dev = m_pPanel->GetDevPage(static_cast<int>(page));
            SaveWindowArtifact(m_pFrame,
                               wxString::Format("%s_device%d", artifact, static_cast<int>(page) + 1));
            for (wxListCtrl* list : {dev->GetListAna(), dev->GetListDig()}) {
                if (list->GetItemCount() == 0) {
                    EXPECT_FALSE(list->IsShownOnScreen()) << "device " << page + 1 << ": an empty list";
                    continue;
                }
                for (int row = 0; row < list->GetItemCount(); ++row) {
                    EXPECT_FALSE(list->GetItemText(row, 0).empty());
                    EXPECT_FALSE(list->GetItemText(row, 2).empty());
                    for (int col = 0; col < 3; ++col)
                        ExpectCellWhole(list, row, col, bScroll, static_cast<int>(page) + 1);
                }
            }
        }
    }
    // The cell's text (left-aligned, drawn 8 pixels narrower than the cell) is whole and in view;
    // of a cell wider than the text, the rest need not be.
    void ExpectCellWhole(wxListCtrl* list, int row, int col, bool bScroll, int device)
    {
        const wxString text = list->GetItemText(row, col);
        if (text.empty())
            return; // nothing to read: the column may give its width away
        SCOPED_TRACE(wxString::Format("device %d, row %d, column %d: %s", device, row, col, text));
        const int textBreite = list->GetTextExtent(text).x + 8;
        list->EnsureVisible(row);
        wxRect cell;
        ASSERT_TRUE(list->GetSubItemRect(row, col, cell));
        EXPECT_LE(textBreite, cell.width) << "the text is cut";
        if (bScroll) {
            // The page's scroll position that puts the text's right edge at the right of what
            // the page shows, or its left edge at the left.
            const int x = list->ClientToScreen(cell.GetPosition()).x -
                          m_pPanel->ClientToScreen(wxPoint(0, 0)).x + m_pPanel->GetViewStart().x;
            m_pPanel->Scroll(std::max(0, std::min(x, x + textBreite - m_pPanel->GetClientSize().x)), -1);
        }
        ASSERT_TRUE(WaitRepainted(list));
        ASSERT_TRUE(list->GetSubItemRect(row, col, cell));
        const wxRect shown(list->ClientToScreen(cell.GetPosition()),
                           wxSize(std::min(textBreite, cell.width), cell.height));
        const wxRect visible = VisibleScreenRect(list);
        EXPECT_TRUE(visible.Contains(shown))
            << "text " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height
            << " outside " << visible.x << "," << visible.y << " " << visible.width << "x" << visible.height;
    }

    TLineTimeouts m_LineTimeouts;
    SimTcpLogger m_Lgr{ESimLoggerKind::Ethernet};
    CDisplayPanel* m_pPanel = nullptr;
};

// At the size the program first opens with (800 x 600, no Window.xml yet) every text of both
// devices is whole and in view without scrolling. A window made narrower than the lists need
// scrolls to every text, on pages built while the window was that narrow as on pages it was
// narrowed around.
TEST_P(DisplayPageSizeTest, EveryNameAndValueIsWhole)
{
    const TPageSizeCase& c = GetParam();
    TMsgRecorder rec;
    ASSERT_NO_FATAL_FAILURE(OpenWithValues(c));
    if (c.size == wxDefaultSize) {
        EXPECT_EQ(m_pFrame->GetSize(), wxSize(800, 600));
    }
    ExpectEveryTextWhole(c.bScroll, wxString("DisplayPanel_") + c.name);
    EXPECT_TRUE(rec.Sites().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DisplayPageSizeTest,
    ::testing::Values(TPageSizeCase{"800x600", wxDefaultSize, false, false, false},
                      TPageSizeCase{"800x600_LangeNamen", wxDefaultSize, false, true, false},
                      TPageSizeCase{"450x600", wxSize(450, 600), true, false, false},
                      TPageSizeCase{"450x600_LangeNamen", wxSize(450, 600), true, true, false},
                      TPageSizeCase{"450x600_verkleinert", wxSize(450, 600), true, true, true}),
    [](const ::testing::TestParamInfo<TPageSizeCase>& p) { return std::string(p.param.name); });

} // namespace
