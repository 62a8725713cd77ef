/*
 * Tests the atomic file writer and the whole-file reader against a fresh data folder per test. A
 * write replaces the target only on commit, and failures injected through TAtomicFaultGuard keep
 * the old bytes and leave no temporary. The next write sweeps away temporaries left by dead
 * writers, and replacing a file keeps its narrower permissions. ReadWholeFile reports each kind of
 * outcome and empties its output on every result other than Ok. Leftovers() lists every name in
 * the data folder except the target, so a test that expects it to be empty is checking that no
 * temporary survived.
 */
#include "app/AtomicFile.h"

#include "support/TempDirs.h"
#include "support/TestUtil.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <iterator>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AtomicFileTest : public CTempDirTest
{
protected:
    // Leftovers() excludes exactly this name, so any other name a test creates in the data folder
    // counts as a leftover.
    wxString Target() const { return m_Dirs.Data() + "/file.bin"; }

    // Names in the data folder other than the target: leftovers of a failed write.
    std::vector<wxString> Leftovers() const
    {
        std::vector<wxString> names;
        wxDir dir(m_Dirs.Data());
        wxString name;
        // Without a filespec or flags, wxDir lists files, folders and hidden names alike, so a
        // leftover folder is counted too, as the sweep test relies on.
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
            if (name != "file.bin")
                names.push_back(name);
        return names;
    }
};

// The write grows the file, shrinks it, and finally empties it: empty contents must give a
// zero-length file, not a failure.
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
    // The write is handed over as a callable, so the helper can run it as often as it needs; the
    // target starts with known bytes that it can compare against.
    ExpectFailedWritesKeepTheFile(Target(),
                                  [this] { return AtomicWriteFile(Target(), std::string("new contents")); });
}

TEST_F(AtomicFileTest, FailureMidWriteKeepsTheOriginal)
{
    // The write is split over two Write calls, so the fault strikes after bytes have already
    // reached the temporary.
    ASSERT_TRUE(WriteFileBytes(Target(), "original"));
    TAtomicFile file(Target());
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("part one ", 9));
    {
        int writes = 0;
        // The predicate fails only the first Write step while the guard is in scope; the failures
        // after this block must therefore come from the file's own broken state, not from the
        // guard.
        TAtomicFaultGuard fault(
            [&writes](EAtomicStep step) { return step == EAtomicStep::Write && ++writes == 1; });
        EXPECT_FALSE(file.Write("part two", 8));
    }
    EXPECT_FALSE(file.Write("more", 4)) << "a broken file stays broken";
    // Commit after a failed write must refuse, or the half-written temporary would replace the
    // original.
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ReadFileBytes(Target()), "original");
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicFileTest, CommitOntoAFolderReportsFalse)
{
    // A folder with the target's name cannot be replaced by a file: the write fails, the folder
    // and its content survive, and the temporary is removed.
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
        // The temporary exists before the scope ends, so its absence afterwards shows that the
        // destructor of an uncommitted file deletes it.
        EXPECT_TRUE(wxFileExists(file.GetTempPath()));
    }
    EXPECT_EQ(ReadFileBytes(Target()), "original");
    EXPECT_TRUE(Leftovers().empty());
}

// A writer killed on its way leaves its temporary copy; the next write of the same target removes
// it once its process is gone. Anything else stays: copies of running processes (which may be
// about to commit), of other targets, names that only look similar, and what is no file.
TEST_F(AtomicFileTest, NextWriteRemovesLeftoversOfDeadWriters)
{
    // The child exits at once and is reaped, which yields a pid of a process that no longer runs;
    // this pid names the dead writer's temporaries.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips the child's atexit handlers and stream flushes, so the copied test state is not
    // run or flushed twice.
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const wxString dead = wxString::Format("%ld", static_cast<long>(child));
    const wxString own = wxString::Format("%ld", static_cast<long>(::getpid()));

    // Names have the form target.pid.copy.tmp. Only these are removed: an exact decimal pid with
    // no sign or leading zero, a copy number that fits in 32 bits (4294967295 is accepted,
    // 4294967296 is not), a lower-case .tmp, a regular file, and a pid whose process is gone.
    const struct
    {
        const char* what;
        wxString name;
        bool bRemoved;
        bool bFolder;
    } cases[] = {
        {"dead writer", "file.bin." + dead + ".0.tmp", true, false},
        {"dead writer, later copy", "file.bin." + dead + ".4294967295.tmp", true, false},
        {"this process's other writer", "file.bin." + own + ".17.tmp", false, false},
        {"a running process", "file.bin.1.0.tmp", false, false},
        {"another target", "other.bin." + dead + ".0.tmp", false, false},
        {"a target that begins alike", "file.binx." + dead + ".0.tmp", false, false},
        {"a target that ends alike", "xfile.bin." + dead + ".0.tmp", false, false},
        {"no copy number", "file.bin." + dead + ".tmp", false, false},
        {"two copy numbers", "file.bin." + dead + ".0.0.tmp", false, false},
        {"letters for the pid", "file.bin.x.0.tmp", false, false},
        {"letters in the copy number", "file.bin." + dead + ".1a.tmp", false, false},
        {"signed pid", "file.bin.-" + dead + ".0.tmp", false, false},
        {"leading zero", "file.bin.0" + dead + ".0.tmp", false, false},
        {"pid 0", "file.bin.0.0.tmp", false, false},
        {"pid beyond every process", "file.bin.99999999999999999999.0.tmp", false, false},
        {"copy number too large", "file.bin." + dead + ".4294967296.tmp", false, false},
        {"other ending", "file.bin." + dead + ".0.tmp.bak", false, false},
        {"other case", "file.bin." + dead + ".0.TMP", false, false},
        {"folder of that name", "file.bin." + dead + ".1.tmp", false, true},
    };
    for (const auto& c : cases) {
        if (c.bFolder)
            ASSERT_TRUE(MakeDirs(m_Dirs.Data() + "/" + c.name));
        else
            ASSERT_TRUE(WriteFileBytes(m_Dirs.Data() + "/" + c.name, "left"));
    }
    // One ordinary write triggers the sweep; its own temporary is gone after the commit.
    ASSERT_TRUE(AtomicWriteFile(Target(), std::string("new")));
    EXPECT_EQ(ReadFileBytes(Target()), "new");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = m_Dirs.Data() + "/" + c.name;
        // A case counts as removed only when neither a file nor a folder remains under its name.
        EXPECT_EQ(!wxFileExists(path) && !wxDirExists(path), c.bRemoved) << c.name;
    }
    // 19 names are planted and the 2 copies of the dead writer are removed, so 17 remain; the
    // folder is among them, since Leftovers() lists folders as well.
    EXPECT_EQ(Leftovers().size(), std::size(cases) - 2);
}

