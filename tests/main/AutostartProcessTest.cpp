// The autostart run of the real executable against the simulated Ethernet logger on loopback
// TCP: what it reads, exports and writes, what the console shows, and the exit status a
// scheduler gets.

#include "TorvelProcess.h"
#include "XWindows.h"

#include "app/ConfigTorvel.h"
#include "customer/ConfigKunde.h"
#include "device/Device.h"
#include "device/SetupData.h"
#include "logfile/KundeDirs.h"
#include "peers/SimLogger.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <string>
#include <vector>

namespace {

constexpr int kFrameMK210 = 59;

class AutostartProcessTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        m_Lgr.Core().SetDataLine("Z", {kFrameMK210});
        AppendRecords(0, 4);
        std::string error;
        ASSERT_TRUE(m_Lgr.Start(0, &error)) << error;

        // A data folder of this program's format, so start-up has nothing to convert.
        ASSERT_TRUE(MakeDirs(GetKundeLogXDir(m_Dirs.Data(), wxString())));
        ASSERT_TRUE(MakeDirs(GetKundeDir(m_Dirs.Data(), "Meier")));
        StoreSetup(2);

        m_Cfg.Basisordner = m_Dirs.Data();
        m_Cfg.AutostartCfgData.bLoggerAuslesen = true;
        m_Cfg.AutostartCfgData.Kunden.Add("Meier");
        m_Cfg.AutostartCfgData.bExportCsv = true;
    }
    // Records with the device clock's time stamps: 5 March 2024, 20:00 and every 10 minutes on.
    void AppendRecords(int first, int n)
    {
        for (int k = first; k < first + n; ++k) {
            std::vector<uint8_t> frame(kFrameMK210, 0);
            frame[0] = static_cast<uint8_t>(10 * k);
            frame[1] = 0x20;
            const uint8_t rtc[] = {0, static_cast<uint8_t>(10 * (k % 6)), static_cast<uint8_t>(20 + k / 6), 5, 3, 24};
            std::copy(std::begin(rtc), std::end(rtc), frame.begin() + 53);
            m_Lgr.Core().AppendRecord({frame}, static_cast<uint32_t>(k));
        }
    }
    void StoreSetup(int logReset)
    {
        TSetupData s;
        s.Schnittstelle = SST_TCP;
        s.IP = "127.0.0.1";
        s.Port = m_Lgr.Port();
        s.Logger = LOGGER_PXHUB;
        s.LogMode = LOGQ_DL;
        s.AnzDev = 1;
        s.DevID[0] = DEVTYP_MK210;
        s.LogReset = logReset;
        CConfigKunde kunde;
        kunde.SetSetupData(s);
        ASSERT_TRUE(kunde.StoreAs(GetKundeDir(m_Dirs.Data(), "Meier") + "/Setup.xml"));
    }
    wxString CfgDir() const { return m_Dirs.Config() + "/Vendrik/Torvel"; }
    void StoreSettings()
    {
        ASSERT_TRUE(MakeDirs(CfgDir()));
        ASSERT_TRUE(m_Cfg.Store(CfgDir() + "/Torvel.xml"));
    }
    static TProcessResult Run(std::vector<std::string> args, bool bDisplay)
    {
        TProcessOptions options;
        options.args = std::move(args);
        if (!bDisplay)
            options.unsetEnv.push_back("DISPLAY");
        options.timeoutMs = 60000;
        return RunTorvel(options);
    }
    std::string Protocol() const { return ReadFileBytes(m_Dirs.Data() + "/Autostarts.txt"); }
    size_t CsvCount(const wxString& kunde) const
    {
        wxArrayString files;
        if (wxDirExists(GetKundeCsvDir(m_Dirs.Data(), kunde)))
            wxDir::GetAllFiles(GetKundeCsvDir(m_Dirs.Data(), kunde), &files, "AE*.csv", wxDIR_FILES);
        return files.size();
    }

    SimTcpLogger m_Lgr;
    TCfgTorvel m_Cfg;
};

