#include "statistics/StatDataLoad.h"

#include "StatTestCustomer.h"
#include "statistics/StatCacheEntry.h"
#include "statistics/StatDataCache.h"
#include "statistics/StatMesswFlags.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <wx/filefn.h>

#include <string>

namespace {
// Records at 00:00, 12:00 and 23:00; counter 0 runs at base + 10 a hour, counter 1 at twice that.
std::vector<TLogDayRecord> Tag3(int base, int eh = 35)
{
    std::vector<TLogDayRecord> r;
    for (int std : {0, 12, 23})
        r.push_back({std * 3600, StatZaehler({{base + 10 * std, 2 * (base + 10 * std)}}, eh)});
    return r;
}

struct TLoadTest : CTempDirTest
{
    TStatTestCustomer kunde{m_Dirs.Data()};
    TStatDiagrData data{2};

    TLoadTest()
    {
        kunde.AddDevs(1, 2);
        SetStatGraphs(data, {{0, 0}, {0, 1}});
    }
    void Day(const TDatum& d, int base) { WriteLogDay(kunde.LogDir(), d, Tag3(base)); }
    // Value of graph g at time point i; unit code 0 gives -1.
    int Wert(int i, int g = 0) const
    {
        const TMwAnalog& mw = data.m_ZeitpList.Zeitp(i).m_Messw[static_cast<size_t>(g)];
        return mw.m_Einheit == 0 ? -1 : mw.m_Wert;
    }
    std::vector<int> Werte(int g = 0) const
    {
        std::vector<int> v;
        for (int i = 0; i < data.m_ZeitpList.GetAnzZeitp(); ++i)
            v.push_back(Wert(i, g));
        return v;
    }
};
} // namespace

// Each period gives last minus first reading over its files; periods without files no value.
TEST_F(TLoadTest, ConsumptionOfDaysMonthsAndYears)
{
    Day(TDatum(31, 12, 2023), 0);   // 0 .. 230
    Day(TDatum(1, 2, 2024), 1000);  // 1000 .. 1230
    Day(TDatum(5, 3, 2024), 2000);  // 2000 .. 2230
    Day(TDatum(7, 3, 2024), 2500);  // 2500 .. 2730
    Day(TDatum(10, 3, 2024), 3000); // a Sunday: 3000 .. 3230

    kunde.Load(data, STAT_XRANGE_WOCHE, TDatum(6, 3, 2024));
    EXPECT_EQ(Werte(0), (std::vector<int>{-1, 230, -1, 230, -1, -1, 230}));
    EXPECT_EQ(Werte(1), (std::vector<int>{-1, 460, -1, 460, -1, -1, 460}));
    EXPECT_EQ(data.m_ZeitpList.Zeitp(1).m_Messw[0].m_Einheit, 35);

    kunde.Load(data, STAT_XRANGE_MONAT, TDatum(1, 3, 2024));
    EXPECT_EQ(Wert(4), 230);
    EXPECT_EQ(Wert(5), -1);

    kunde.Load(data, STAT_XRANGE_JAHR, TDatum(1, 6, 2024));
    EXPECT_EQ(Werte(), (std::vector<int>{-1, 230, 1230, -1, -1, -1, -1, -1, -1, -1, -1, -1}));

    kunde.Load(data, STAT_XRANGE_10JAHRE, TDatum(1, 1, 2024));
    EXPECT_EQ(Wert(8), 230);
    EXPECT_EQ(Wert(9), 3230 - 1000);
    EXPECT_EQ(Wert(0), -1);
    EXPECT_EQ(Wert(9, 1), 2 * (3230 - 1000));
}

