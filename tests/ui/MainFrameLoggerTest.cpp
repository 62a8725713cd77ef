// The main window's logger commands under Xvfb against the simulated loggers: the read-out in
// its progress dialog with the pages told of the new data, clearing the logger's memory, and
// the HTTP logger's web interface opened in the browser.

#include "MainFrameFixture.h"

#include "app/Browser.h"

#include "comm/ComPort.h"
#include "comm/HttpPortWebPortal.h"
#include "comm/LgrVKordPxHub.h"
#include "comm/LineTimeouts.h"
#include "device/SetupData.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFileList.h"
#include "peers/SimLogger.h"
#include "readout/ReadOut.h"
#include "readout/ReadOutDlg.h"
#include "readout/ReadOutStatusTxt.h"
#include "readout/ReadOutUiGui.h"
#include "readout/ReadOutZeitbasisDlg.h"
#include "support/MsgRecorder.h"
#include "ui/MainFrameRules.h"
#include "ui/MainPage.h"
#include "ui/StatDiagrPanel.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

#include <vector>

namespace {

constexpr int kFrameMK150 = 13;

TSetupData LineSetup(int schnittstelle, int logger, int port)
{
    TSetupData s;
    s.Schnittstelle = schnittstelle;
    s.UsbCom = 3;
    s.IP = "127.0.0.1";
    s.Port = port;
    s.Logger = logger;
    s.LogMode = LOGQ_DL;
    s.AnzDev = 1;
    s.DevID[0] = DEVTYP_MK150;
    s.LogReset = 0;
    return s;
}

// The Escape key in a dialog, as the toolkit passes it on.
void PressEscape(wxDialog* dlg)
{
    wxKeyEvent esc(wxEVT_CHAR_HOOK);
    esc.m_keyCode = WXK_ESCAPE;
    esc.SetEventObject(dlg);
    dlg->GetEventHandler()->ProcessEvent(esc);
}

class MainFrameLoggerTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        CLgrBaseVKordPxHub::SetSleepHook([](int) {});
    }
    void TearDown() override
    {
        MainFrameFixture::TearDown();
        CLgrBaseVKordPxHub::SetSleepHook(nullptr);
        CComPort::SetDevicePathHook(nullptr);
    }
    // The own data opened with this setup, the statistics page in front (it counts its loads),
    // the diagram page behind it.
    void OpenWith(const TSetupData& setup)
    {
        ASSERT_TRUE(Open());
        m_pFrame->GetCfgKunde().SetupData = setup;
        m_pFrame->GetNotebook()->ChangeSelection(1);
        Diagr()->m_RefreshFlags = 0;
        Stat()->m_RefreshFlags = 0;
    }
    CMainPage* Diagr() { return dynamic_cast<CMainPage*>(m_pFrame->GetNotebook()->GetPage(0)); }
    CStatDiagrPanel* Stat() { return dynamic_cast<CStatDiagrPanel*>(m_pFrame->GetNotebook()->GetPage(1)); }
    int AnzLogFiles() const
    {
        return TLogFileList(GetKundeLogXDir(m_Dirs.Data(), wxString()), nullptr, nullptr).GetCount();
    }
    // A port on loopback where nobody listens: taken from a logger that is gone again.
    static int DeadPort()
    {
        SimTcpLogger gone;
        EXPECT_TRUE(gone.Start());
        return gone.Port();
    }

    TLineTimeouts m_LineTimeouts;
};

// --- read-out -------------------------------------------------------------------------------

