// The setup wizard talking to loggers under Xvfb: the connection test and the port search of
// the connection page, reading and writing the logging configuration on the data-logging
// page, and fetching value names on the names page. The loggers are the simulated serial
// logger on a pseudo-terminal, the simulated Ethernet logger on loopback TCP, and the HTTP
// logger as a loopback web server and as an SD-card folder.
#include "ui/setup/SetupTestUtil.h"

#include "comm/KwxFixture.h"
#include "comm/ComPort.h"
#include "comm/Interface.h"
#include "comm/LoggerDlgFixture.h"
#include "comm/LoggerInfoDlg.h"
#include "comm/LoggerSuchenDlg.h"
#include "httppeers/HttpLoggerPeer.h"
#include "httppeers/LoggerTree.h"
#include "peers/SimLogger.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"

#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>

#include <memory>

namespace {

using namespace kwxfix;

// The same empty names record as in the other setup tests.
TBezeichnungen Namen()
{
    return TBezeichnungen(64, 64, 8);
}

// Gives each test a temporary logger folder and routes serial port number 4 to the simulated
// serial logger's pseudo-terminal.
class SetupLoggerTest : public LoggerDlgFixture
{
protected:
    void SetUp() override
    {
        LoggerDlgFixture::SetUp();
        ASSERT_TRUE(MakeDirs(m_Dirs.Path("logger")));
        // Port 4 leads to the simulated logger only after Serial() has created one. Every other
        // number maps to a path that does not exist, so a port search can find a logger on port 4
        // alone.
        CComPort::SetDevicePathHook([this](int n) {
            return n == 4 && m_pSerial ? wxString(m_pSerial->SlavePath())
                                       : wxString::Format("/nonexistent/tty%d", n);
        });
    }
    void TearDown() override
    {
        // The hook is cleared first, so its captured this does not outlive the fixture.
        CComPort::SetDevicePathHook(nullptr);
        LoggerDlgFixture::TearDown();
    }

    // The serial logger behind port number 4.
    SimSerialLogger& Serial(ESimLoggerKind kind = ESimLoggerKind::Serial)
    {
        // Replaces any earlier logger. The port hook reads this member, so the logger lives until
        // the fixture is destroyed.
        m_pSerial = std::make_unique<SimSerialLogger>(kind);
        return *m_pSerial;
    }
    // A serial logger on port 4 in DL mode with one MK105 and the temperature criterion at 30.
    static TSetupData SerialSetup(int logger = LOGGER_VKORD)
    {
        TSetupData s;
        s.Logger = logger;
        s.Schnittstelle = SST_SERIELL;
        s.UsbCom = 4;
        s.LogMode = LOGQ_DL;
        s.AnzDev = 1;
        s.DevID[0] = DEVTYP_MK105;
        s.AbspKrit = ABSP_TEMPDIFF;
        s.AbspWert = 30;
        return s;
    }
    // Built on TcpSetup for the given port. Every slot gets the same type for the mode, node 21 +
    // index and data set 1 or 2 in turn, and the criterion is an interval of 300 s.
    static TSetupData PxHubSetup(int port, int logMode, int anz)
    {
        TSetupData s = TcpSetup(port);
        s.LogMode = logMode;
        s.AnzDev = anz;
        for (int i = 0; i < TAnzDevMax; ++i) {
            s.DevID[i] = logMode == LOGQ_CAN ? DEVTYP_MK300 : DEVTYP_MK105;
            s.Knoten[i] = 21 + i;
            s.Datensatz[i] = 1 + i % 2;
        }
        s.AbspKrit = ABSP_INTERVALL;
        s.AbspWert = 300;
        return s;
    }
    std::string LoggerRoot() const { return m_Dirs.Path("logger").ToStdString(); }

