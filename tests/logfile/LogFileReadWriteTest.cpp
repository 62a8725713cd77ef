// Reading a day by its read modes, appending with layout changes, and writing a day through
// its temporary copy.
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"

#include "LogFileTestUtil.h"
#include "app/AtomicFile.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class LogFileReadWriteTest : public CTempDirTest
{
protected:
    wxString LogX() const { return m_Dirs.Data() + "/LogX"; }
    TLogFileName Day(int tag = 5) const { return TLogFileName(LogX(), TDatum(tag, 3, 2024)); }
    std::string Bytes(int tag = 5) const { return ReadFileBytes(Day(tag).GetFullPath()); }

    // Writes F1 F2 under L1 and F3 F4 under L2 (values 1..4, seconds 1..4).
    void WriteFourFrames()
    {
        CLogFileWriter w;
        ASSERT_EQ(w.OpenNew(Day()), 0);
        CLogFile& f = w.GetLogFile();
        ASSERT_TRUE(f.WriteDataFrame(TUhrzeit(0, 0, 1, 0), L1(1), nullptr, false));
        ASSERT_TRUE(f.WriteDataFrame(TUhrzeit(0, 0, 2, 0), L1(2), nullptr, true));
        ASSERT_TRUE(f.WriteDataFrame(TUhrzeit(0, 0, 3, 0), L2(3), nullptr, false));
        ASSERT_TRUE(f.WriteDataFrame(TUhrzeit(0, 0, 4, 0), L2(4), nullptr, false));
        ASSERT_TRUE(w.Commit());
    }

    // Names in the year folder.
    std::vector<wxString> YearFolder() const { return FolderNames(LogX() + "/2024"); }
};

TEST_F(LogFileReadWriteTest, ReadModesWalkTheLayoutSegments)
{
    WriteFourFrames();
    struct
    {
        int mode;
        int result;
        int value; // -1: not checked
    } const walk[] = {
        {CLogFile::rmSegmentFirst, 0, 1}, {CLogFile::rmSegmentLast, 0, 2},   {CLogFile::rmSegmentFirst, 0, 3},
        {CLogFile::rmSegmentLast, 0, 4},  {CLogFile::rmSegmentFirst, 1, -1}, {CLogFile::rmSegmentLast, 1, -1},
    };
    CLogFile file;
    ASSERT_EQ(file.OpenRead(Day()), 0);
    int step = 0;
    for (const auto& s : walk) {
        SCOPED_TRACE(step++);
        TZpMessw mw;
        ASSERT_EQ(file.ReadDataFrame(nullptr, &mw, s.mode), s.result);
        if (s.value >= 0) {
            EXPECT_EQ(mw.m_DevMessw.at(0).m_Analog.at(0).m_Wert, s.value);
        }
    }

    // Mode 3 from the start gives F4 with L2 current.
    ASSERT_EQ(file.OpenRead(Day()), 0);
    TUhrzeit t;
    TZpMessw mw;
    ASSERT_EQ(file.ReadDataFrame(&t, &mw, CLogFile::rmFileLast), 0);
    EXPECT_EQ(t, TUhrzeit(0, 0, 4, 0));
    EXPECT_EQ(mw.m_DevMessw.at(0).m_Analog.at(0).m_Einheit, 13);
    EXPECT_EQ(file.GetLayout().m_Dev.at(0).m_Analog.at(0).m_Size, 2);
    EXPECT_EQ(file.ReadDataFrame(&t, &mw, CLogFile::rmFileLast), 1);

    // Mode 0 gives all four in order; mode 1 without a new layout record runs to the end.
    ASSERT_EQ(file.OpenRead(Day()), 0);
    for (int v = 1; v <= 4; ++v) {
        ASSERT_EQ(file.ReadDataFrame(nullptr, &mw, CLogFile::rmNext), 0);
        EXPECT_EQ(mw.m_DevMessw[0].m_Analog[0].m_Wert, v);
    }
    EXPECT_EQ(file.ReadDataFrame(nullptr, &mw, CLogFile::rmNext), 1);
    ASSERT_EQ(file.OpenRead(Day()), 0);
    ASSERT_EQ(file.ReadDataFrame(nullptr, &mw, CLogFile::rmNext), 0);
    EXPECT_EQ(file.ReadDataFrame(nullptr, &mw, CLogFile::rmSegmentFirst), 0); // F3 after L2
    EXPECT_EQ(mw.m_DevMessw[0].m_Analog[0].m_Wert, 3);
    EXPECT_EQ(file.ReadDataFrame(nullptr, &mw, CLogFile::rmSegmentFirst), 1);

    // ReadLastDataFrame
    ASSERT_EQ(file.OpenRead(Day()), 0);
    ASSERT_TRUE(file.ReadLastDataFrame(&t, &mw));
    EXPECT_EQ(t, TUhrzeit(0, 0, 4, 0));
    EXPECT_EQ(mw.m_DevMessw[0].m_Analog[0].m_Wert, 4);
}