TEST_F(AutostartProcessTest, ConsoleRunReadsExportsAndSucceeds)
{
    StoreSettings();
    const TProcessResult r = Run({"--auto", "--console"}, false);
    ASSERT_TRUE(r.bExited);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(CsvCount("Meier"), 1u);
    const std::string protocol = Protocol();
    EXPECT_EQ(protocol.substr(0, 12), "# Autostart ");
    EXPECT_NE(protocol.find(" [erfolgreich]\n\n"), std::string::npos) << protocol;
    EXPECT_GE(m_Lgr.Core().GetStats().connections, 1);

    // Five reserved lines, the redrawn customer block, and everything cleared at the end.
    EXPECT_EQ(r.out.substr(0, 9), "\n\n\n\n\n\x1b[5A");
    EXPECT_NE(r.out.find("\x1b" "7Kunde (1 von 1): Meier\x1b[K\nInitialisieren...\x1b[J\x1b" "8"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Daten einlesen...\x1b[K\n4 von 4 Zeitpunkten gelesen\x1b[J"), std::string::npos) << r.out;
    const std::string tail = "\x1b" "7\x1b[J\x1b" "8";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
}

// A run that finds nothing new on the logger: one never cleared holds only records stored
// before, one cleared by the run before is empty. The protocol says so, but nothing failed,
// and the scheduler gets success.
TEST_F(AutostartProcessTest, NothingNewIsNoFailure)
{
    StoreSettings();
    const struct
    {
        int logReset;
        int runs;
        size_t nothingNew; // lines of the protocol that tell so, after the runs
    } cases[] = {{2, 2, 1}, {0, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logReset);
        StoreSetup(c.logReset);
        for (int run = 1; run <= c.runs; ++run) {
            SCOPED_TRACE(run);
            const TProcessResult r = Run({"--auto", "--console"}, false);
            ASSERT_TRUE(r.bExited);
            EXPECT_EQ(r.exitStatus, 0) << r.err;
            EXPECT_EQ(r.err, "");
        }
        const std::string protocol = Protocol();
        EXPECT_EQ(protocol.find("# Autostart "), 0u);
        size_t anz = 0;
        const std::string line = " \n  > Meier\n    - Logger hat keine neuen Daten.\n\n";
        for (size_t pos = protocol.find(line); pos != std::string::npos; pos = protocol.find(line, pos + 1))
            ++anz;
        EXPECT_EQ(anz, c.nothingNew) << protocol;
    }
    // The mode 0 run before cleared the logger.
    EXPECT_EQ(m_Lgr.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
}

// Customers from the command line: a bad name is a failed customer, never a path; failures give
// their own exit status.
TEST_F(AutostartProcessTest, CommandLineCustomersWithFailures)
{
    StoreSettings();
    const TProcessResult r = Run({"--auto", "--console", "--customers", "Meier,../Raus,Fehlt"}, false);
    ASSERT_TRUE(r.bExited);
    EXPECT_EQ(r.exitStatus, 9) << r.err;
    const std::string protocol = Protocol();
    EXPECT_EQ(protocol.substr(0, 17), "# Autostart [-c] ");
    EXPECT_NE(protocol.find("\n  > ../Raus\n    - Die Kundenbezeichnung"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("\n  > Fehlt\n"), std::string::npos) << protocol;
    EXPECT_EQ(protocol.find("  > Meier"), std::string::npos) << protocol;
    EXPECT_FALSE(wxDirExists(m_Dirs.Data() + "/Raus"));
    EXPECT_EQ(CsvCount("Meier"), 1u);

    // The console was cleared at the end; standard error keeps one line per failed customer.
    const std::string tail = "\x1b" "7\x1b[J\x1b" "8";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    std::vector<std::string> lines;
    for (size_t begin = 0; begin < r.err.size();) {
        const size_t end = r.err.find('\n', begin);
        ASSERT_NE(end, std::string::npos) << r.err;
        lines.push_back(r.err.substr(begin, end - begin));
        begin = end + 1;
    }
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0], "../Raus: Die Kundenbezeichnung enthält unzulässige Zeichen. Die Zeichen / \\ ? * : | \" < > "
                        "dürfen nicht verwendet werden. Ein Leerzeichen oder Punkt am Anfang oder Ende ist ebenfalls "
                        "nicht zulässig.");
    EXPECT_EQ(lines[1].substr(0, 7), "Fehlt: ");
    EXPECT_NE(lines[1].find("Fehlt", 7), std::string::npos) << lines[1];
}

// A protocol that cannot be written: reported on standard error, with its own exit status; the
// customers' work is done all the same.
TEST_F(AutostartProcessTest, UnwritableProtocolIsReported)
{
    StoreSettings();
    ASSERT_TRUE(MakeDirs(m_Dirs.Data() + "/Autostarts.txt"));
    const TProcessResult r = Run({"--auto", "--console"}, false);
    ASSERT_TRUE(r.bExited);
    EXPECT_EQ(r.exitStatus, 10);
    EXPECT_NE(r.err.find("Autostarts.txt"), std::string::npos) << r.err;
    EXPECT_EQ(CsvCount("Meier"), 1u);
}

// An old protocol in another encoding is moved aside whole, and the run writes a new one; a
// scheduler's log learns of the move from standard error.
TEST_F(AutostartProcessTest, UndecodableProtocolIsMovedAside)
{
    StoreSettings();
    const std::string fremd = "# Autostart 2024-01-01 10:00:00 \n  > M\xFCller\n\n";
    ASSERT_TRUE(WriteFileBytes(m_Dirs.Data() + "/Autostarts.txt", fremd));
    const TProcessResult r = Run({"--auto", "--console"}, false);
    ASSERT_TRUE(r.bExited);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    wxArrayString aside;
    wxDir::GetAllFiles(m_Dirs.Data(), &aside, "Autostarts_unlesbar_*.txt", wxDIR_FILES);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFileBytes(aside[0]), fremd);
    EXPECT_NE(r.err.find("konnte nicht gelesen werden und wurde in"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string(wxFileName(aside[0]).GetFullName().utf8_str())), std::string::npos) << r.err;
    const std::string protocol = Protocol();
    EXPECT_EQ(protocol.find("# Autostart "), 0u);
    EXPECT_EQ(protocol.find("# Autostart ", 1), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("[erfolgreich]\n\n"), std::string::npos) << protocol;
}

// Without "console" the settings choose the runner: in the background nothing is shown, else
// the status dialog runs and closes by itself. The logger is never cleared, so every run gets
// new records to read.
TEST_F(AutostartProcessTest, BackgroundAndDialogRunners)
{
    int next = 4;
    for (const bool bBackground : {true, false}) {
        AppendRecords(next, 2);
        next += 2;
        SCOPED_TRACE(bBackground ? "background" : "dialog");
        m_Cfg.AutostartCfgData.bBgProcess = bBackground;
        StoreSettings();
        wxRemoveFile(m_Dirs.Data() + "/Autostarts.txt");
        const TProcessResult r = Run({"--auto"}, true);
        ASSERT_TRUE(r.bExited);
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(Protocol().find("[erfolgreich]"), std::string::npos);
    }
}

} // namespace
