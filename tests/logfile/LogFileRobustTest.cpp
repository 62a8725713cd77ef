// Damaged day files: cut at every byte and with single bytes changed, every read and open must
// end with a result code (never a crash, a hang or a huge allocation). Run under
// AddressSanitizer with -DTORVEL_ASAN=ON.
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"

#include "LogFileTestUtil.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class LogFileRobustTest : public CTempDirTest
{
protected:
    TLogFileName Day() const { return TLogFileName(m_Dirs.Data() + "/LogX", TDatum(5, 3, 2024)); }

    // A small valid day with two layouts; ends[] gets the offset after every record.
    std::string MakeValidDay(std::set<size_t>& ends)
    {
        const TLoggedInfo info = MakeInfo({0x90, 0x87});
        CLogFile file;
        EXPECT_EQ(file.OpenWriteNew(Day()), 0);
        ends.insert(20);
        // After each frame: its end, and its start (the end of a layout record written with it).
        auto wrote = [&]() {
            const size_t frameBytes = static_cast<size_t>(file.GetFrameSize()) + 1;
            file.Close();
            const size_t size = ReadFileBytes(Day().GetFullPath()).size();
            EXPECT_EQ(file.OpenAppend(Day()), 0);
            ends.insert(size - frameBytes);
            return size;
        };
        const TZpMessw a = MakeValues(
            {{{{9, -300}, {35, 70000}, {3, 5}}, {{1, true}, {2, false}}}, {{{13, 50}}, {{66, true}}}});
        const TZpMessw b = MakeValues({{{{9, 215}}, {}}, {{{4, -1}, {12, 800}}, {{1, true}}}});
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(file.WriteDataFrame(TUhrzeit(8, i, 0, 0), a, &info, false));
            ends.insert(wrote());
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(file.WriteDataFrame(TUhrzeit(9, i, 0, 0), b, &info, false));
            ends.insert(wrote());
        }
        file.Close();
        return ReadFileBytes(Day().GetFullPath());
    }

    // Reads the file the ways the program does; returns the mode-0 result sequence's end and
    // the number of frames read. Every loop is bounded by the file's size.
    struct TOutcome
    {
        int open = -1;
        int frames = 0;
        int last = -1;
    };
    TOutcome ReadAllWays(size_t fileSize)
    {
        TOutcome out;
        CLogFile file;
        out.open = file.OpenRead(Day());
        EXPECT_TRUE(out.open == 0 || out.open == 3 || out.open == 4) << out.open;
        if (out.open != 0)
            return out;
        TUhrzeit t;
        TZpMessw mw;
        const int bound = static_cast<int>(fileSize) + 1;
        int rc = 0;
        while ((rc = file.ReadDataFrame(&t, &mw, CLogFile::rmNext)) == 0 && out.frames < bound)
            ++out.frames;
        EXPECT_LT(out.frames, bound);
        out.last = rc;
        EXPECT_TRUE(rc == 1 || rc == 2) << rc;

        // The statistics' walk: modes 1 and 2 alternately, then mode 3.
        EXPECT_EQ(file.OpenRead(Day()), 0);
        for (int i = 0; i < bound; ++i) {
            const int r =
                file.ReadDataFrame(&t, &mw, i % 2 == 0 ? CLogFile::rmSegmentFirst : CLogFile::rmSegmentLast);
            EXPECT_TRUE(r >= 0 && r <= 2);
            if (r != 0)
                break;
        }
        EXPECT_EQ(file.OpenRead(Day()), 0);
        const int r3 = file.ReadDataFrame(&t, &mw, CLogFile::rmFileLast);
        EXPECT_TRUE(r3 >= 0 && r3 <= 2);
        EXPECT_EQ(file.OpenRead(Day()), 0);
        file.ReadLastDataFrame(&t, &mw);
        return out;
    }
};

TEST_F(LogFileRobustTest, CutAtEveryByte)
{
    std::set<size_t> ends;
    const std::string valid = MakeValidDay(ends);
    ASSERT_EQ(*ends.rbegin(), valid.size());
    for (size_t len = 0; len <= valid.size(); ++len) {
        SCOPED_TRACE(len);
        const std::string cut = valid.substr(0, len);
        ASSERT_TRUE(WriteFileBytes(Day().GetFullPath(), cut));
        const TOutcome out = ReadAllWays(len);
        if (len < 20) {
            EXPECT_EQ(out.open, 3);
            continue;
        }
        ASSERT_EQ(out.open, 0);
        const bool atRecordEnd = ends.count(len) > 0;
        EXPECT_EQ(out.last, atRecordEnd ? 1 : 2);

        // An append checks the day and refuses a damaged one without touching it.
        CLogFileWriter w;
        EXPECT_EQ(w.OpenAppend(Day()), atRecordEnd ? 0 : 5);
        w.Discard();
        EXPECT_EQ(ReadFileBytes(Day().GetFullPath()), cut);
    }
}

TEST_F(LogFileRobustTest, SingleChangedBytes)
{
    std::set<size_t> ends;
    const std::string valid = MakeValidDay(ends);
    const unsigned char masks[] = {0xFF, 0x01, 0x80, 0x10};
    TAssertCatcher asserts; // invalid units, sizes and tags assert on the way
    for (size_t pos = 0; pos < valid.size(); ++pos) {
        for (unsigned char mask : masks) {
            SCOPED_TRACE(testing::Message() << "byte " << pos << " mask " << int(mask));
            std::string changed = valid;
            changed[pos] = static_cast<char>(changed[pos] ^ mask);
            ASSERT_TRUE(WriteFileBytes(Day().GetFullPath(), changed));
            ReadAllWays(changed.size());
            CLogFileWriter w;
            const int rc = w.OpenAppend(Day());
            EXPECT_TRUE(rc == 0 || rc == 3 || rc == 4 || rc == 5) << rc;
            w.Discard();
        }
    }
}

// Counts and sizes far beyond the file: refused before anything is allocated for them.
TEST_F(LogFileRobustTest, OversizedCountsInLayoutRecord)
{
    ASSERT_TRUE(MakeDirs(Day().GetPath()));
    const std::string cases[] = {
        "H<<<<" + Hex("FF"),                                                     // 255 devices, no bytes
        "H<<<<" + Hex("01 90 00 FF"),                                            // 255 analog values
        "H<<<<" + Hex("01 90 00 00 FF"),                                         // 255 digital values
        "H<<<<" + Hex("01 90 00 02 04 FF 04 FF 00") + ">>>>D" + Hex("00 00 00"), // frame of 513 bytes
    };
    TAssertCatcher asserts;
    for (const std::string& body : cases) {
        ASSERT_TRUE(WriteFileBytes(Day().GetFullPath(), FileHeaderBytes() + body));
        CLogFile file;
        ASSERT_EQ(file.OpenRead(Day()), 0);
        TByteArray buf;
        EXPECT_EQ(file.ReadNextDataFrame(buf, CLogFile::rmNext), 2);
        EXPECT_LE(buf.m_Size, 16);
    }
}

} // namespace