// Files cut short or holding only some records: what the reads and an append give.
TEST_F(LogFileReadWriteTest, ShortAndDamagedFiles)
{
    const std::string layout = H1();
    const std::string frame = Hex("44 01 02 03 04 00 00 00");
    struct
    {
        const char* name;
        std::string body; // after the header
        int mode0First;   // first result of mode 0
        bool hasLast;     // ReadLastDataFrame
        int appendResult;
    } const cases[] = {
        {"header only", "", 1, false, 0},
        {"layout only", layout, 1, false, 0},
        {"one frame", layout + frame, 0, true, 0},
        {"ends inside a frame", layout + frame.substr(0, 5), 2, false, 5},
        {"ends inside the layout", layout.substr(0, 9), 2, false, 5},
        {"frame before any layout", frame + layout + frame, 2, false, 5},
        {"unknown tag", layout + frame + "X", 0, false, 5},
        {"empty-device layout then frame", "H<<<<" + Hex("00") + ">>>>" + Hex("44 01 02 03"), 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MakeDirs(Day().GetPath()));
        const std::string bytes = FileHeaderBytes() + c.body;
        ASSERT_TRUE(WriteFileBytes(Day().GetFullPath(), bytes));
        TAssertCatcher asserts; // the unknown tag asserts
        CLogFile file;
        ASSERT_EQ(file.OpenRead(Day()), 0);
        TByteArray buf;
        EXPECT_EQ(file.ReadNextDataFrame(buf, CLogFile::rmNext), c.mode0First);
        ASSERT_EQ(file.OpenRead(Day()), 0);
        TUhrzeit t;
        EXPECT_EQ(file.ReadLastDataFrame(&t, nullptr), c.hasLast);

        EXPECT_EQ(file.OpenAppend(Day()), c.appendResult);
        file.Close();
        CLogFileWriter w;
        EXPECT_EQ(w.OpenAppend(Day()), c.appendResult);
        w.Discard();
        EXPECT_EQ(Bytes(), bytes) << "an open for append must not change the file";
        EXPECT_EQ(YearFolder().size(), 1u);
    }
}

