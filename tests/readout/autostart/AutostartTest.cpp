// The autostart run without windows: the customer list, the run loop against the simulated
// Ethernet logger on loopback TCP, the protocol and CSV files it leaves, the progress it
// reports, and the console runner's bytes.

#include "readout/autostart/Autostart.h"
#include "readout/autostart/AutostartConsole.h"
#include "readout/autostart/PowerOff.h"
#include "readout/ReadOut.h"
#include "readout/ReadOutStand.h"
#include "readout/ReadOutStatusTxt.h"

#include "readout/SystemLocale.h"
#include "app/ConfigTorvel.h"
#include "comm/LgrVKordPxHub.h"
#include "customer/ConfigKunde.h"
#include "customer/LckKunde.h"
#include "device/Device.h"
#include "device/SetupData.h"
#include "logfile/KundeDirs.h"
#include "peers/SimLogger.h"
#include "support/AssertCatcher.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// --- texts of the progress --------------------------------------------------------------------

TEST(ReadOutStatusTxtTest, PhaseTexts)
{
    const char* const expected[] = {"Initialisieren...",
                                    "Daten einlesen...",
                                    "Daten verarbeiten...",
                                    "Log-Dateien schreiben...",
                                    "Auslesen des Loggers erfolgreich beendet!",
                                    "Auslesen des Loggers unvollständig beendet!"};
    for (int phase = 0; phase < 6; ++phase)
        EXPECT_EQ(GetStatusTxt(phase), wxString::FromUTF8(expected[phase])) << phase;
    TAssertCatcher asserts;
    EXPECT_EQ(GetStatusTxt(6), "");
    EXPECT_EQ(asserts.Count(), 1);
}

