#include "app/AtomicFile.h"

#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <sys/stat.h>

namespace {

class AtomicFileTest : public CTempDirTest
{
protected:
    wxString Target() const { return m_Dirs.Data() + "/file.bin"; }

    // Names in the data folder other than the target: leftovers of a failed write.
    std::vector<wxString> Leftovers() const
    {
        std::vector<wxString> names;
        wxDir dir(m_Dirs.Data());
        wxString name;
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
            if (name != "file.bin")
                names.push_back(name);
        return names;
    }
};

TEST_F(AtomicFileTest, WritesNewFileAndReplacesOldOne)
{
    ASSERT_TRUE(AtomicWriteFile(Target(), std::string("first")));
    EXPECT_EQ(ReadFileBytes(Target()), "first");
    ASSERT_TRUE(AtomicWriteFile(Target(), std::string("second, longer")));
    EXPECT_EQ(ReadFileBytes(Target()), "second, longer");
    ASSERT_TRUE(AtomicWriteFile(Target(), std::string()));
    EXPECT_EQ(ReadFileBytes(Target()), "");
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicFileTest, EveryFailingStepKeepsTheOldFileAndLeavesNoTemporary)
{
    ASSERT_TRUE(WriteFileBytes(Target(), "original bytes"));
    ExpectFailedWritesKeepTheFile(Target(),
                                  [this] { return AtomicWriteFile(Target(), std::string("new contents")); });
}

TEST_F(AtomicFileTest, FailureMidWriteKeepsTheOriginal)
{
    ASSERT_TRUE(WriteFileBytes(Target(), "original"));
    TAtomicFile file(Target());
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("part one ", 9));
    {
        int writes = 0;
        TAtomicFaultGuard fault(
            [&writes](EAtomicStep step) { return step == EAtomicStep::Write && ++writes == 1; });
        EXPECT_FALSE(file.Write("part two", 8));
    }
    EXPECT_FALSE(file.Write("more", 4)) << "a broken file stays broken";
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ReadFileBytes(Target()), "original");
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicFileTest, CommitOntoAFolderReportsFalse)
{
    const wxString folder = m_Dirs.Data() + "/file.bin";
    ASSERT_TRUE(MakeDirs(folder + "/inner"));
    EXPECT_FALSE(AtomicWriteFile(folder, std::string("x")));
    EXPECT_TRUE(wxDirExists(folder + "/inner"));
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicFileTest, UncommittedFileIsDiscarded)
{
    ASSERT_TRUE(WriteFileBytes(Target(), "original"));
    {
        TAtomicFile file(Target());
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("abandoned", 9));
        EXPECT_TRUE(wxFileExists(file.GetTempPath()));
    }
    EXPECT_EQ(ReadFileBytes(Target()), "original");
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicFileTest, MissingFolderFailsCleanly)
{
    EXPECT_FALSE(AtomicWriteFile(m_Dirs.Data() + "/no/such/folder/f", std::string("x")));
}

TEST_F(AtomicFileTest, PermissionsOfNewAndReplacedFiles)
{
    const mode_t old = ::umask(022);
    ASSERT_TRUE(AtomicWriteFile(Target(), std::string("secret"), 0600));
    struct stat st;
    ASSERT_EQ(::stat(Target().fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Replacing keeps the narrower permissions of the file it replaces.
    ASSERT_TRUE(AtomicWriteFile(Target(), std::string("again")));
    ASSERT_EQ(::stat(Target().fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::umask(old);
}

} // namespace
