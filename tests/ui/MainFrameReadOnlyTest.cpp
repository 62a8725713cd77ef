// A customer that another program holds, opened read-only in this one, against the simulated
// Ethernet logger: nothing that would clear the logger or change what it records is within
// reach, by whichever road the window offers (menu, tool bar, the keyboard in the menu, a
// command sent directly, the setup wizard's write command); reading the logger's information
// still works.

#include "MainFrameFixture.h"

#include "../customer/HelperProcess.h"
#include "comm/LgrPxHubCfgDlg.h"
#include "comm/LgrVKordPxHub.h"
#include "comm/LineTimeouts.h"
#include "comm/LoggerInfoDlg.h"
#include "customer/ConfigKunde.h"
#include "device/SetupData.h"
#include "peers/SimLogger.h"
#include "support/MsgRecorder.h"
#include "support/StoredPoints.h"
#include "ui/MainFrameRules.h"
#include "ui/setup/SetupTestUtil.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

constexpr int kFrameMK150 = 13;

// A user who says Yes to every question: a road that reaches a clear goes all the way.
class TYesToAll : public IMsgHandler
{
public:
    int ShowMessage(const TMsgRequest& request) override
    {
        m_Sites.push_back(request.site);
        return (request.style & wxYES_NO) ? wxYES : wxOK;
    }
    wxString ChooseFile(const TFileRequest&) override { return wxString(); }
    wxString ChooseDir(const TDirRequest&) override { return wxString(); }
    std::vector<wxString> m_Sites;
};

class MainFrameReadOnlyTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        CLgrBaseVKordPxHub::SetSleepHook([](int) {});
        m_Lgr.Core().SetDataLine("M", {kFrameMK150});
        m_Lgr.Core().AppendPatternRecords(6, 100, 1);
        m_Lgr.Core().SetStepCounter(110);
        std::string error;
        ASSERT_TRUE(m_Lgr.Start(0, &error)) << error;

        // The customer reads the Ethernet logger; another program holds it.
        MakeKunde("K1");
        CConfigKunde cfg;
        // A read-out would clear the logger at once (reset mode 0).
        cfg.SetupData = LineSetup(SST_TCP, LOGGER_PXHUB, DEVTYP_MK150, 0);
        cfg.SetupData.Port = m_Lgr.Port();
        ASSERT_TRUE(cfg.StoreAs(SetupFile("K1")));
        ASSERT_TRUE(m_Other.IsRunning());
        ASSERT_TRUE(m_Other.Lock(SetupFile("K1"), "Kollege").StartsWith("0"));
        m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "K1";
        TMsgRecorder recorder;
        recorder.Answer(wxOK); // "Schreibgeschützt"
        ASSERT_TRUE(Open());
        ASSERT_EQ(recorder.Sites(), std::vector<wxString>{"1.138"});
        ASSERT_FALSE(m_pFrame->IsKundeWriteable());
        m_Lgr.Core().ResetStats();
    }
    void TearDown() override
    {
        MainFrameFixture::TearDown();
        CLgrBaseVKordPxHub::SetSleepHook(nullptr);
    }

    // The frame on the screen with the keyboard focus in it, for the pointer and the keys.
    void ShowFrame()
    {
        m_pFrame->Show();
        m_pFrame->Raise();
        ASSERT_TRUE(PumpUntil([this] { return FocusSettled(*m_pFrame); }));
    }
    // Whether the logger was asked to clear its memory or to change what it records.
    int Changes()
    {
        SimLoggerCore& core = m_Lgr.Core();
        // 0xAF clears; 0x22 mode, 0x96 criterion, 0x98 CAN table; framed 0x32 node, 0x34 network.
        return core.Calls(0xAF) + core.Calls(0x22) + core.Calls(0x96) + core.Calls(0x98) + core.Calls(0x32) +
               core.Calls(0x34);
    }
    bool MenuEnabled(int id)
    {
        // The update-interface handlers run as they do when the menu opens.
        m_pFrame->GetMenuBar()->UpdateMenus();
        return m_pFrame->GetMenuBar()->IsEnabled(id);
    }

    TLineTimeouts m_LineTimeouts;
    SimTcpLogger m_Lgr{ESimLoggerKind::Ethernet};
    THelperProcess m_Other;
};