    std::unique_ptr<SimSerialLogger> m_pSerial;
    TTempDirs m_Dirs;
};

// ---- connection page ----------------------------------------------------------------------------

TEST_F(SetupLoggerTest, ConnectionTestTakesTheLoggerTypeFound)
{
    // The simulated logger is of the Ethernet kind while the setup says V-KORD, so the test can
    // see whether the type found is taken.
    SimSerialLogger& lgr = Serial(ESimLoggerKind::Ethernet);
    lgr.Core().SetDataLine("H", {7});
    ASSERT_TRUE(lgr.Start());
    TMsgRecorder rec;
    CSetupDlg dlg(nullptr, SerialSetup(), Namen());
    CSetupPage_LoggerVerbindung* page = PageVerbindung(dlg);

    // Cancelled in the info dialog: the type stays, the fields are taken.
    int shown = 0;
    {
        // Each modal dialog shown while the script is in scope is answered by it; here the info
        // dialog is cancelled.
        TModalScript script([&](wxDialog* d) {
            EXPECT_NE(dynamic_cast<CLoggerInfoDlg*>(d), nullptr);
            ++shown;
            return wxID_CANCEL;
        });
        Click(*page, ID_SETUP_COM_TEST);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dlg.m_SetupData.Logger, LOGGER_VKORD);

    {
        TModalScript script([&](wxDialog* d) {
            auto* info = dynamic_cast<CLoggerInfoDlg*>(d);
            EXPECT_NE(info, nullptr);
            // The info dialog knows it was opened from setup, and OK takes the type found.
            EXPECT_TRUE(info && info->m_bFromSetup);
            return wxID_OK;
        });
        Click(*page, ID_SETUP_COM_TEST);
    }
    // PX-HUB is taken, but the serial interface stays, and the three reset modes are offered
    // again.
    EXPECT_EQ(dlg.m_SetupData.Logger, LOGGER_PXHUB);
    EXPECT_EQ(Selected(page, ID_SETUP_LOGGER), "PX-HUB");
    EXPECT_EQ(dlg.m_SetupData.Schnittstelle, SST_SERIELL);
    EXPECT_EQ(Items(page, ID_SETUP_LOG_RESET).size(), 3u);
    EXPECT_TRUE(rec.Sites().empty());
}

TEST_F(SetupLoggerTest, ConnectionTestOfAnUnreachableLoggerChangesNothing)
{
    TMsgRecorder rec;
    rec.Answer(wxOK);
    TSetupData s = TcpSetup(1); // nothing listens on port 1 of the loopback
    CSetupDlg dlg(nullptr, s, Namen());
    // Any dialog would fail the test: the unreachable logger is reported in one message box, and
    // the logger type does not change.
    TModalScript script([](wxDialog*) {
        ADD_FAILURE() << "a dialog was shown";
        return wxID_CANCEL;
    });
    Click(*PageVerbindung(dlg), ID_SETUP_TCP_TEST);
    EXPECT_EQ(rec.Messages().size(), 1u);
    EXPECT_EQ(dlg.m_SetupData.Logger, LOGGER_PXHUB);
}

TEST_F(SetupLoggerTest, PortSearchTakesPortAndType)
{
    SimSerialLogger& lgr = Serial();
    lgr.Core().SetDataLine("H", {7});
    ASSERT_TRUE(lgr.Start());
    TMsgRecorder rec;
    // Starts on port 0 as PX-HUB with reset mode 2. The search should find the serial logger on
    // port 4 and take both the port and its type.
    TSetupData s = PxHubSetup(40000, LOGQ_DL, 1);
    s.Schnittstelle = SST_SERIELL;
    s.UsbCom = 0;
    s.LogReset = 2;
    CSetupDlg dlg(nullptr, s, Namen());
    CSetupPage_LoggerVerbindung* page = PageVerbindung(dlg);
    // The script drives the search dialog itself: it waits until cancel is enabled, expects
    // exactly one found entry and confirms it.
    TModalScript script([&](wxDialog* d) {
        auto* such = dynamic_cast<CLoggerSuchenDlg*>(d);
        EXPECT_NE(such, nullptr);
        if (!such)
            return wxID_CANCEL;
        DriveModal(*such, [such] {
            ASSERT_TRUE(PumpUntil([such] { return such->m_pCancelBtn->IsEnabled(); }));
            ASSERT_EQ(such->m_pList->GetItemCount(), 1);
            Click(*such, wxID_OK);
        });
        return wxID_NONE;
    });
    Click(*page, ID_SETUP_COM_SUCHEN);
    EXPECT_EQ(dlg.m_SetupData.UsbCom, 4);
    EXPECT_EQ(dlg.m_SetupData.Logger, LOGGER_VKORD);
    EXPECT_EQ(Selected(page, ID_SETUP_COM_PORT), "ttyUSB4");
    // The serial logger has no "never" reset mode.
    EXPECT_EQ(dlg.m_SetupData.LogReset, 0);
    EXPECT_EQ(Items(page, ID_SETUP_LOG_RESET).size(), 2u);
}

// ---- reading the logging configuration ----------------------------------------------------------

TEST_F(SetupLoggerTest, ReadsSerialLoggerDevicesAndCriterion)
{
    SimSerialLogger& lgr = Serial();
    // Two data-line entries on the logger; the read replaces the single MK105 with the two devices
    // it reports.
    lgr.Core().SetDataLine("MK", {13, 13});
    lgr.Core().SetAbspKritByte(128 + 6); // 120 s
    ASSERT_TRUE(lgr.Start());
    TMsgRecorder rec;
    CSetupDlg dlg(nullptr, SerialSetup(), Namen());
    CSetupPage_Datenlogging* page = PageLogging(dlg);
    // One read takes devices, count and criterion together, without any message. Grid rows and
    // both choices follow.
    Click(*page, ID_SETUP_READ_CFG);
    EXPECT_TRUE(rec.Sites().empty());
    EXPECT_EQ(dlg.m_SetupData.AnzDev, 2);
    EXPECT_EQ(dlg.m_SetupData.DevID[0], DEVTYP_MK150);
    EXPECT_EQ(dlg.m_SetupData.DevID[1], DEVTYP_MK130);
    EXPECT_EQ(dlg.m_SetupData.AbspKrit, ABSP_INTERVALL);
    EXPECT_EQ(dlg.m_SetupData.AbspWert, 120);
    EXPECT_EQ(dlg.m_DevList.GetAnzDev(), 2);
    auto* grid = FindCtrl<wxGrid>(page, ID_SETUP_GRID_DL);
    EXPECT_EQ(VisibleRows(grid), (std::vector<int>{0, 1}));
    EXPECT_EQ(grid->GetCellValue(1, 0), "MK130");
    EXPECT_EQ(Selected(page, ID_SETUP_INTERVALL), "2 Minuten");
    EXPECT_EQ(Selected(page, ID_SETUP_ANZ_DEV), "2");
}

TEST_F(SetupLoggerTest, ReadsEthernetLoggerCanTable)
{
    SimTcpLogger lgr;
    // Three CAN devices whose (node, data set) pairs are (5,1), (6,2) and (7,1), so slot 1 reads
    // node 6 and data set 2.
    lgr.Core().SetCan("vxw", {10, 10, 10}, {{5, 1}, {6, 2}, {7, 1}});
    // Read back as 60 s. With 128 + 6 read as 120 s above, each step above 128 is 20 s.
    lgr.Core().SetAbspKritByte(128 + 3);
    ASSERT_TRUE(lgr.Start());
    TMsgRecorder rec;
    TSetupData s = PxHubSetup(lgr.Port(), LOGQ_DL, 1);
    s.Knoten[5] = 33; // beyond the logger's devices: kept
    CSetupDlg dlg(nullptr, s, Namen());
    CSetupPage_Datenlogging* page = PageLogging(dlg);
    Click(*page, ID_SETUP_READ_CFG);
    EXPECT_TRUE(rec.Sites().empty());
    const TSetupData& r = dlg.m_SetupData;
    // The setup said DL and the logger says CAN. The mode follows the logger, and with it the CAN
    // grid, the CAN entry and the disabled temperature criterion.
    EXPECT_EQ(r.LogMode, LOGQ_CAN);
    EXPECT_EQ(r.AnzDev, 3);
    EXPECT_EQ(r.DevID[0], DEVTYP_MK300);
    EXPECT_EQ(r.DevID[1], DEVTYP_MK410);
    EXPECT_EQ(r.DevID[2], DEVTYP_MK420);
    EXPECT_EQ(r.Knoten[1], 6);
    EXPECT_EQ(r.Datensatz[1], 2);
    EXPECT_EQ(r.Knoten[5], 33);
    EXPECT_EQ(r.AbspWert, 60);
    auto* can = FindCtrl<wxGrid>(page, ID_SETUP_GRID_CAN);
    EXPECT_TRUE(can->IsShown());
    EXPECT_EQ(VisibleRows(can), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(can->GetCellValue(2, 0), "MK420");
    EXPECT_EQ(Selected(page, ID_SETUP_LOG_MODE), "CAN");
    EXPECT_FALSE(FindCtrl<wxWindow>(page, ID_SETUP_KRIT_TEMP)->IsEnabled());
}

TEST_F(SetupLoggerTest, ReadFailuresAreToldAndChangeNothing)
{
    const struct
    {
        const char* name;
        std::function<void(SimLoggerCore&)> prepare;
        const char* site;
        const char* text;
    } cases[] = {
        {"no logger answers",
         [](SimLoggerCore& c) {
             c.AddFault({0x18, ESimFault::Silent, 1, -1});
         },
         "1.098", "Kommunikation mit Datenlogger nicht möglich."},
        {"another kind", [](SimLoggerCore& c) { c.SetProbeByte(0xA8); }, "1.099",
         "Typ des Datenloggers stimmt nicht mit Setupeinstellung überein."},
        {"mode unreadable",
         [](SimLoggerCore& c) {
             c.AddFault({0x81, ESimFault::Silent, 1, -1});
         },
         "1.100", "Fehler bei Kommunikation mit Datenlogger."},
        {"boot loader",
         [](SimLoggerCore& c) {
             c.SetBootLoader(true);
             c.SetProbeByte(0xA3);
         },
         "1.101", nullptr},
        {"header unreadable",
         [](SimLoggerCore& c) {
             c.AddFault({0xAA, ESimFault::Silent, 1, -1});
         },
         "1.102", "Fehler beim Lesen der Konfiguration."},
        {"criterion unreadable",
         [](SimLoggerCore& c) {
             c.AddFault({0x95, ESimFault::Silent, 1, -1});
         },
         "1.104", "Fehler beim Lesen der Konfiguration."},
        // Eight CAN devices, but the header names nine: more than the record has slots.
        {"nine devices",
         [](SimLoggerCore& c) {
             c.SetCan("vvvvvvvv", std::vector<int>(8, 4), std::vector<TSimCanSlot>(8, TSimCanSlot{3, 1}));
             c.AddFault({0xAA, ESimFault::HeaderCountExtra, 1, -1, 1});
         },
         "1.102", "Fehler beim Lesen der Konfiguration."},
    };
    // A fresh logger and dialog for each case. After its single exclamation message the record
    // must still hold AnzDev 2, DL mode, every node and 300 s, so no failure leaves a partial
    // read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimTcpLogger lgr;
        lgr.Core().SetDataLine("H", {7});
        c.prepare(lgr.Core());
        ASSERT_TRUE(lgr.Start());
        TMsgRecorder rec;
        rec.Answer(wxOK);
        const TSetupData s = PxHubSetup(lgr.Port(), LOGQ_DL, 2);
        CSetupDlg dlg(nullptr, s, Namen());
        Click(*PageLogging(dlg), ID_SETUP_READ_CFG);
        // Exactly one message per failure, at the case's site. The boot-loader case checks its
        // site only, not its text.
        ASSERT_EQ(rec.Sites(), (std::vector<wxString>{c.site}));
        if (c.text) {
            EXPECT_EQ(rec.Messages()[0].text, c.text);
        }
        EXPECT_EQ(rec.Messages()[0].style & wxICON_EXCLAMATION, wxICON_EXCLAMATION);
        EXPECT_EQ(dlg.m_SetupData.AnzDev, 2);
        EXPECT_EQ(dlg.m_SetupData.LogMode, LOGQ_DL);
        for (int i = 0; i < TAnzDevMax; ++i)
            EXPECT_EQ(dlg.m_SetupData.Knoten[i], s.Knoten[i]);
        EXPECT_EQ(dlg.m_SetupData.AbspWert, 300);
    }
}

TEST_F(SetupLoggerTest, UnreachableLoggerIsToldWithTheConnectionsOwnText)
{
    // The expected text comes from a CInterface opened on the same setup, so both reading (1.097)
    // and writing (1.105) must pass on the connection's own error text.
    TSetupData s = PxHubSetup(1, LOGQ_DL, 1);
    std::unique_ptr<CInterface> itf(CInterface::Create(s));
    ASSERT_FALSE(itf->Open());
    const wxString expected = itf->GetErrTxt();
    ASSERT_FALSE(expected.empty());
    TMsgRecorder rec;
    rec.Answer(wxOK).Answer(wxOK);
    CSetupDlg dlg(nullptr, s, Namen());
    Click(*PageLogging(dlg), ID_SETUP_READ_CFG);
    Click(*PageLogging(dlg), ID_SETUP_WRITE_CFG);
    ASSERT_EQ(rec.Sites(), (std::vector<wxString>{"1.097", "1.105"}));
    EXPECT_EQ(rec.Messages()[0].text, expected);
    EXPECT_EQ(rec.Messages()[1].text, expected);
}

TEST_F(SetupLoggerTest, SdCardSetupReadsAKwxConfigurationButNotItsCriterion)
{
    // As the checks below show, the read turns these descriptions into two devices: an MK300 on
    // CAN node 9 with data set 2, and a PT540 on the data line with six analog values.
    const TBytes block =
        DescrBlock({TDescr{'C', 2, 9, 0x80, 0, 1, 2, u"Vorlauf"},
                    TDescr{'D', 1, 2, 0x8B, 0, 1, 2, u"Kollektor"}, TDescr{'D', 1, 2, 0x8B, 5, 1, 2, u""}});
    // The head names its own storage criterion, yet the setup's temperature criterion of 45 must
    // survive the read.
    const TBytes info = InfoFile(block, {"2024"}, InfoHead("KWX", "1.38b 2.01 200", "storekrit: 600"));
    ASSERT_TRUE(WriteLoggerFile(LoggerRoot(), "/LOG/infoh.log", std::string(info.begin(), info.end())));
    TSetupData s;
    s.Logger = LOGGER_SDCARD;
    s.Schnittstelle = SST_SDCARD;
    s.SdCardPath = LoggerRoot();
    s.AnzDev = 1;
    s.AbspKrit = ABSP_TEMPDIFF;
    s.AbspWert = 45;
    TMsgRecorder rec;
    CSetupDlg dlg(nullptr, s, Namen());
    CSetupPage_Datenlogging* page = PageLogging(dlg);
    Click(*page, ID_SETUP_READ_CFG);
    EXPECT_TRUE(rec.Sites().empty());
    const TSetupData& r = dlg.m_SetupData;
    ASSERT_EQ(r.AnzDev, 2);
    EXPECT_EQ(r.DevID[0], DEVTYP_MK300);
    EXPECT_EQ(r.LogQuelle[0], LOGQ_CAN);
    EXPECT_EQ(r.Knoten[0], 9);
    EXPECT_EQ(r.Datensatz[0], 2);
    EXPECT_EQ(r.DevID[1], DEVTYP_PT540);
    EXPECT_EQ(r.LogQuelle[1], LOGQ_DL);
    EXPECT_EQ(r.AnzMwAna[1], 6);
    EXPECT_EQ(r.AbspKrit, ABSP_TEMPDIFF);
    EXPECT_EQ(r.AbspWert, 45);
    auto* grid = FindCtrl<wxGrid>(page, ID_SETUP_GRID_KWX);
    EXPECT_EQ(grid->GetCellValue(0, 1), "CAN 9");
    EXPECT_EQ(grid->GetCellValue(1, 1), "DL 2");
    // Column 3 shows the analog count taken from the file.
    EXPECT_EQ(grid->GetCellValue(1, 3), "6");
}

// ---- writing the logging configuration ----------------------------------------------------------

TEST_F(SetupLoggerTest, WritesModeCanTableAndCriterion)
{
    SimTcpLogger lgr;
    lgr.Core().SetDataLine("H", {7});
    ASSERT_TRUE(lgr.Start());
    TMsgRecorder rec;
    CSetupDlg dlg(nullptr, PxHubSetup(lgr.Port(), LOGQ_CAN, 3), Namen());
    CSetupPage_Datenlogging* page = PageLogging(dlg);
    // The page's own entries are written, also those not yet taken into the record.
    FindCtrl<wxGrid>(page, ID_SETUP_GRID_CAN)->SetCellValue(2, 1, "40");
    // "5 Minuten" is 300 s: 15 steps of 20 s, written as 128 + 15.
    Choose(page, ID_SETUP_INTERVALL, "5 Minuten");
    Click(*page, ID_SETUP_WRITE_CFG);
    EXPECT_TRUE(rec.Sites().empty());
    EXPECT_EQ(lgr.Core().GetModeByte(), SIM_MODE_CAN);
    EXPECT_EQ(lgr.Core().GetCanDevCount(), 3);
    const auto slots = lgr.Core().GetCanDevSlots();
    // Nodes 21 and 22 and data sets 1 and 2 come from PxHubSetup. Slots beyond the three devices
    // are written with node 0.
    EXPECT_EQ(slots[0].node, 21);
    EXPECT_EQ(slots[0].frame, 1);
    EXPECT_EQ(slots[1].node, 22);
    EXPECT_EQ(slots[1].frame, 2);
    EXPECT_EQ(slots[2].node, 40);
    EXPECT_EQ(slots[3].node, 0);
    EXPECT_EQ(lgr.Core().GetAbspKritByte(), 128 + 15);
    // Writing also took the unconfirmed grid cell into the record.
    EXPECT_EQ(dlg.m_SetupData.Knoten[2], 40);
}

TEST_F(SetupLoggerTest, DataLineWriteSendsNoCanTable)
{
    SimSerialLogger& lgr = Serial();
    lgr.Core().SetDataLine("H", {7});
    lgr.Core().SetAbspKritByte(128 + 3);
    ASSERT_TRUE(lgr.Start());
    TMsgRecorder rec;
    TSetupData s = SerialSetup();
    // The temperature criterion of 45 is written as the plain byte 45, without the 128 that
    // intervals carry.
    s.AbspWert = 45;
    CSetupDlg dlg(nullptr, s, Namen());
    Click(*PageLogging(dlg), ID_SETUP_WRITE_CFG);
    EXPECT_TRUE(rec.Sites().empty());
    // The mode command (0x22) is sent once, and the CAN-table command (0x98) never.
    EXPECT_EQ(lgr.Core().Calls(0x22), 1);
    EXPECT_EQ(lgr.Core().Calls(0x98), 0);
    EXPECT_EQ(lgr.Core().GetModeByte(), SIM_MODE_DL1);
    EXPECT_EQ(lgr.Core().GetAbspKritByte(), 45);
}

TEST_F(SetupLoggerTest, WriteStoppedHalfWaySaysWhichStepFailed)
{
    const struct
    {
        const char* name;
        int logMode;
        uint8_t cmd;
        const char* site;
        const char* text;
        uint8_t modeAfter; // the earlier steps stay written
    } cases[] = {
        {"mode", LOGQ_CAN, 0x22, "1.110",
         "Fehler beim Schreiben der Konfiguration.\nDer Logging-Modus konnte nicht geschrieben werden.",
         SIM_MODE_DL1},
        {"table", LOGQ_CAN, 0x98, "1.111",
         "Fehler beim Schreiben der Konfiguration.\nDie CAN-Geräteliste konnte nicht geschrieben werden; der "
         "Logging-Modus wurde bereits geschrieben.",
         SIM_MODE_CAN},
        {"criterion after table", LOGQ_CAN, 0x96, "1.112",
         "Fehler beim Schreiben der Konfiguration.\nDas Abspeicherkriterium konnte nicht geschrieben werden; "
         "Logging-Modus und CAN-Geräteliste wurden bereits geschrieben.",
         SIM_MODE_CAN},
        {"criterion after mode", LOGQ_DL, 0x96, "1.112",
         "Fehler beim Schreiben der Konfiguration.\nDas Abspeicherkriterium konnte nicht geschrieben werden; "
         "der "
         "Logging-Modus wurde bereits geschrieben.",
         SIM_MODE_DL1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimTcpLogger lgr;
        lgr.Core().SetDataLine("H", {7});
        lgr.Core().SetAbspKritByte(128 + 3);
        // The case's command goes unanswered. Writing stops at the first failed step of mode, CAN
        // table (in CAN mode only) and criterion.
        lgr.Core().AddFault({c.cmd, ESimFault::Silent, 1, -1});
        ASSERT_TRUE(lgr.Start());
        TMsgRecorder rec;
        rec.Answer(wxOK);
        CSetupDlg dlg(nullptr, PxHubSetup(lgr.Port(), c.logMode, 2), Namen());
        Click(*PageLogging(dlg), ID_SETUP_WRITE_CFG);
        ASSERT_EQ(rec.Sites(), (std::vector<wxString>{c.site}));
        EXPECT_EQ(rec.Messages()[0].text, c.text);
        // The mode byte shows what was written before the failure. In the "mode" case it keeps
        // SIM_MODE_DL1.
        EXPECT_EQ(lgr.Core().GetModeByte(), c.modeAfter);
        // The table holds the two devices only when the criterion failed after a CAN table; in
        // every other case it is empty.
        EXPECT_EQ(lgr.Core().GetCanDevCount(), c.cmd == 0x96 && c.logMode == LOGQ_CAN ? 2 : 0);
        // The criterion byte keeps its value in every case.
        EXPECT_EQ(lgr.Core().GetAbspKritByte(), 128 + 3);
    }
}

// An answer script for the boot loader's question that can act before it answers.
class TBootAnswer : public IMsgHandler
{
public:
    explicit TBootAnswer(std::function<int(const TMsgRequest&)> answer) : m_Answer(std::move(answer))
    {
        m_pPrev = &GetMsgHandler();
        SetMsgHandler(this);
    }
    ~TBootAnswer() override { SetMsgHandler(m_pPrev); }
    int ShowMessage(const TMsgRequest& request) override
    {
        m_Requests.push_back(request);
        return m_Answer(request);
    }
    // File and folder questions get empty answers.
    wxString ChooseFile(const TFileRequest&) override { return wxString(); }
    wxString ChooseDir(const TDirRequest&) override { return wxString(); }
    std::vector<TMsgRequest> m_Requests;

private:
    std::function<int(const TMsgRequest&)> m_Answer;
    IMsgHandler* m_pPrev;
};

TEST_F(SetupLoggerTest, BootLoaderIsAskedBeforeItsModeIsChanged)
{
    for (int answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer == wxYES ? "yes" : "no");
        SimTcpLogger lgr;
        lgr.Core().SetDataLine("H", {7});
        lgr.Core().SetBootLoader(true);
        lgr.Core().SetProbeByte(0xA3);
        // This boot loader accepts a mode write, so a Yes can succeed.
        lgr.Core().SetBootLoaderTakesMode(true);
        ASSERT_TRUE(lgr.Start());
        TMsgRecorder rec;
        rec.Answer(answer);
        CSetupDlg dlg(nullptr, PxHubSetup(lgr.Port(), LOGQ_CAN, 1), Namen());
        Click(*PageLogging(dlg), ID_SETUP_WRITE_CFG);
        ASSERT_EQ(rec.Sites(), (std::vector<wxString>{"1.109"}));
        // The question at 1.109 offers Yes and No, with No as the default.
        EXPECT_EQ(rec.Messages()[0].style & (wxYES_NO | wxNO_DEFAULT), wxYES_NO | wxNO_DEFAULT);
        // No leaves the boot loader untouched and sends nothing. Yes sends the mode and a
        // one-device CAN table.
        EXPECT_EQ(lgr.Core().IsBootLoader(), answer == wxNO);
        EXPECT_EQ(lgr.Core().Calls(0x22), answer == wxYES ? 1 : 0);
        EXPECT_EQ(lgr.Core().GetCanDevCount(), answer == wxYES ? 1 : 0);
        // The logger reconnected for the write after the question.
        if (answer == wxYES) {
            EXPECT_EQ(lgr.Core().GetStats().connections, 2);
        }
    }

    // A boot loader that keeps refusing the mode: the failed write is told.
    SimTcpLogger lgr;
    // Without SetBootLoaderTakesMode the mode write fails after Yes, so 1.110 follows the
    // question.
    lgr.Core().SetBootLoader(true);
    lgr.Core().SetProbeByte(0xA3);
    ASSERT_TRUE(lgr.Start());
    TMsgRecorder rec;
    rec.Answer(wxYES).Answer(wxOK);
    CSetupDlg dlg(nullptr, PxHubSetup(lgr.Port(), LOGQ_DL, 1), Namen());
    Click(*PageLogging(dlg), ID_SETUP_WRITE_CFG);
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.109", "1.110"}));
}

TEST_F(SetupLoggerTest, ConnectionLostBeforeTheWriteIsToldAsSuch)
{
    // Held in a unique_ptr so the answer callback can destroy the logger in the middle of the
    // test.
    auto lgr = std::make_unique<SimTcpLogger>();
    lgr->Core().SetBootLoader(true);
    lgr->Core().SetProbeByte(0xA3);
    ASSERT_TRUE(lgr->Start());
    const TSetupData s = PxHubSetup(lgr->Port(), LOGQ_DL, 1);
    // The logger is destroyed inside the answer to 1.109. The reconnect for the write then fails
    // and is reported at 1.105, with the same text a fresh CInterface gives.
    TBootAnswer answers([&](const TMsgRequest& req) {
        if (req.site == "1.109") {
            lgr.reset(); // the logger goes away while the user reads the question
            return wxYES;
        }
        return wxOK;
    });
    CSetupDlg dlg(nullptr, s, Namen());
    Click(*PageLogging(dlg), ID_SETUP_WRITE_CFG);
    ASSERT_EQ(answers.m_Requests.size(), 2u);
    EXPECT_EQ(answers.m_Requests[1].site, "1.105");
    std::unique_ptr<CInterface> itf(CInterface::Create(s));
    ASSERT_FALSE(itf->Open());
    EXPECT_EQ(answers.m_Requests[1].text, itf->GetErrTxt());
}

// ---- value names from the logger ----------------------------------------------------------------

class SetupBezTest : public SetupLoggerTest
{
protected:
    // An HTTP logger on loopback whose MK300 on CAN node 1 delivers two analog and one digital name.
    void StartKwx(const std::vector<TDescr>& descrs)
    {
        const TBytes info = InfoFile(DescrBlock(descrs), {"2024"});
        ASSERT_TRUE(WriteLoggerFile(LoggerRoot(), "/LOG/infoh.log", std::string(info.begin(), info.end())));
        // The peer serves the logger folder over loopback HTTP, and KwxSetup picks up its port.
        m_pPeer = std::make_unique<CHttpLoggerPeer>(LoggerRoot());
        ASSERT_TRUE(m_pPeer->Start());
    }
    static std::vector<TDescr> Mk300(const std::u16string& ana0, const std::u16string& ana1,
                                     const std::u16string& dig0)
    {
        return {TDescr{'C', 1, 1, 0x80, 0, 1, 2, ana0}, TDescr{'C', 1, 1, 0x80, 1, 1, 2, ana1},
                TDescr{'C', 1, 1, 0x80, 16, 1, 1, dig0}};
    }
    // HttpPort is the running peer's port, or 80 before StartKwx. One MK300 on CAN node 1 with
    // data set 1 fits the descriptions from Mk300.
    TSetupData KwxSetup() const
    {
        TSetupData s;
        s.Logger = LOGGER_KWX;
        s.Schnittstelle = SST_TCP;
        s.IP = "127.0.0.1";
        s.HttpPort = m_pPeer ? m_pPeer->Port() : 80;
        s.AnzDev = 1;
        s.DevID[0] = DEVTYP_MK300;
        s.LogQuelle[0] = LOGQ_CAN;
        s.Knoten[0] = 1;
        s.Datensatz[0] = 1;
        return s;
    }
    std::unique_ptr<CHttpLoggerPeer> m_pPeer;
};

TEST_F(SetupBezTest, NamesAreFetchedWithoutAskingWhenNoneIsEntered)
{
    StartKwx(Mk300(u"Vorlauf", u"Ruecklauf", u"Pumpe"));
    TMsgRecorder rec;
    TBezeichnungen bez = Namen();
    bez.Dev(0).DevBez = "Kessel";
    CSetupDlg dlg(nullptr, KwxSetup(), bez);
    CSetupPage_MesswBez* page = PageNamen(dlg);
    ASSERT_TRUE(page->FindWindow(ID_SETUP_READ_BEZ)->IsShown());
    // With no value names entered the fetch asks nothing. It fills analog and digital names but
    // leaves the device name "Kessel" alone.
    Click(*page, ID_SETUP_READ_BEZ);
    EXPECT_TRUE(rec.Sites().empty());
    EXPECT_EQ(page->GetGrid()->GetPropertyValueAsString("BezAna0/1"), "Vorlauf");
    EXPECT_EQ(page->GetGrid()->GetPropertyValueAsString("BezAna1/1"), "Ruecklauf");
    EXPECT_EQ(page->GetGrid()->GetPropertyValueAsString("BezDig0/1"), "Pumpe");
    EXPECT_EQ(dlg.m_Bez.Dev(0).GetBezAnalog(1), "Ruecklauf");
    EXPECT_EQ(dlg.m_Bez.Dev(0).DevBez, "Kessel");
}

TEST_F(SetupBezTest, EnteredNamesAreReplacedAsTheUserChooses)
{
    StartKwx(Mk300(u"Vorlauf", u"", u"Pumpe"));
    const struct
    {
        int answer;
        const char* ana0;
        const char* ana1;
        const char* ana5;
    } cases[] = {
        {wxNO, "Mein VL", "Mein RL", "Extra"},
        {wxYES, "Vorlauf", "Mein RL", ""},
        {wxCANCEL, "Mein VL", "Mein RL", "Extra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TMsgRecorder rec;
        rec.Answer(c.answer);
        CSetupDlg dlg(nullptr, KwxSetup(), Namen());
        CSetupPage_MesswBez* page = PageNamen(dlg);
        wxPropertyGrid* grid = page->GetGrid();
        // Typed, not yet taken into the names: the fetch must not lose them.
        grid->SetPropertyValue("BezAna0/1", "Mein VL");
        grid->SetPropertyValue("BezAna1/1", "Mein RL");
        grid->SetPropertyValue("BezAna5/1", "Extra");
        Click(*page, ID_SETUP_READ_BEZ);
        // A single question at 1.135, with its own button labels and No as the default.
        ASSERT_EQ(rec.Sites(), (std::vector<wxString>{"1.135"}));
        const TMsgRequest& q = rec.Messages()[0];
        EXPECT_EQ(q.text, "Welche Messwertbezeichnungen möchten Sie ersetzen?");
        EXPECT_EQ(q.yesLabel, "Alle ersetzen");
        EXPECT_EQ(q.noLabel, "Nur leere ersetzen");
        EXPECT_EQ(q.cancelLabel, "Abbrechen");
        EXPECT_TRUE(q.style & wxNO_DEFAULT);
        EXPECT_TRUE(q.style & wxICON_QUESTION);
        EXPECT_EQ(grid->GetPropertyValueAsString("BezAna0/1"), c.ana0);
        EXPECT_EQ(grid->GetPropertyValueAsString("BezAna1/1"), c.ana1);
        EXPECT_EQ(grid->GetPropertyValueAsString("BezAna5/1"), c.ana5);
        // The digital name was empty, so both Yes and No fill it.
        EXPECT_EQ(grid->GetPropertyValueAsString("BezDig0/1"), c.answer == wxCANCEL ? "" : "Pumpe");
    }
}

TEST_F(SetupBezTest, HeaderThatDoesNotFitTheSetupIsRefused)
{
    StartKwx(Mk300(u"Vorlauf", u"Ruecklauf", u"Pumpe"));
    const struct
    {
        const char* name;
        std::function<void(TSetupData&)> change;
        const char* site;
    } cases[] = {
        {"count",
         [](TSetupData& s) {
             s.AnzDev = 2;
             s.DevID[1] = DEVTYP_MK300;
             s.LogQuelle[1] = 1;
         },
         "1.132"},
        {"type",
         [](TSetupData& s) {
             s.DevID[0] = DEVTYP_PT540;
             s.AnzMwAna[0] = 2;
         },
         "1.133"},
        {"source",
         [](TSetupData& s) {
             s.AnzDev = 2;
             s.DevID[1] = DEVTYP_MK300;
             s.LogQuelle[0] = 0;
             s.Knoten[0] = 1;
         },
         "1.132"},
    };
    // Each mismatch is reported at its own site, and no name reaches m_Bez. The "source" case also
    // has two devices, so it is reported with the count's site, 1.132.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSetupData s = KwxSetup();
        c.change(s);
        TMsgRecorder rec;
        rec.Answer(wxOK);
        CSetupDlg dlg(nullptr, s, Namen());
        Click(*PageNamen(dlg), ID_SETUP_READ_BEZ);
        EXPECT_EQ(rec.Sites(), (std::vector<wxString>{c.site}));
        EXPECT_EQ(dlg.m_Bez.Dev(0).GetBezAnalog(0), "");
    }
    // A data-line device where the logger logs a CAN device: the source differs.
    TSetupData s = KwxSetup();
    s.LogQuelle[0] = LOGQ_DL;
    TMsgRecorder rec;
    rec.Answer(wxOK);
    CSetupDlg dlg(nullptr, s, Namen());
    Click(*PageNamen(dlg), ID_SETUP_READ_BEZ);
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.134"}));
}

TEST_F(SetupBezTest, ConnectionTestOnTheHttpLogger)
{
    StartKwx(Mk300(u"Vorlauf", u"", u""));
    TMsgRecorder rec;
    TModalScript script([](wxDialog* d) {
        EXPECT_NE(dynamic_cast<CLoggerInfoDlg*>(d), nullptr);
        return wxID_OK;
    });
    CSetupDlg dlg(nullptr, KwxSetup(), Namen());
    Click(*PageVerbindung(dlg), ID_SETUP_TCP_TEST);
    // The HTTP logger's test shows the info dialog once, and OK keeps KWX over TCP.
    EXPECT_EQ(dlg.m_SetupData.Logger, LOGGER_KWX);
    EXPECT_EQ(dlg.m_SetupData.Schnittstelle, SST_TCP);
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_TRUE(rec.Sites().empty());
}

TEST_F(SetupBezTest, LoggerInAnotherModeIsRefused)
{
    SimSerialLogger& lgr = Serial(ESimLoggerKind::Ethernet);
    lgr.Core().SetDataLine("H", {7});
    ASSERT_TRUE(lgr.Start());
    // The button is hidden for this logger; its handler still checks what it reads.
    TSetupData s = SerialSetup(LOGGER_PXHUB);
    s.LogMode = LOGQ_CAN;
    s.DevID[0] = DEVTYP_MK300;
    TMsgRecorder rec;
    rec.Answer(wxOK);
    CSetupDlg dlg(nullptr, s, Namen());
    EXPECT_FALSE(PageNamen(dlg)->FindWindow(ID_SETUP_READ_BEZ)->IsShown());
    // The hidden button's event is sent straight to the page's handler. The logger's mode does not
    // fit the setup, which is reported at 1.131.
    wxCommandEvent event(wxEVT_BUTTON, ID_SETUP_READ_BEZ);
    PageNamen(dlg)->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(rec.Sites(), (std::vector<wxString>{"1.131"}));
}

} // namespace
