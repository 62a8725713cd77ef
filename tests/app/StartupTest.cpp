/*
 * Tests CStartup::Run, the start-up sequence, against fakes and real files in a temporary
 * configuration folder. The sequence the tests expect is: text tables, SSL check, loading the
 * settings, checking the data folder, the old-format check, and then either the main window or an
 * autostart run. TFakeServices records each service call as a short word so tests can compare the
 * order, and TScriptedStartup lets a test force the result of the settings or portal loader. The
 * fixture installs fresh translations and registers its app data. TMsgRecorder captures each
 * message by site number and answers it from a script. Run mode 0 shows messages; modes 1 and 2
 * stay silent in every case tested.
 */
#include "app/Startup.h"
#include "app/AppData.h"
#include "app/CfgFile.h"
#include "app/CfgPath.h"

#include "support/AssertCatcher.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Records what start-up asks of its neighbours, in order.
class TFakeServices : public IStartupServices
{
public:
    void InitTextTables() override
    {
        m_Calls.push_back("text");
        // The tables are built with the catalog already in place.
        m_UnknownErrorAtTextTables = _("Unbekannter Fehler.");
    }
    bool HasCurlSsl() override
    {
        m_Calls.push_back("ssl");
        return m_bSsl;
    }
    bool CheckOldFormat(const wxString& basisordner, bool bSilent) override
    {
        // The recorded word tells whether the check may ask the user; the data folder it gets is
        // kept for comparison.
        m_Calls.push_back(bSilent ? "old-silent" : "old");
        m_OldFormatDir = basisordner;
        return m_bOldFormatOk;
    }
    bool OpenMainWindow() override
    {
        m_Calls.push_back("window");
        return m_bWindowOk;
    }
    int ExecuteAutostart(const TCfgTorvel&, bool bConsole, const wxArrayString* pAltKunden) override
    {
        // Records the console flag, whether a customer list was passed at all, and its entries.
        // The scripted return value becomes the run's exit code.
        m_Calls.push_back(bConsole ? "autostart-console" : "autostart");
        m_bHadList = pAltKunden != nullptr;
        if (pAltKunden)
            m_List.assign(pAltKunden->begin(), pAltKunden->end());
        return m_AutostartExit;
    }
    bool ShowShutdownCountdown() override
    {
        m_Calls.push_back("countdown");
        return m_bPowerOffOk;
    }

    // Scripted outcomes of the autostart run and of the shutdown countdown.
    int m_AutostartExit = ExitOk;
    bool m_bPowerOffOk = true;

    // The defaults let start-up pass every step up to the main window.
    bool m_bSsl = true;
    bool m_bOldFormatOk = true;
    bool m_bWindowOk = true;
    std::vector<std::string> m_Calls;
    wxString m_OldFormatDir;
    wxString m_UnknownErrorAtTextTables;
    bool m_bHadList = false;
    std::vector<wxString> m_List;
};

// Start-up whose settings loaders answer with a scripted result (negative: the real loader).
class TScriptedStartup : public CStartup
{
public:
    using CStartup::CStartup;
    int m_TorvelResult = -1;
    int m_PortalResult = -1;

protected:
    int LoadCfgTorvelFile(const wxString& file) override
    {
        // A negative result lets the real loader read the file; any other value is returned as the
        // load result, e.g. 99 for a value no branch handles.
        return m_TorvelResult < 0 ? CStartup::LoadCfgTorvelFile(file) : m_TorvelResult;
    }
    int LoadCfgPortalFile(const wxString& file) override
    {
        return m_PortalResult < 0 ? CStartup::LoadCfgPortalFile(file) : m_PortalResult;
    }
};

using TCalls = std::vector<std::string>;

class StartupTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        // Sets the classic layout before GetCfgPath is read, so the configuration folder is
        // derived under that layout.
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_Classic);
        // Each test starts with an empty translations object, so no catalog from an earlier test
        // stays loaded.
        wxTranslations::Set(new wxTranslations);
        // Registers m_Data as the app data; TearDown removes it before the fixture is destroyed.
        SetAppData(&m_Data);
        m_CfgDir = GetCfgPath();
        // The variable names the build's binary folder, which is passed to start-up for finding
        // catalogs. Without it m_BinDir is empty, and the catalog test stops at its first
        // assertion.
        const char* bin = std::getenv("TORVEL_TEST_BIN_DIR");
        m_BinDir = bin ? wxString::FromUTF8(bin) : wxString();
    }
    void TearDown() override
    {
        SetAppData(nullptr);
        wxTranslations::Set(nullptr);
    }

    bool Run()
    {
        // Each call builds a new CStartup over the same m_Data and m_Services, so their state
        // carries over between calls within one test.
        CStartup startup(m_Data, m_Services, m_BinDir);
        const bool result = startup.Run();
        m_Exit = startup.GetExitStatus();
        return result;
    }
    wxString CfgFile(const char* name) const { return m_CfgDir + "/" + name; }
    void StoreSettings(const TCfgTorvel& cfg) { ASSERT_TRUE(cfg.Store(CfgFile("Torvel.xml"))); }
    void StoreLanguage(int langId)
    {
        TCfgLang lang;
        lang.LangID = langId;
        ASSERT_TRUE(lang.Store(CfgFile("Lang.xml")));
    }
    // A settings file with a usable data folder and the given autostart settings.
    void StoreAutostart(bool bLoggerAuslesen, bool bIgnoreStd, bool bPcShutdown)
    {
        TCfgTorvel cfg;
        cfg.Basisordner = m_Dirs.Data();
        cfg.AutostartCfgData.bLoggerAuslesen = bLoggerAuslesen;
        cfg.AutostartCfgData.bIgnoreStd = bIgnoreStd;
        cfg.AutostartCfgData.bPcShutdown = bPcShutdown;
        StoreSettings(cfg);
    }
    // Lists backup copies of the settings file, which are named after it with a suffix and .bak.
    std::vector<wxString> BackupFiles() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(m_CfgDir, &files, "Torvel.xml_*.bak", wxDIR_FILES);
        return std::vector<wxString>(files.begin(), files.end());
    }

    TAppData m_Data;
    TFakeServices m_Services;
    wxString m_CfgDir;
    wxString m_BinDir;
    int m_Exit = -1;
};

// One settings file is cut off inside an element. The other is complete but declares format 3,
// which start-up treats as a newer format.
const char* const kDamagedXml = "<?xml version=\"1.0\"?><Torvel_Config format=\"2\"><Datenpfad";
const char* const kNewerXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Torvel_Config format=\"3\"/>\n";

// With no files at all, the expected result is German, the default data folder created on disk,
// and the full sequence up to the window.
TEST_F(StartupTest, FirstStartOpensMainWindowInGermanWithDefaultDataFolder)
{
    TMsgRecorder recorder;
    EXPECT_TRUE(Run());
    EXPECT_EQ(m_Exit, ExitOk);
    EXPECT_TRUE(recorder.Sites().empty());
    EXPECT_EQ(m_Data.m_CfgLang.LangID, wxLANGUAGE_GERMAN);
    EXPECT_EQ(m_Data.m_CfgTorvel.Basisordner, GetDefaultDatenpfad());
    EXPECT_TRUE(wxFileName::DirExists(m_Data.m_CfgTorvel.Basisordner));
    EXPECT_EQ(m_Services.m_Calls, (TCalls{"text", "ssl", "old", "window"}));
    EXPECT_EQ(m_Services.m_OldFormatDir, m_Data.m_CfgTorvel.Basisordner);
    // The changed data folder is kept in memory only.
    EXPECT_FALSE(wxFileName::FileExists(CfgFile("Torvel.xml")));
}

