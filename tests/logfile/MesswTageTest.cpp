/*
 * Tests a list of days (TMesswTage) and each day's list of time points (TMesswTag). The
 * constructors' first two arguments set how many analog and digital values each new time point
 * gets, and a third argument creates that many entries up front. New entries read as zero or
 * empty, including entries built on memory that a deleted day left in a process-wide kept pool.
 * Inserting shifts later entries without moving them in memory. Out-of-range indices and ranges
 * assert and change nothing, and the date and time searches return -1 when nothing matches.
 */
#include "logfile/MesswTage.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects the dates of all days in order, so a whole sequence can be checked in one expectation.
std::vector<TDatum> Dates(const TMesswTage& tage)
{
    std::vector<TDatum> dates;
    for (int i = 0; i < tage.AnzTage(); ++i)
        dates.push_back(tage.Tag(i).m_Datum);
    return dates;
}

// Collects the time points' milliseconds in order, for the same kind of whole-sequence check.
std::vector<int> Times(const TMesswTag& tag)
{
    std::vector<int> ms;
    for (int i = 0; i < tag.AnzZeitp(); ++i)
        ms.push_back(tag.Zeitp(i).m_Zeit.GetMs());
    return ms;
}

TEST(MesswTageTest, NewDaysAndTimePointsAreDefaults)
{
    // Three analog and two digital values per time point, but no days yet, because the third
    // argument is 0.
    TMesswTage tage(3, 2, 0, 0);
    EXPECT_EQ(tage.AnzTage(), 0);
    tage.InsertTage(0, 2);
    ASSERT_EQ(tage.AnzTage(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tage.Tag(i).m_Datum, TDatum(0, 0, 0));
        EXPECT_EQ(tage.Tag(i).AnzZeitp(), 0);
    }
    TMesswTag& tag = tage.Tag(0);
    // AddZeitp returns the new point's index: 0 here and 1 on the second call.
    EXPECT_EQ(tag.AddZeitp(), 0);
    const TMesswZeitp& z = tag.Zeitp(0);
    EXPECT_EQ(z.m_Zeit.GetMs(), 0);
    ASSERT_EQ(z.m_Analog.size(), 3u);
    ASSERT_EQ(z.m_Digital.size(), 2u);
    for (const TMwAnalog& a : z.m_Analog) {
        EXPECT_EQ(a.m_Einheit, 0);
        EXPECT_EQ(a.m_pBereich, nullptr);
        EXPECT_EQ(a.m_Wert, 0);
    }
    for (const TMwDigital& d : z.m_Digital) {
        EXPECT_EQ(d.m_Einheit, 0);
        EXPECT_FALSE(d.m_bZustand);
    }
    EXPECT_EQ(tag.AddZeitp(), 1);
}

// A dropped day's memory goes to the next day; its old values must not show through.
TEST(MesswTageTest, ANewDayOnADroppedDaysMemoryStartsWithDefaults)
{
    // Empties the kept pool first, so the byte count read after the delete measures only this
    // test's dropped day.
    ReleaseMesswTageKept();
    TMesswTage tage(3, 2, 0, 0);
    tage.AddTag();
    for (int i = 0; i < 1000; ++i) {
        TMesswZeitp& zp = tage.Tag(0).Zeitp(tage.Tag(0).AddZeitp());
        zp.m_Zeit = TUhrzeit(i * 1000);
        for (TMwAnalog& a : zp.m_Analog)
            a.SetEhWert(9, 123);
        for (TMwDigital& d : zp.m_Digital)
            d.SetEhWert(1, true);
    }
    tage.DeleteTage(0, 1);
    const size_t kept = GetMesswTageKeptBytes();
    // A thousand points, each with 3 analog and 2 digital values, must leave at least their value
    // storage in the pool.
    EXPECT_GT(kept, 1000u * (3 * sizeof(TMwAnalog) + 2 * sizeof(TMwDigital)));

    tage.AddTag();
    TMesswTag& tag = tage.Tag(0);
    for (int i = 0; i < 1000; ++i)
        tag.AddZeitp();
    // The new day's points were built from the pool, so it shrank; every one of them must still
    // read as defaults, not as 123 or true.
    EXPECT_LT(GetMesswTageKeptBytes(), kept);
    for (int i = 0; i < tag.AnzZeitp(); ++i) {
        const TMesswZeitp& zp = tag.Zeitp(i);
        ASSERT_EQ(zp.m_Zeit.GetMs(), 0);
        for (const TMwAnalog& a : zp.m_Analog)
            ASSERT_TRUE(a.m_Einheit == ehKeine && a.m_Wert == 0 && a.m_pBereich == nullptr);
        for (const TMwDigital& d : zp.m_Digital)
            ASSERT_TRUE(d.m_Einheit == ehKeine && !d.m_bZustand);
    }
    ReleaseMesswTageKept();
    EXPECT_EQ(GetMesswTageKeptBytes(), 0u);
}

