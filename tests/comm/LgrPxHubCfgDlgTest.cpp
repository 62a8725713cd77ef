// The Ethernet logger's settings dialog under Xvfb against the simulated Ethernet logger:
// reading into the fields, checking the input, writing node and network settings, and the
// failures on the way.

#include "comm/LgrPxHubCfgDlg.h"

#include "comm/LoggerDlgFixture.h"
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <array>
#include <cstdint>

namespace {

// Command bytes whose calls the simulated logger counts with Calls.
constexpr uint8_t CMD_PROBE = 0x18;
constexpr uint8_t CMD_GET_NODE = 0x31;
constexpr uint8_t CMD_SET_NODE = 0x32;
constexpr uint8_t CMD_GET_NET = 0x33;
constexpr uint8_t CMD_SET_NET = 0x34;

// The logger's network block as it goes over the wire: addresses last octet first, ports low
// byte first.
std::array<uint8_t, 17> NetBlock(std::array<uint8_t, 4> ip, std::array<uint8_t, 4> adr2,
                                 std::array<uint8_t, 4> adr3, uint8_t pxNr, int qkPort, int httpPort)
{
    // In the 17 bytes, 0–3, 4–7 and 8–11 hold the three addresses in reverse octet order, 12 holds
    // the PX number, 13–14 the QK port and 15–16 the HTTP port. For example, 40000 = 0x9C40
    // becomes 0x40, 0x9C.
    std::array<uint8_t, 17> b{};
    for (int i = 0; i < 4; ++i) {
        b[3 - i] = ip[i];
        b[7 - i] = adr2[i];
        b[11 - i] = adr3[i];
    }
    b[12] = pxNr;
    b[13] = static_cast<uint8_t>(qkPort & 0xFF);
    b[14] = static_cast<uint8_t>(qkPort >> 8);
    b[15] = static_cast<uint8_t>(httpPort & 0xFF);
    b[16] = static_cast<uint8_t>(httpPort >> 8);
    return b;
}

const std::array<uint8_t, 17> kBlock = NetBlock({192, 168, 1, 50}, {255, 255, 255, 0}, {192, 168, 1, 1}, 5, 40000, 80);

class LgrPxHubCfgDlgTest : public LoggerDlgFixture
{
protected:
    // The simulated logger starts on CAN node 17 with kBlock; m_Setup points at its TCP port. The
    // ASSERT stops the test if the logger does not start.
    void SetUp() override
    {
        LoggerDlgFixture::SetUp();
        m_Lgr.Core().SetDataLine("H", {7});
        m_Lgr.Core().SetCanNode(17);
        m_Lgr.Core().SetNetBlock(kBlock);
        ASSERT_TRUE(m_Lgr.Start());
        m_Setup = TcpSetup(m_Lgr.Port());
    }

    // The fields are filled in dialog order: node, IP, PX number, HTTP port, QK port. ChangeValue
    // sets the text without sending text events.
    void Fill(CLgrPxHubCfgDlg& dlg, const char* node, const char* ip, const char* pxNr, const char* http,
              const char* qk)
    {
        dlg.m_pNodeCtrl->ChangeValue(node);
        dlg.m_pIpCtrl->ChangeValue(ip);
        dlg.m_pPxNrCtrl->ChangeValue(pxNr);
        dlg.m_pHttpPortCtrl->ChangeValue(http);
        dlg.m_pQkPortCtrl->ChangeValue(qk);
    }

    SimTcpLogger m_Lgr;
    TSetupData m_Setup;
};

// Node 62 comes from constructing the dialog without any probe. Showing the dialog reads the
// logger's values into the fields, and OK writes the edited ones back.
TEST_F(LgrPxHubCfgDlgTest, ShowsTheLoggersSettingsAndWritesTheEditedOnes)
{
    TMsgRecorder rec;
    CLgrPxHubCfgDlg dlg(nullptr, &m_Setup);
    EXPECT_EQ(dlg.GetTitle(), "Logger-Einstellungen");
    EXPECT_EQ(dlg.m_CanNode, 62);
    EXPECT_EQ(m_Lgr.Core().Calls(CMD_PROBE), 0); // constructing does not talk to the logger
    int shown = 0;
    const int result = ShowDriven(
        dlg,
        [&] {
            EXPECT_EQ(dlg.m_pNodeCtrl->GetValue(), "17");
            EXPECT_EQ(dlg.m_pIpCtrl->GetValue(), "192.168.1.50");
            EXPECT_EQ(dlg.m_pPxNrCtrl->GetValue(), "5");
            EXPECT_EQ(dlg.m_pHttpPortCtrl->GetValue(), "80");
            EXPECT_EQ(dlg.m_pQkPortCtrl->GetValue(), "40000");
            EXPECT_EQ(dlg.GetDefaultItem(), dlg.FindWindow(wxID_OK));
            SaveWindowArtifact(&dlg, "pxhub_settings");
            // The leading zero in "010" is accepted and gives the octet 10.
            Fill(dlg, "33", "010.0.0.7", "255", "8080", "65535");
            Click(dlg, wxID_OK);
        },
        &shown);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result, wxID_OK);
    // No message box was raised.
    EXPECT_TRUE(rec.Sites().empty());
    EXPECT_EQ(m_Lgr.Core().GetCanNode(), 33);
    // The two addresses the dialog does not show go back as they were read.
    EXPECT_EQ(m_Lgr.Core().GetNetBlock(),
              NetBlock({10, 0, 0, 7}, {255, 255, 255, 0}, {192, 168, 1, 1}, 255, 65535, 8080));
    EXPECT_EQ(m_Lgr.Core().Calls(CMD_SET_NODE), 1);
    EXPECT_EQ(m_Lgr.Core().Calls(CMD_SET_NET), 1);
    // Once for reading, once more right before writing.
    EXPECT_EQ(m_Lgr.Core().Calls(CMD_PROBE), 2);
}