TEST_F(MainFrameLoggerTest, ReadOutShowsItsProgressAndTellsThePagesOfTheNewData)
{
    SimTcpLogger lgr(ESimLoggerKind::Ethernet);
    lgr.Core().SetDataLine("M", {kFrameMK150});
    lgr.Core().AppendPatternRecords(6, 100, 1);
    lgr.Core().SetStepCounter(110);
    std::string error;
    ASSERT_TRUE(lgr.Start(0, &error)) << error;
    OpenWith(LineSetup(SST_TCP, LOGGER_PXHUB, lgr.Port()));
    const int anzLoad = Stat()->GetLoadCount();
    CReadOutUiGui gui;
    TReadOutUiScope guiScope(&gui);
    TMsgRecorder msgs;

    wxString status, read, title;
    int gaugeValue = -1, gaugeRange = -1;
    std::unique_ptr<TPoller> poller;
    TModalScript script([&](wxDialog* dlg) {
        if (dynamic_cast<CReadOutZeitbasisDlg*>(dlg))
            return static_cast<int>(wxID_OK); // the logger is still connected
        auto* rd = dynamic_cast<CReadOutDlg*>(dlg);
        EXPECT_NE(rd, nullptr);
        if (!rd)
            return static_cast<int>(wxID_CANCEL);
        wxButton* close = FindCtrl<wxButton>(rd, CReadOutDlg::ID_SCHLIESSEN);
        if (!close)
            return static_cast<int>(wxID_CANCEL);
        poller = std::make_unique<TPoller>(
            rd, [close] { return close->IsEnabled(); },
            [&, rd] {
                title = rd->GetTitle();
                status = rd->GetStatusCtrl()->GetLabel();
                read = rd->GetReadCtrl()->GetLabel();
                gaugeValue = rd->GetGauge()->GetValue();
                gaugeRange = rd->GetGauge()->GetRange();
                EXPECT_TRUE(WaitRepainted(rd)); // the job has returned: the final texts are painted
                SaveWindowArtifact(rd, "ReadOutDlg_done");
                // Escape acts as the close button: a read-out that succeeded stays a success.
                PressEscape(rd);
            });
        return static_cast<int>(wxID_NONE);
    });
    Command(ID_LOGGER_AUSLESEN);
    poller.reset();

    EXPECT_EQ(script.Shown(), 2);
    EXPECT_TRUE(msgs.Sites().empty());
    EXPECT_EQ(title, "Logger auslesen");
    EXPECT_EQ(status, "Auslesen des Loggers erfolgreich beendet!");
    EXPECT_GT(gaugeRange, 0);
    EXPECT_EQ(gaugeValue, gaugeRange);
    EXPECT_TRUE(read == GetReadStatusTxt(gaugeRange, gaugeRange, 0) ||
                read == GetReadStatusTxt(gaugeRange, gaugeRange, 1))
        << read;
    EXPECT_GT(AnzLogFiles(), 0);
    EXPECT_EQ(lgr.Core().Calls(0xAF), 1); // automatic reset
    // The page in front took the new data, the other one keeps them for when it is shown.
    EXPECT_EQ(Stat()->GetLoadCount(), anzLoad + 1);
    EXPECT_EQ(Stat()->m_RefreshFlags, 0);
    EXPECT_EQ(Diagr()->m_RefreshFlags, REFRESH_DATEN);
}

// What a read-out window shows at one of the moments its job lets the event loop run.
struct TProgressSample
{
    bool bEnabled;    // the window takes input (is not greyed out)
    int value, range; // the gauge as the dialog set it
    int filled;       // columns of the gauge painted in the fill colour
    int gaugeWidth;   // the gauge's width in pixels
    wxImage readText; // the read text as painted
};

