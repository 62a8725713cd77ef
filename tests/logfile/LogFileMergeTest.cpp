// Points written into a stored day at their own times: where each point goes, the layout
// records around it, stored frames and days that come out as they were, and the days that are
// refused or whose write fails.
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"

#include "LogFileTestUtil.h"
#include "app/AtomicFile.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>

namespace {

const int kLetzteSekunde = 24 * 3600 - 1;

TUhrzeit Zeit(int sek, int msek = 0)
{
    return TUhrzeit(sek / 3600, sek / 60 % 60, sek % 60, msek);
}

// A frame at second sek with value v in n little-endian bytes.
std::string D(int sek, int v, int n)
{
    std::string s = "D";
    for (int b : {sek / 3600, sek / 60 % 60, sek % 60})
        s.push_back(static_cast<char>(b));
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}
std::string D1(int sek, int v)
{
    return D(sek, v, 4);
}
std::string D2(int sek, int v)
{
    return D(sek, v, 2);
}

// Points with the values they point to (a deque keeps their addresses).
struct TPunkte
{
    std::deque<TZpMessw> werte;
    std::vector<TTagesPunkt> punkte;

    void Add(const TUhrzeit& zeit, TZpMessw v, const TLoggedInfo* info = nullptr)
    {
        werte.push_back(std::move(v));
        punkte.push_back({zeit, &werte.back(), info});
    }
};

// A frame as a reader sees it: time, values and the device type codes of its layout.
struct TFrame
{
    TUhrzeit zeit;
    TZpMessw werte;
    std::vector<int> typen;
};

class LogFileMergeTest : public CTempDirTest
{
protected:
    wxString LogX() const { return m_Dirs.Data() + "/LogX"; }
    TLogFileName Day(int tag = 5, int monat = 3) const { return TLogFileName(LogX(), TDatum(tag, monat, 2024)); }
    std::string Bytes(int tag = 5) const { return ReadFileBytes(Day(tag).GetFullPath()); }
    void Store(const std::string& bytes, int tag = 5)
    {
        ASSERT_TRUE(MakeDirs(Day(tag).GetPath()));
        ASSERT_TRUE(WriteFileBytes(Day(tag).GetFullPath(), bytes));
    }

    // WriteMerged and, when it opened, Commit.
    int Merge(std::vector<TTagesPunkt>& punkte, int tag = 5, int monat = 3)
    {
        CLogFileWriter w;
        const int rc = w.WriteMerged(Day(tag, monat), punkte);
        EXPECT_EQ(w.IsOpened(), rc == 0);
        if (rc == 0) {
            EXPECT_TRUE(w.Commit());
        }
        return rc;
    }