TEST_F(StartupTest, CatalogsOfGermanAndEnglishLoadWithoutMessage)
{
    // The real catalogs are found only through the binary folder.
    ASSERT_FALSE(m_BinDir.empty()) << "TORVEL_TEST_BIN_DIR not set";
    const struct
    {
        int langId;
        const char* unknownError;
    } cases[] = {
        {wxLANGUAGE_GERMAN, "Unbekannter Fehler."},
        {wxLANGUAGE_ENGLISH, "Unknown error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.langId);
        // Fresh translations for each case, so neither language sees the other's catalog.
        wxTranslations::Set(new wxTranslations);
        StoreLanguage(c.langId);
        TMsgRecorder recorder;
        EXPECT_TRUE(Run());
        EXPECT_TRUE(recorder.Sites().empty());
        EXPECT_EQ(m_Data.m_CfgLang.LangID, c.langId);
        EXPECT_EQ(m_Services.m_UnknownErrorAtTextTables, c.unknownError);
    }
}

TEST_F(StartupTest, MissingCatalogShowsMessageOnlyInWindowMode)
{
    StoreLanguage(wxLANGUAGE_FRENCH);
    // No French catalog is expected. Mode 0 gets message 1.005, in English, and still ends with
    // ExitOk, while mode 2 stays quiet.
    for (int runMode : {0, 2}) {
        SCOPED_TRACE(runMode);
        wxTranslations::Set(new wxTranslations);
        m_Data.m_RunMode = runMode;
        TMsgRecorder recorder;
        if (runMode == 0)
            recorder.Answer(wxOK);
        Run();
        if (runMode == 0) {
            ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.005"}));
            EXPECT_EQ(recorder.Messages()[0].text,
                      "Language file couldn't be loaded!\nMaybe not all required components are installed.");
            EXPECT_EQ(m_Exit, ExitOk);
        } else {
            EXPECT_TRUE(recorder.Sites().empty());
        }
    }
}

TEST_F(StartupTest, UnknownLanguageFallsBackToGerman)
{
    // A LangID that is not a language number falls back to German.
    ASSERT_TRUE(WriteFileBytes(CfgFile("Lang.xml"), "<?xml version=\"1.0\"?>\n<Torvel_Lang format=\"1\">"
                                                    "<Sprache LangID=\"xx\"/></Torvel_Lang>\n"));
    TMsgRecorder recorder;
    EXPECT_TRUE(Run());
    EXPECT_EQ(m_Data.m_CfgLang.LangID, wxLANGUAGE_GERMAN);
}

TEST_F(StartupTest, MissingTranslationsObjectIsAsserted)
{
    wxTranslations::Set(nullptr);
    CStartup startup(m_Data, m_Services, m_BinDir);
    bool bLoaded = true;
    // Without a translations object LoadLanguage asserts and reports failure.
    EXPECT_WX_ASSERT(bLoaded = startup.LoadLanguage());
    EXPECT_FALSE(bLoaded);
}

TEST_F(StartupTest, CatalogFoldersBesideExecutableAndBesideBuildFolder)
{
    // Catalogs are looked for in res beside the executable. When the executable sits exactly two
    // levels below a folder named build (case-sensitive, nearest one), res beside that build
    // folder is added too, e.g. /x/build/y/build/a/b adds /x/build/y/res, while /project/build/a
    // adds nothing.
    const struct
    {
        const char* exeDir;
        std::vector<wxString> dirs;
    } cases[] = {
        {"/project/build/a/b", {"/project/build/a/b/res", "/project/res"}},
        {"/project/Build/a/b", {"/project/Build/a/b/res"}},
        {"/build/a/b", {"/build/a/b/res", "/res"}},
        {"/project/build/a", {"/project/build/a/res"}},
        {"/x/build/y/build/a/b", {"/x/build/y/build/a/b/res", "/x/build/y/res"}},
        {"/opt/torvel", {"/opt/torvel/res"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exeDir);
        const wxArrayString dirs = CStartup::GetCatalogDirs(c.exeDir);
        EXPECT_EQ(std::vector<wxString>(dirs.begin(), dirs.end()), c.dirs);
    }
}

TEST_F(StartupTest, NoSslEndsStartupWithMessageOnlyInWindowMode)
{
    // Without SSL, start-up stops right after the check with ExitSsl, and no later service is
    // called.
    m_Services.m_bSsl = false;
    for (int runMode : {0, 2}) {
        SCOPED_TRACE(runMode);
        m_Data.m_RunMode = runMode;
        m_Services.m_Calls.clear();
        TMsgRecorder recorder;
        if (runMode == 0)
            recorder.Answer(wxOK);
        EXPECT_FALSE(Run());
        EXPECT_EQ(m_Exit, ExitSsl);
        EXPECT_EQ(m_Services.m_Calls, (TCalls{"text", "ssl"}));
        if (runMode == 0) {
            ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.137"}));
            EXPECT_EQ(recorder.Messages()[0].text,
                      wxString::FromUTF8("Das Programm erfordert 'libcurl' mit SSL "
                                         "Unterstützung."));
        } else {
            EXPECT_TRUE(recorder.Sites().empty());
        }
    }
}

TEST_F(StartupTest, DamagedSettingsGetBackupCopyAndMessage)
{
    ASSERT_TRUE(WriteFileBytes(CfgFile("Torvel.xml"), kDamagedXml));
    TMsgRecorder recorder;
    // One OK answer for the expected message about the damaged file.
    recorder.Answer(wxOK);
    EXPECT_TRUE(Run());
    ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.002"}));
    EXPECT_EQ(recorder.Messages()[0].text,
              "Fehlerhafte Konfigurationsdatei.\nDie Programmeinstellungen konnten nicht geladen werden.");
    EXPECT_EQ(recorder.Messages()[0].style & (wxOK | wxCANCEL | wxYES_NO | wxICON_EXCLAMATION),
              wxOK | wxICON_EXCLAMATION);
    const std::vector<wxString> backups = BackupFiles();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(wxFileName(backups[0]).GetFullName().Matches("Torvel.xml_?\?\?\?-?\?-?\?_?\?\?\?\?\?.bak"))
        << backups[0];
    // The backup is a byte-for-byte copy, and the settings in memory are the defaults.
    EXPECT_EQ(ReadFileBytes(backups[0]), kDamagedXml);
    EXPECT_EQ(m_Data.m_CfgTorvel.Basisordner, GetDefaultDatenpfad());
}

TEST_F(StartupTest, DamagedSettingsInAutostartMakeCopySilentlyAndSkipTheRun)
{
    ASSERT_TRUE(WriteFileBytes(CfgFile("Torvel.xml"), kDamagedXml));
    // In autostart the backup is still made, but silently.
    m_Data.m_RunMode = 2;
    TMsgRecorder recorder;
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_Exit, ExitOk);
    EXPECT_TRUE(recorder.Sites().empty());
    EXPECT_EQ(BackupFiles().size(), 1u);
    // The default settings have no read-out, so no run takes place.
    EXPECT_EQ(m_Services.m_Calls, (TCalls{"text", "ssl", "old-silent"}));
}

TEST_F(StartupTest, NewerSettingsFormatAsksWhetherToDiscard)
{
    // Only mode 0 asks. Yes discards the settings in memory and runs on with defaults. No, or any
    // silent mode, ends with ExitSettings and leaves the data folder empty.
    const struct
    {
        int runMode;
        int answer; // 0: no message expected
        bool bRuns;
        int exit;
    } cases[] = {
        {0, wxYES, true, ExitOk},
        {0, wxNO, false, ExitSettings},
        {2, 0, false, ExitSettings},
        {1, 0, false, ExitSettings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.runMode << " " << c.answer);
        // The file is rewritten for each case so that each case starts from the newer format.
        ASSERT_TRUE(WriteFileBytes(CfgFile("Torvel.xml"), kNewerXml));
        m_Data.m_RunMode = c.runMode;
        m_Services.m_Calls.clear();
        TMsgRecorder recorder;
        if (c.answer)
            recorder.Answer(c.answer);
        EXPECT_EQ(Run(), c.bRuns);
        EXPECT_EQ(m_Exit, c.exit);
        if (c.answer) {
            ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.003"}));
            EXPECT_EQ(
                recorder.Messages()[0].text,
                wxString::FromUTF8("Das Format der Konfigurationsdatei wird nicht unterstützt.\nEine neuere "
                                   "Version von Torvel ist dafür erforderlich!\nMöchten Sie die "
                                   "Programmeinstellungen verwerfen, um das Programm ausführen zu können?"));
            const long style = recorder.Messages()[0].style;
            EXPECT_EQ(style & (wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION),
                      wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION);
        } else {
            EXPECT_TRUE(recorder.Sites().empty());
        }
        // Left untouched in every case; Yes only discards the settings in memory.
        EXPECT_EQ(ReadFileBytes(CfgFile("Torvel.xml")), kNewerXml);
        EXPECT_TRUE(BackupFiles().empty());
        EXPECT_EQ(m_Data.m_CfgTorvel.Basisordner.empty(), !c.bRuns);
    }
}

TEST_F(StartupTest, UnreadableSettingsShowMessageAndGoOn)
{
    ASSERT_TRUE(WriteFileBytes(CfgFile("Torvel.xml"), "<Torvel_Config format=\"2\"/>"));
    ASSERT_EQ(::chmod(CfgFile("Torvel.xml").fn_str(), 0), 0);
    // Root reads every file, so the start-up runs as an ordinary user. The folders on its way
    // stay open to that user, and the default data folder is there already.
    ASSERT_EQ(::chmod(m_Dirs.Root().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(m_Dirs.Home().fn_str(), 0755), 0);
    const wxString data = GetDefaultDatenpfad();
    ASSERT_TRUE(wxFileName::DirExists(data));
    // RunWithoutRoot carries back only an int, so each way of failing gets its own code.
    enum { Ok, Ended, WrongSites, WrongText, WrongFolder };
    const int result = RunWithoutRoot([this, &data] {
        TMsgRecorder recorder;
        // The second OK covers the optional catalog message that may come before 1.001.
        recorder.Answer(wxOK).Answer(wxOK);
        if (!Run())
            return int(Ended);
        // The build folder may be closed to that user, and with it the catalog (message 1.005).
        std::vector<wxString> sites = recorder.Sites();
        if (!sites.empty() && sites[0] == "1.005")
            sites.erase(sites.begin());
        if (sites != std::vector<wxString>{"1.001"})
            return int(WrongSites);
        if (recorder.Messages().back().text !=
            wxString::FromUTF8("Fehler beim Öffnen der Konfigurationsdatei.\nDie "
                               "Programmeinstellungen konnten nicht geladen werden."))
            return int(WrongText);
        // Default settings: the default data folder.
        return m_Data.m_CfgTorvel.Basisordner == data ? int(Ok) : int(WrongFolder);
    });
    EXPECT_EQ(result, Ok);
}

TEST_F(StartupTest, MissingDataFolderOffersFolderDialog)
{
    const wxString gone = m_Dirs.Path("gone");
    const wxString chosen = m_Dirs.Path("chosen");
    // OK followed by a path runs on with that path. OK followed by an empty path (cancelled
    // dialog) ends with ExitDataFolder. Cancel ends at once with no dialog.
    const struct
    {
        int answer;
        const char* path; // nullptr: no dialog expected
        bool bRuns;
    } cases[] = {
        {wxOK, "chosen", true},
        {wxOK, "", false}, // dialog cancelled
        {wxCANCEL, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " " << (c.path ? c.path : "-"));
        TCfgTorvel cfg;
        cfg.Basisordner = gone;
        StoreSettings(cfg);
        m_Services.m_Calls.clear();
        TMsgRecorder recorder;
        recorder.Answer(c.answer);
        // An empty string answers the folder dialog as cancelled.
        if (c.path)
            recorder.AnswerPath(*c.path ? chosen : wxString());
        EXPECT_EQ(Run(), c.bRuns);
        EXPECT_EQ(m_Exit, c.bRuns ? ExitOk : ExitDataFolder);
        ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.006"}));
        EXPECT_EQ(recorder.Messages()[0].text,
                  wxString::FromUTF8("Der gewählte Datenpfad \"") + gone +
                      wxString::FromUTF8(
                          "\" existiert nicht bzw. kann darauf nicht zugegriffen werden!\n\nFalls "
                          "der Datenpfad nicht mehr gültig ist, können Sie einen anderen auswählen."));
        EXPECT_EQ(recorder.Messages()[0].style & (wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION),
                  wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION);
        // The folder dialog appears only after OK, and every scripted answer is used.
        EXPECT_EQ(recorder.DialogCount(), c.path ? 1 : 0);
        EXPECT_EQ(recorder.UnusedAnswers(), 0u);
        if (c.bRuns) {
            // Taken as chosen, not checked again (it does not even exist here).
            EXPECT_EQ(m_Data.m_CfgTorvel.Basisordner, chosen);
            EXPECT_EQ(m_Services.m_Calls, (TCalls{"text", "ssl", "old", "window"}));
        } else {
            // A data folder that is refused ends start-up before the old-format check.
            EXPECT_EQ(m_Services.m_Calls, (TCalls{"text", "ssl"}));
        }
    }
}

TEST_F(StartupTest, FolderDialogStartsInDefaultDataFolder)
{
    TCfgTorvel cfg;
    cfg.Basisordner = m_Dirs.Path("gone");
    StoreSettings(cfg);
    // Remembers the dialog request through a handler of its own.
    class TDirSpy : public TMsgRecorder
    {
    public:
        // Keeps the request and still answers from the recorder's script.
        wxString ChooseDir(const TDirRequest& request) override
        {
            m_Request = request;
            return TMsgRecorder::ChooseDir(request);
        }
        TDirRequest m_Request;
    } spy;
    spy.Answer(wxOK).AnswerPath(m_Dirs.Data());
    EXPECT_TRUE(Run());
    EXPECT_EQ(spy.m_Request.message, wxString::FromUTF8("Hauptverzeichnis für die Daten von Torvel wählen:"));
    // The dialog starts in the default data folder and has no parent window.
    EXPECT_EQ(spy.m_Request.defaultPath, GetDefaultDatenpfad());
    EXPECT_EQ(spy.m_Request.parent, nullptr);
}

TEST_F(StartupTest, MissingDataFolderEndsAutostartSilently)
{
    TCfgTorvel cfg;
    cfg.Basisordner = m_Dirs.Path("gone");
    cfg.AutostartCfgData.bLoggerAuslesen = true;
    StoreSettings(cfg);
    // In autostart a missing data folder ends start-up with ExitDataFolder, without a message or a
    // dialog.
    m_Data.m_RunMode = 2;
    TMsgRecorder recorder;
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_Exit, ExitDataFolder);
    EXPECT_TRUE(recorder.Sites().empty());
    EXPECT_EQ(m_Services.m_Calls, (TCalls{"text", "ssl"}));
}

TEST_F(StartupTest, DamagedPortalDataShowsMessageOnlyInWindowMode)
{
    // Filler bytes that the real portal loader reports as damaged.
    ASSERT_TRUE(WriteFileBytes(CfgFile("TorvelWpA.cfg"), std::string(31, 'x')));
    for (int runMode : {0, 2}) {
        SCOPED_TRACE(runMode);
        m_Data.m_RunMode = runMode;
        TMsgRecorder recorder;
        if (runMode == 0)
            recorder.Answer(wxOK);
        Run();
        // Damaged portal data does not change the exit status in either mode.
        EXPECT_EQ(m_Exit, ExitOk);
        if (runMode == 0) {
            ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.115"}));
            EXPECT_EQ(recorder.Messages()[0].text, "Fehlerhafte Webportal-Zugangsdaten.\nGeben Sie bitte die "
                                                   "Zugangsdaten in den Grundeinstellungen neu ein.");
        } else {
            EXPECT_TRUE(recorder.Sites().empty());
        }
    }
}

TEST_F(StartupTest, OldFormatLeftUnconvertedEndsStartup)
{
    // Leaving the old format unconverted ends start-up with ExitOldFormat before the window.
    m_Services.m_bOldFormatOk = false;
    TMsgRecorder recorder;
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_Exit, ExitOldFormat);
    EXPECT_EQ(m_Services.m_Calls, (TCalls{"text", "ssl", "old"}));
}