// The first reading comes only from frames in the unit of the last one: a counter that changed
// its unit shows the consumption since the change, within a day and over a month.
TEST_F(TLoadTest, UnitChangeInsideAPeriod)
{
    const TDatum d1(3, 3, 2024), d2(4, 3, 2024), d3(5, 3, 2024);
    Day(d1, 100);                                 // kWh/10: 100 .. 330
    WriteLogDay(kunde.LogDir(), d2, Tag3(7, 36)); // another unit: 7 .. 237
    // Day 5: two records in unit 36, then back to unit 35 (5120 .. 5230).
    const std::vector<TLogDayRecord> r = {{0, StatZaehler({{500, 1000}}, 36)},
                                          {3600, StatZaehler({{510, 1020}}, 36)},
                                          {7200, StatZaehler({{5120, 10240}})},
                                          {82800, StatZaehler({{5230, 10460}})}};
    WriteLogDay(kunde.LogDir(), d3, r);

    kunde.Load(data, STAT_XRANGE_WOCHE, d3);
    EXPECT_EQ(Wert(0), 230); // Sunday 3 March is in the week before; Monday 4 March:
    kunde.Load(data, STAT_XRANGE_MONAT, d3);
    EXPECT_EQ(Wert(2), 230);
    EXPECT_EQ(Wert(3), 230);
    EXPECT_EQ(Wert(4), 5230 - 5120); // since the unit went back to 35 within the day
    EXPECT_EQ(data.m_ZeitpList.Zeitp(3).m_Messw[0].m_Einheit, 36);
    kunde.Load(data, STAT_XRANGE_JAHR, d3);
    // Last reading 5230 (unit 35); day 4 is in unit 36 and not used; the first reading in unit
    // 35 is day 3's first frame.
    EXPECT_EQ(Wert(2), 5230 - 100);
}

// Only the first and the last frame of every layout block are examined: a counter that a
// device has only in the middle block of a day is read at that block's ends.
TEST_F(TLoadTest, CounterPresentOnlyInAMiddleBlock)
{
    const TDatum d(5, 3, 2024);
    std::vector<TLogDayRecord> r;
    for (int m = 0; m < 3; ++m)
        r.push_back({60 * m, StatZaehler({{10 + m}})}); // counter 1 missing
    for (int m = 3; m < 8; ++m)
        r.push_back({60 * m, StatZaehler({{10 + m, 1000 + 7 * m}})}); // 1021 .. 1049
    for (int m = 8; m < 10; ++m)
        r.push_back({60 * m, StatZaehler({{10 + m}})});
    WriteLogDay(kunde.LogDir(), d, r);
    // A second day with counter 1 only in a middle record of a single block of unit 0 around it.
    const TDatum d2(6, 3, 2024);
    WriteLogDay(kunde.LogDir(), d2, {{0, StatZaehler({{1, 0}})}, {60, StatZaehler({{2, 0}})}});

    kunde.Load(data, STAT_XRANGE_MONAT, d);
    EXPECT_EQ(Wert(4, 0), 9);
    EXPECT_EQ(Wert(4, 1), 1049 - 1021);
    EXPECT_EQ(Wert(5, 0), 1);
    EXPECT_EQ(Wert(5, 1), 0); // present with unit 35, value 0 both times
}

