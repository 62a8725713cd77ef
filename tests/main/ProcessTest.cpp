/*
 * Starts the program as a separate process through RunTorvel in a temporary home and checks its
 * exit status, its stdout and stderr, and what it leaves in the configuration folder for each way
 * of starting it. A test first writes the settings with StoreSettings where it needs them, then
 * calls Run or RunTorvel. Window cases hand whileRunning a loop that polls the display's window
 * titles. They expect the process to be still running at the timeout (bKilledRunning), which shows
 * that its event loop is alive.
 */
#include "TorvelProcess.h"
#include "XWindows.h"

#include "app/ConfigTorvel.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The exact stderr of the status-3 cases below: kIncomplete where an option comes without its
// partner (--console or --customers alone), kInvalid where options repeat or clash.
const char* const kIncomplete = "Incomplete combination of options.\n";
const char* const kInvalid = "Invalid combination of options.\n";

class ProcessTest : public CTempDirTest
{
protected:
    // The configuration folder the program uses here: the XDG folder exists in the test's
    // temporary home, and no older hidden folder does.
    wxString CfgDir() const { return m_Dirs.Config() + "/Vendrik/Torvel"; }
    wxString CfgFile(const char* name) const { return CfgDir() + "/" + name; }
    void PrepareCfgDir() { ASSERT_TRUE(MakeDirs(CfgDir())); }
    // The folder is made before Store writes into it. An ASSERT here returns only from this
    // helper, so the calling test goes on after a failed store.
    void StoreSettings(const wxString& basisordner, bool bLoggerAuslesen = false, bool bIgnoreStd = false)
    {
        PrepareCfgDir();
        TCfgTorvel cfg;
        cfg.Basisordner = basisordner;
        cfg.AutostartCfgData.bLoggerAuslesen = bLoggerAuslesen;
        cfg.AutostartCfgData.bIgnoreStd = bIgnoreStd;
        ASSERT_TRUE(cfg.Store(CfgFile("Torvel.xml")));
    }
    // Without bDisplay the child gets no DISPLAY variable, so any start in window form ends with
    // status 1 (see WindowFormWithoutDisplayFails).
    static TProcessResult Run(std::vector<std::string> args, bool bDisplay)
    {
        TProcessOptions options;
        options.args = std::move(args);
        if (!bDisplay)
            options.unsetEnv.push_back("DISPLAY");
        return RunTorvel(options);
    }
};

// Used only as a trace label. Each argument is followed by a space, e.g. {"--auto","--console"}
// gives "--auto --console ".
std::string Join(const std::vector<std::string>& args)
{
    std::string s;
    for (const std::string& a : args)
        s += a + " ";
    return s;
}

// Titles of the windows on the test's display.
std::string WindowTree()
{
    return ListWindowTitles();
}

TEST_F(ProcessTest, CommandLineFaultsEndBeforeAnythingIsSetUp)
{
    const struct
    {
        std::vector<std::string> args;
        bool bDisplay;
        int status;
        // Status 2 marks faults the parser reports, --help included; status 3 marks combinations
        // the program rejects after parsing.
        const char* err; // exact stderr, or nullptr for the parser's own text
    } cases[] = {
        {{"--bogus"}, false, 2, nullptr},
        {{"positional"}, false, 2, nullptr},
        {{"--open"}, false, 2, nullptr},
        {{"--help"}, false, 2, nullptr},
        {{"--console"}, false, 3, kIncomplete},
        {{"--customers", "x"}, true, 3, kIncomplete},
        {{"--auto", "--auto"}, true, 3, kInvalid},
        {{"--auto", "-c", "a", "--customers", "b"}, true, 3, kInvalid},
        {{"--auto-qk", "--console"}, false, 3, kInvalid},
        {{"--auto-qk", "--auto"}, true, 3, kInvalid},
        {{"--open", "K", "--console"}, false, 3, kInvalid},
    };
    // All cases share one temporary home. The check for the Vendrik folder stays meaningful only
    // because no case creates that folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(Join(c.args));
        const TProcessResult r = Run(c.args, c.bDisplay);
        ASSERT_TRUE(r.bExited);
        EXPECT_EQ(r.exitStatus, c.status);
        // The parser's own wording is not pinned down, so only a non-empty stderr is required.
        if (c.err)
            EXPECT_EQ(r.err, c.err);
        else
            EXPECT_NE(r.err, "");
        EXPECT_EQ(r.out, "");
        // Start-up ended before the configuration folder was even looked for.
        EXPECT_FALSE(wxFileName::DirExists(m_Dirs.Config() + "/Vendrik"));
    }
}