// While it reads (the logger slowed down to a few kilobytes a second), the read-out window stays
// readable: it is never greyed out by the event loop's turns the job gives, its bar is painted
// with the count of records read so far whenever the user can look, and a click meanwhile on
// the main window reaches nothing.
TEST_F(MainFrameLoggerTest, ReadOutWindowStaysReadableAndItsBarMovesWhileItReads)
{
    SimTcpLogger lgr(ESimLoggerKind::Ethernet);
    lgr.Core().SetDataLine("M", {kFrameMK150});
    lgr.Core().AppendPatternRecords(400, 100, 1);
    lgr.Core().SetStepCounter(500);
    lgr.SetByteRate(3000);
    std::string error;
    ASSERT_TRUE(lgr.Start(0, &error)) << error;
    OpenWith(LineSetup(SST_TCP, LOGGER_PXHUB, lgr.Port()));
    m_pFrame->Show();
    m_pFrame->Raise();
    ASSERT_TRUE(PumpUntil([this] { return FocusSettled(*m_pFrame); }));
    const wxRect openTool = GetToolScreenRect(m_pFrame->GetToolBar(), wxID_OPEN);
    ASSERT_FALSE(openTool.IsEmpty());
    CReadOutUiGui gui;
    TReadOutUiScope guiScope(&gui);
    TMsgRecorder msgs;

    std::vector<TProgressSample> samples;
    bool bClosedEarly = false;
    CReadOutDlg* rd = nullptr;
    wxUIActionSimulator sim;
    TLookInsideYields looks([&] {
        if (!rd || rd->GetStatusCtrl()->GetLabel() != GetStatusTxt(RDOUT_PHASE_LESEN) || bClosedEarly)
            return;
        wxGauge* gauge = rd->GetGauge();
        const wxImage shot = GetWindowShot(rd);
        samples.push_back({rd->IsEnabled(), gauge->GetValue(), gauge->GetRange(),
                           GaugeFilledColumns(ChildPicture(shot, rd, gauge)), gauge->GetSize().x,
                           ChildPicture(shot, rd, rd->GetReadCtrl())});
        if (samples.size() == 8)
            SaveImageArtifact(shot, "ReadOutDlg_reading");
        if (samples.size() == 3) {
            // The user clicks "Kunde öffnen" in the main window.
            sim.MouseMove(openTool.GetPosition() + wxPoint(openTool.width / 2, openTool.height / 2));
            sim.MouseClick();
        }
        // The window manager's close, which the toolkit passes on to an enabled window only,
        // must not end the read-out while the job runs.
        if (samples.size() == 5 && rd->IsEnabled()) {
            wxCloseEvent closeEvent(wxEVT_CLOSE_WINDOW, rd->GetId());
            closeEvent.SetEventObject(rd);
            closeEvent.SetCanVeto(true);
            rd->GetEventHandler()->ProcessEvent(closeEvent);
            bClosedEarly = !rd->IsModal() || !rd->IsShown();
        }
    });

    std::vector<wxString> others;
    std::unique_ptr<TPoller> poller;
    TModalScript script([&](wxDialog* dlg) {
        if (dynamic_cast<CReadOutZeitbasisDlg*>(dlg))
            return static_cast<int>(wxID_OK);
        rd = dynamic_cast<CReadOutDlg*>(dlg);
        if (!rd) {
            others.push_back(dlg->GetTitle());
            return static_cast<int>(wxID_CANCEL);
        }
        wxButton* close = FindCtrl<wxButton>(rd, CReadOutDlg::ID_SCHLIESSEN);
        if (!close)
            return static_cast<int>(wxID_CANCEL);
        poller = std::make_unique<TPoller>(
            rd, [close] { return close->IsEnabled(); }, [dlg] { PressEscape(dlg); });
        return static_cast<int>(wxID_NONE);
    });
    Command(ID_LOGGER_AUSLESEN);
    poller.reset();
    rd = nullptr;
    PumpEvents(300); // a click kept for later would come now

    EXPECT_TRUE(msgs.Sites().empty());
    EXPECT_GT(AnzLogFiles(), 0) << "the read-out succeeded";
    EXPECT_FALSE(bClosedEarly);
    EXPECT_TRUE(others.empty()) << "the click reached the main window: " << others[0];
    ASSERT_GE(samples.size(), 5u) << "the job let the event loop run too seldom to look at it";
    int disabled = 0, barMoves = 0, textMoves = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const TProgressSample& s = samples[i];
        SCOPED_TRACE(testing::Message() << "look " << i << " at " << s.value << "/" << s.range);
        if (!s.bEnabled)
            ++disabled;
        // Painted up to the count the gauge holds, as the count in the text is.
        ASSERT_GT(s.range, 0);
        EXPECT_NEAR(s.filled, static_cast<double>(s.value) * s.gaugeWidth / s.range, 3.0);
        if (i > 0 && s.filled != samples[i - 1].filled)
            ++barMoves;
        if (i > 0 && !SamePicture(s.readText, samples[i - 1].readText))
            ++textMoves;
    }
    EXPECT_EQ(disabled, 0) << "of " << samples.size() << " looks at the window";
    EXPECT_GE(barMoves, 3) << "the bar was painted moving";
    // The count shows 0 before the bar has anything to fill; after that they move together.
    EXPECT_GE(barMoves + 1, textMoves) << "the bar moved as often as the count in the text";
}

TEST_F(MainFrameLoggerTest, FailedReadOutClosesTheDialogAndRefreshesNothing)
{
    OpenWith(LineSetup(SST_TCP, LOGGER_PXHUB, DeadPort()));
    const int anzRefresh = Stat()->GetLoadCount();
    TMsgRecorder msgs;
    msgs.Answer(wxOK);
    const wxWindow* shown = nullptr;
    std::unique_ptr<TPoller> guard;
    TModalScript script([&](wxDialog* dlg) {
        auto* rd = dynamic_cast<CReadOutDlg*>(dlg);
        shown = rd;
        EXPECT_NE(rd, nullptr);
        if (!rd)
            return static_cast<int>(wxID_CANCEL);
        // The dialog ends by itself; the guard only ends it when it stays open.
        guard = std::make_unique<TPoller>(rd, [] { return false; }, [] {});
        return static_cast<int>(wxID_NONE);
    });
    Command(ID_LOGGER_AUSLESEN);
    guard.reset();

    EXPECT_EQ(script.Shown(), 1);
    ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.071"});
    EXPECT_EQ(msgs.Messages()[0].parent, shown) << "the job's message belongs to the dialog";
    EXPECT_EQ(Stat()->GetLoadCount(), anzRefresh);
    EXPECT_EQ(Diagr()->m_RefreshFlags, 0);
    EXPECT_EQ(AnzLogFiles(), 0);
}