    std::vector<TFrame> ReadDay(int tag = 5, int monat = 3)
    {
        std::vector<TFrame> frames;
        CLogFile file;
        EXPECT_EQ(file.OpenRead(Day(tag, monat)), 0);
        TFrame f;
        int rc;
        while ((rc = file.ReadDataFrame(&f.zeit, &f.werte, CLogFile::rmNext)) == 0) {
            f.typen.clear();
            for (const TLogFileDevLayout& dev : file.GetLayout().m_Dev)
                f.typen.push_back(dev.m_DevTyp);
            frames.push_back(f);
        }
        EXPECT_EQ(rc, 1);
        return frames;
    }
};

// Each point goes to its own second when that is free, else to the next free one after it (and
// after the point before it); at the end of the day back to the last free second before its own.
// The day summer time begins (31 March 2024 in Berlin) has no 02:00 to 02:59:59: no point goes
// there. The day it ends (27 October 2024) has 02:00 to 02:59:59 twice: for a point of the first
// pass the seconds after it lie an hour on, so it goes back to the last free second before its
// own as at the end of the day; one of the second pass goes on.
TEST_F(LogFileMergeTest, PointsGoToTheirOwnOrTheNextFreeSecond)
{
    ASSERT_STREQ(std::getenv("TZ"), "Europe/Berlin");
    const int E = kLetzteSekunde;
    struct
    {
        const char* name;
        bool dayExists;
        std::vector<std::pair<int, int>> stored; // seconds from..to with a frame each
        std::vector<int> points;                 // their own seconds, in the order given
        int msek;                                // of every point
        std::vector<int> expected;               // seconds written at, -1 left out
        int tag = 5;                             // of the month, 2024
        int monat = 3;
        bool erster = false; // the points are of the repeated hour's first pass
    } const cases[] = {
        {"before the stored ones", true, {{100, 102}}, {10, 20}, 0, {10, 20}},
        {"between them", true, {{100, 100}, {200, 200}}, {150, 199}, 0, {150, 199}},
        {"after them", true, {{100, 102}}, {300, 301}, 0, {300, 301}},
        {"on a stored second", true, {{100, 102}}, {101}, 0, {103}},
        {"on the second the point before moved to", true, {{100, 102}}, {101, 103, 105}, 0, {103, 104, 105}},
        {"milliseconds do not count", true, {{100, 100}}, {99, 100}, 999, {99, 101}},
        {"twice the same second", true, {{50, 50}}, {60, 60}, 0, {60, 61}},
        {"out of order: after the point before", true, {{50, 50}}, {60, 40}, 0, {60, 61}},
        {"missing day is begun", false, {}, {5, 5}, 0, {5, 6}},
        {"day with its header only", true, {}, {7}, 0, {7}},
        {"no free second up to midnight: the last before", true, {{E - 1, E}}, {E}, 0, {E - 2}},
        {"two of them go back in reverse order", true, {{E - 1, E}}, {E - 1, E}, 0, {E - 2, E - 3}},
        {"the last free second far back", true, {{E - 400, E}}, {E - 100}, 0, {E - 401}},
        {"the one free second, then none", true, {{0, E - 1}}, {5, 6}, 0, {E, -1}},
        {"a full day leaves the point out", true, {{0, E}}, {10}, 0, {-1}},
        {"an ordinary day has 02:00", true, {{7199, 7199}}, {7199, 7200}, 0, {7200, 7201}},
        {"summer time begins: over the skipped hour", true, {{7199, 7199}}, {7199}, 0, {10800}, 31},
        {"summer time begins: pushed on by the point before", true, {}, {7199, 7199}, 0, {7199, 10800}, 31},
        {"summer time begins: an own time the day lacks", true, {{100, 100}}, {9000}, 0, {10800}, 31},
        {"summer time begins: the last free second before the hour", true, {{10800, E}}, {10800}, 0, {7199}, 31},
        {"summer time ends: first pass, its last second taken", true, {{10799, 10799}}, {10799}, 0, {10798}, 27, 10, true},
        {"summer time ends: second pass, its last second taken", true, {{10799, 10799}}, {10799}, 0, {10800}, 27, 10},
        {"summer time ends: first pass, within the hour", true, {{9000, 9000}}, {9000}, 0, {9001}, 27, 10, true},
        {"summer time ends: first pass, two go back in reverse order", true, {{10798, 10799}}, {10798, 10799}, 0,
         {10797, 10796}, 27, 10, true},
        {"summer time ends: first pass, back only as far as on", true, {{3600, 10799}}, {10799}, 0, {10800}, 27,
         10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxFileName::Rmdir(LogX(), wxPATH_RMDIR_RECURSIVE);
        std::vector<std::pair<int, int>> want; // second, value
        if (c.dayExists) {
            CLogFileWriter w;
            ASSERT_EQ(w.OpenNew(Day(c.tag, c.monat)), 0);
            for (const auto& r : c.stored)
                for (int s = r.first; s <= r.second; ++s) {
                    ASSERT_TRUE(w.GetLogFile().WriteDataFrame(Zeit(s), L1(s), nullptr, true));
                    want.emplace_back(s, s);
                }
            ASSERT_TRUE(w.Commit());
        }
        TPunkte p;
        for (size_t i = 0; i < c.points.size(); ++i) {
            p.Add(Zeit(c.points[i], c.msek), L1(1000000 + static_cast<int>(i)));
            p.punkte.back().bErsterDurchgang = c.erster;
        }
        ASSERT_EQ(Merge(p.punkte, c.tag, c.monat), 0);

        ASSERT_EQ(c.expected.size(), p.punkte.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            if (c.expected[i] < 0) {
                EXPECT_FALSE(p.punkte[i].zeit.IsValid());
                continue;
            }
            EXPECT_EQ(p.punkte[i].zeit.Str(3), Zeit(c.expected[i]).Str(3));
            want.emplace_back(c.expected[i], 1000000 + static_cast<int>(i));
        }
        std::sort(want.begin(), want.end());
        const std::vector<TFrame> got = ReadDay(c.tag, c.monat);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const std::pair<int, int> f(got[i].zeit.GetMs() / 1000,
                                        got[i].werte.m_DevMessw.at(0).m_Analog.at(0).m_Wert);
            ASSERT_EQ(f, want[i]) << "frame " << i;
        }
    }
}

// Where a point brings another layout, layout records lead into it and back to the stored
// frame's; stored records are copied as they are and left out only where they would repeat the
// layout the points already brought.
TEST_F(LogFileMergeTest, LayoutRecordsAroundMergedPoints)
{
    // A stored layout with an analog unit code the reader does not know (it reads it as
    // dimensionless, asserting): its record must still come out as it was stored.
    const std::string hOdd = "H<<<<" + Hex("01 FF FF 01 EE 04 00") + ">>>>";
    struct TPoint
    {
        int sek;
        bool l2;
        int v;
    };
    struct
    {
        const char* name;
        std::string stored; // after the header
        std::vector<TPoint> points;
        std::string expected;
    } const cases[] = {
        {"same layout between frames",
         H1() + D1(10, 1) + D1(30, 3),
         {{20, false, 2}},
         H1() + D1(10, 1) + D1(20, 2) + D1(30, 3)},
        {"another layout between frames",
         H1() + D1(10, 1) + D1(30, 3),
         {{20, true, 2}},
         H1() + D1(10, 1) + H2() + D2(20, 2) + H1() + D1(30, 3)},
        {"the next segment's layout before it",
         H1() + D1(10, 1) + H2() + D2(30, 3),
         {{20, true, 2}},
         H1() + D1(10, 1) + H2() + D2(20, 2) + D2(30, 3)},
        {"the segment before's layout",
         H1() + D1(10, 1) + H2() + D2(30, 3),
         {{20, false, 2}},
         H1() + D1(10, 1) + D1(20, 2) + H2() + D2(30, 3)},
        {"before the first frame, another layout",
         H1() + D1(10, 1),
         {{5, true, 2}},
         H2() + D2(5, 2) + H1() + D1(10, 1)},
        {"before the first frame, its layout",
         H1() + D1(10, 1),
         {{5, false, 2}},
         H1() + D1(5, 2) + D1(10, 1)},
        {"records between two frames left out",
         H1() + D1(10, 1) + H2() + H1() + D1(30, 3),
         {{20, false, 2}},
         H1() + D1(10, 1) + D1(20, 2) + D1(30, 3)},
        {"after a trailing record, its layout",
         H1() + D1(10, 1) + H2(),
         {{20, true, 2}},
         H1() + D1(10, 1) + H2() + D2(20, 2)},
        {"after a trailing record, the layout before",
         H1() + D1(10, 1) + H2(),
         {{20, false, 2}},
         H1() + D1(10, 1) + H2() + H1() + D1(20, 2)},
        {"points of both layouts around a segment",
         H1() + D1(10, 1) + H2() + D2(30, 3) + D2(40, 4),
         {{5, true, 0}, {20, true, 2}, {35, false, 5}, {50, false, 6}},
         H2() + D2(5, 0) + H1() + D1(10, 1) + H2() + D2(20, 2) + D2(30, 3) + H1() + D1(35, 5) + H2() +
             D2(40, 4) + H1() + D1(50, 6)},
        {"a stored record kept as stored",
         hOdd + D1(10, 1),
         {{5, true, 2}},
         H2() + D2(5, 2) + hOdd + D1(10, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(FileHeaderBytes() + c.stored);
        TPunkte p;
        for (const TPoint& pt : c.points)
            p.Add(Zeit(pt.sek), pt.l2 ? L2(pt.v) : L1(pt.v));
        TAssertCatcher asserts;
        ASSERT_EQ(Merge(p.punkte), 0);
        EXPECT_EQ(asserts.Count() > 0, c.stored.find(hOdd) != std::string::npos)
            << "only the unknown unit code";
        const std::string got = Bytes();
        const std::string want = FileHeaderBytes() + c.expected;
        EXPECT_EQ(ToHex(got.data(), got.size()), ToHex(want.data(), want.size()));
    }
}

// Days written by the append path, with device type codes and a device added and removed
// mid-day: merging no points gives the day byte for byte, points after the last frame give what
// an append gives, and points among the frames leave every stored frame as it read before.
TEST_F(LogFileMergeTest, StoredFramesComeOutAsTheyWere)
{
    const TLoggedInfo infoA = MakeInfo({0x90});
    const TLoggedInfo infoB = MakeInfo({0x90, 0x80});
    auto valuesA = [](int v) { return ExampleValues(v, v * 1000, v % 2 == 0, true, false); };
    auto valuesB = [&](int v) {
        TZpMessw mw = valuesA(v);
        mw.m_DevMessw.push_back(MakeValues({{{{13, -v}}, {{1, true}}}}).m_DevMessw[0]);
        return mw;
    };
    struct
    {
        const char* name;
        std::vector<bool> framesB; // one frame a minute, of the two-device layout where true
        bool trailingRecord;       // a layout record after the last frame
    } const cases[] = {
        {"one layout", {false, false, false, false}, false},
        {"a device added mid-day", {false, false, false, true, true, true}, false},
        {"added and removed again", {false, false, true, true, false, false}, false},
        {"ends in a layout record", {false, false, true}, true},
        {"header only", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxFileName::Rmdir(LogX(), wxPATH_RMDIR_RECURSIVE);
        // Two append runs, as read-outs leave a day.
        const size_t n = c.framesB.size();
        for (size_t run = 0; run < 2; ++run) {
            CLogFileWriter w;
            ASSERT_EQ(w.OpenAppend(Day()), 0);
            for (size_t i = run * n / 2; i < (run + 1) * n / 2; ++i) {
                const int v = static_cast<int>(i) + 1;
                ASSERT_TRUE(w.GetLogFile().WriteDataFrame(Zeit(60 * v),
                                                          c.framesB[i] ? valuesB(v) : valuesA(v),
                                                          c.framesB[i] ? &infoB : &infoA, false));
            }
            ASSERT_TRUE(w.Commit());
        }
        if (c.trailingRecord)
            Store(Bytes() + ExampleLayoutRecord());
        const std::string stored = Bytes();
        const std::vector<TFrame> before = ReadDay();

        std::vector<TTagesPunkt> none;
        ASSERT_EQ(Merge(none), 0);
        EXPECT_EQ(Bytes(), stored) << "no points: the day as it was";

        // After the last frame: what an append of the same points gives (on another day).
        const int last = 60 * static_cast<int>(n);
        TPunkte after;
        after.Add(Zeit(last + 1), valuesB(90), &infoB);
        after.Add(Zeit(last + 2), valuesA(91), &infoA);
        Store(stored, 6);
        {
            CLogFileWriter w;
            ASSERT_EQ(w.OpenAppend(Day(6)), 0);
            for (const TTagesPunkt& pt : after.punkte)
                ASSERT_TRUE(w.GetLogFile().WriteDataFrame(pt.zeit, *pt.werte, pt.info, false));
            ASSERT_TRUE(w.Commit());
        }
        ASSERT_EQ(Merge(after.punkte), 0);
        EXPECT_EQ(Bytes(), Bytes(6)) << "points after the last frame: an append";
        Store(stored);

        // Among the frames, of both layouts, half a minute before each frame and on its second.
        TPunkte among;
        for (size_t i = 0; i < n; ++i) {
            const int v = static_cast<int>(i) + 1;
            among.Add(Zeit(60 * v - 30), i % 2 ? valuesA(100 + v) : valuesB(100 + v),
                      i % 2 ? &infoA : &infoB);
            among.Add(Zeit(60 * v), valuesA(200 + v), &infoA);
        }
        ASSERT_EQ(Merge(among.punkte), 0);
        std::vector<TFrame> want = before;
        for (const TTagesPunkt& pt : among.punkte) {
            std::vector<int> typen;
            for (const TLoggedDevInfo& dev : *pt.info)
                typen.push_back(dev.m_DevTyp);
            want.push_back({pt.zeit, *pt.werte, typen});
        }
        std::stable_sort(want.begin(), want.end(),
                         [](const TFrame& a, const TFrame& b) { return a.zeit < b.zeit; });
        const std::vector<TFrame> got = ReadDay();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].zeit, want[i].zeit);
            EXPECT_TRUE(got[i].werte.SameValues(want[i].werte));
            EXPECT_EQ(got[i].typen, want[i].typen);
        }
    }
}

// A point without values or with a time that is no time of day is a caller's error: it asserts
// and is left out, and the points after it go in as if it were not there.
TEST_F(LogFileMergeTest, PointsOfCallersErrorsAreLeftOut)
{
    Store(FileHeaderBytes() + H1() + D1(10, 1));
    TPunkte p;
    p.Add(Zeit(5), L1(2));
    p.punkte.back().werte = nullptr;
    p.Add(TUhrzeit(24, 0, 0, 0), L1(3));
    p.Add(Zeit(10), L1(4));
    TAssertCatcher asserts;
    ASSERT_EQ(Merge(p.punkte), 0);
    EXPECT_EQ(asserts.Count(), 2);
    EXPECT_FALSE(p.punkte[0].zeit.IsValid());
    EXPECT_FALSE(p.punkte[1].zeit.IsValid());
    EXPECT_EQ(Bytes(), FileHeaderBytes() + H1() + D1(10, 1) + D1(11, 4));
}

// A damaged, newer or foreign stored day is refused with the result of OpenAppend and stays as
// it is; the points stay as they came.
TEST_F(LogFileMergeTest, RefusedDaysStayAsTheyAre)
{
    struct
    {
        const char* name;
        std::string bytes;
        int result;
    } const cases[] = {
        {"frame before any layout", FileHeaderBytes() + Hex("44 00 00 00"), 5},
        {"ends inside a frame", FileHeaderBytes() + H1() + D1(10, 1).substr(0, 5), 5},
        {"unknown tag", FileHeaderBytes() + H1() + D1(10, 1) + "X", 5},
        {"newer format", FileHeaderBytes(2) + H1() + D1(10, 1), 4},
        {"no header", "garbage", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.bytes);
        TPunkte p;
        p.Add(Zeit(5, 250), L1(1));
        TAssertCatcher asserts; // the unknown tag asserts
        EXPECT_EQ(Merge(p.punkte), c.result);
        EXPECT_EQ(Bytes(), c.bytes);
        EXPECT_EQ(p.punkte[0].zeit.Str(3), Zeit(5, 250).Str(3));
        EXPECT_EQ(FolderNames(LogX() + "/2024"), std::vector<wxString>{"D2024-03-05.log"});
    }
}

// A failure at any step of the temporary file (made, written while the points go in or on
// commit, synced, closed, renamed) leaves the stored day byte for byte and no temporary file.
TEST_F(LogFileMergeTest, FailedWritesKeepTheStoredDay)
{
    // More than the writer buffers, so that a failing write can also meet the merge itself.
    {
        CLogFileWriter w;
        ASSERT_EQ(w.OpenNew(Day()), 0);
        for (int s = 0; s < 20000; s += 2)
            ASSERT_TRUE(w.GetLogFile().WriteDataFrame(Zeit(s), L1(s), nullptr, true));
        ASSERT_TRUE(w.Commit());
    }
    ExpectFailedWritesKeepTheFile(Day().GetFullPath(), [&] {
        TPunkte p;
        for (int s = 1; s < 20000; s += 200)
            p.Add(Zeit(s), L2(s));
        CLogFileWriter w;
        const int rc = w.WriteMerged(Day(), p.punkte);
        EXPECT_TRUE(rc == 0 || rc == 2) << rc;
        return rc == 0 && w.Commit();
    });
}

} // namespace