TEST(ReadOutStatusTxtTest, ReadProgressTakesItsFormFromTheTotal)
{
    TSystemLocale locale("de_DE.UTF-8");
    ASSERT_TRUE(locale.IsOk()) << "the German locale de_DE.UTF-8 is not generated";
    const struct
    {
        int done, total, kind;
        const char* text;
    } cases[] = {
        {0, 1, 0, "0 von 1 Zeitpunkt gelesen"},
        {1, 0, 0, "1 von 0 Zeitpunkten gelesen"},
        {5, 12, 0, "5 von 12 Zeitpunkten gelesen"},
        {1, 1, 1, "1 von 1 Byte gelesen"},
        {1234567, 2000000, 1, "1.234.567 von 2.000.000 Bytes gelesen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetReadStatusTxt(c.done, c.total, c.kind), c.text) << c.text;
    TAssertCatcher asserts;
    EXPECT_EQ(GetReadStatusTxt(1, 2, 2), "");
    EXPECT_EQ(asserts.Count(), 1);
}

// --- a runner that records what it is told -----------------------------------------------------

class TRecRunner : public CAutostart
{
public:
    TRecRunner(const TCfgTorvel* pCfg, const wxArrayString* pAlt) : CAutostart(nullptr, pCfg, pAlt) {}
    void SetAnzKunden(int n) override { m_Calls.push_back(wxString::Format("anz %d", n)); }
    void BeginKunde(int i, const wxString& text) override
    {
        m_Calls.push_back(wxString::Format("kunde %d %s", i, text));
    }
    void InitProgress(int range, const wxString& widest) override
    {
        m_Calls.push_back(wxString::Format("init %d %s", range, widest));
    }
    void SetStatusTxt(const wxString& text) override
    {
        if (m_Calls.empty() || m_Calls.back() != "status " + text)
            m_Calls.push_back("status " + text);
    }
    void SetProgress(int value, const wxString& text) override
    {
        ++m_Progress;
        m_LastProgress = wxString::Format("%d %s", value, text);
    }

    std::vector<wxString> m_Calls;
    int m_Progress = 0;
    wxString m_LastProgress;
};

constexpr int kFrameMK210 = 59;

// A logger with a clock of its own: its records carry their time stamps, so nothing is asked.
void AppendClockRecords(SimLoggerCore& core, int n)
{
    for (int k = 0; k < n; ++k) {
        std::vector<uint8_t> frame(kFrameMK210, 0);
        frame[0] = static_cast<uint8_t>(10 * k);
        frame[1] = 0x20;
        const uint8_t rtc[] = {0, static_cast<uint8_t>(10 * (k % 6)), static_cast<uint8_t>(20 + k / 6), 5, 3, 24};
        std::copy(std::begin(rtc), std::end(rtc), frame.begin() + 53);
        core.AppendRecord({frame}, static_cast<uint32_t>(k));
    }
}

TSetupData EthernetSetup(int port)
{
    TSetupData s;
    s.Schnittstelle = SST_TCP;
    s.IP = "127.0.0.1";
    s.Port = port;
    s.Logger = LOGGER_PXHUB;
    s.LogMode = LOGQ_DL;
    s.AnzDev = 1;
    s.DevID[0] = DEVTYP_MK210;
    s.LogReset = 2; // never cleared
    return s;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t end = text.find('\n', begin);
        out.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        begin = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

class AutostartTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        CLgrBaseVKordPxHub::SetSleepHook([](int) {});
        m_Cfg.Basisordner = m_Dirs.Data();
    }
    void TearDown() override { CLgrBaseVKordPxHub::SetSleepHook(nullptr); }

    void MakeKunde(const wxString& kunde, const TSetupData& setup)
    {
        ASSERT_TRUE(MakeDirs(GetKundeDir(m_Dirs.Data(), kunde)));
        CConfigKunde cfg;
        cfg.SetSetupData(setup);
        ASSERT_TRUE(cfg.StoreAs(GetKundeDir(m_Dirs.Data(), kunde) + "/Setup.xml"));
    }
    // The simulated Ethernet logger with one MK210 and that many records, started, and the
    // customer "Meier" that reads it.
    void StartLoggerForMeier(SimTcpLogger& lgr, int records)
    {
        lgr.Core().SetDataLine("Z", {kFrameMK210});
        AppendClockRecords(lgr.Core(), records);
        std::string error;
        ASSERT_TRUE(lgr.Start(0, &error)) << error;
        MakeKunde("Meier", EthernetSetup(lgr.Port()));
    }
    wxString Protocol() const { return m_Dirs.Data() + "/Autostarts.txt"; }
    // The CSV files of a customer.
    wxArrayString CsvFiles(const wxString& kunde) const
    {
        wxArrayString files;
        if (wxDirExists(GetKundeCsvDir(m_Dirs.Data(), kunde)))
            wxDir::GetAllFiles(GetKundeCsvDir(m_Dirs.Data(), kunde), &files, "*", wxDIR_FILES);
        return files;
    }
    // The file name a run that wrote this header gives its CSV files.
    static wxString CsvName(const std::string& header)
    {
        // "# Autostart [-c] 2025-03-07 06:15:00 ..."
        const wxArrayString words = wxStringTokenize(wxString::FromUTF8(header), " ");
        const size_t d = words[2] == "[-c]" ? 3 : 2;
        wxString zeit = words[d + 1];
        zeit.Replace(":", "");
        return "AE" + words[d] + "_" + zeit + ".csv";
    }

    TCfgTorvel m_Cfg;
};

TEST_F(AutostartTest, CustomerListFollowsCommandLineOrSettings)
{
    ASSERT_TRUE(MakeDirs(GetKundeDir(m_Dirs.Data(), "Berta")));
    ASSERT_TRUE(MakeDirs(GetKundeDir(m_Dirs.Data(), "Anton")));
    ASSERT_TRUE(MakeDirs(GetKundeDir(m_Dirs.Data(), "Cäsar")));
    const struct
    {
        const char* what;
        bool bAlleAnderen;
        std::vector<const char*> chosen;
        std::vector<const char*> alt; // empty: none given
        std::vector<const char*> expected;
    } cases[] = {
        {"command line wins, order and repeats kept", true, {"Anton"}, {"Zora", "Anton", "Zora"},
         {"Zora", "Anton", "Zora"}},
        {"only the chosen", false, {"", "Berta"}, {}, {"", "Berta"}},
        {"nothing chosen", false, {}, {}, {}},
        {"all but none: own data first", true, {}, {}, {"", "Anton", "Berta", "Cäsar"}},
        {"all but some; unknown and other case passed over", true, {"Berta", "anton", "Weg"}, {},
         {"", "Anton", "Cäsar"}},
        {"all but the own data", true, {""}, {}, {"Anton", "Berta", "Cäsar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Cfg.AutostartCfgData.bAlleAnderen = c.bAlleAnderen;
        m_Cfg.AutostartCfgData.Kunden.Clear();
        for (const char* k : c.chosen)
            m_Cfg.AutostartCfgData.Kunden.Add(wxString::FromUTF8(k));
        wxArrayString alt;
        for (const char* k : c.alt)
            alt.Add(wxString::FromUTF8(k));
        TRecRunner runner(&m_Cfg, c.alt.empty() ? nullptr : &alt);
        const wxArrayString list = runner.GetKundenList();
        std::vector<wxString> got(list.begin(), list.end());
        std::vector<wxString> expected;
        for (const char* k : c.expected)
            expected.push_back(wxString::FromUTF8(k));
        EXPECT_EQ(got, expected);
    }
}

// An empty run still tells the display and still leaves a successful block.
TEST_F(AutostartTest, EmptyRunWritesSuccessBlock)
{
    TMsgRecorder msgs;
    TRecRunner runner(&m_Cfg, nullptr);
    EXPECT_EQ(runner.Run(), AutostartOk);
    EXPECT_EQ(runner.m_Calls, (std::vector<wxString>{"anz 0", "kunde 0 "}));
    const std::vector<std::string> lines = Lines(ReadFileBytes(Protocol()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 12), "# Autostart ");
    EXPECT_EQ(lines[0].substr(lines[0].size() - 14), " [erfolgreich]");
    EXPECT_EQ(lines[1], "");
}

// One good customer read from the Ethernet logger and exported; the others fail each in its own
// way and the run goes on. Nothing asks, nothing is shown, no lock is left.
TEST_F(AutostartTest, RunReadsExportsAndListsFailures)
{
    SimTcpLogger lgr;
    ASSERT_NO_FATAL_FAILURE(StartLoggerForMeier(lgr, 7));
    ASSERT_TRUE(MakeDirs(GetKundeDir(m_Dirs.Data(), "Kaputt")));
    ASSERT_TRUE(WriteFileBytes(GetKundeDir(m_Dirs.Data(), "Kaputt") + "/Setup.xml", "<Setup"));
    m_Cfg.AutostartCfgData.bExportCsv = true;
    m_Cfg.AutostartCfgData.SetExportCsvType(0);

    const wxArrayString alt = wxSplit("Meier,Kaputt,Fehlt,../Meier", ',', 0);
    TMsgRecorder msgs;
    TRecRunner runner(&m_Cfg, &alt);
    EXPECT_EQ(runner.Run(), AutostartKundenFailed);

    // The display: the headline per customer, the read-out's phases, its sized progress, the
    // export, and the closing call.
    const std::vector<wxString>& calls = runner.m_Calls;
    ASSERT_GE(calls.size(), 8u);
    EXPECT_EQ(calls[0], "anz 4");
    EXPECT_EQ(calls[1], "kunde 1 Kunde (1 von 4): Meier");
    EXPECT_EQ(calls[2], "status Initialisieren...");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "init 7 7 von 7 Zeitpunkten gelesen"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "status Daten exportieren..."), calls.end());
    EXPECT_EQ(calls.back(), "kunde 4 ");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "kunde 4 Kunde (4 von 4): ../Meier"), calls.end());
    EXPECT_GT(runner.m_Progress, 0);

    const std::vector<std::string> lines = Lines(ReadFileBytes(Protocol()));
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0].substr(0, 17), "# Autostart [-c] ");
    EXPECT_EQ(lines[0].back(), ' ');
    EXPECT_EQ(lines[1], "  > Kaputt");
    EXPECT_EQ(lines[2], "    - Fehler beim Laden der Setupdatei.");
    EXPECT_EQ(lines[3], "  > Fehlt");
    EXPECT_EQ(lines[4].substr(0, 6), "    - ");
    EXPECT_EQ(lines[5].substr(0, 6), "      "); // the lock's reason has more than one line
    auto evil = std::find(lines.begin(), lines.end(), "  > ../Meier");
    ASSERT_NE(evil, lines.end());
    EXPECT_EQ(*(evil + 1), "    - Die Kundenbezeichnung enthält unzulässige Zeichen.");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "  > Meier"), lines.end());

    // The bad name never became a folder, and no lock file stayed anywhere.
    EXPECT_FALSE(wxDirExists(m_Dirs.Data() + "/Meier"));
    EXPECT_FALSE(wxDirExists(GetKundeDir(m_Dirs.Data(), "Fehlt")));
    wxArrayString locks;
    wxDir::GetAllFiles(m_Dirs.Data(), &locks, "*.lck");
    EXPECT_TRUE(locks.empty());
    CLckKunde lock;
    EXPECT_TRUE(lock.Lock(m_Dirs.Data(), "Meier", false));

    // The CSV file: named by the run's start, a header and one line per point read.
    const wxArrayString csv = CsvFiles("Meier");
    ASSERT_EQ(csv.size(), 1u);
    EXPECT_EQ(wxFileName(csv[0]).GetFullName(), CsvName(lines[0]));
    const std::vector<std::string> csvLines = Lines(ReadFileBytes(csv[0]));
    ASSERT_EQ(csvLines.size(), 8u);
    EXPECT_LE(csvLines[0].find("Datum;Uhrzeit;"), 3u); // behind the mark of a UTF-8 system
    EXPECT_EQ(csvLines[1].substr(0, 20), "2024-03-05;20:00:00;");
    EXPECT_EQ(csvLines[7].substr(0, 20), "2024-03-05;21:00:00;");
    EXPECT_TRUE(CsvFiles("Kaputt").empty());
}