// The valid ranges are node 1–62, four dotted octets 0–255, PX number 0–255 and both ports
// 0–65535. An empty field is invalid. CheckInput returns "" when every field is valid.
TEST_F(LgrPxHubCfgDlgTest, CheckInputReportsTheFirstInvalidField)
{
    const struct
    {
        const char* node;
        const char* ip;
        const char* pxNr;
        const char* http;
        const char* qk;
        const char* error; // "" when all are valid
    } cases[] = {
        {"1", "1.2.3.4", "0", "0", "0", ""},
        {"62", "255.255.255.255", "255", "65535", "65535", ""},
        {"0", "1.2.3.4", "0", "0", "0", "Ungültige CAN-Knotennummer."},
        {"63", "1.2.3.4", "0", "0", "0", "Ungültige CAN-Knotennummer."},
        {"", "1.2.3.4", "0", "0", "0", "Ungültige CAN-Knotennummer."},
        {"x", "1.2.3.4", "0", "0", "0", "Ungültige CAN-Knotennummer."},
        {"5", "192.168.0.300", "0", "0", "0", "Ungültige IP-Adresse."},
        {"5", "1.2.3", "0", "0", "0", "Ungültige IP-Adresse."},
        {"5", "1.2.3.4.5", "0", "0", "0", "Ungültige IP-Adresse."},
        {"5", "1..3.4", "0", "0", "0", "Ungültige IP-Adresse."},
        {"5", "", "0", "0", "0", "Ungültige IP-Adresse."},
        {"5", "1.2.3.4", "256", "0", "0", "Ungültige PX-Nummer."},
        {"5", "1.2.3.4", "-1", "0", "0", "Ungültige PX-Nummer."},
        {"5", "1.2.3.4", "", "0", "0", "Ungültige PX-Nummer."},
        {"5", "1.2.3.4", "1", "65536", "0", "Ungültiger HTTP-Port."},
        {"5", "1.2.3.4", "1", "", "0", "Ungültiger HTTP-Port."},
        {"5", "1.2.3.4", "1", "80", "65536", "Ungültiger QK-Port."},
        {"5", "1.2.3.4", "1", "80", "", "Ungültiger QK-Port."},
        // Two invalid fields: the one first in order is reported.
        {"63", "1.2.3", "0", "0", "0", "Ungültige CAN-Knotennummer."},
        {"5", "1.2.3.4", "1", "70000", "70000", "Ungültiger HTTP-Port."},
    };
    for (const auto& c : cases) {
        CLgrPxHubCfgDlg dlg(nullptr, &m_Setup);
        Fill(dlg, c.node, c.ip, c.pxNr, c.http, c.qk);
        EXPECT_EQ(dlg.CheckInput(), wxString::FromUTF8(c.error))
            << c.node << " " << c.ip << " " << c.pxNr << " " << c.http << " " << c.qk;
    }

    // The fields before the invalid one are taken over, the others are left alone.
    CLgrPxHubCfgDlg dlg(nullptr, &m_Setup);
    // The node and IP are stored before the PX number fails. The PX number and the HTTP port stay
    // 0 instead of 300 and 81, and the check itself sends no probe.
    Fill(dlg, "9", "10.20.30.40", "300", "81", "82");
    EXPECT_EQ(dlg.CheckInput(), wxString::FromUTF8("Ungültige PX-Nummer."));
    EXPECT_EQ(dlg.m_CanNode, 9);
    EXPECT_EQ(dlg.m_NetCfg.Ip[0], 10);
    EXPECT_EQ(dlg.m_NetCfg.Ip[3], 40);
    EXPECT_EQ(dlg.m_NetCfg.PxNr, 0);
    EXPECT_EQ(dlg.m_NetCfg.HttpPort, 0);
    EXPECT_EQ(m_Lgr.Core().Calls(CMD_PROBE), 0);
}