// Appending to today's file invalidates the day, the month and the year; the recomputation
// reads only today's file and takes the rest from the older entries.
TEST_F(TLoadTest, AppendingToTodayInvalidatesItsEntriesAndReusesTheOlderOnes)
{
    const TDatum heute(20, 3, 2024);
    for (int t = 1; t <= 20; ++t)
        Day(TDatum(t, 3, 2024), 1000 * t);
    Day(TDatum(15, 2, 2024), 0);

    const int ranges[] = {STAT_XRANGE_WOCHE, STAT_XRANGE_MONAT, STAT_XRANGE_JAHR, STAT_XRANGE_10JAHRE};
    // The month takes the week's days from the cache; a month or year reads its newest and its
    // oldest file.
    const int coldFiles[] = {3, 20 - 3, 1 + 2, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kunde.Load(data, ranges[i], heute).m_FilesRead, coldFiles[i]) << ranges[i];
    for (int range : ranges) {
        const TStatLoadCounts warm = kunde.Load(data, range, heute);
        EXPECT_EQ(warm.m_FilesRead, 0) << range;
        EXPECT_EQ(warm.m_CacheSaves, 0) << range;
        EXPECT_EQ(warm.m_Computed, 0) << range;
    }

    WriteLogDay(kunde.LogDir(), heute, {{23 * 3600 + 60, StatZaehler({{99999, 5}})}}, true);
    kunde.ShiftModZeit(heute, 2);
    // Counter 1 went down to 5: last minus first, negative where the period began above it.
    const struct
    {
        int range;
        int idx; // today's time point
        int files;
        int wert0, wert1;
    } cases[] = {{STAT_XRANGE_WOCHE, 2, 1, 99999 - 20000, 5 - 40000},
                 {STAT_XRANGE_MONAT, 19, 0, 99999 - 20000, 5 - 40000}, // the day was recomputed by the week
                 {STAT_XRANGE_JAHR, 2, 1, 99999 - 1000, 5 - 2000},
                 {STAT_XRANGE_10JAHRE, 9, 1, 99999 - 0, 5 - 0}};
    for (const auto& c : cases) {
        const TStatLoadCounts n = kunde.Load(data, c.range, heute);
        EXPECT_EQ(n.m_FilesRead, c.files) << c.range; // today's file alone
        EXPECT_EQ(n.m_Computed, c.files) << c.range;
        EXPECT_EQ(n.m_CacheSaves, c.files) << c.range;
        EXPECT_EQ(Wert(c.idx), c.wert0) << c.range;
        EXPECT_EQ(Wert(c.idx, 1), c.wert1) << c.range;
    }
}

// A day file added later inside a cached month changes the month's file count; lying before the
// month's newest file it also moves that file, so the old entry is not reused.
TEST_F(TLoadTest, NewOlderDayFileInACachedMonth)
{
    Day(TDatum(1, 3, 2024), 100);
    Day(TDatum(3, 3, 2024), 300);
    Day(TDatum(5, 3, 2024), 500);
    EXPECT_EQ(kunde.Load(data, STAT_XRANGE_JAHR, TDatum(1, 3, 2024)).m_FilesRead, 2);
    EXPECT_EQ(Wert(2), 730 - 100);

    Day(TDatum(2, 3, 2024), 50); // an older day read out later, with a lower counter
    TStatLoadCounts n = kunde.Load(data, STAT_XRANGE_JAHR, TDatum(1, 3, 2024));
    EXPECT_EQ(n.m_Computed, 1);
    EXPECT_EQ(n.m_FilesRead, 2); // newest and oldest, the old entry dropped
    EXPECT_EQ(Wert(2), 730 - 100);

    Day(TDatum(6, 3, 2024), 600); // after the newest file: the old entry is reused
    n = kunde.Load(data, STAT_XRANGE_JAHR, TDatum(1, 3, 2024));
    EXPECT_EQ(n.m_FilesRead, 1);
    EXPECT_EQ(Wert(2), 830 - 100);

    Day(TDatum(29, 2, 2024), 0); // a new first file: the month of March is not touched
    n = kunde.Load(data, STAT_XRANGE_JAHR, TDatum(1, 3, 2024));
    EXPECT_EQ(n.m_FilesRead, 1);
    EXPECT_EQ(n.m_Computed, 1);
}

TEST_F(TLoadTest, ReadOnlyCustomerNeverWrites)
{
    for (int t = 1; t <= 5; ++t)
        Day(TDatum(t, 3, 2024), 100 * t);
    for (int i = 0; i < 2; ++i) {
        const TStatLoadCounts n = kunde.Load(data, STAT_XRANGE_MONAT, TDatum(1, 3, 2024), true);
        EXPECT_EQ(n.m_FilesRead, 5);
        EXPECT_EQ(n.m_CacheSaves, 0);
        EXPECT_EQ(Wert(4), 230);
    }
    kunde.Load(data, STAT_XRANGE_10JAHRE, TDatum(1, 3, 2024), true);
    EXPECT_FALSE(wxDirExists(kunde.StatDir()));
}