TEST_F(AtomicFileTest, MissingFolderFailsCleanly)
{
    // Three missing folder levels: the write only has to report false.
    EXPECT_FALSE(AtomicWriteFile(m_Dirs.Data() + "/no/such/folder/f", std::string("x")));
}

TEST_F(AtomicFileTest, PermissionsOfNewAndReplacedFiles)
{
    // With umask 022 a default mode would give 0644, so getting 0600 shows that the explicit mode
    // argument is used; 0600 & ~022 is still 0600.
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

// The reader: what it reports for each kind of name, and that a result other than Ok leaves
// no bytes behind from the file or from before.
TEST_F(AtomicFileTest, ReadWholeFileResults)
{
    const wxString folder = m_Dirs.Data() + "/folder";
    ASSERT_TRUE(MakeDirs(folder));
    ASSERT_TRUE(WriteFileBytes(Target(), "12345"));
    // maxBytes is inclusive: the 5-byte file reads with a limit of 5 and is TooLarge with a limit
    // of 4. A file used as a folder gives NotRegular, not Missing.
    const struct
    {
        const char* name;
        wxString path;
        size_t maxBytes;
        EFileRead result;
        std::string bytes;
    } cases[] = {
        {"missing", m_Dirs.Data() + "/none", 100, EFileRead::Missing, ""},
        {"folder", folder, 100, EFileRead::NotRegular, ""},
        {"file used as a folder", Target() + "/inner", 100, EFileRead::NotRegular, ""},
        {"within the limit", Target(), 100, EFileRead::Ok, "12345"},
        {"exactly at the limit", Target(), 5, EFileRead::Ok, "12345"},
        {"one byte over the limit", Target(), 4, EFileRead::TooLarge, ""},
        {"no limit to speak of", Target(), static_cast<size_t>(-1), EFileRead::Ok, "12345"},
        // The kernel refuses to read the unmapped first page of the process's own memory.
        {"read error", "/proc/self/mem", 100, EFileRead::ReadError, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The output is refilled for each case, so bytes left from the previous case cannot hide a
        // missing clear.
        std::string bytes = "stale";
        EXPECT_EQ(ReadWholeFile(c.path, bytes, c.maxBytes), c.result);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST_F(AtomicFileTest, ReadWholeFileGivesTheExactBytes)
{
    std::string bytes;
    ASSERT_TRUE(WriteFileBytes(Target(), ""));
    // A limit of zero still reads an empty file as Ok.
    EXPECT_EQ(ReadWholeFile(Target(), bytes, 0), EFileRead::Ok);
    EXPECT_TRUE(bytes.empty());

    // Every byte value, several reads long, the last read a short one.
    std::string all;
    for (int i = 0; i < 150000; ++i)
        all += static_cast<char>((i * 7 + i / 256) & 0xFF);
    ASSERT_TRUE(AtomicWriteFile(Target(), all));
    EXPECT_EQ(ReadWholeFile(Target(), bytes, all.size()), EFileRead::Ok);
    // EXPECT_TRUE on the comparison prints only the verdict on failure, not two 150000-byte
    // strings.
    EXPECT_TRUE(bytes == all);
    // A limit one byte below the size gives TooLarge and empties the output, which still held the
    // full file.
    EXPECT_EQ(ReadWholeFile(Target(), bytes, all.size() - 1), EFileRead::TooLarge);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(AtomicFileTest, ReadWholeFileOfAnUnreadableFile)
{
    ASSERT_TRUE(WriteFileBytes(Target(), "secret"));
    // The folders must be passable for the unprivileged reader; only the file is closed to it.
    ASSERT_EQ(::chmod(m_Dirs.Root().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(m_Dirs.Data().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(Target().fn_str(), 0200), 0);
    const wxString target = Target();
    // Root reads a 0200 file regardless of its mode, so the check runs as an ordinary user, and
    // the lambda's return value carries the verdict back.
    EXPECT_EQ(RunWithoutRoot([&target] {
                  std::string bytes = "stale";
                  const EFileRead result = ReadWholeFile(target, bytes, 100);
                  return result == EFileRead::NoAccess && bytes.empty() ? 1 : 0;
              }),
              1);
    // A folder on the way that may not be searched hides whether the file is there at all.
    ASSERT_EQ(::chmod(target.fn_str(), 0644), 0);
    ASSERT_EQ(::chmod(m_Dirs.Data().fn_str(), 0700), 0);
    EXPECT_EQ(RunWithoutRoot([&target] {
                  std::string bytes;
                  return ReadWholeFile(target, bytes, 100) == EFileRead::NotRegular ? 1 : 0;
              }),
              1);
}

} // namespace
