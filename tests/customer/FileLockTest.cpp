// The file lock between running programs: a second process (torvel_lock_helper) holds or probes
// the lock, so every case runs against real record locks.

#include "customer/FileLock.h"
#include "HelperProcess.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Builds the expected little-endian UTF-16 bytes: each char16_t unit is pushed low byte first,
// then high byte, with no terminating zero. For example, u"a" (unit 0x0061) gives the two bytes
// 0x61 0x00. A character outside the BMP already arrives as two units in the u16string, so it
// yields four bytes. An empty input gives an empty string.
std::string Utf16(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

// Uses lstat rather than stat, so a symbolic link counts as existing even when it dangles. The
// link test relies on this to see that the link itself is left in place.
bool Exists(const wxString& path)
{
    struct stat st;
    return ::lstat(path.fn_str(), &st) == 0;
}

// Sets the modification time to the second and nanosecond given.
void SetMTime(const wxString& path, time_t sec, long nsec)
{
    // Index 0 is the access time and index 1 the modification time; both get the same value. Flags
    // 0 follows links. The ASSERT only ends this helper, so the caller goes on after a failure.
    struct timespec ts[2];
    ts[0].tv_sec = sec;
    ts[0].tv_nsec = nsec;
    ts[1] = ts[0];
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, path.fn_str(), ts, 0));
}

// Descriptors open in this process now.
int OpenFdCount()
{
    // Counts the entries of /proc/self/fd, skipping "." and "..". The stream opened here holds a
    // descriptor of its own while counting, so every count includes it; the comparisons only use
    // differences, so that extra one cancels out. Returns -1 where /proc is unavailable, which the
    // caller's ASSERT_GT rejects.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(dir);
    return count;
}

// Builds the helper's lock reply "<state>\t<holder>" for comparison; State(1, "anna") gives
// "1\tanna".
wxString State(int state, const wxString& holder)
{
    return wxString::Format("%d\t", state) + holder;
}

// Each test gets a fresh temporary data folder from CTempDirTest. LockPath spells out the lock
// name by hand, independently of GetLockFilePath, so the two can check each other.
class CFileLockTest : public CTempDirTest
{
protected:
    wxString File() const { return m_Dirs.Data() + "/Setup.xml"; }
    wxString LockPath() const { return m_Dirs.Data() + "/.~$Setup.xml.lck"; }
};

} // namespace

// The lock name is ".~$" + the full file name (every dot kept) + ".lck", placed in the file's own
// folder. A relative folder stays relative, and spaces or dots in folder names pass through
// untouched.
TEST(FileLockNames, LockFileBesideTheFileWithItsFullName)
{
    const struct
    {
        const char* file;
        const char* lock;
    } cases[] = {
        {"/d/Setup.xml", "/d/.~$Setup.xml.lck"},
        {"/d/Data", "/d/.~$Data.lck"},
        {"/d/Quorvan/Dr. Maier/Setup.xml", "/d/Quorvan/Dr. Maier/.~$Setup.xml.lck"},
        {"rel/a.b.c", "rel/.~$a.b.c.lck"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.lock), GetLockFilePath(c.file)) << c.file;
}

// Each case checks both directions. The output is preset to "junk" so that a decode which leaves
// its output untouched fails the comparison, which matters most for the empty case.
TEST(FileLockOwnerText, EncodesAndDecodesUtf16LittleEndian)
{
    const struct
    {
        wxString text;
        std::string bytes;
    } cases[] = {
        {"anna", Utf16(u"anna")},
        {wxString::FromUTF8("J\xC3\xB6rg"), Utf16(u"J\u00f6rg")},
        {wxString::FromUTF8("x\xF0\x9F\x98\x80"), Utf16(u"x\U0001F600")}, // outside the BMP: a pair
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bytes, EncodeOwnerUtf16(c.text));
        wxString back = "junk";
        EXPECT_TRUE(
            DecodeOwnerUtf16(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), back));
        EXPECT_EQ(c.text, back);
    }
}