TEST_F(MainFrameReadOnlyTest, CommandsThatChangeTheLoggerAreDisabledAndReadingStaysAvailable)
{
    wxToolBar* tools = m_pFrame->GetToolBar();
    ASSERT_NE(tools, nullptr);
    for (int id : {ID_LOGGER_AUSLESEN, ID_LOGGER_LOESCHEN}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(MenuEnabled(id));
        EXPECT_FALSE(tools->GetToolEnabled(id));
    }
    // The Ethernet logger's own settings write to it; its information only reads.
    EXPECT_FALSE(MenuEnabled(ID_LOGGER_EINSTELLUNGEN));
    EXPECT_TRUE(MenuEnabled(ID_LOGGER_INFO));
    EXPECT_EQ(m_pFrame->GetNotebook()->GetPageCount(), 3u) << "the current values stay on offer";

    TYesToAll user;
    TMsgHandlerScope scope(&user);
    wxString found;
    TModalScript script([&found](wxDialog* dlg) {
        EXPECT_NE(dynamic_cast<CLoggerInfoDlg*>(dlg), nullptr) << dlg->GetTitle();
        found = dlg->GetTitle();
        return wxID_CANCEL;
    });
    Command(ID_LOGGER_INFO);
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(found, "Info - Logger");
    EXPECT_TRUE(user.m_Sites.empty());
    EXPECT_GT(m_Lgr.Core().Calls(0x29), 0) << "the versions were read";
    EXPECT_EQ(Changes(), 0);
}

// Sent directly, the commands refuse by themselves: no question, no dialog, no connection.
TEST_F(MainFrameReadOnlyTest, CommandsSentDirectlyLeaveTheLoggerAlone)
{
    TYesToAll user;
    TMsgHandlerScope scope(&user);
    std::vector<wxString> dialogs;
    TModalScript script([&dialogs](wxDialog* dlg) {
        dialogs.push_back(dlg->GetTitle());
        return wxID_OK;
    });
    for (int id : {ID_LOGGER_LOESCHEN, ID_LOGGER_AUSLESEN, ID_LOGGER_EINSTELLUNGEN}) {
        SCOPED_TRACE(id);
        Command(id);
        PumpEvents(20);
    }
    EXPECT_TRUE(user.m_Sites.empty()) << user.m_Sites[0];
    EXPECT_TRUE(dialogs.empty()) << dialogs[0];
    EXPECT_EQ(m_Lgr.Core().GetStats().connections, 0);
    EXPECT_EQ(Changes(), 0);
    EXPECT_FALSE(wxFileName::DirExists(KundeDir("K1") + "/LogX")) << "nothing was read out";
}