// A logger that reports node 0 shows it; OK refuses it without sending anything until the user
// corrects it.
TEST_F(LgrPxHubCfgDlgTest, InvalidInputKeepsTheDialogOpenAndSendsNothing)
{
    // Node 0 is shown as read. The first OK raises the message at site "1.063" with the dialog as
    // parent and writes nothing. The single probe so far is the one from reading.
    m_Lgr.Core().SetCanNode(0);
    TMsgRecorder rec;
    rec.Answer(wxOK);
    CLgrPxHubCfgDlg dlg(nullptr, &m_Setup);
    int shown = 0;
    const int result = ShowDriven(
        dlg,
        [&] {
            EXPECT_EQ(dlg.m_pNodeCtrl->GetValue(), "0");
            Click(dlg, wxID_OK);
            ASSERT_TRUE(dlg.IsModal());
            ASSERT_EQ(rec.Sites(), (std::vector<wxString>{"1.063"}));
            EXPECT_EQ(rec.Messages()[0].text, wxString::FromUTF8("Ungültige CAN-Knotennummer."));
            EXPECT_EQ(rec.Messages()[0].parent, &dlg);
            EXPECT_EQ(m_Lgr.Core().Calls(CMD_PROBE), 1);
            EXPECT_EQ(m_Lgr.Core().Calls(CMD_SET_NODE), 0);
            dlg.m_pNodeCtrl->ChangeValue("1");
            Click(dlg, wxID_OK);
        },
        &shown);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(m_Lgr.Core().GetCanNode(), 1);
    // Only the node was corrected, so the network block goes back unchanged.
    EXPECT_EQ(m_Lgr.Core().GetNetBlock(), kBlock);
}

// A failed node write sends no network settings; OK again sends the node first once more.
TEST_F(LgrPxHubCfgDlgTest, FailedWritesKeepTheDialogOpenAndMayBeRepeated)
{
    // The first node write gets an answer with a bad sum, and a network write gets a garbled
    // answer.
    m_Lgr.Core().AddFault({CMD_SET_NODE, ESimFault::BadSum, 1, 1});
    m_Lgr.Core().AddFault({CMD_SET_NET, ESimFault::Garbage, 1, 1, 2});
    TMsgRecorder rec;
    rec.Answer(wxOK).Answer(wxOK);
    CLgrPxHubCfgDlg dlg(nullptr, &m_Setup);
    int shown = 0;
    const int result = ShowDriven(
        dlg,
        [&] {
            Fill(dlg, "20", "10.0.0.2", "3", "81", "82");
            // The first OK fails at site "1.065" before any network write. The second OK writes
            // node 20, then fails at "1.066" with the block still kBlock. The third OK rewrites
            // the node and then the network settings, so the node is written three times in all.
            Click(dlg, wxID_OK); // the node's answer is damaged
            ASSERT_TRUE(dlg.IsModal());
            EXPECT_EQ(m_Lgr.Core().Calls(CMD_SET_NET), 0);
            Click(dlg, wxID_OK); // the node goes, the network settings fail
            ASSERT_TRUE(dlg.IsModal());
            EXPECT_EQ(m_Lgr.Core().GetCanNode(), 20);
            EXPECT_EQ(m_Lgr.Core().GetNetBlock(), kBlock);
            Click(dlg, wxID_OK); // both go
        },
        &shown);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.065", "1.066"}));
    for (const TMsgRequest& msg : rec.Messages())
        EXPECT_EQ(msg.text, "Fehler bei Kommunikation mit Datenlogger.");
    EXPECT_EQ(m_Lgr.Core().Calls(CMD_SET_NODE), 3);
    // Fill takes the HTTP port before the QK port, while NetBlock takes QK (82) before HTTP (81).
    EXPECT_EQ(m_Lgr.Core().GetNetBlock(), NetBlock({10, 0, 0, 2}, {255, 255, 255, 0}, {192, 168, 1, 1}, 3, 82, 81));
}