// Monday 29 December to Sunday 4 January: the caches of both years, each saved once.
TEST_F(TLoadTest, WeekOverNewYearUsesTwoCacheFiles)
{
    for (const TDatum& d :
         {TDatum(29, 12, 2025), TDatum(31, 12, 2025), TDatum(1, 1, 2026), TDatum(4, 1, 2026)})
        Day(d, 0);
    TStatLoadCounts n = kunde.Load(data, STAT_XRANGE_WOCHE, TDatum(1, 1, 2026));
    EXPECT_EQ(Werte(), (std::vector<int>{230, -1, 230, 230, -1, -1, 230}));
    EXPECT_EQ(n.m_CacheLoads, 2);
    EXPECT_EQ(n.m_CacheSaves, 2);
    CStatDataCache c2025(kunde.StatDir()), c2026(kunde.StatDir());
    c2025.Load(2025);
    c2026.Load(2026);
    EXPECT_NE(c2025.GetDayEntry(12, 31), nullptr);
    EXPECT_EQ(c2025.GetDayEntry(12, 30), nullptr); // no file: the slot stays untouched
    EXPECT_NE(c2026.GetDayEntry(1, 4), nullptr);

    n = kunde.Load(data, STAT_XRANGE_WOCHE, TDatum(29, 12, 2025));
    EXPECT_EQ(n.m_FilesRead, 0);
    EXPECT_EQ(n.m_CacheLoads, 2);
    EXPECT_EQ(n.m_CacheSaves, 0);
    EXPECT_EQ(n.m_StatCalls, 4); // one per time point with a file
}

// The entries carry the values of every profile, so another profile's graphs need no new
// computation; a value nobody wanted before does.
TEST_F(TLoadTest, EntriesCarryEveryProfilesValues)
{
    kunde.devList.Clear();
    kunde.AddDevs(2, 3);
    kunde.AddProfil({{1, 2}});
    kunde.AddProfil({{0, 1}, {9, 0}, {0, 9}}); // pairs beyond the devices are left out
    for (int t = 1; t <= 3; ++t)
        WriteLogDay(
            kunde.LogDir(), TDatum(t, 3, 2024),
            {{0, StatZaehler({{1, 2, 3}, {4, 5, 6 * t}})}, {60, StatZaehler({{2, 4, 6}, {8, 10, 12 * t}})}});
    TStatDiagrData eins(1);
    SetStatGraphs(eins, {{0, 0}});
    EXPECT_EQ(kunde.Load(eins, STAT_XRANGE_JAHR, TDatum(1, 3, 2024)).m_FilesRead, 2);
    SetStatGraphs(eins, {{1, 2}});
    const TStatLoadCounts n = kunde.Load(eins, STAT_XRANGE_JAHR, TDatum(1, 3, 2024));
    EXPECT_EQ(n.m_FilesRead, 0);
    EXPECT_EQ(eins.m_ZeitpList.Zeitp(2).m_Messw[0].m_Wert, 36 - 6);
    SetStatGraphs(eins, {{1, 0}});
    EXPECT_EQ(kunde.Load(eins, STAT_XRANGE_JAHR, TDatum(1, 3, 2024)).m_Computed, 1);
    EXPECT_EQ(eins.m_ZeitpList.Zeitp(2).m_Messw[0].m_Wert, 4);
}

// Readings far apart: the consumption is computed in 64 bits; one beyond a value's range is
// no value rather than a wrapped number.
TEST_F(TLoadTest, ConsumptionIsComputedIn64Bits)
{
    const TDatum d(5, 3, 2024);
    WriteLogDay(
        kunde.LogDir(), d,
        {{0, StatZaehler({{-2000000000, -1000000000}})}, {60, StatZaehler({{2000000000, 1147483647}})}});
    kunde.Load(data, STAT_XRANGE_MONAT, d);
    EXPECT_EQ(Wert(4, 0), -1);
    EXPECT_EQ(Wert(4, 1), 2147483647);
}