// A logger with nothing new, or whose points were all stored before, is listed in the protocol
// with what the read-out said, but the customer did not fail: the run is a success for the
// scheduler. A real failure beside it still fails the run.
TEST_F(AutostartTest, NothingNewAndOverlapAreNoFailures)
{
    SimTcpLogger lgr;
    ASSERT_NO_FATAL_FAILURE(StartLoggerForMeier(lgr, 3));
    m_Cfg.AutostartCfgData.Kunden.Add("Meier");
    TMsgRecorder msgs;
    {
        TRecRunner runner(&m_Cfg, nullptr);
        ASSERT_EQ(runner.Run(), AutostartOk);
    }
    const struct
    {
        const char* what;
        int logReset;
        const char* alt; // customers from the command line; null: the settings' one
        EAutostartResult result;
        std::vector<std::string> block; // the protocol's lines after the header
        bool bOhneStand = false;         // the points were stored before the logger's marks were kept
    } cases[] = {
        {"nothing new (never cleared)", 2, nullptr, AutostartOk,
         {"  > Meier", "    - Logger hat keine neuen Daten.", ""}},
        {"nothing new and a customer that cannot be locked", 2, "Meier,Fehlt", AutostartKundenFailed,
         {"  > Meier", "    - Logger hat keine neuen Daten.", "  > Fehlt"}},
        {"all points stored before, without the logger's marks (cleared after)", 0, nullptr, AutostartOk,
         {"  > Meier",
          "    - 3 Zeitpunkte konnten wegen Zeitüberschneidung mit bereits vorhandenen Daten nicht ausgewertet werden.",
          ""},
         true},
        {"the cleared logger is empty", 0, nullptr, AutostartOk, {"  > Meier", "    - Logger hat keine neuen Daten.", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSetupData setup = EthernetSetup(lgr.Port());
        setup.LogReset = c.logReset;
        MakeKunde("Meier", setup);
        if (c.bOhneStand) {
            ASSERT_TRUE(wxRemoveFile(TAuslesestand::GetPath(GetKundeLogXDir(m_Dirs.Data(), "Meier"))));
        }
        const wxArrayString alt = wxSplit(c.alt ? c.alt : "", ',', 0);
        TRecRunner runner(&m_Cfg, c.alt ? &alt : nullptr);
        EXPECT_EQ(runner.Run(), c.result);
        const std::vector<std::string> lines = Lines(ReadFileBytes(Protocol()));
        ASSERT_GT(lines.size(), c.block.size());
        EXPECT_EQ(lines[0].back(), ' '); // listed, so not marked as a success
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + static_cast<long>(c.block.size())),
                  c.block);
    }
}

