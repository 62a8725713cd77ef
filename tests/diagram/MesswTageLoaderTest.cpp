#include "diagram/MesswTageLoader.h"

#include "DiagrTestUtil.h"
#include "support/TempDirs.h"

#include <wx/filefn.h>

namespace
{
const TDatum kD1(10, 3, 2025);

struct TLoaderTest : CTempDirTest
{
    wxString logDir = m_Dirs.Path("LogX");
    TGraphsData data{2, 1};
    TLogFileList files;

    TLoaderTest() { SetDiagrTestGraphs(data); }

    void Load(const TDatum& first, int n, int minDist, bool discard = false)
    {
        files.Set(logDir, nullptr, nullptr);
        LoadMesswTage(data, logDir, files, first, n, minDist, discard);
    }
    const TMesswTag& Tag(int i) { return data.MesswTage().Tag(i); }
    int Code(const TMesswTag& tag, int i) { return tag.Zeitp(i).m_Analog[0].m_Wert; }
};
} // namespace

// Thinning by the minimum distance of each range, on records every 10 s.
TEST_F(TLoaderTest, KeepsRecordsAtLeastTheMinimumDistanceApart)
{
    WriteDiagrDay(logDir, kD1, Seconds(0, 600, 10));
    const struct {
        int minDist;
        int expected;
        int step; // seconds between kept records
    } cases[] = {{1, 61, 10}, {5000, 61, 10}, {10000, 61, 10}, {20000, 31, 20}, {60000, 11, 60}};
    for (const auto& c : cases) {
        Load(kD1, 1, c.minDist, true);
        ASSERT_EQ(data.MesswTage().AnzTage(), 1);
        const TMesswTag& tag = Tag(0);
        ASSERT_EQ(tag.AnzZeitp(), c.expected) << c.minDist;
        for (int i = 0; i < tag.AnzZeitp(); ++i)
            EXPECT_EQ(tag.Zeitp(i).m_Zeit.GetMs(), i * c.step * 1000) << c.minDist << " " << i;
    }
}

// Records whose time repeats or goes back are skipped until the times pass the last kept one.
TEST_F(TLoaderTest, RecordsNotAfterTheLastKeptOneAreSkipped)
{
    WriteDiagrDay(logDir, kD1, {10, 20, 20, 15, 30, 25, 40});
    Load(kD1, 1, 1);
    std::vector<int> ms;
    for (int i = 0; i < Tag(0).AnzZeitp(); ++i)
        ms.push_back(Tag(0).Zeitp(i).m_Zeit.GetMs());
    EXPECT_EQ(ms, (std::vector<int>{10000, 20000, 30000, 40000}));
}

TEST_F(TLoaderTest, CopiesTheGraphsValuesAndLeavesMissingDevicesAtTheDefault)
{
    const TDatum d2 = AddTage(kD1, 1);
    WriteDiagrDay(logDir, kD1, {10, 20});
    WriteDiagrDay(logDir, d2, {10}, false); // logged while the setup had one device
    Load(kD1, 2, 1);
    const TMesswZeitp& zp = Tag(0).Zeitp(1);
    EXPECT_EQ(zp.m_Analog[0].m_Wert, 10 * 100000 + 2);
    EXPECT_EQ(zp.m_Analog[0].m_Einheit, 35);
    EXPECT_EQ(zp.m_Analog[1].m_Wert, 7);
    EXPECT_EQ(zp.m_Digital[0].m_Einheit, 1);
    EXPECT_FALSE(zp.m_Digital[0].m_bZustand);
    EXPECT_TRUE(Tag(0).Zeitp(0).m_Digital[0].m_bZustand);
    const TMesswZeitp& ohne = Tag(1).Zeitp(0);
    EXPECT_EQ(ohne.m_Analog[0].m_Wert, 11 * 100000 + 1);
    EXPECT_EQ(ohne.m_Analog[1].m_Einheit, 0);
    EXPECT_EQ(ohne.m_Analog[1].m_Wert, 0);
}

// A day without a file is an empty day; the arrays always hold the n days in date order.
TEST_F(TLoaderTest, MissingAndDamagedDaysAreEmptyDays)
{
    const TDatum d2 = AddTage(kD1, 1), d3 = AddTage(kD1, 2);
    WriteDiagrDay(logDir, kD1, {10});
    WriteDiagrDay(logDir, d3, {10});
    wxFile bad(TLogFileName(logDir, d2).GetFullPath(), wxFile::write);
    bad.Write("garbage");
    bad.Close();
    Load(kD1, 4, 1);
    ASSERT_EQ(data.MesswTage().AnzTage(), 4);
    const int expected[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Tag(i).m_Datum, AddTage(kD1, i));
        EXPECT_EQ(Tag(i).AnzZeitp(), expected[i]) << i;
    }
}