// The user's own roads under Xvfb: a click on the tool "Daten am Logger löschen" and on "Logger
// auslesen", and the logger menu opened with Alt+L and worked with the keyboard.
TEST_F(MainFrameReadOnlyTest, PointerAndKeysReachNoClear)
{
    ASSERT_NO_FATAL_FAILURE(ShowFrame());
    TYesToAll user;
    TMsgHandlerScope scope(&user);
    std::vector<wxString> dialogs;
    TModalScript script([&dialogs](wxDialog* dlg) {
        dialogs.push_back(dlg->GetTitle());
        return wxID_CANCEL;
    });
    wxUIActionSimulator sim;
    auto click = [this, &sim](int id) {
        const wxRect rect = GetToolScreenRect(m_pFrame->GetToolBar(), id);
        ASSERT_FALSE(rect.IsEmpty()) << "the tool's place on the screen";
        sim.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        PumpEvents(50);
        sim.MouseClick();
    };
    // The pointer does reach the tools: "Kunde öffnen" opens its dialog.
    ASSERT_NO_FATAL_FAILURE(click(wxID_OPEN));
    ASSERT_TRUE(PumpUntil([&dialogs] { return !dialogs.empty(); })) << "the click did not reach the tool";
    ASSERT_EQ(dialogs.size(), 1u);
    const std::vector<wxString> opened = dialogs;
    dialogs.clear();
    for (int id : {ID_LOGGER_LOESCHEN, ID_LOGGER_AUSLESEN}) {
        SCOPED_TRACE(id);
        ASSERT_NO_FATAL_FAILURE(click(id));
    }
    // The pointer's clicks arrive in order: once a last click on "Kunde öffnen" has opened its
    // dialog, the two before it have been handled.
    ASSERT_NO_FATAL_FAILURE(click(wxID_OPEN));
    ASSERT_TRUE(PumpUntil([&dialogs] { return !dialogs.empty(); }))
        << "the last click did not reach the tool";
    EXPECT_TRUE(user.m_Sites.empty()) << user.m_Sites[0];
    EXPECT_EQ(dialogs, opened) << "a disabled tool answered";
    dialogs.clear();

    // Alt+L opens the logger menu on its first item that can be chosen; each round goes one
    // item further down and presses Enter. Only reading items may answer (the information,
    // which the script cancels).
    TEventWatch menus;
    for (int down = 0; down < 4; ++down) {
        SCOPED_TRACE(down);
        sim.Char('l', wxMOD_ALT);
        ASSERT_TRUE(PumpUntil([&menus] { return menus.MenuOpen(); })) << "Alt+L opened no menu";
        if (down == 0) {
            PumpEvents(300); // for the picture only: GTK paints its menu at its own pace
            SaveImageArtifact(GetScreenShot(m_pFrame->GetScreenRect()), "main_frame_menu_logger_read_only");
        }
        // The keys arrive in order: Return closes the menu with the item it chooses, or else
        // Escape closes the menu that had nothing to choose before the next round.
        for (int i = 0; i < down; ++i)
            sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
        sim.Char(WXK_ESCAPE);
        ASSERT_TRUE(PumpUntil([&menus] { return !menus.MenuOpen(); })) << "the menu stayed open";
    }
    // The keys did reach the menu: the information was among what they chose.
    EXPECT_FALSE(dialogs.empty());
    for (const wxString& title : dialogs)
        EXPECT_EQ(title, "Info - Logger");
    EXPECT_TRUE(user.m_Sites.empty()) << user.m_Sites[0];
    EXPECT_EQ(Changes(), 0);
}

// The wizard stays available, but its command that writes the configuration to the logger does
// not: the button is disabled, and a click that reaches it anyway sends nothing.
TEST_F(MainFrameReadOnlyTest, SetupWizardDoesNotWriteToTheLogger)
{
    TYesToAll user;
    TMsgHandlerScope scope(&user);
    bool bEnabled = true;
    bool bShown = false;
    TModalScript script([&](wxDialog* dlg) {
        auto* wizard = dynamic_cast<CSetupDlg*>(dlg);
        EXPECT_NE(wizard, nullptr) << dlg->GetTitle();
        if (!wizard)
            return wxID_CANCEL;
        DriveModal(*dlg, [&, wizard] {
            Click(*wizard, wxID_FORWARD);
            wxWindow* write = PageLogging(*wizard)->FindWindow(ID_SETUP_WRITE_CFG);
            ASSERT_NE(write, nullptr);
            bShown = write->IsShown();
            bEnabled = write->IsEnabled();
            Click(*PageLogging(*wizard), ID_SETUP_WRITE_CFG);
            Click(*wizard, wxID_CANCEL);
        });
        return wxID_NONE;
    });
    Command(ID_SETUP);
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_TRUE(bShown) << "the Ethernet logger takes its configuration from the program";
    EXPECT_FALSE(bEnabled);
    EXPECT_TRUE(user.m_Sites.empty()) << user.m_Sites[0];
    EXPECT_EQ(Changes(), 0);
}

} // namespace