// Another device may answer on the address by the time the user presses OK: the settings are
// only written to a logger detected again as the Ethernet logger.
TEST_F(LgrPxHubCfgDlgTest, WritesOnlyToALoggerDetectedAgainAsEthernetLogger)
{
    // Each case changes the simulated logger after the dialog is showing and before OK is pressed.
    // A probe answer of another kind gives site "1.060", and bad-sum probes give "1.059". Neither
    // the node nor the network settings are written, and node 17 stays.
    const struct
    {
        const char* name;
        std::function<void(SimLoggerCore&)> change;
        const char* site;
        const char* text;
    } cases[] = {
        {"another kind answers", [](SimLoggerCore& c) { c.SetProbeByte(0xA8); }, "1.060",
         "Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."},
        {"no valid answer", [](SimLoggerCore& c) { c.AddFault({CMD_PROBE, ESimFault::BadSum, 2, -1}); }, "1.059",
         "Kommunikation mit Datenlogger nicht möglich."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one simulated logger, so the counters, the probe answer and any faults
        // from the previous case are cleared first.
        m_Lgr.Core().ResetStats();
        m_Lgr.Core().SetProbeByte(-1);
        m_Lgr.Core().ClearFaults();
        TMsgRecorder rec;
        rec.Answer(wxOK);
        CLgrPxHubCfgDlg dlg(nullptr, &m_Setup);
        int shown = 0;
        ShowDriven(
            dlg,
            [&] {
                c.change(m_Lgr.Core());
                Fill(dlg, "20", "10.0.0.2", "3", "81", "82");
                Click(dlg, wxID_OK);
                EXPECT_TRUE(dlg.IsModal());
            },
            &shown, EModalEnd::ByDriver);
        EXPECT_EQ(shown, 1);
        ASSERT_EQ(rec.Sites(), (std::vector<wxString>{c.site}));
        EXPECT_EQ(rec.Messages()[0].text, wxString::FromUTF8(c.text));
        EXPECT_EQ(m_Lgr.Core().Calls(CMD_SET_NODE), 0);
        EXPECT_EQ(m_Lgr.Core().Calls(CMD_SET_NET), 0);
        EXPECT_EQ(m_Lgr.Core().GetCanNode(), 17);
    }
}

// When reading fails, ShowDriven returns wxID_CANCEL without showing the dialog. It raises one
// exclamation message with the dialog as parent: site "1.059" for the probe, "1.060" for another
// kind, "1.061" for the node and "1.062" for the network settings.
TEST_F(LgrPxHubCfgDlgTest, AFailedReadingShowsItsMessageAndNoDialog)
{
    const struct
    {
        const char* name;
        std::function<void(SimLoggerCore&)> prepare;
        int setupLogger;
        const char* site;
        const char* text;
    } cases[] = {
        {"another kind answers", [](SimLoggerCore& c) { c.SetProbeByte(0xA8); }, LOGGER_PXHUB, "1.060",
         "Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."},
        {"no valid probe answer", [](SimLoggerCore& c) { c.AddFault({CMD_PROBE, ESimFault::BadSum, 1, -1}); },
         LOGGER_PXHUB, "1.059", "Kommunikation mit Datenlogger nicht möglich."},
        {"node read fails", [](SimLoggerCore& c) { c.AddFault({CMD_GET_NODE, ESimFault::BadSum, 1, -1}); },
         LOGGER_PXHUB, "1.061", "Fehler bei Kommunikation mit Datenlogger."},
        {"network read fails", [](SimLoggerCore& c) { c.AddFault({CMD_GET_NET, ESimFault::Truncate, 1, -1, 3}); },
         LOGGER_PXHUB, "1.062", "Fehler bei Kommunikation mit Datenlogger."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Lgr.Core().SetProbeByte(-1);
        m_Lgr.Core().ClearFaults();
        c.prepare(m_Lgr.Core());
        TMsgRecorder rec;
        rec.Answer(wxOK);
        TSetupData setup = TcpSetup(m_Lgr.Port(), c.setupLogger);
        CLgrPxHubCfgDlg dlg(nullptr, &setup);
        int shown = 0;
        EXPECT_EQ(ShowDriven(dlg, [] {}, &shown), wxID_CANCEL);
        EXPECT_EQ(shown, 0);
        ASSERT_EQ(rec.Sites(), (std::vector<wxString>{c.site}));
        EXPECT_EQ(rec.Messages()[0].text, wxString::FromUTF8(c.text));
        EXPECT_EQ(rec.Messages()[0].parent, &dlg);
        EXPECT_EQ(rec.Messages()[0].style, wxOK | wxICON_EXCLAMATION);
    }

    // Nobody listens on the address: the connection's own text.
    int port = 0;
    {
        // The simulated logger is started only to get a free port and is destroyed at the end of
        // the block, so nothing listens there. Connecting then fails at site "1.058" with the
        // connection's own text.
        SimTcpLogger gone;
        ASSERT_TRUE(gone.Start());
        port = gone.Port();
    }
    TMsgRecorder rec;
    rec.Answer(wxOK);
    TSetupData setup = TcpSetup(port);
    CLgrPxHubCfgDlg dlg(nullptr, &setup);
    int shown = 0;
    EXPECT_EQ(ShowDriven(dlg, [] {}, &shown), wxID_CANCEL);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(rec.Sites(), (std::vector<wxString>{"1.058"}));
    EXPECT_FALSE(rec.Messages()[0].text.empty());
}

} // namespace