// A day appended to: the same layout adds only frames; a new type, count, unit or size adds
// one layout record first.
TEST_F(LogFileReadWriteTest, AppendWritesLayoutRecordsOnlyOnChange)
{
    const TLoggedInfo info90 = MakeInfo({0x90});
    const TLoggedInfo info80 = MakeInfo({0x80});
    {
        CLogFileWriter w;
        ASSERT_EQ(w.OpenAppend(Day()), 0); // missing day: begun with its header
        ASSERT_TRUE(w.GetLogFile().WriteDataFrame(TUhrzeit(1, 0, 0, 0), ExampleValues(), &info90, false));
        ASSERT_TRUE(w.Commit());
    }
    const std::string first = Bytes();
    ASSERT_EQ(first, FileHeaderBytes() + ExampleLayoutRecord() + Hex("44 01 00 00 F4 FF 40 E2 01 00 A0"));

    struct
    {
        const char* name;
        TZpMessw values;
        const TLoggedInfo* info;
        bool newLayout;
    } const steps[] = {
        {"same layout", ExampleValues(1, 2, false, false, false), &info90, false},
        {"other type", ExampleValues(), &info80, true},
        {"same again", ExampleValues(), &info80, false},
        {"other unit", MakeValues({{{{9, 1}, {34, 2}}, {{1, true}, {1, false}, {1, true}}}}), &info80, true},
        {"other digital count", MakeValues({{{{9, 1}, {34, 2}}, {{1, true}, {1, false}}}}), &info80, true},
        {"other analog count", MakeValues({{{{9, 1}}, {{1, true}, {1, false}}}}), &info80, true},
        {"other digital unit", MakeValues({{{{9, 1}}, {{1, true}, {2, false}}}}), &info80, true},
        {"one more device", MakeValues({{{{9, 1}}, {{1, true}, {2, false}}}, {{}, {}}}), nullptr, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        const std::string before = Bytes();
        CLogFileWriter w;
        ASSERT_EQ(w.OpenAppend(Day()), 0);
        ASSERT_TRUE(w.GetLogFile().WriteDataFrame(TUhrzeit(2, 0, 0, 0), s.values, s.info, false));
        ASSERT_TRUE(w.Commit());
        const std::string after = Bytes();
        ASSERT_EQ(after.substr(0, before.size()), before);
        const std::string added = after.substr(before.size());
        ASSERT_FALSE(added.empty());
        EXPECT_EQ(added[0], s.newLayout ? 'H' : 'D');
        EXPECT_EQ(added.find('H', 1) == std::string::npos || !s.newLayout, true);
    }
    // Every frame reads back.
    CLogFile file;
    ASSERT_EQ(file.OpenRead(Day()), 0);
    int frames = 0;
    TZpMessw mw;
    while (file.ReadDataFrame(nullptr, &mw, CLogFile::rmNext) == 0)
        ++frames;
    EXPECT_EQ(frames, 1 + static_cast<int>(std::size(steps)));
}

// A file with only its header gets a layout record before its first frame, even for a time
// point without devices; after that an empty layout needs none.
TEST_F(LogFileReadWriteTest, TimePointWithoutDevicesGetsALayoutRecord)
{
    CLogFile file;
    ASSERT_EQ(file.OpenWriteNew(Day()), 0);
    file.Close();
    ASSERT_EQ(file.OpenAppend(Day()), 0);
    ASSERT_TRUE(file.WriteDataFrame(TUhrzeit(1, 2, 3, 0), TZpMessw(), nullptr, true));
    ASSERT_TRUE(file.WriteDataFrame(TUhrzeit(1, 2, 4, 0), TZpMessw(), nullptr, false));
    file.Close();
    ASSERT_EQ(file.OpenAppend(Day()), 0);
    ASSERT_TRUE(file.WriteDataFrame(TUhrzeit(1, 2, 5, 0), TZpMessw(), nullptr, false));
    file.Close();
    EXPECT_EQ(Bytes(),
              FileHeaderBytes() + "H<<<<" + Hex("00") + ">>>>" + Hex("44 01 02 03 44 01 02 04 44 01 02 05"));
}

// In-place append keeps the stored layout current, like the writer does.
TEST_F(LogFileReadWriteTest, InPlaceAppendContinuesTheLastLayout)
{
    WriteFourFrames();
    const std::string before = Bytes();
    CLogFile file;
    ASSERT_EQ(file.OpenAppend(Day()), 0);
    EXPECT_EQ(file.GetFrameSize(), 5);
    ASSERT_TRUE(file.WriteDataFrame(TUhrzeit(0, 0, 5, 0), L2(5), nullptr, false));
    file.Close();
    EXPECT_EQ(Bytes(), before + Hex("44 00 00 05 05 00"));
}

TEST_F(LogFileReadWriteTest, CommitDiscardAndDestructor)
{
    WriteFourFrames();
    const std::string stored = Bytes();

    { // Discard: the day stays, the temporary file goes.
        CLogFileWriter w;
        ASSERT_EQ(w.OpenAppend(Day()), 0);
        EXPECT_FALSE(w.GetTmpPath().empty());
        EXPECT_TRUE(wxFileExists(w.GetTmpPath()));
        ASSERT_TRUE(w.GetLogFile().WriteDataFrame(TUhrzeit(0, 0, 9, 0), L2(9), nullptr, false));
        const wxString tmp = w.GetTmpPath();
        w.Discard();
        EXPECT_FALSE(wxFileExists(tmp));
        EXPECT_FALSE(w.Commit());
    }
    EXPECT_EQ(Bytes(), stored);
    { // Destroyed while open: the same.
        CLogFileWriter w;
        ASSERT_EQ(w.OpenAppend(Day()), 0);
        ASSERT_TRUE(w.GetLogFile().WriteDataFrame(TUhrzeit(0, 0, 9, 0), L2(9), nullptr, false));
    }
    EXPECT_EQ(Bytes(), stored);
    EXPECT_EQ(YearFolder(), std::vector<wxString>{"D2024-03-05.log"});

    { // OpenNew replaces the day on commit; the writer can go on with another day.
        CLogFileWriter w;
        ASSERT_EQ(w.OpenNew(Day()), 0);
        ASSERT_TRUE(w.GetLogFile().WriteDataFrame(TUhrzeit(0, 0, 9, 0), L2(9), nullptr, false));
        EXPECT_EQ(Bytes(), stored) << "the day changes only on commit";
        ASSERT_TRUE(w.Commit());
        EXPECT_EQ(Bytes(), FileHeaderBytes() + H2() + Hex("44 00 00 09 09 00"));
        ASSERT_EQ(w.OpenAppend(Day(6)), 0);
        ASSERT_TRUE(w.Commit());
        EXPECT_EQ(Bytes(6), FileHeaderBytes());
        EXPECT_FALSE(w.Commit()) << "nothing open";
    }
    EXPECT_EQ(YearFolder().size(), 2u);
}

// The size the writer gives before its commit is that of the day file the commit puts in place:
// a new day, a stored day continued by a few frames (all still in the write buffer) or by more
// than a buffer's worth, and a stored day with a point merged in.
TEST_F(LogFileReadWriteTest, CommitSizeIsTheSizeOfTheDayPutInPlace)
{
    enum class EArt { Neu, Angehaengt, Gemischt };
    const struct
    {
        const char* name;
        EArt art;
        int frames;
    } cases[] = {
        {"new day", EArt::Neu, 3},
        {"stored day, a few frames appended", EArt::Angehaengt, 2},
        {"stored day, frames beyond a write buffer appended", EArt::Angehaengt, 20000},
        {"stored day, a point merged in", EArt::Gemischt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFourFrames();
        CLogFileWriter w;
        const TZpMessw werte = L1(7);
        std::vector<TTagesPunkt> punkte = {{TUhrzeit(0, 0, 2, 500), &werte, nullptr}};
        if (c.art == EArt::Gemischt) {
            ASSERT_EQ(w.WriteMerged(Day(), punkte), 0);
        } else {
            ASSERT_EQ(c.art == EArt::Neu ? w.OpenNew(Day()) : w.OpenAppend(Day()), 0);
            for (int i = 0; i < c.frames; ++i) {
                const int sek = 10 + i;
                ASSERT_TRUE(w.GetLogFile().WriteDataFrame(TUhrzeit(sek / 3600, sek / 60 % 60, sek % 60, 0),
                                                          L1(i), nullptr, i > 0));
            }
        }
        const int64_t size = w.GetCommitSize();
        ASSERT_TRUE(w.Commit());
        EXPECT_EQ(size, static_cast<int64_t>(Bytes().size()));
    }
    CLogFileWriter w;
    EXPECT_EQ(w.GetCommitSize(), -1) << "nothing open";
}

// Whatever step of the commit fails (disk full on write, sync, a failing close, the rename),
// the stored day stays byte for byte, the commit reports false and no temporary file is left.
TEST_F(LogFileReadWriteTest, FailedCommitKeepsTheStoredDay)
{
    WriteFourFrames();
    std::unique_ptr<CLogFileWriter> w;
    ExpectFailedWritesKeepTheFile(
        Day().GetFullPath(),
        [&] {
            const bool ok = w->Commit();
            EXPECT_EQ(YearFolder(), std::vector<wxString>{"D2024-03-05.log"});
            return ok;
        },
        {EAtomicStep::Write, EAtomicStep::Sync, EAtomicStep::Close, EAtomicStep::Rename},
        [&] {
            w.reset();
            w = std::make_unique<CLogFileWriter>();
            ASSERT_EQ(w->OpenAppend(Day()), 0);
            for (int i = 0; i < 100; ++i)
                ASSERT_TRUE(w->GetLogFile().WriteDataFrame(TUhrzeit(0, 1, i % 60, 0), L2(i), nullptr, true));
        });
    w.reset();
    // A failure while the day is copied or the temporary file made gives 2, and nothing changes.
    ExpectFailedWritesKeepTheFile(Day().GetFullPath(),
                                  [&] {
                                      CLogFileWriter writer;
                                      EXPECT_EQ(writer.OpenAppend(Day()), 2);
                                      return writer.Commit();
                                  },
                                  {EAtomicStep::Create, EAtomicStep::Write});
    {
        TAtomicFaultGuard fault(EAtomicStep::Create);
        CLogFileWriter writer;
        EXPECT_EQ(writer.OpenNew(Day(7)), 2);
    }
    EXPECT_EQ(YearFolder(), std::vector<wxString>{"D2024-03-05.log"});
}

// A damaged or newer stored day is never overwritten through an append.
TEST_F(LogFileReadWriteTest, AppendRefusesDamagedAndNewerDays)
{
    ASSERT_TRUE(MakeDirs(Day().GetPath()));
    struct
    {
        std::string bytes;
        int result;
    } const cases[] = {
        {FileHeaderBytes(2), 4},
        {"garbage", 3},
        {FileHeaderBytes() + Hex("44 00 00 00"), 5},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileBytes(Day().GetFullPath(), c.bytes));
        CLogFileWriter w;
        EXPECT_EQ(w.OpenAppend(Day()), c.result);
        EXPECT_FALSE(w.Commit());
        EXPECT_EQ(Bytes(), c.bytes);
        EXPECT_EQ(YearFolder().size(), 1u);
    }
}

// The list of days never shows a temporary file, even one left behind by a crash.
TEST_F(LogFileReadWriteTest, TemporaryFilesAreNotListed)
{
    WriteFourFrames();
    CLogFileWriter w;
    ASSERT_EQ(w.OpenAppend(Day(9)), 0);
    ASSERT_TRUE(WriteFileBytes(LogX() + "/2024/D2024-03-06.log.123.0.tmp", FileHeaderBytes()));
    TLogFileList list(LogX(), nullptr, nullptr);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list[0].GetDatum(), TDatum(5, 3, 2024));
}

} // namespace