// Decoding ends at the first zero unit and ignores a lone trailing byte. A broken surrogate makes
// the decode return false and still clears the output: "junk" must become "".
TEST(FileLockOwnerText, DecodingStopsAtZeroAndRefusesBrokenSurrogates)
{
    const struct
    {
        std::string bytes;
        bool ok;
        wxString text;
    } cases[] = {
        {Utf16(u"ab") + std::string("\0\0", 2) + Utf16(u"cd"), true, "ab"},
        {Utf16(u"ab") + "c", true, "ab"},                      // an odd trailing byte is no unit
        {Utf16(u"a") + std::string("\x00\xDC", 2), false, ""}, // low surrogate alone
        {Utf16(u"a") + "\x3D\xD8" + Utf16(u"b"), false, ""},   // high surrogate without its pair
        {Utf16(u"a") + "\x3D\xD8", false, ""},                 // pair cut at the end
    };
    for (const auto& c : cases) {
        wxString text = "junk";
        EXPECT_EQ(c.ok, DecodeOwnerUtf16(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                         c.bytes.size(), text));
        EXPECT_EQ(c.text, text);
    }
}

// Only checks that some login name is found; the name written for an empty owner is compared in
// EmptyOwnerTextWritesTheLoginName.
TEST(FileLockLogin, EmptyOwnerTextBecomesTheLoginName)
{
    EXPECT_FALSE(GetLoginName().empty());
}

// A fresh object reports lock state 2 and valid state 3. Validate without a lock returns false and
// moves the valid state to 1. Unlock brings back the fresh states, deletes the lock file and
// clears the owner.
TEST_F(CFileLockTest, NewAndUnlockedStates)
{
    CFileLock lock;
    EXPECT_EQ(2, lock.GetLockState());
    EXPECT_EQ(3, lock.GetValidState());
    EXPECT_EQ("", lock.GetLockOwner());
    EXPECT_FALSE(lock.IsModTimeValid());
    EXPECT_FALSE(lock.Validate());
    EXPECT_EQ(1, lock.GetValidState());

    ASSERT_TRUE(lock.Lock(File(), "anna"));
    EXPECT_TRUE(Exists(LockPath()));
    lock.Unlock();
    EXPECT_EQ(2, lock.GetLockState());
    EXPECT_EQ(3, lock.GetValidState());
    EXPECT_FALSE(Exists(LockPath())) << "releasing deletes the lock file";
    EXPECT_EQ("", lock.GetLockOwner());
}