// The read text is sized once, for the widest text of the read, and the dialog keeps its size
// while the numbers count up.
TEST_F(MainFrameLoggerTest, ReadOutDialogSizesTheReadTextOnce)
{
    CConfigKunde cfg;
    CReadOutDlg dlg(nullptr, m_Data.m_CfgTorvel, cfg); // not shown: its job never starts
    dlg.RdOutCallback(RDOUT_PHASE_INIT, 0, 0, 0);
    EXPECT_EQ(dlg.GetStatusCtrl()->GetLabel(), "Initialisieren...");
    dlg.RdOutCallback(RDOUT_PHASE_LESEN, 0, 2000000, 1);
    const wxSize size = dlg.GetSize();
    const wxSize minRead = dlg.GetReadCtrl()->GetMinSize();
    for (int done : {1, 1234567, 1999999, 2000000}) {
        dlg.RdOutCallback(RDOUT_PHASE_LESEN, done, 2000000, 1);
        EXPECT_EQ(dlg.GetReadCtrl()->GetLabel(), GetReadStatusTxt(done, 2000000, 1));
        EXPECT_EQ(dlg.GetGauge()->GetValue(), done);
        EXPECT_EQ(dlg.GetSize(), size) << done;
        EXPECT_EQ(dlg.GetReadCtrl()->GetMinSize(), minRead) << done;
    }
    EXPECT_EQ(dlg.GetGauge()->GetRange(), 2000000);
    EXPECT_EQ(dlg.GetStatusCtrl()->GetLabel(), "Daten einlesen...");
    dlg.RdOutCallback(RDOUT_PHASE_UNVOLLSTAENDIG, 0, 0, 0);
    EXPECT_EQ(dlg.GetStatusCtrl()->GetLabel(), "Auslesen des Loggers unvollständig beendet!");
    EXPECT_EQ(dlg.GetReadCtrl()->GetLabel(), GetReadStatusTxt(2000000, 2000000, 1));
}

// --- clearing the logger's memory ------------------------------------------------------------

struct TDeleteCase
{
    const char* name;
    int setupLogger;              // the logger the setup names
    bool bBootLoader;             // the logger is in its boot loader
    std::vector<TSimFault> faults;
    std::vector<int> answers;     // to the messages, in order
    std::vector<const char*> sites;
    int deletes;                  // delete commands the logger received
};