// An export that cannot write its file is a failed customer with the export's report, though
// the read-out itself succeeded.
TEST_F(AutostartTest, CsvWriteFailureIsInTheProtocol)
{
    SimTcpLogger lgr;
    ASSERT_NO_FATAL_FAILURE(StartLoggerForMeier(lgr, 3));
    // The csv folder cannot be made: a file has its name.
    ASSERT_TRUE(WriteFileBytes(GetKundeCsvDir(m_Dirs.Data(), "Meier"), "x"));
    m_Cfg.AutostartCfgData.bExportCsv = true;
    m_Cfg.AutostartCfgData.Kunden.Add("Meier");

    TMsgRecorder msgs;
    TRecRunner runner(&m_Cfg, nullptr);
    EXPECT_EQ(runner.Run(), AutostartKundenFailed);
    const std::vector<std::string> lines = Lines(ReadFileBytes(Protocol()));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 12), "# Autostart ");
    EXPECT_NE(lines[0].substr(12, 4), "[-c]");
    EXPECT_EQ(lines[1], "  > Meier");
    EXPECT_EQ(lines[2].substr(0, 6), "    - ");
    EXPECT_NE(lines[2].find("csv"), std::string::npos) << lines[2];
    // The read-out itself went through: the day files hold the points.
    EXPECT_TRUE(wxDirExists(GetKundeLogXDir(m_Dirs.Data(), "Meier")));
}