TEST_F(StartupTest, CustomerThatCannotBeOpenedEndsStartup)
{
    // A failed main window gives ExitCustomer.
    m_Services.m_bWindowOk = false;
    TMsgRecorder recorder;
    EXPECT_FALSE(Run());
    EXPECT_EQ(m_Exit, ExitCustomer);
}

TEST_F(StartupTest, AutostartRunsAsItsSettingsSay)
{
    // Autostart runs only with read-out on. In mode 1, bIgnoreStd suppresses it; mode 2 runs
    // regardless. The countdown follows only outside the console form, and only with bPcShutdown.
    // Run always returns false here, with ExitOk and no messages.
    const struct
    {
        int runMode;
        bool bConsole;
        bool bLoggerAuslesen;
        bool bIgnoreStd;
        bool bPcShutdown;
        TCalls calls;
    } cases[] = {
        {2, false, false, false, true, {"text", "ssl", "old-silent"}},
        {1, false, true, true, false, {"text", "ssl", "old-silent"}},
        {2, false, true, true, false, {"text", "ssl", "old-silent", "autostart"}},
        {1, false, true, false, false, {"text", "ssl", "old-silent", "autostart"}},
        {2, false, true, false, true, {"text", "ssl", "old-silent", "autostart", "countdown"}},
        {2, true, true, false, true, {"text", "ssl", "old-silent", "autostart-console"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.runMode << " console " << c.bConsole << " read " << c.bLoggerAuslesen
                     << " ignore " << c.bIgnoreStd << " shutdown " << c.bPcShutdown);
        StoreAutostart(c.bLoggerAuslesen, c.bIgnoreStd, c.bPcShutdown);
        m_Data.m_RunMode = c.runMode;
        m_Data.m_bConsole = c.bConsole;
        m_Services.m_Calls.clear();
        TMsgRecorder recorder;
        EXPECT_FALSE(Run());
        EXPECT_EQ(m_Exit, ExitOk);
        EXPECT_EQ(m_Services.m_Calls, c.calls);
        EXPECT_TRUE(recorder.Sites().empty());
    }
}

// The run's outcome and a refused power-off become the exit status a scheduler sees; a refused
// power-off never hides failed customers.
TEST_F(StartupTest, AutostartOutcomeBecomesExitStatus)
{
    // The autostart exit passes through. A refused power-off turns ExitOk into ExitPowerOffRefused
    // but leaves ExitAutostartFailed as it is.
    const struct
    {
        int autostartExit;
        bool bPcShutdown;
        bool bConsole;
        bool bPowerOffOk;
        int exit;
    } cases[] = {
        {ExitOk, false, false, true, ExitOk},
        {ExitAutostartFailed, false, false, true, ExitAutostartFailed},
        {ExitAutostartProtocol, false, true, true, ExitAutostartProtocol},
        {ExitOk, true, false, true, ExitOk},
        {ExitOk, true, false, false, ExitPowerOffRefused},
        {ExitAutostartFailed, true, false, false, ExitAutostartFailed},
        {ExitOk, true, true, false, ExitOk}, // the console form has no countdown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "autostart " << c.autostartExit << " shutdown " << c.bPcShutdown
                                        << " console " << c.bConsole << " power-off " << c.bPowerOffOk);
        StoreAutostart(true, false, c.bPcShutdown);
        m_Data.m_RunMode = 2;
        m_Data.m_bConsole = c.bConsole;
        m_Services.m_AutostartExit = c.autostartExit;
        m_Services.m_bPowerOffOk = c.bPowerOffOk;
        TMsgRecorder recorder;
        EXPECT_FALSE(Run());
        EXPECT_EQ(m_Exit, c.exit);
    }
}