namespace {

// A day that ends in a layout record (no frame after it): the last frame is still decoded
// under the layout it was written with, never under the one after it.
TEST_F(LogFileReadWriteTest, LastFrameBeforeATrailingLayoutRecord)
{
    ASSERT_TRUE(MakeDirs(Day().GetPath()));
    ASSERT_TRUE(WriteFileBytes(Day().GetFullPath(), FileHeaderBytes() + "H<<<<" +
                                                        Hex("01 FF FF 01 04 04 00") + ">>>>" +
                                                        Hex("44 01 02 03 78 56 34 12") + "H<<<<" +
                                                        Hex("01 FF FF 01 03 01 00") + ">>>>"));
    CLogFile file;
    TUhrzeit t;
    TZpMessw mw;
    ASSERT_EQ(file.OpenRead(Day()), 0);
    ASSERT_EQ(file.ReadDataFrame(&t, &mw, CLogFile::rmFileLast), 0);
    EXPECT_EQ(mw.m_DevMessw.at(0).m_Analog.at(0).m_Wert, 0x12345678);
    EXPECT_EQ(file.GetFrameSize(), 7);

    ASSERT_EQ(file.OpenRead(Day()), 0);
    ASSERT_TRUE(file.ReadLastDataFrame(&t, &mw));
    EXPECT_EQ(t, TUhrzeit(1, 2, 3, 0));
    EXPECT_EQ(mw.m_DevMessw.at(0).m_Analog.at(0).m_Wert, 0x12345678);
    EXPECT_EQ(mw.m_DevMessw.at(0).m_Analog.at(0).m_Einheit, dimlos);

    // Appending continues under the last layout of the file.
    ASSERT_EQ(file.OpenAppend(Day()), 0);
    EXPECT_EQ(file.GetFrameSize(), 4);
}

} // namespace