// A protocol that cannot be written is the run's result and reaches standard error. An old
// protocol that cannot be decoded is moved aside whole, the run starts a new one and says so
// on standard error.
TEST_F(AutostartTest, UnwritableOrUnreadableProtocolIsReported)
{
    {
        ASSERT_TRUE(MakeDirs(Protocol()));
        TMsgRecorder msgs;
        TRecRunner runner(&m_Cfg, nullptr);
        testing::internal::CaptureStderr();
        const EAutostartResult result = runner.Run();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, AutostartNoProtocol);
        EXPECT_NE(err.find("Autostarts.txt"), std::string::npos) << err;
        EXPECT_TRUE(wxDirExists(Protocol()));
        ASSERT_TRUE(wxFileName::Rmdir(Protocol()));
    }

    const std::string fremd = "# Autostart 2024-01-01 10:00:00 \n  > M\xFF\xFE\n\n";
    ASSERT_TRUE(WriteFileBytes(Protocol(), fremd));
    TMsgRecorder msgs;
    TRecRunner runner(&m_Cfg, nullptr);
    testing::internal::CaptureStderr();
    const EAutostartResult result = runner.Run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, AutostartOk);
    wxArrayString aside;
    wxDir::GetAllFiles(m_Dirs.Data(), &aside, "Autostarts_unlesbar_*.txt", wxDIR_FILES);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFileBytes(aside[0]), fremd);
    const std::vector<std::string> lines = Lines(ReadFileBytes(Protocol()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 14), " [erfolgreich]");
    const std::string expected = "Das Autostart-Protokoll \"" + std::string(Protocol().utf8_str()) +
                                 "\" konnte nicht gelesen werden und wurde in \"" +
                                 std::string(aside[0].utf8_str()) + "\" umbenannt.\n";
    EXPECT_EQ(err, expected);
}

// --- the console runner ------------------------------------------------------------------------