TEST_F(ProcessTest, ParseErrorNamesTheUnknownOption)
{
    const TProcessResult r = Run({"--bogus"}, false);
    EXPECT_NE(r.err.find("bogus"), std::string::npos) << r.err;
}

TEST_F(ProcessTest, ConsoleAutostartNeedsNoDisplay)
{
    const TProcessResult r = Run({"--auto", "--console"}, false);
    ASSERT_TRUE(r.bExited);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err, "");
    // The console autostart creates the configuration folder even with no settings present.
    EXPECT_TRUE(wxFileName::DirExists(CfgDir()));
    // The data folder is kept in memory only: no settings file is written.
    EXPECT_FALSE(wxFileName::FileExists(CfgFile("Torvel.xml")));
}

TEST_F(ProcessTest, ConsoleAutostartEndsAsTheSettingsSay)
{
    // damaged is cut off mid-tag. newer is well-formed but declares format 3.
    const std::string damaged = "<?xml version=\"1.0\"?><Torvel_Config";
    const std::string newer = "<?xml version=\"1.0\"?>\n<Torvel_Config format=\"3\"/>\n";
    const struct
    {
        const char* name;
        std::string settings; // written as Torvel.xml; empty: a valid file with a missing data folder
        int status;
        bool bBackup;
    } cases[] = {
        {"damaged", damaged, 0, true},
        {"newer format", newer, 5, false},
        {"missing data folder", "", 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text selects a valid file whose data folder m_Dirs.Path("gone") is never
        // created, with the logger read-out switched on.
        if (c.settings.empty()) {
            StoreSettings(m_Dirs.Path("gone"), true);
        } else {
            PrepareCfgDir();
            ASSERT_TRUE(WriteFileBytes(CfgFile("Torvel.xml"), c.settings));
        }
        // Whatever the outcome, the settings file must stay byte for byte as written. Only the
        // damaged file gets a Torvel.xml_*.bak copy, and that run still ends with status 0.
        const std::string before = ReadFileBytes(CfgFile("Torvel.xml"));
        const TProcessResult r = Run({"--auto", "--console"}, false);
        ASSERT_TRUE(r.bExited);
        EXPECT_EQ(r.exitStatus, c.status);
        EXPECT_EQ(r.err, "") << "an autostart shows no message";
        EXPECT_EQ(ReadFileBytes(CfgFile("Torvel.xml")), before);
        wxArrayString backups;
        wxDir::GetAllFiles(CfgDir(), &backups, "Torvel.xml_*.bak", wxDIR_FILES);
        EXPECT_EQ(backups.size(), c.bBackup ? 1u : 0u);
        // The backups are removed so that the next case counts only its own.
        for (const wxString& b : backups)
            wxRemoveFile(b);
    }
}

TEST_F(ProcessTest, OldFormatDataEndsAnAutostartUntilConverted)
{
    StoreSettings(m_Dirs.Data(), true);
    // A data folder holding Log but no LogX ends the autostart with status 7.
    ASSERT_TRUE(MakeDirs(m_Dirs.Data() + "/Log"));
    TProcessResult r = Run({"--auto", "--console"}, false);
    ASSERT_TRUE(r.bExited);
    EXPECT_EQ(r.exitStatus, 7);
    EXPECT_EQ(r.err, "");
    // Once the data folder counts as converted the run goes ahead.
    ASSERT_TRUE(MakeDirs(m_Dirs.Data() + "/LogX"));
    r = Run({"--auto", "--console"}, false);
    ASSERT_TRUE(r.bExited);
    EXPECT_EQ(r.exitStatus, 0);
}

TEST_F(ProcessTest, DataFolderWithUmlautsIsFoundWhateverTheLocale)
{
    // The folder name is built from UTF-8 so that the path has non-ASCII bytes, which a C locale
    // cannot decode by itself.
    const wxString data = m_Dirs.Path(wxString::FromUTF8("Dätenördner"));
    ASSERT_TRUE(MakeDirs(data));
    StoreSettings(data, true);
    for (const char* locale : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        TProcessOptions options;
        options.args = {"--auto", "--console"};
        // With these unset, LC_ALL alone decides the locale the child sees.
        options.unsetEnv = {"DISPLAY", "LANG", "LC_CTYPE", "LANGUAGE"};
        options.setEnv = {{"LC_ALL", locale}};
        const TProcessResult r = RunTorvel(options);
        ASSERT_TRUE(r.bExited);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(ProcessTest, StandardAutostartInWindowFormEndsWithoutEventLoop)
{
    // Both values of bIgnoreStd must let --auto-qk end by itself with status 0 while a display is
    // present.
    for (bool bIgnoreStd : {true, false}) {
        SCOPED_TRACE(bIgnoreStd);
        StoreSettings(m_Dirs.Data(), true, bIgnoreStd);
        const TProcessResult r = Run({"--auto-qk"}, true);
        ASSERT_TRUE(r.bExited);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(ProcessTest, WindowFormWithoutDisplayFails)
{
    const TProcessResult r = Run({}, false);
    ASSERT_TRUE(r.bExited);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.err, "");
}

TEST_F(ProcessTest, WindowFormOpensTheMainWindowAndRuns)
{
    StoreSettings(m_Dirs.Data());
    std::string tree;
    TProcessOptions options;
    options.timeoutMs = 8000;
    // Poll for the window a few times: a slow machine may take a moment to map it.
    options.whileRunning = [&tree] {
        // Prefixing "\n" lets a title of exactly "Torvel" match on the first line too, while
        // longer titles containing it do not. The loop makes at most 25 polls of 200 ms (5 s),
        // which stays within the 8000 ms timeout.
        for (int i = 0; i < 25 && ("\n" + tree).find("\nTorvel\n") == std::string::npos; ++i) {
            tree = WindowTree();
            ::usleep(200 * 1000);
        }
    };
    options.probeAfterMs = 300;
    const TProcessResult r = RunTorvel(options);
    // bKilledRunning means the child was still alive when the timeout ended it.
    EXPECT_TRUE(r.bKilledRunning) << "the event loop should still run; status " << r.exitStatus << " "
                                  << r.err;
    EXPECT_NE(("\n" + tree).find("\nTorvel\n"), std::string::npos) << tree;
}

TEST_F(ProcessTest, WindowFormShowsStartupMessages)
{
    const struct
    {
        const char* name;
        bool bDataFolder;
        std::vector<std::string> args;
        const char* caption;
    } cases[] = {
        {"data folder gone", false, {}, "Torvel - Message: 1.006"},
        {"customer to open missing", true, {"--open", "Weg"}, "Torvel - Message: 1.007"},
    };
    // The settings name either a missing folder (message 1.006) or the data folder with no
    // customer "Weg" (message 1.007).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreSettings(c.bDataFolder ? m_Dirs.Data() : m_Dirs.Path("gone"));
        std::string tree;
        TProcessOptions options;
        options.args = c.args;
        options.timeoutMs = 8000;
        options.probeAfterMs = 300;
        const std::string caption = c.caption;
        // caption is captured by reference, so it must outlive the call to RunTorvel. Polling
        // stops as soon as the caption shows.
        options.whileRunning = [&tree, &caption] {
            for (int i = 0; i < 25 && tree.find(caption) == std::string::npos; ++i) {
                tree = WindowTree();
                ::usleep(200 * 1000);
            }
        };
        const TProcessResult r = RunTorvel(options);
        EXPECT_TRUE(r.bKilledRunning) << "the message waits for its answer";
        EXPECT_NE(tree.find(caption), std::string::npos) << tree;
    }
}

} // namespace