// Shifting the window by a day keeps the loaded days and reads only the new one; the files of
// the kept days are removed to show that they are not read again.
TEST_F(TLoaderTest, ShiftingByOneDayReadsOnlyTheNewDay)
{
    for (int i = 0; i < 4; ++i)
        WriteDiagrDay(logDir, AddTage(kD1, i), {10, 20});
    Load(kD1, 3, 1);
    const TMesswTag* kept = &Tag(1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(wxRemoveFile(TLogFileName(logDir, AddTage(kD1, i)).GetFullPath()));

    Load(AddTage(kD1, 1), 3, 1);
    ASSERT_EQ(data.MesswTage().AnzTage(), 3);
    EXPECT_EQ(&Tag(0), kept) << "a kept day is the same object";
    EXPECT_EQ(Tag(0).AnzZeitp(), 2);
    EXPECT_EQ(Tag(1).AnzZeitp(), 2);
    EXPECT_EQ(Tag(2).m_Datum, AddTage(kD1, 3));
    EXPECT_EQ(Code(Tag(2), 0), 13 * 100000 + 1);

    // Back by two days: the new front day has no file any more and is empty.
    Load(kD1, 3, 1);
    EXPECT_EQ(Tag(0).AnzZeitp(), 0);
    EXPECT_EQ(Tag(1).AnzZeitp(), 2);
    EXPECT_EQ(Tag(2).AnzZeitp(), 2);

    // Discarding reads every day again.
    Load(kD1, 3, 1, true);
    EXPECT_EQ(Tag(1).AnzZeitp(), 0);
    EXPECT_EQ(Tag(2).AnzZeitp(), 0);
}

TEST_F(TLoaderTest, AWindowApartFromTheLoadedDaysReadsEveryDay)
{
    WriteDiagrDay(logDir, kD1, {10});
    const TDatum later = AddTage(kD1, 20);
    WriteDiagrDay(logDir, later, {30, 40});
    Load(kD1, 3, 1);
    Load(AddTage(later, -1), 3, 1);
    ASSERT_EQ(data.MesswTage().AnzTage(), 3);
    EXPECT_EQ(Tag(0).m_Datum, AddTage(later, -1));
    EXPECT_EQ(Tag(1).AnzZeitp(), 2);
    EXPECT_EQ(Tag(0).AnzZeitp() + Tag(2).AnzZeitp(), 0);
}

// The nearest logged day on each side gives a neighbour record, however far away.
TEST_F(TLoaderTest, NeighbourRecordsComeFromTheNearestLoggedDays)
{
    const TDatum vor(25, 1, 2025), nach(12, 4, 2025);
    WriteDiagrDay(logDir, AddTage(vor, -3), {5});
    WriteDiagrDay(logDir, vor, {100, 200, 300});
    WriteDiagrDay(logDir, nach, {50, 60});
    WriteDiagrDay(logDir, AddTage(nach, 2), {70});

    Load(kD1, 3, 1);
    ASSERT_TRUE(data.m_bVorTag);
    EXPECT_EQ(data.m_VorTag.m_Datum, vor);
    EXPECT_EQ(data.m_VorTag.Zeitp(0).m_Zeit.GetMs(), 300000);
    EXPECT_EQ(Code(data.m_VorTag, 0), 25 * 100000 + 30);
    ASSERT_TRUE(data.m_bNachTag);
    EXPECT_EQ(data.m_NachTag.m_Datum, nach);
    EXPECT_EQ(data.m_NachTag.Zeitp(0).m_Zeit.GetMs(), 50000);
    EXPECT_EQ(Code(data.m_NachTag, 0), 12 * 100000 + 5);

    // Nothing before the window; the neighbour after it no longer has device 1.
    WriteDiagrDay(logDir, nach, {50}, false);
    Load(AddTage(vor, -10), 3, 1, true);
    EXPECT_FALSE(data.m_bVorTag);
    ASSERT_TRUE(data.m_bNachTag);
    EXPECT_EQ(data.m_NachTag.m_Datum, AddTage(vor, -3));
    Load(AddTage(nach, -2), 2, 1, true);
    EXPECT_EQ(data.m_NachTag.m_Datum, nach);
    EXPECT_EQ(data.m_NachTag.Zeitp(0).m_Analog[1].m_Einheit, 0) << "an earlier neighbour's value must not stay";
}

TEST(AddTage, CountsCalendarDaysAcrossMonthsAndClockChanges)
{
    EXPECT_EQ(AddTage(TDatum(30, 3, 2025), 1), TDatum(31, 3, 2025)); // after the spring change
    EXPECT_EQ(AddTage(TDatum(25, 10, 2025), 2), TDatum(27, 10, 2025));
    EXPECT_EQ(AddTage(TDatum(1, 3, 2024), -1), TDatum(29, 2, 2024));
    EXPECT_EQ(AddTage(TDatum(31, 12, 2025), 1), TDatum(1, 1, 2026));
}