// What the console runner writes to standard output; standard error goes to *pErr.
std::string ConsoleRun(const TCfgTorvel& cfg, const wxArrayString* pAlt, EAutostartResult* pResult,
                       std::string* pErr = nullptr)
{
    char* buf = nullptr;
    size_t size = 0;
    char* errBuf = nullptr;
    size_t errSize = 0;
    FILE* out = open_memstream(&buf, &size);
    FILE* err = open_memstream(&errBuf, &errSize);
    {
        CAutostartInConsole runner(&cfg, pAlt, out, err);
        *pResult = runner.Run();
    }
    std::fclose(out);
    std::fclose(err);
    std::string text(buf, size);
    if (pErr)
        pErr->assign(errBuf, errSize);
    std::free(buf);
    std::free(errBuf);
    return text;
}

TEST_F(AutostartTest, ConsoleRedrawsThreeLinesInPlace)
{
    const std::string reserve = "\n\n\n\n\n\x1b[5A";
    const std::string empty = "\x1b" "7\x1b[J\x1b" "8";
    TMsgRecorder msgs;
    EAutostartResult result;
    // No customer: the reserved lines and one empty redraw.
    std::string err;
    EXPECT_EQ(ConsoleRun(m_Cfg, nullptr, &result, &err), reserve + empty);
    EXPECT_EQ(result, AutostartOk);
    EXPECT_EQ(err, "");

    // One customer that cannot be locked: its headline with the first status, then cleared;
    // standard error says which failed and why, the reason's lines on one line.
    const wxArrayString alt = wxSplit("Fehlt", ',', 0);
    EXPECT_EQ(ConsoleRun(m_Cfg, &alt, &result, &err),
              reserve + "\x1b" "7Kunde (1 von 1): Fehlt\x1b[K\nInitialisieren...\x1b[J\x1b" "8" + empty);
    EXPECT_EQ(result, AutostartKundenFailed);
    CLckKunde lock;
    ASSERT_FALSE(lock.Lock(m_Dirs.Data(), "Fehlt", true));
    wxString reason = lock.GetLockErrTxt();
    ASSERT_NE(reason.Find('\n'), wxNOT_FOUND);
    reason.Replace("\n", " ");
    EXPECT_EQ(err, "Fehlt: " + std::string(reason.utf8_str()) + "\n");
}

// The console form of a real read-out: the progress line appears under the status line, and
// the lines are cleared at the end.
TEST_F(AutostartTest, ConsoleShowsReadProgress)
{
    SimTcpLogger lgr;
    ASSERT_NO_FATAL_FAILURE(StartLoggerForMeier(lgr, 2));
    m_Cfg.AutostartCfgData.Kunden.Add("Meier");
    TMsgRecorder msgs;
    EAutostartResult result;
    const std::string out = ConsoleRun(m_Cfg, nullptr, &result);
    EXPECT_EQ(result, AutostartOk);
    EXPECT_NE(out.find("Kunde (1 von 1): Meier\x1b[K\nDaten einlesen...\x1b[K\n2 von 2 Zeitpunkten gelesen\x1b[J"),
              std::string::npos)
        << out;
    const std::string tail = "\x1b" "7\x1b[J\x1b" "8";
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

} // namespace

// --- the power-off request ---------------------------------------------------------------------
// Only harmless commands run here: the request itself is reached through the countdown's hook,
// which every test replaces.

namespace {

TEST(PowerOffTest, RequestIsAnArgumentVectorWithoutShell)
{
    EXPECT_EQ(GetPowerOffCommand(), (std::vector<std::string>{"systemctl", "--no-ask-password", "poweroff"}));
    const struct
    {
        std::vector<std::string> argv;
        bool ok;
        const char* errPart;
    } cases[] = {
        {{"true"}, true, ""},
        {{"false"}, false, "false 1"},
        {{"sh", "-c", "exit 3"}, false, "sh 3"},
        {{"/nonexistent/poweroff"}, false, "No such file"},
        {{"true; false"}, false, "No such file"}, // no shell reads the text
    };
    for (const auto& c : cases) {
        wxString err;
        EXPECT_EQ(RunPowerOffCommand(c.argv, &err), c.ok) << c.argv[0];
        EXPECT_NE(err.find(c.errPart), wxString::npos) << err;
        if (!c.ok) {
            EXPECT_TRUE(err.StartsWith("Der Computer konnte nicht heruntergefahren werden: ")) << err;
        }
    }
}

} // namespace