TEST(MesswTageTest, ConstructorsCreateAndReserve)
{
    const TMesswTage tage(1, 1, 3, 10);
    EXPECT_EQ(tage.AnzTage(), 3);
    const TMesswTag tag(4, 0, 5, 2);
    EXPECT_EQ(tag.AnzZeitp(), 5);
    EXPECT_EQ(tag.Zeitp(4).m_Analog.size(), 4u);
    EXPECT_TRUE(tag.Zeitp(4).m_Digital.empty());
    // Negative arguments give an empty day with no analog values rather than failing.
    const TMesswTag odd(-1, -2, -3, -4);
    EXPECT_EQ(odd.AnzZeitp(), 0);
    EXPECT_EQ(odd.GetAnzAna(), 0);
}

// Days inserted in the middle keep the objects around them: the owner holds on to references
// while it fills a new day.
TEST(MesswTageTest, InsertAndDeleteDaysKeepTheirContents)
{
    TMesswTage tage(1, 0, 0, 0);
    for (int tag : {1, 4}) {
        const int i = tage.AddTag();
        tage.Tag(i).m_Datum = TDatum(tag, 5, 2024);
        tage.Tag(i).AddZeitp();
        tage.Tag(i).Zeitp(0).m_Analog[0].m_Wert = tag;
    }
    // Taken before the insert: the day of the 4th must be the same object afterwards, now at index
    // 3.
    TMesswTag* vierter = &tage.Tag(1);
    tage.InsertTage(1, 2);
    tage.Tag(1).m_Datum = TDatum(2, 5, 2024);
    tage.Tag(2).m_Datum = TDatum(3, 5, 2024);
    EXPECT_EQ(&tage.Tag(3), vierter);
    EXPECT_EQ(Dates(tage), (std::vector<TDatum>{{1, 5, 2024}, {2, 5, 2024}, {3, 5, 2024}, {4, 5, 2024}}));
    EXPECT_EQ(tage.Tag(3).Zeitp(0).m_Analog[0].m_Wert, 4);

    tage.DeleteTage(1, 1);
    EXPECT_EQ(Dates(tage), (std::vector<TDatum>{{1, 5, 2024}, {3, 5, 2024}, {4, 5, 2024}}));
    // A zero count is a no-op, and with zero count the start may equal the number of days (3).
    tage.DeleteTage(1, 0);
    tage.DeleteTage(3, 0);
    EXPECT_EQ(tage.AnzTage(), 3);
    // Inserting at index equal to the count appends.
    tage.InsertTage(3, 1); // at the end
    EXPECT_EQ(tage.AnzTage(), 4);
    tage.DeleteTage(0, tage.AnzTage());
    EXPECT_EQ(tage.AnzTage(), 0);
}

