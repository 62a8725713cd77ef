/*
 * Tests IsReadableDir on the kinds of path a folder check meets: real folders, links to folders or
 * files, dangling links, missing paths, the empty string, and folders whose mode bits deny
 * reading. Every path lies inside the temporary tree that CTempDirTest provides through m_Dirs.
 */
#include "app/DirCheck.h"

#include "support/TempDirs.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class DirCheckTest : public CTempDirTest
{
};

TEST_F(DirCheckTest, OnlyFoldersCount)
{
    ASSERT_TRUE(WriteFileBytes(m_Dirs.Path("plain"), "x"));
    // Three links: one to the data folder, one to the plain file and one to a path that is never
    // created, so each link can be compared with its target in the table.
    ASSERT_EQ(::symlink(m_Dirs.Data().fn_str(), m_Dirs.Path("toData").fn_str()), 0);
    ASSERT_EQ(::symlink(m_Dirs.Path("plain").fn_str(), m_Dirs.Path("toPlain").fn_str()), 0);
    ASSERT_EQ(::symlink(m_Dirs.Path("gone").fn_str(), m_Dirs.Path("dangling").fn_str()), 0);
    // Only the data folder and the link to it count; a file, a link to a file, a missing path, a
    // dangling link and the empty string do not.
    const struct
    {
        wxString path;
        bool bReadable;
    } cases[] = {
        {m_Dirs.Data(), true},
        {m_Dirs.Path("toData"), true}, // a link to a folder is that folder
        {m_Dirs.Path("plain"), false},
        {m_Dirs.Path("toPlain"), false},
        {m_Dirs.Path("gone"), false},
        {m_Dirs.Path("dangling"), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsReadableDir(c.path), c.bReadable) << c.path;
}

TEST_F(DirCheckTest, FolderTheUserCannotReadIsNotReadable)
{
    // The folders above stay passable; only the folder's own mode differs. Checked as an
    // ordinary user, since root may read every folder.
    ASSERT_EQ(::chmod(m_Dirs.Root().fn_str(), 0755), 0);
    const wxString dir = m_Dirs.Data();
    // 0755 and 0555 keep read and execute for everyone. 0711 and 0333 lack read for group and
    // others, and 0 lacks everything; all three are expected unreadable for the user the check
    // runs as.
    const struct
    {
        mode_t mode;
        bool bReadable;
    } cases[] = {
        {0755, true}, {0555, true}, {0711, false}, {0333, false}, {0, false},
    };
    for (const auto& c : cases) {
        // Shows the mode in octal on failure, e.g. 711 rather than its decimal value 457.
        SCOPED_TRACE(testing::Message() << std::oct << c.mode);
        ASSERT_EQ(::chmod(dir.fn_str(), c.mode), 0);
        // RunWithoutRoot carries back an int, so the boolean result travels as 1 or 0.
        EXPECT_EQ(RunWithoutRoot([&dir] { return IsReadableDir(dir) ? 1 : 0; }), c.bReadable ? 1 : 0);
    }
    // The last case left the folder at mode 0, so it is opened again here.
    ASSERT_EQ(::chmod(dir.fn_str(), 0755), 0);
}

} // namespace