namespace {

// Temporary files of a writer that died are removed by the next writer of that day; those of
// living processes and of other days stay.
TEST_F(LogFileReadWriteTest, StaleTemporaryFilesOfDeadWritersAreRemoved)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ASSERT_TRUE(MakeDirs(Day().GetPath()));
    const wxString base = Day().GetFullPath();
    const wxString dead = wxString::Format("%s.%ld.0.tmp", base, static_cast<long>(child));
    const wxString own = wxString::Format("%s.%ld.7.tmp", base, static_cast<long>(getpid()));
    const wxString living = base + ".1.0.tmp";
    const wxString otherDay =
        wxString::Format("%s.%ld.0.tmp", Day(6).GetFullPath(), static_cast<long>(child));
    const wxString notOurs = base + ".x.tmp";
    for (const wxString& p : {dead, own, living, otherDay, notOurs})
        ASSERT_TRUE(WriteFileBytes(p, "junk"));

    CLogFileWriter w;
    ASSERT_EQ(w.OpenAppend(Day()), 0);
    ASSERT_TRUE(w.Commit());
    EXPECT_FALSE(wxFileExists(dead));
    for (const wxString& p : {own, living, otherDay, notOurs})
        EXPECT_TRUE(wxFileExists(p)) << p;
}

} // namespace

