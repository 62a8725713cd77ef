// The main window's logger info and logger settings commands against the simulated Ethernet
// logger on loopback TCP.

#include "MainFrameFixture.h"

#include "comm/LgrPxHubCfgDlg.h"
#include "comm/LgrVKordPxHub.h"
#include "comm/LoggerInfoDlg.h"
#include "peers/SimLogger.h"
#include "support/MsgRecorder.h"
#include "ui/MainFrameRules.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Starts a simulated TCP logger, opens the frame and points the customer's setup at it, so each
// test only issues the command and drives the dialog.
class MainFrameLoggerDlgTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // The protocol's sleeps do nothing, so its waits cost no time; TearDown restores them.
        CLgrBaseVKordPxHub::SetSleepHook([](int) {});
        m_Lgr.Core().SetDataLine("H", {7});
        // Firmware 112 and boot sector 3 appear in the info dialog as "1.12" and "0.03"; node 12
        // appears in the settings dialog as "12".
        m_Lgr.Core().SetVersions(112, 3);
        m_Lgr.Core().SetCanNode(12);
        ASSERT_TRUE(m_Lgr.Start());
        ASSERT_TRUE(Open());
        m_pFrame->Show();
        TSetupData& s = m_pFrame->GetCfgKunde().SetupData;
        s.Schnittstelle = SST_TCP;
        s.Logger = LOGGER_PXHUB;
        s.IP = "127.0.0.1";
        s.Port = m_Lgr.Port();
    }
    void TearDown() override
    {
        // The hook is removed only after the fixture has torn the frame down, so anything run on
        // close still skips the sleeps.
        MainFrameFixture::TearDown();
        CLgrBaseVKordPxHub::SetSleepHook(nullptr);
    }

    SimTcpLogger m_Lgr;
};

TEST_F(MainFrameLoggerDlgTest, InfoShowsTheLoggerOnTheCustomersConnection)
{
    TMsgRecorder rec;
    int shown = 0;
    TModalScript script([&](wxDialog* dlg) {
        auto* info = dynamic_cast<CLoggerInfoDlg*>(dlg);
        EXPECT_NE(info, nullptr);
        EXPECT_EQ(dlg->GetParent(), m_pFrame);
        ++shown;
        DriveModal(*dlg, [info, dlg] {
            if (info) {
                EXPECT_EQ(info->m_pLoggerTxt->GetLabel(), "PX-HUB");
                EXPECT_EQ(info->m_pFirmwareTxt->GetLabel(), "1.12");
                EXPECT_EQ(info->m_pBootSectorTxt->GetLabel(), "0.03");
                // The info dialog offers OK only, no Cancel.
                EXPECT_EQ(dlg->FindWindow(wxID_CANCEL), nullptr);
            }
            Click(*dlg, wxID_OK);
        });
        return wxID_NONE;
    });
    Command(ID_LOGGER_INFO);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(rec.Sites().empty());
    // The command leaves the setup's logger type as it was.
    EXPECT_EQ(m_pFrame->GetCfgKunde().SetupData.Logger, LOGGER_PXHUB);
}

TEST_F(MainFrameLoggerDlgTest, SettingsOnlyForTheEthernetLogger)
{
    TMsgRecorder rec;
    rec.Answer(wxOK);
    int shown = 0;
    TModalScript script([&](wxDialog*) {
        ++shown;
        return wxID_CANCEL;
    });
    m_pFrame->GetCfgKunde().SetupData.Logger = LOGGER_VKORD;
    Command(ID_LOGGER_EINSTELLUNGEN);
    // For LOGGER_VKORD no dialog appears; message 1.024 goes to the frame and the logger receives
    // no 0x18 request.
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(rec.Sites(), (std::vector<wxString>{"1.024"}));
    EXPECT_EQ(rec.Messages()[0].text,
              wxString::FromUTF8("Der im Setup gewählte Logger hat keine spezifischen Geräteeinstellungen."));
    EXPECT_EQ(rec.Messages()[0].parent, m_pFrame);
    EXPECT_EQ(m_Lgr.Core().Calls(0x18), 0);
}

TEST_F(MainFrameLoggerDlgTest, SettingsReadTheLoggerAndCancelWritesNothing)
{
    TMsgRecorder rec;
    int shown = 0;
    TModalScript script([&](wxDialog* dlg) {
        auto* cfg = dynamic_cast<CLgrPxHubCfgDlg*>(dlg);
        EXPECT_NE(cfg, nullptr);
        EXPECT_EQ(dlg->GetParent(), m_pFrame);
        ++shown;
        DriveModal(*dlg, [cfg, dlg] {
            if (cfg) {
                EXPECT_EQ(cfg->m_pNodeCtrl->GetValue(), "12");
                // ChangeValue alters the field without sending a text event; after Cancel the
                // logger keeps node 12 and receives neither 0x32 nor 0x34.
                cfg->m_pNodeCtrl->ChangeValue("40");
            }
            Click(*dlg, wxID_CANCEL);
        });
        return wxID_NONE;
    });
    Command(ID_LOGGER_EINSTELLUNGEN);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(rec.Sites().empty());
    EXPECT_EQ(m_Lgr.Core().Calls(0x32), 0);
    EXPECT_EQ(m_Lgr.Core().Calls(0x34), 0);
    EXPECT_EQ(m_Lgr.Core().GetCanNode(), 12);
}

} // namespace