// Files that cannot be read are skipped; a file cut short keeps what was read before the cut.
TEST_F(TLoadTest, DamagedDayFilesAreSkipped)
{
    Day(TDatum(1, 3, 2024), 100);
    Day(TDatum(3, 3, 2024), 300);
    ASSERT_TRUE(MakeDirs(kunde.LogDir() + "/2024"));
    ASSERT_TRUE(WriteFileBytes(TLogFileName(kunde.LogDir(), TDatum(5, 3, 2024)).GetFullPath(), "garbage"));
    kunde.Load(data, STAT_XRANGE_MONAT, TDatum(1, 3, 2024));
    EXPECT_EQ(Wert(2), 230);
    EXPECT_EQ(Wert(4), -1);
    kunde.Load(data, STAT_XRANGE_JAHR, TDatum(1, 3, 2024));
    EXPECT_EQ(Wert(2), 530 - 100);
}

namespace {
struct TFakeUi : IStatLoadUi
{
    std::vector<std::string> calls;
    std::vector<int> values;
    void StartBusy() override { calls.push_back("busy"); }
    void StopBusy() override { calls.push_back("idle"); }
    void ShowProgress(int range) override { calls.push_back("show " + std::to_string(range)); }
    void SetProgress(int value) override { values.push_back(value); }
    void HideProgress() override { calls.push_back("hide"); }
};
} // namespace

// The busy cursor always; the progress window only beyond 31 units, moving once per file read.
TEST_F(TLoadTest, BusyCursorAlwaysProgressWindowOnlyForLongViews)
{
    for (int t = 1; t <= 4; ++t)
        Day(TDatum(t, 3, 2024), 100 * t);
    Day(TDatum(10, 4, 2024), 0);
    const struct
    {
        int range;
        std::vector<std::string> calls;
        std::vector<int> values;
    } cases[] = {
        {STAT_XRANGE_WOCHE, {"busy", "idle"}, {}},
        {STAT_XRANGE_MONAT, {"busy", "idle"}, {}},
        // March: files 1..4, phase 1 reads the 4th (n 4), phase 2 the 1st (n 3); April one file.
        {STAT_XRANGE_JAHR, {"busy", "show 372", "hide", "idle"}, {3 * 31 - 4, 3 * 31 - 3, 4 * 31 - 1}},
        {STAT_XRANGE_10JAHRE, {"busy", "show 3660", "hide", "idle"}, {3660 - 5, 3660 - 4}},
    };
    for (const auto& c : cases) {
        TFakeUi ui;
        kunde.Load(data, c.range, TDatum(1, 3, 2024), true, &ui);
        EXPECT_EQ(ui.calls, c.calls) << c.range;
        EXPECT_EQ(ui.values, c.values) << c.range;
    }
    EXPECT_WX_ASSERT(CStatDataLoadProgressInfo(nullptr, 4, 1, 31));
}

// Entry bookkeeping on its own: validity by span, newest date and modification time; wanted
// values by item.
TEST_F(TLoadTest, EntryValidityAndWantedValues)
{
    Day(TDatum(1, 3, 2024), 0);
    Day(TDatum(2, 3, 2024), 0);
    kunde.files.Set(kunde.LogDir(), nullptr, nullptr);
    TStatMesswFlags wanted(kunde.devList);
    wanted.Set(0, 1);
    TStatCacheEntry e(wanted);
    e.Compute(0, 1, kunde.files, nullptr, nullptr);
    EXPECT_TRUE(e.IsValid(0, 1, kunde.files));
    EXPECT_FALSE(e.IsValid(0, 0, kunde.files));
    EXPECT_FALSE(e.IsValid(1, 1, kunde.files));
    EXPECT_TRUE(e.HasAllMessw(wanted));
    wanted.Set(0, 0);
    EXPECT_FALSE(e.HasAllMessw(wanted));
    kunde.ShiftModZeit(TDatum(2, 3, 2024), 1);
    EXPECT_FALSE(e.IsValid(0, 1, kunde.files));
    EXPECT_WX_ASSERT(e.Compute(1, 0, kunde.files, nullptr, nullptr));

    TStatZpTag zp(2);
    EXPECT_WX_ASSERT(GetGraphsData(e, data.m_AttrPtrArr, zp)); // graph 0 wants (0, 0): no item
    EXPECT_EQ(zp.m_Messw[0].m_Einheit, 0);
    EXPECT_EQ(zp.m_Messw[1].m_Wert, 460);
}