namespace {

// Modes 1 and 2 in turn walk the layout segments: first frame, last frame, next segment. A
// segment of a single frame gives that frame as its first and its last, and the walk never
// pairs frames of two segments. Segments alternate between L1 and L2, so a frame decoded under
// the wrong layout shows in its unit.
struct TSegmentWalkCase
{
    const char* name;
    std::vector<int> segments; // frames per segment
    std::vector<int> modes;
    std::vector<int> expected; // frame number 1..n given by each call, 0 for the end (result 1)
};

TEST_F(LogFileReadWriteTest, SegmentWalkWithSingleFrameSegments)
{
    const int F = CLogFile::rmSegmentFirst, L = CLogFile::rmSegmentLast, N = CLogFile::rmNext;
    // 8185 frames of L1 put the single frame of the next segment across the reader's 64 KiB block.
    const std::vector<TSegmentWalkCase> cases = {
        {"two frames each", {2, 2}, {F, L, F, L, F, L}, {1, 2, 3, 4, 0, 0}},
        {"single frame first", {1, 2}, {F, L, F, L, F}, {1, 1, 2, 3, 0}},
        {"single frame last", {2, 1}, {F, L, F, L, F, L}, {1, 2, 3, 3, 0, 0}},
        {"single frames only", {1, 1, 1}, {F, L, F, L, F, L, F}, {1, 1, 2, 2, 3, 3, 0}},
        {"one frame in the file", {1}, {F, L, F, L}, {1, 1, 0, 0}},
        {"empty segment between", {1, 0, 1}, {F, L, F, L, F}, {1, 1, 2, 2, 0}},
        {"empty segment at the end", {1, 0}, {F, L, F, L}, {1, 1, 0, 0}},
        {"mode 2 alone gives each segment's last", {1, 2, 1}, {L, L, L, L}, {1, 3, 4, 0}},
        {"mode 0 then 2 at a segment's end", {2, 2}, {N, N, L, F, L}, {1, 2, 2, 3, 4}},
        {"frame across the block boundary",
         {8185, 1, 2},
         {F, L, F, L, F, L, F},
         {1, 8185, 8186, 8186, 8187, 8188, 0}},
    };
    for (const TSegmentWalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> unitOf(1, 0); // by frame number
        {
            CLogFileWriter w;
            ASSERT_EQ(w.OpenNew(Day()), 0);
            CLogFile& f = w.GetLogFile();
            int k = 0;
            for (size_t s = 0; s < c.segments.size(); ++s) {
                const bool l1 = s % 2 == 0;
                if (c.segments[s] == 0) {
                    // A layout record without frames: written by a time point of the other layout
                    // that is then cut off below.
                    ASSERT_TRUE(w.Commit());
                    std::string bytes = Bytes();
                    bytes += l1 ? H1() : H2();
                    ASSERT_TRUE(WriteFileBytes(Day().GetFullPath(), bytes));
                    ASSERT_EQ(w.OpenAppend(Day()), 0);
                    continue;
                }
                for (int i = 0; i < c.segments[s]; ++i) {
                    ++k;
                    unitOf.push_back(l1 ? 4 : 13);
                    ASSERT_TRUE(f.WriteDataFrame(TUhrzeit(k / 3600 % 24, k / 60 % 60, k % 60, 0),
                                                 l1 ? L1(k) : L2(k), nullptr, false));
                }
            }
            ASSERT_TRUE(w.Commit());
        }
        CLogFile file;
        ASSERT_EQ(file.OpenRead(Day()), 0);
        ASSERT_EQ(c.modes.size(), c.expected.size());
        for (size_t i = 0; i < c.modes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "call " << i << " mode " << c.modes[i]);
            TZpMessw mw;
            const int rc = file.ReadDataFrame(nullptr, &mw, c.modes[i]);
            if (c.expected[i] == 0) {
                EXPECT_EQ(rc, 1);
                continue;
            }
            EXPECT_EQ(rc, 0);
            if (rc != 0 || mw.AnzDev() != 1 || mw.m_DevMessw[0].AnzAnalog() != 1)
                continue;
            const TMwAnalog& v = mw.m_DevMessw[0].m_Analog[0];
            EXPECT_EQ(v.m_Wert, c.expected[i]);
            EXPECT_EQ(v.m_Einheit, unitOf[static_cast<size_t>(c.expected[i])]);
        }
    }
}

} // namespace