TEST_F(MainFrameLoggerTest, DeleteAsksForTheLoggerFoundAndClearsOnlyAFittingOne)
{
    const TDeleteCase cases[] = {
        {"yes clears", LOGGER_PXHUB, false, {}, {wxYES}, {"1.017"}, 1},
        {"no keeps", LOGGER_PXHUB, false, {}, {wxNO}, {"1.017"}, 0},
        // Another logger on the setup's connection holds records of someone else.
        {"other logger refused", LOGGER_VKORD, false, {}, {wxOK}, {"1.020"}, 0},
        {"boot loader", LOGGER_PXHUB, true, {}, {wxOK}, {"1.022"}, 0},
        {"mode query fails", LOGGER_PXHUB, false, {{0x81, ESimFault::Silent, 1, -1, 0}}, {wxOK}, {"1.021"}, 0},
        {"delete fails", LOGGER_PXHUB, false, {{0xAF, ESimFault::Silent, 1, -1, 0}}, {wxYES, wxOK},
         {"1.017", "1.023"}, -1},
    };
    for (const TDeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimTcpLogger lgr(ESimLoggerKind::Ethernet);
        lgr.Core().SetDataLine("M", {kFrameMK150});
        lgr.Core().AppendPatternRecords(4, 100, 1);
        lgr.Core().SetBootLoader(c.bBootLoader);
        for (const TSimFault& f : c.faults)
            lgr.Core().AddFault(f);
        ASSERT_TRUE(lgr.Start());
        OpenWith(LineSetup(SST_TCP, c.setupLogger, lgr.Port()));
        const int anzRefresh = Stat()->GetLoadCount();
        {
            TMsgRecorder msgs;
            for (int a : c.answers)
                msgs.Answer(a);
            Command(ID_LOGGER_LOESCHEN);
            std::vector<wxString> sites(c.sites.begin(), c.sites.end());
            EXPECT_EQ(msgs.Sites(), sites);
            for (const TMsgRequest& m : msgs.Messages())
                EXPECT_EQ(m.parent, m_pFrame);
            if (!msgs.Messages().empty() && msgs.Messages()[0].site == "1.017") {
                EXPECT_EQ(msgs.Messages()[0].text, "Datenspeicher des Loggers PX-HUB wirklich löschen?");
                EXPECT_EQ(msgs.Messages()[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION);
            }
        }
        if (c.deletes >= 0) {
            EXPECT_EQ(lgr.Core().Calls(0xAF), c.deletes);
        }
        if (c.deletes == 1)
            EXPECT_EQ(lgr.Core().GetEndAddress(), 0xFFFFFFu) << "memory cleared";
        else
            EXPECT_NE(lgr.Core().GetEndAddress(), 0xFFFFFFu) << "memory kept";
        EXPECT_EQ(Stat()->GetLoadCount(), anzRefresh);
        EXPECT_TRUE(m_pFrame->IsEnabled()) << "windows enabled again";
    }
}

TEST_F(MainFrameLoggerTest, DeleteWithoutALoggerShowsTheConnectionsError)
{
    OpenWith(LineSetup(SST_TCP, LOGGER_PXHUB, DeadPort()));
    TMsgRecorder msgs;
    msgs.Answer(wxOK);
    Command(ID_LOGGER_LOESCHEN);
    ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.018"});
    EXPECT_FALSE(msgs.Messages()[0].text.empty());
}

// The serial logger on a pseudo-terminal: the same command over the other kind of line.
TEST_F(MainFrameLoggerTest, DeleteClearsTheSerialLogger)
{
    SimSerialLogger lgr;
    lgr.Core().SetDataLine("M", {kFrameMK150});
    lgr.Core().AppendPatternRecords(4, 100, 1);
    std::string error;
    ASSERT_TRUE(lgr.Start(&error)) << error;
    const wxString path = lgr.SlavePath();
    CComPort::SetDevicePathHook([path](int n) { return n == 3 ? path : wxString("/nonexistent"); });
    OpenWith(LineSetup(SST_SERIELL, LOGGER_VKORD, 0));
    TMsgRecorder msgs;
    msgs.Answer(wxYES);
    Command(ID_LOGGER_LOESCHEN);
    ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.017"});
    EXPECT_EQ(msgs.Messages()[0].text, "Datenspeicher des Loggers V-KORD wirklich löschen?");
    EXPECT_EQ(lgr.Core().Calls(0xAF), 1);
}

// --- web interface ----------------------------------------------------------------------------

TEST_F(MainFrameLoggerTest, WebInterfaceOpensTheLoggersAddress)
{
    const struct
    {
        int schnittstelle;
        const char* ip;
        int port;
        const char* serNo;
        wxString url;
    } cases[] = {
        {SST_PORTAL, "", 80, "AB12CD", "https://ab12cd." + g_PortalHost + "/webi/index.cgi"},
        {SST_TCP, "192.168.0.17", 80, "AB12CD", "http://192.168.0.17:80"},
        {SST_TCP, "kwx-keller", 8080, "", "http://kwx-keller:8080"},
        {SST_TCP, "https://kwx.example", 8443, "", "https://kwx.example:8443"},
    };
    ASSERT_TRUE(Open());
    for (const auto& c : cases) {
        TSetupData& s = m_pFrame->GetCfgKunde().SetupData;
        s.Logger = LOGGER_KWX;
        s.Schnittstelle = c.schnittstelle;
        s.IP = c.ip;
        s.HttpPort = c.port;
        s.LgrSerNo = c.serNo;
        std::vector<wxString> urls;
        SetLaunchBrowserHook([&urls](const wxString& url) {
            urls.push_back(url);
            return true;
        });
        TMsgRecorder msgs;
        Command(ID_LOGGER_WEB);
        EXPECT_EQ(urls, std::vector<wxString>{c.url});
        EXPECT_TRUE(msgs.Sites().empty());
    }
    RefuseBrowserLaunch();
}

TEST_F(MainFrameLoggerTest, WebInterfaceTellsWhenNoBrowserStarts)
{
    ASSERT_TRUE(Open());
    m_pFrame->GetCfgKunde().SetupData.Logger = LOGGER_KWX;
    m_pFrame->GetCfgKunde().SetupData.Schnittstelle = SST_TCP;
    SetLaunchBrowserHook([](const wxString&) { return false; });
    TMsgRecorder msgs;
    msgs.Answer(wxOK);
    Command(ID_LOGGER_WEB);
    RefuseBrowserLaunch();
    ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.113"});
    EXPECT_EQ(msgs.Messages()[0].text, "Der Standard-Webbrowser des Computers konnte nicht gestartet werden.");
    EXPECT_EQ(msgs.Messages()[0].parent, m_pFrame);
}

} // namespace
