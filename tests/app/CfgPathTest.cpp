/*
 * Tests how the configuration folder is chosen at start. A UseLocalCfg.ini marker beside the
 * executable keeps the configuration there, and an existing hidden ~/.Vendrik/Torvel keeps the
 * classic layout. Otherwise Vendrik/Torvel is made in the XDG configuration folder, or, when that
 * folder is missing, the hidden one in the home folder. Choose() repeats the program's start
 * sequence against a fake bin folder.
 */
#include "app/CfgPath.h"

#include "support/AssertCatcher.h"
#include "support/TempDirs.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class CfgPathTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        m_ExeDir = m_Dirs.Path("bin");
        ASSERT_TRUE(MakeDirs(m_ExeDir));
        // Starting from the classic layout lets InitStandardPathsFileLayout choose without
        // asserting, whatever an earlier test left behind.
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_Classic);
    }
    // wxStandardPaths is one object for the whole process, so the layout is put back for the tests
    // that follow.
    void TearDown() override { wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_Classic); }

    // Chooses the layout as at program start and returns the configuration folder.
    wxString Choose()
    {
        // InitStandardPathsFileLayout asserts unless the layout is still classic, as
        // LayoutMayBeChosenOnlyOnce shows, so the layout is reset before every choice.
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_Classic);
        InitStandardPathsFileLayout();
        return GetCfgPathFor(m_ExeDir);
    }
    bool IsDir(const wxString& path) { return wxFileName::DirExists(path); }

    wxString m_ExeDir;
};

TEST_F(CfgPathTest, LocalMarkerOfAnyKindKeepsConfigurationBesideExecutable)
{
    const wxString marker = m_ExeDir + "/UseLocalCfg.ini";
    // An empty file, a folder, and a dangling symbolic link all count.
    const std::function<void()> makers[] = {
        [&] { ASSERT_TRUE(WriteFileBytes(marker, "")); },
        [&] { ASSERT_TRUE(MakeDirs(marker)); },
        [&] { ASSERT_EQ(::symlink("/nonexistent/target", marker.fn_str()), 0); },
    };
    // Each kind of marker is removed after its round by both unlink and rmdir, only one of which
    // applies, so the next kind starts clean.
    for (const auto& make : makers) {
        make();
        EXPECT_EQ(Choose(), m_ExeDir);
        EXPECT_FALSE(IsDir(m_Dirs.Home() + "/.Vendrik"));
        EXPECT_FALSE(IsDir(m_Dirs.Config() + "/Vendrik"));
        ::unlink(marker.fn_str());
        ::rmdir(marker.fn_str());
    }
    // Removing the marker while running moves later calls to the user's folder.
    EXPECT_EQ(GetCfgPathFor(m_ExeDir), m_Dirs.Config() + "/Vendrik/Torvel");
}

TEST_F(CfgPathTest, ExistingHiddenProgramFolderKeepsClassicLayout)
{
    ASSERT_TRUE(MakeDirs(m_Dirs.Home() + "/.Vendrik/Torvel"));
    // The hidden program folder decides for the classic layout, and no XDG folder is made.
    EXPECT_EQ(Choose(), m_Dirs.Home() + "/.Vendrik/Torvel");
    EXPECT_EQ(wxStandardPaths::Get().GetFileLayout(), wxStandardPaths::FileLayout_Classic);
    EXPECT_FALSE(IsDir(m_Dirs.Config() + "/Vendrik"));
}

TEST_F(CfgPathTest, XdgFolderGetsVendorAndProgramFolders)
{
    // With nothing present, both folder levels are created under the XDG folder.
    EXPECT_EQ(Choose(), m_Dirs.Config() + "/Vendrik/Torvel");
    EXPECT_TRUE(IsDir(m_Dirs.Config() + "/Vendrik/Torvel"));
    EXPECT_FALSE(IsDir(m_Dirs.Home() + "/.Vendrik"));
}

TEST_F(CfgPathTest, WithoutXdgFolderClassicLayoutIsCreatedInHome)
{
    ASSERT_EQ(::rmdir(m_Dirs.Config().fn_str()), 0);
    EXPECT_EQ(Choose(), m_Dirs.Home() + "/.Vendrik/Torvel");
    EXPECT_TRUE(IsDir(m_Dirs.Home() + "/.Vendrik/Torvel"));
    EXPECT_FALSE(IsDir(m_Dirs.Config())); // the user's configuration folder is never made
}

TEST_F(CfgPathTest, HiddenVendorFolderWithoutProgramFolderStillChoosesXdg)
{
    // Only a complete ~/.Vendrik/Torvel counts; the vendor folder alone does not keep the classic
    // layout.
    ASSERT_TRUE(MakeDirs(m_Dirs.Home() + "/.Vendrik"));
    EXPECT_EQ(Choose(), m_Dirs.Config() + "/Vendrik/Torvel");
}

TEST_F(CfgPathTest, FileInPlaceOfProgramFolderIsLeftAlone)
{
    ASSERT_TRUE(MakeDirs(m_Dirs.Config() + "/Vendrik"));
    ASSERT_TRUE(WriteFileBytes(m_Dirs.Config() + "/Vendrik/Torvel", "not a folder"));
    // A file at the program folder's path is neither replaced nor treated as a failure; its path
    // is still returned.
    EXPECT_EQ(Choose(), m_Dirs.Config() + "/Vendrik/Torvel");
    EXPECT_EQ(ReadFileBytes(m_Dirs.Config() + "/Vendrik/Torvel"), "not a folder");
}

TEST_F(CfgPathTest, FailedCreationStillNamesTheFolder)
{
    // Run as an ordinary user, since root creates folders whatever the modes say; the folders
    // above stay passable, only the XDG folder is closed for writing.
    ASSERT_EQ(::chmod(m_Dirs.Root().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(m_Dirs.Home().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(m_Dirs.Config().fn_str(), 0555), 0);
    const wxString expected = m_Dirs.Config() + "/Vendrik/Torvel";
    // Creating folders under the 0555 XDG folder fails, yet the XDG path is still returned; the
    // child reports 0 for the expected path.
    EXPECT_EQ(RunWithoutRoot([this, &expected] { return Choose() == expected ? 0 : 1; }), 0);
    EXPECT_FALSE(IsDir(m_Dirs.Config() + "/Vendrik"));
    ASSERT_EQ(::chmod(m_Dirs.Config().fn_str(), 0755), 0);
}

TEST_F(CfgPathTest, NewFoldersFollowTheUmask)
{
    // Folders made under umask 027 must come out as 0750: the group loses write access and others
    // lose all access.
    const mode_t old = ::umask(027);
    Choose();
    ::umask(old);
    struct stat st;
    ASSERT_EQ(::stat((m_Dirs.Config() + "/Vendrik/Torvel").fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
}

TEST_F(CfgPathTest, LayoutMayBeChosenOnlyOnce)
{
    // Setting XDG first stands for a layout that is already chosen, so a second choice must
    // assert.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    EXPECT_WX_ASSERT(InitStandardPathsFileLayout());
}

} // namespace