TEST_F(StartupTest, AutostartGetsCustomerListOnlyWhenItHasEntries)
{
    StoreAutostart(true, false, false);
    m_Data.m_RunMode = 2;
    // No list, a list with one empty entry, and two entries. Only an empty array is passed as
    // null; an empty string still counts as an entry, and order is kept.
    const std::vector<std::vector<wxString>> lists = {{}, {""}, {"b", "a"}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.size());
        // The list is rebuilt before each run, because m_Data is shared by all runs of this test.
        m_Data.m_AltKunden.clear();
        for (const wxString& k : list)
            m_Data.m_AltKunden.Add(k);
        m_Services.m_List.clear();
        Run();
        EXPECT_EQ(m_Services.m_bHadList, !list.empty());
        EXPECT_EQ(m_Services.m_List, list);
    }
}

TEST_F(StartupTest, EverySettingsLoadResultGetsItsMessage)
{
    // A result without a branch of its own, such as 99, asserts, shows message 1.004 in mode 0 and
    // ends with ExitSettings. No access shows 1.001 and goes on with ExitOk. Every message has a
    // null parent.
    const char* const k1001 =
        "Fehler beim Öffnen der Konfigurationsdatei.\nDie Programmeinstellungen konnten nicht "
        "geladen werden.";
    const struct
    {
        int result;
        int runMode;
        int answer; // 0: no message expected
        const char* site;
        const char* text;
        bool bAssert;
        int exit;
    } cases[] = {
        {CfgLoadNoAccess, 0, wxOK, "1.001", k1001, false, ExitOk},
        {CfgLoadNoAccess, 2, 0, "", "", false, ExitOk},
        {99, 0, wxOK, "1.004", "Unbekannter Fehler.", true, ExitSettings},
        {99, 2, 0, "", "", true, ExitSettings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " mode " << c.runMode);
        m_Data.m_RunMode = c.runMode;
        TScriptedStartup startup(m_Data, m_Services, m_BinDir);
        startup.m_TorvelResult = c.result;
        TMsgRecorder recorder;
        if (c.answer)
            recorder.Answer(c.answer);
        if (c.bAssert)
            EXPECT_WX_ASSERT(startup.Run());
        else
            startup.Run();
        EXPECT_EQ(startup.GetExitStatus(), c.exit);
        if (c.answer) {
            ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{c.site}));
            EXPECT_EQ(recorder.Messages()[0].text, wxString::FromUTF8(c.text));
            EXPECT_EQ(recorder.Messages()[0].parent, nullptr);
        } else {
            EXPECT_TRUE(recorder.Sites().empty());
        }
    }
}