TEST_F(CFileLockTest, SecondProgramSeesTheHolderAndItsOwnerText)
{
    // 200 two-byte characters make 400 bytes in the file, but the other program reports only the
    // first 128 characters. The file still holds the full text, as the byte comparison below
    // checks.
    const wxString longText(wxUniChar(0x00E4), 200); // 200 times "ä"
    const struct
    {
        wxString owner;
        wxString seen; // what the other program reads
    } cases[] = {
        {"anna", "anna"},
        {"anna (Autostart)", "anna (Autostart)"},
        {wxString::FromUTF8("J\xC3\xB6rg \xF0\x9F\x98\x80"),
         wxString::FromUTF8("J\xC3\xB6rg \xF0\x9F\x98\x80")},
        {longText, longText.Left(128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner.utf8_str());
        CFileLock mine;
        ASSERT_TRUE(mine.Lock(File(), c.owner));
        // State 0 is "held by us"; the owner read back is the full text given, not the shortened
        // one.
        EXPECT_EQ(0, mine.GetLockState());
        EXPECT_EQ(c.owner, mine.GetLockOwner());

        THelperProcess other;
        EXPECT_EQ(State(1, c.seen), other.Lock(File(), "bernd"));
        // Read last: closing any descriptor of the lock file drops this process's record lock.
        EXPECT_EQ(EncodeOwnerUtf16(c.owner), ReadFileBytes(LockPath()))
            << "exactly the owner text; the refused program writes nothing";
    }
}

// With an empty owner the helper writes its own login name, fetched through the helper's "login"
// command. This process is then refused with state 1 and reads that name as the owner.
TEST_F(CFileLockTest, EmptyOwnerTextWritesTheLoginName)
{
    THelperProcess other;
    const wxString login = other.Send("login");
    ASSERT_FALSE(login.empty());
    EXPECT_EQ(State(0, login), other.Lock(File(), ""));
    EXPECT_EQ(EncodeOwnerUtf16(login), ReadFileBytes(LockPath()));

    CFileLock mine;
    EXPECT_FALSE(mine.Lock(File(), "anna"));
    EXPECT_EQ(1, mine.GetLockState());
    EXPECT_EQ(login, mine.GetLockOwner());
}

// SIGKILL ends the helper without an unlock. The kernel drops its record locks when it exits, but
// the lock file stays, so the next Lock has to take over an existing, unlocked file.
TEST_F(CFileLockTest, KilledHolderLeavesTheLockFree)
{
    {
        THelperProcess other;
        ASSERT_EQ(State(0, "crashed"), other.Lock(File(), "crashed"));
        other.Kill();
    }
    ASSERT_TRUE(Exists(LockPath())) << "a crash leaves the lock file behind";

    CFileLock mine;
    EXPECT_TRUE(mine.Lock(File(), "anna"));
    // The new owner text must truncate the old one: "crashed" is longer than "anna".
    EXPECT_EQ(Utf16(u"anna"), ReadFileBytes(LockPath())) << "old content replaced, not appended";

    mine.Unlock();
    THelperProcess third;
    EXPECT_EQ(State(0, "bernd"), third.Lock(File(), "bernd"));
}

// The helper's "unlock" deletes the lock file. After this process takes the lock, the helper is
// refused and reads "anna" as the holder.
TEST_F(CFileLockTest, ReleasedLockIsFreeForTheNextProgram)
{
    THelperProcess other;
    ASSERT_EQ(State(0, "bernd"), other.Lock(File(), "bernd"));
    CFileLock mine;
    EXPECT_FALSE(mine.Lock(File(), "anna"));

    EXPECT_EQ("ok", other.Send("unlock"));
    EXPECT_FALSE(Exists(LockPath()));
    EXPECT_TRUE(mine.Lock(File(), "anna"));
    EXPECT_EQ(State(1, "anna"), other.Lock(File(), "bernd"));
}

// Without Setup.xml there is no reference time, yet Validate still passes. A file that appears
// later counts as a foreign change (state 2). UpdateModificationTime takes the file's current time
// as the new reference.
TEST_F(CFileLockTest, MissingFileIsUnchangedUntilAnotherProgramCreatesIt)
{
    CFileLock mine;
    ASSERT_TRUE(mine.Lock(File(), "anna"));
    EXPECT_FALSE(mine.IsModTimeValid());
    EXPECT_TRUE(mine.Validate());
    EXPECT_EQ(0, mine.GetValidState());

    ASSERT_TRUE(WriteFileBytes(File(), "<x/>"));
    EXPECT_FALSE(mine.Validate()) << "created by somebody else";
    EXPECT_EQ(2, mine.GetValidState());

    mine.UpdateModificationTime(); // as after our own store
    EXPECT_TRUE(mine.IsModTimeValid());
    EXPECT_TRUE(mine.Validate());
    EXPECT_EQ(0, mine.GetValidState());
}

// Change detection compares whole seconds, nanoseconds and size. The reference is second sec,
// nanosecond 100, 4 bytes. "<b/>" keeps the size and second but moves to nanosecond 200: changed.
// "<abc/>" keeps the time but has 6 bytes: changed. GetModTime is checked only to the whole
// second, since wxDateTime is built from a time_t.
TEST_F(CFileLockTest, ChangeCheckSeesEveryChange)
{
    const time_t sec = 1765000000;
    const struct
    {
        const char* what;
        std::string content;
        long nsec;
        time_t sec;
        bool valid;
    } cases[] = {
        {"untouched", "<a/>", 100, sec, true},
        {"same second, other nanosecond", "<b/>", 200, sec, false},
        {"same time, other size", "<abc/>", 100, sec, false},
        {"other second", "<a/>", 100, sec + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileBytes(File(), "<a/>"));
        SetMTime(File(), sec, 100);
        CFileLock mine;
        ASSERT_TRUE(mine.Lock(File(), "anna"));
        EXPECT_TRUE(mine.IsModTimeValid());
        EXPECT_EQ(wxDateTime(static_cast<time_t>(sec)), mine.GetModTime());

        // The content is rewritten first and the time set afterwards, because the write itself
        // moves the modification time.
        ASSERT_TRUE(WriteFileBytes(File(), c.content));
        SetMTime(File(), c.sec, c.nsec);
        EXPECT_EQ(c.valid, mine.Validate());
        EXPECT_EQ(c.valid ? 0 : 2, mine.GetValidState());

        mine.UpdateModificationTime();
        EXPECT_TRUE(mine.Validate()) << "after our own store";
    }
}

// Being refused the lock does not stop the helper's process from writing. The "changed" result
// repeats on every Validate until UpdateModificationTime accepts the current file.
TEST_F(CFileLockTest, ChangeByAnotherProgramIsSeenBeforeTheStore)
{
    ASSERT_TRUE(WriteFileBytes(File(), "<a/>"));
    CFileLock mine;
    ASSERT_TRUE(mine.Lock(File(), "anna"));
    EXPECT_TRUE(mine.Validate());

    // Another program (whose lock was refused) rewrites the file all the same.
    THelperProcess other;
    EXPECT_EQ(State(1, "anna"), other.Lock(File(), "bernd"));
    ASSERT_TRUE(WriteFileBytes(File(), "<changed/>"));
    EXPECT_FALSE(mine.Validate());
    EXPECT_EQ(2, mine.GetValidState());
    EXPECT_FALSE(mine.Validate()) << "stays changed until we store";
    mine.UpdateModificationTime();
    EXPECT_TRUE(mine.Validate());
}

// Validate notices the lock file is gone, creates it again, writes the owner text and takes the
// record lock again, reporting valid state 0.
TEST_F(CFileLockTest, DeletedLockFileIsReclaimedByValidate)
{
    CFileLock mine;
    ASSERT_TRUE(mine.Lock(File(), "anna"));
    ASSERT_EQ(0, ::unlink(LockPath().fn_str()));

    EXPECT_TRUE(mine.Validate());
    EXPECT_EQ(0, mine.GetValidState());
    THelperProcess other;
    EXPECT_EQ(State(1, "anna"), other.Lock(File(), "bernd")) << "the new lock file is locked again";
    EXPECT_EQ(Utf16(u"anna"), ReadFileBytes(LockPath()));
}

// Once another program has made and locked a new lock file, Validate fails with valid state 1 and
// takes the holder's text as the owner. The lock state stays 0.
TEST_F(CFileLockTest, DeletedLockFileTakenByAnotherProgram)
{
    CFileLock mine;
    ASSERT_TRUE(mine.Lock(File(), "anna"));
    ASSERT_EQ(0, ::unlink(LockPath().fn_str()));
    THelperProcess other;
    ASSERT_EQ(State(0, "bernd"), other.Lock(File(), "bernd"));

    EXPECT_FALSE(mine.Validate());
    EXPECT_EQ(1, mine.GetValidState());
    EXPECT_EQ("bernd", mine.GetLockOwner());
    EXPECT_EQ(0, mine.GetLockState()) << "the lock state is kept; the next save tries again";

    mine.Unlock();
    EXPECT_TRUE(Exists(LockPath())) << "the other program's lock file is not ours to delete";
    // The helper's validate reply is "<0|1>\t<state>", so "1\t0" means its Validate passed with
    // state 0.
    EXPECT_EQ("1\t0", other.Validate()) << "and the other program still holds it";
}

// rename puts a different inode at the lock path, one this process holds no lock on. Validate
// treats it as lost and writes "anna" over it, replacing the "zz" text.
TEST_F(CFileLockTest, ReplacedLockFileIsNotOurs)
{
    CFileLock mine;
    ASSERT_TRUE(mine.Lock(File(), "anna"));
    // Somebody replaces the lock file by another one (a new inode) without a lock on it.
    const wxString tmp = m_Dirs.Data() + "/other";
    ASSERT_TRUE(WriteFileBytes(tmp, Utf16(u"zz")));
    ASSERT_EQ(0, ::rename(tmp.fn_str(), LockPath().fn_str()));

    EXPECT_TRUE(mine.Validate()) << "reclaimed";
    EXPECT_EQ(Utf16(u"anna"), ReadFileBytes(LockPath()));
}

// A missing folder gives lock state 2 but keeps the requested owner text. Validate then reports
// valid state 1, as for any lock not held.
TEST_F(CFileLockTest, MissingFolderIsAnError)
{
    CFileLock mine;
    EXPECT_FALSE(mine.Lock(m_Dirs.Data() + "/nowhere/Setup.xml", "anna"));
    EXPECT_EQ(2, mine.GetLockState());
    EXPECT_EQ("anna", mine.GetLockOwner());
    EXPECT_FALSE(mine.Validate());
    EXPECT_EQ(1, mine.GetValidState());
}

// The victim and the dangling target sit outside the data folder, so anything written through the
// link would show up there. Lock refuses both kinds of link with state 2, and Unlock must not
// remove the link.
TEST_F(CFileLockTest, LockFileIsNeverFollowedThroughALink)
{
    const wxString victim = m_Dirs.Root() + "/victim.txt";
    ASSERT_TRUE(WriteFileBytes(victim, "precious"));
    const wxString dangling = m_Dirs.Root() + "/not-there";
    const struct
    {
        const char* what;
        wxString target;
    } cases[] = {{"link to a file", victim}, {"dangling link", dangling}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(LockPath().fn_str());
        // The earlier unlink clears the previous case's link; its result is ignored because
        // nothing exists there the first time.
        ASSERT_EQ(0, ::symlink(c.target.fn_str(), LockPath().fn_str()));
        CFileLock mine;
        EXPECT_FALSE(mine.Lock(File(), "anna"));
        EXPECT_EQ(2, mine.GetLockState());
        mine.Unlock();
        EXPECT_EQ("precious", ReadFileBytes(victim));
        EXPECT_FALSE(Exists(dangling)) << "nothing created at the link's target";
        EXPECT_TRUE(Exists(LockPath())) << "the link itself is left alone";
    }
}

// Both cleanup calls run because the previous case may have left either a fifo or a folder at the
// lock path. Their results are ignored.
TEST_F(CFileLockTest, LockFileMustBeARegularFile)
{
    const struct
    {
        const char* what;
        int (*make)(const char*);
    } cases[] = {
        {"fifo", [](const char* p) { return ::mkfifo(p, 0666); }},
        {"folder", [](const char* p) { return ::mkdir(p, 0777); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(LockPath().fn_str());
        ::rmdir(LockPath().fn_str());
        ASSERT_EQ(0, c.make(LockPath().fn_str()));
        CFileLock mine;
        EXPECT_FALSE(mine.Lock(File(), "anna")); // and returns: a fifo must not block us
        EXPECT_EQ(2, mine.GetLockState());
    }
}

// When the tests do not run as root, UnprivilegedUid gives -1 and the helper keeps the current
// user. Mode 0555 still keeps a non-root owner from creating files in the folder.
TEST_F(CFileLockTest, PermissionsAsAnOrdinaryUser)
{
    const wxString dir = m_Dirs.Data() + "/ro";
    ASSERT_TRUE(MakeDirs(dir));
    OpenPathForOthers(dir);
    const wxString file = dir + "/Setup.xml";
    const wxString lockPath = dir + "/.~$Setup.xml.lck";

    // A folder the user may not write into, without a lock file: error.
    ASSERT_EQ(0, ::chmod(dir.fn_str(), 0555));
    {
        THelperProcess user(UnprivilegedUid());
        // With no lock file and no way to create one, the state is 2 and the holder echoed is the
        // requested owner.
        EXPECT_EQ(State(2, "anna"), user.Lock(file, "anna"));
    }
    // A lock file that exists but cannot be opened for writing counts as held by its owner,
    // whether or not anybody holds a record lock on it.
    ASSERT_EQ(0, ::chmod(dir.fn_str(), 0777));
    ASSERT_TRUE(WriteFileBytes(lockPath, Utf16(u"root")));
    ASSERT_EQ(0, ::chmod(lockPath.fn_str(), 0444));
    {
        THelperProcess user(UnprivilegedUid());
        // Here the holder comes from the file's own text, "root", and the state is 1, although no
        // process holds a record lock on it.
        EXPECT_EQ(State(1, "root"), user.Lock(file, "anna"));
    }
}

// Record locks belong to the process, so b's Lock does not conflict with a's. b's Unlock deletes
// the file and closes a descriptor of it, which also drops a's lock; the helper then gets state 0.
TEST_F(CFileLockTest, SameProcessLocksTwiceAndOneReleaseDropsBoth)
{
    CFileLock a, b;
    ASSERT_TRUE(a.Lock(File(), "first"));
    EXPECT_TRUE(b.Lock(File(), "second")) << "own record locks do not conflict";
    b.Unlock();
    EXPECT_FALSE(Exists(LockPath()));
    THelperProcess other;
    EXPECT_EQ(State(0, "bernd"), other.Lock(File(), "bernd"));
}

// A second Lock on the same object first releases the former file, deleting its lock file, before
// taking the new one.
TEST_F(CFileLockTest, LockingAgainReleasesTheFormerFile)
{
    CFileLock mine;
    ASSERT_TRUE(mine.Lock(File(), "anna"));
    const wxString second = m_Dirs.Data() + "/Other.xml";
    ASSERT_TRUE(mine.Lock(second, "anna"));
    EXPECT_FALSE(Exists(LockPath()));
    EXPECT_TRUE(Exists(m_Dirs.Data() + "/.~$Other.xml.lck"));
    EXPECT_EQ(second, mine.GetFileName().GetFullPath());
}

// Every way out of taking a lock closes what it opened; only a held lock keeps its descriptor.
TEST_F(CFileLockTest, NoDescriptorIsLeftOpenOnAnyPath)
{
    // The cases run in order on one lock path, and each iteration cleans up after itself. The
    // "held" case unlocks the helper at the end so that the next case starts from a free path.
    THelperProcess other; // started first: its pipes are open before the counting starts
    const std::string lockPath(LockPath().fn_str());
    const struct
    {
        const char* what;
        std::function<void()> prepare;
        int state;
    } cases[] = {
        {"free", [] {}, 0},
        {"held by another program", [&] { ASSERT_EQ(State(0, "bernd"), other.Lock(File(), "bernd")); }, 1},
        {"fifo", [&] { ASSERT_EQ(0, ::mkfifo(lockPath.c_str(), 0666)); }, 2},
        {"folder", [&] { ASSERT_EQ(0, ::mkdir(lockPath.c_str(), 0777)); }, 2},
        {"link", [&] { ASSERT_EQ(0, ::symlink("elsewhere", lockPath.c_str())); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const int before = OpenFdCount();
        ASSERT_GT(before, 0);
        {
            CFileLock mine;
            EXPECT_EQ(c.state == 0, mine.Lock(File(), "anna"));
            EXPECT_EQ(c.state, mine.GetLockState());
            // Only a held lock keeps one extra descriptor open; every refusal or error path must
            // leave the count where it was.
            EXPECT_EQ(before + (c.state == 0 ? 1 : 0), OpenFdCount());
        }
        // Destroying the lock object must close the descriptor it kept.
        EXPECT_EQ(before, OpenFdCount());
        if (c.state == 1) {
            ASSERT_EQ("ok", other.Send("unlock"));
        }
        ::unlink(lockPath.c_str());
        ::rmdir(lockPath.c_str());
    }
}

// The owner text is written whole or reported as not written.
TEST(FileLockOwnerText, WriteIsChecked)
{
    // WriteOwner must report a write that fails or falls short. A descriptor opened read-only
    // refuses the write, and /dev/full fails every write with "no space". The long text is 10000
    // bytes and must arrive whole.
    TTempDirs dirs;
    const std::string path(wxString(dirs.Data() + "/owner").fn_str());
    const wxString longText(wxUniChar(0x00E4), 5000);
    const struct
    {
        const char* what;
        const char* file;
        int flags;
        wxString owner;
        bool ok;
    } cases[] = {
        {"file", path.c_str(), O_RDWR | O_CREAT | O_TRUNC, "anna", true},
        {"long text", path.c_str(), O_RDWR | O_CREAT | O_TRUNC, longText, true},
        {"read-only descriptor", path.c_str(), O_RDONLY, "anna", false},
        {"full device", "/dev/full", O_WRONLY, "anna", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // O_CLOEXEC keeps this descriptor out of any program the process might start.
        const int fd = ::open(c.file, c.flags | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(c.ok, WriteOwner(fd, c.owner));
        ::close(fd);
        if (c.ok) {
            EXPECT_EQ(EncodeOwnerUtf16(c.owner), ReadFileBytes(wxString(c.file)));
        }
    }
}

// CreateLockFile returns 0 once the lock file is made. A second call while a lock is held raises a
// wx assertion, returns 2 and leaves the first path in place.
TEST(FileLockAssert, CreateLockFileWhileHeldIsAProgrammingError)
{
    TTempDirs dirs;
    CLockFile file;
    ASSERT_EQ(0, file.CreateLockFile(dirs.Data() + "/.~$x.lck", "anna"));
    int rc = -1;
    EXPECT_WX_ASSERT(rc = file.CreateLockFile(dirs.Data() + "/.~$y.lck", "anna"));
    EXPECT_EQ(2, rc);
    EXPECT_EQ(dirs.Data() + "/.~$x.lck", file.GetLockPath()) << "the held lock is kept";
}
