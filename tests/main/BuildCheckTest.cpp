// The program as the README's build command makes it: building only the targets "torvel" and
// "torvel-simlogger" must put the message catalogs beside the program, so that it starts in a
// German locale without telling the user that its language file is missing.
//
// The check builds in this test's own build folder (run alone, see CMakeLists.txt): the catalogs
// are taken away first, so only that build can bring them back. They are put back afterwards
// whatever the build did.

#include "TorvelProcess.h"
#include "XWindows.h"

#include "app/ConfigTorvel.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <string>
#include <unistd.h>

namespace {

const char* const kLanguageMsg = "Torvel - Message: 1.005";

class BuildCheckTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        m_Res = wxString(TORVEL_BUILD_DIR) + "/bin/res";
        m_Kept = wxString(TORVEL_BUILD_DIR) + "/res-kept-by-build-check";
        if (wxFileName::DirExists(m_Kept))
            wxFileName::Rmdir(m_Kept, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(wxFileName::DirExists(m_Res)) << "the full build makes the catalogs";
        ASSERT_TRUE(wxRenameFile(m_Res, m_Kept));
    }
    void TearDown() override
    {
        // The catalogs of the full build come back when the checked build made none.
        if (wxFileName::DirExists(m_Res))
            wxFileName::Rmdir(m_Kept, wxPATH_RMDIR_RECURSIVE);
        else
            wxRenameFile(m_Kept, m_Res);
    }

    wxString m_Res;
    wxString m_Kept;
};

TEST_F(BuildCheckTest, ReadmeBuildPutsTheCatalogsBesideTheProgram)
{
    // The README's second command, on this build folder.
    TProcessOptions build;
    build.exe = TORVEL_CMAKE_COMMAND;
    build.args = {"--build", TORVEL_BUILD_DIR, "--target", "torvel", "torvel-simlogger"};
    build.timeoutMs = 600 * 1000;
    const TProcessResult built = RunTorvel(build);
    ASSERT_TRUE(built.bExited) << "the build did not end in time";
    ASSERT_EQ(built.exitStatus, 0) << built.out << built.err;
    for (const char* lang : {"de", "en"})
        EXPECT_TRUE(wxFileName::FileExists(m_Res + "/" + lang + "/LC_MESSAGES/Torvel.mo")) << lang;

    // Started as a German user starts it, the program opens its main window and nothing else.
    const wxString cfgDir = m_Dirs.Config() + "/Vendrik/Torvel";
    ASSERT_TRUE(MakeDirs(cfgDir));
    TCfgTorvel cfg;
    cfg.Basisordner = m_Dirs.Data();
    ASSERT_TRUE(cfg.Store(cfgDir + "/Torvel.xml"));
    std::string titles;
    TProcessOptions run;
    run.setEnv = {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", "de"}};
    run.timeoutMs = 10000;
    run.probeAfterMs = 300;
    // Until the main window or the message shows up; a slow machine may take a moment.
    run.whileRunning = [&titles] {
        for (int i = 0; i < 40; ++i) {
            titles = ListWindowTitles();
            if (("\n" + titles).find("\nTorvel\n") != std::string::npos ||
                titles.find(kLanguageMsg) != std::string::npos)
                break;
            ::usleep(200 * 1000);
        }
    };
    const TProcessResult r = RunTorvel(run);
    EXPECT_TRUE(r.bKilledRunning) << "status " << r.exitStatus << " " << r.err;
    EXPECT_EQ(titles.find(kLanguageMsg), std::string::npos) << titles;
    EXPECT_NE(("\n" + titles).find("\nTorvel\n"), std::string::npos) << titles;
}

} // namespace