TEST_F(StartupTest, EveryPortalLoadResultGetsItsMessageAndStartupGoesOn)
{
    const char* const reenter = "\nGeben Sie bitte die Zugangsdaten in den Grundeinstellungen neu ein.";
    // Portal problems never end start-up. In mode 0 each failing result has its own site, and
    // every text ends with the request to re-enter the data. A missing file is silent, like
    // success.
    const struct
    {
        int result;
        const char* site; // nullptr: no message
        const char* text;
    } cases[] = {
        {CfgLoadOk, nullptr, ""},
        {CfgLoadMissing, nullptr, ""},
        {CfgLoadNoAccess, "1.114", "Fehler beim Laden der Webportal-Zugangsdaten."},
        {CfgLoadDamaged, "1.115", "Fehlerhafte Webportal-Zugangsdaten."},
        {CfgLoadNewer, "1.116", "Das Format der Webportal-Zugangsdaten wird nicht unterstützt."},
        {99, "1.117", "Fehler beim Laden der Webportal-Zugangsdaten."},
    };
    for (int runMode : {0, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.result << " mode " << runMode);
            m_Data.m_RunMode = runMode;
            TScriptedStartup startup(m_Data, m_Services, m_BinDir);
            startup.m_PortalResult = c.result;
            TMsgRecorder recorder;
            const bool bMessage = c.site && runMode == 0;
            if (bMessage)
                recorder.Answer(wxOK);
            if (c.result == 99)
                EXPECT_WX_ASSERT(startup.Run());
            else
                startup.Run();
            EXPECT_EQ(startup.GetExitStatus(), ExitOk);
            if (bMessage) {
                ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{c.site}));
                EXPECT_EQ(recorder.Messages()[0].text,
                          wxString::FromUTF8(c.text) + wxString::FromUTF8(reenter));
            } else {
                EXPECT_TRUE(recorder.Sites().empty());
            }
        }
    }
}

TEST_F(StartupTest, StoredPortalDataLoadsSilently)
{
    TCfgPortal portal;
    portal.User = "installer";
    portal.Password = "geheim";
    // Data stored by TCfgPortal is loaded back into m_Data unchanged, with no message.
    ASSERT_TRUE(portal.Store(CfgFile("TorvelWpA.cfg")));
    TMsgRecorder recorder;
    EXPECT_TRUE(Run());
    EXPECT_TRUE(recorder.Sites().empty());
    EXPECT_EQ(m_Data.m_CfgPortal, portal);
}

} // namespace