TEST(MesswTageTest, InsertAndDeleteTimePoints)
{
    TMesswTag tag(0, 1, 0, 0);
    for (int sek : {10, 40})
        tag.Zeitp(tag.AddZeitp()).m_Zeit = TUhrzeit(0, 0, sek, 0);
    tag.InsertZeitp(1, 2);
    tag.Zeitp(1).m_Zeit = TUhrzeit(0, 0, 20, 0);
    tag.Zeitp(2).m_Zeit = TUhrzeit(0, 0, 30, 0);
    EXPECT_EQ(Times(tag), (std::vector<int>{10000, 20000, 30000, 40000}));
    EXPECT_EQ(tag.Zeitp(1).m_Digital.size(), 1u);
    tag.DeleteZeitp(0, 0);
    // Removes the points at 20 s and 30 s, leaving 10 s and 40 s.
    tag.DeleteZeitp(1, 2);
    EXPECT_EQ(Times(tag), (std::vector<int>{10000, 40000}));
    tag.InsertZeitp(0, 1);
    // The inserted point has time 0 because new points start as defaults.
    EXPECT_EQ(Times(tag), (std::vector<int>{0, 10000, 40000}));
}

struct TRangeCase
{
    int start;
    int count;
};

// Ranges outside the container are programming errors: asserted, and nothing changes.
TEST(MesswTageTest, BadRangesAssertAndChangeNothing)
{
    TMesswTage tage(1, 1, 3, 0);
    TMesswTag& tag = tage.Tag(0);
    tag.InsertZeitp(0, 3);
    // With three entries, these cases fail: a start below 0, start 2 with count 2 or start 3 with
    // count 1 (past the end), a negative count, and start 4 even with count 0.
    for (const TRangeCase& c :
         {TRangeCase{-1, 1}, TRangeCase{2, 2}, TRangeCase{3, 1}, TRangeCase{0, -1}, TRangeCase{4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.count);
        EXPECT_WX_ASSERT(tage.DeleteTage(c.start, c.count));
        EXPECT_WX_ASSERT(tag.DeleteZeitp(c.start, c.count));
        EXPECT_EQ(tage.AnzTage(), 3);
        EXPECT_EQ(tag.AnzZeitp(), 3);
    }
    // For inserts, start 3 (the end) is allowed, but start 4, start -1 and a negative count
    // assert.
    for (const TRangeCase& c : {TRangeCase{-1, 1}, TRangeCase{4, 1}, TRangeCase{0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.count);
        EXPECT_WX_ASSERT(tage.InsertTage(c.start, c.count));
        EXPECT_WX_ASSERT(tag.InsertZeitp(c.start, c.count));
        EXPECT_EQ(tage.AnzTage(), 3);
        EXPECT_EQ(tag.AnzZeitp(), 3);
    }
    const TMesswTage& ctage = tage;
    // Bad indices still return an object, an empty spare, so the enclosing expression can complete
    // after the assertion.
    EXPECT_WX_ASSERT(EXPECT_EQ(ctage.Tag(3).AnzZeitp(), 0));
    EXPECT_WX_ASSERT(EXPECT_EQ(tag.Zeitp(-1).m_Analog.size(), 0u));
    // The spare handed out after the assertion does not keep what a caller wrote into it.
    EXPECT_WX_ASSERT(tage.Tag(7).AddZeitp());
    // The spare is handed out again with no time points, although AddZeitp was just called on it.
    EXPECT_WX_ASSERT(EXPECT_EQ(tage.Tag(7).AnzZeitp(), 0));
}

struct TTagFindCase
{
    TDatum datum;
    int tag;
    int pre;
    int nxt;
};

TEST(MesswTageTest, FindsDays)
{
    TMesswTage tage(0, 0, 0, 0);
    EXPECT_EQ(tage.FindTag(TDatum(1, 5, 2024)), -1);
    EXPECT_EQ(tage.FindPreTag(TDatum(1, 5, 2024)), -1);
    EXPECT_EQ(tage.FindNxtTag(TDatum(1, 5, 2024)), -1);

    for (int tag : {1, 2, 4})
        tage.Tag(tage.AddTag()).m_Datum = TDatum(tag, 5, 2024);
    // Each case gives a date, the index of the exact day, the last earlier day and the first later
    // day, with -1 for none. For example, 3 May is not present, so its earlier day is index 1 (2
    // May) and its later day is index 2 (4 May).
    const TTagFindCase cases[] = {
        {{30, 4, 2024}, -1, -1, 0}, {{1, 5, 2024}, 0, -1, 1}, {{2, 5, 2024}, 1, 0, 2},
        {{3, 5, 2024}, -1, 1, 2},   {{4, 5, 2024}, 2, 1, -1}, {{1, 1, 2025}, -1, 2, -1},
    };
    for (const TTagFindCase& c : cases) {
        SCOPED_TRACE(c.datum.StrIso().utf8_string());
        EXPECT_EQ(tage.FindTag(c.datum), c.tag);
        EXPECT_EQ(tage.FindPreTag(c.datum), c.pre);
        EXPECT_EQ(tage.FindNxtTag(c.datum), c.nxt);
    }
}

TEST(MesswTageTest, FindsTimePoints)
{
    TMesswTag tag(0, 0, 0, 0);
    EXPECT_EQ(tag.FindPreZeitp(1000), -1);
    EXPECT_EQ(tag.FindNxtZeitp(1000), -1);
    for (int min : {0, 5, 10})
        tag.Zeitp(tag.AddZeitp()).m_Zeit = TUhrzeit(10, min, 0, 0);
    const int t1000 = TUhrzeit(10, 0, 0, 0).GetMs();
    const int t1005 = TUhrzeit(10, 5, 0, 0).GetMs();
    const int t1010 = TUhrzeit(10, 10, 0, 0).GetMs();
    // Both searches are strict: at exactly 10:05 the earlier point is 10:00 (index 0), the later
    // point is 10:10 (index 2), and the matching point itself is skipped.
    EXPECT_EQ(tag.FindPreZeitp(t1005), 0);
    EXPECT_EQ(tag.FindNxtZeitp(t1005), 2);
    EXPECT_EQ(tag.FindNxtZeitp(t1010), -1);
    EXPECT_EQ(tag.FindPreZeitp(0), -1);
    EXPECT_EQ(tag.FindPreZeitp(t1000), -1);
    EXPECT_EQ(tag.FindPreZeitp(t1000 + 1), 0);
    EXPECT_EQ(tag.FindNxtZeitp(-1), 0);
    // 86400000 ms is a full day, later than every point, so the last index (2) is returned.
    EXPECT_EQ(tag.FindPreZeitp(86400000), 2);
}

// The searches against a linear walk, for every size up to a few dozen points.
TEST(MesswTageTest, TimePointSearchAgreesWithLinearWalk)
{
    // Points lie at 5, 15, 25 ms and so on. The ms loop runs from -1 to just past the last point,
    // so every gap, exact hit and both ends are tried for each size from empty up to 33.
    for (int n = 0; n <= 33; ++n) {
        TMesswTag tag(0, 0, n, 0);
        for (int i = 0; i < n; ++i)
            tag.Zeitp(i).m_Zeit = TUhrzeit(10 * i + 5);
        for (int ms = -1; ms <= 10 * n + 6; ++ms) {
            int pre = -1, nxt = -1;
            for (int i = 0; i < n; ++i) {
                // Reference answer: pre is the last point strictly before ms, and nxt is the first
                // point strictly after it.
                if (10 * i + 5 < ms)
                    pre = i;
                if (10 * i + 5 > ms && nxt < 0)
                    nxt = i;
            }
            ASSERT_EQ(tag.FindPreZeitp(ms), pre) << n << " " << ms;
            ASSERT_EQ(tag.FindNxtZeitp(ms), nxt) << n << " " << ms;
        }
    }
}

} // namespace
