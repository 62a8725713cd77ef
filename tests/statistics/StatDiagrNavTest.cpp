// The statistics page's moves between periods without a window: daily log files on disk (their
// names are all the moves read), the time points the page would show after each move.

#include "statistics/StatDiagrNav.h"

#include "logfile/LogFileList.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class EMove { Pre, Nxt, First, Last };

const char* MoveName(EMove m)
{
    switch (m) {
    case EMove::Pre: return "Pre";
    case EMove::Nxt: return "Nxt";
    case EMove::First: return "First";
    case EMove::Last: return "Last";
    }
    return "?";
}

// One move and what follows: whether it set a day, and the first day shown afterwards.
struct TStep
{
    EMove move;
    bool bMoved;
    TDatum first;
};

class StatDiagrNavTest : public CTempDirTest
{
protected:
    // Empty daily files of those days; the list of the folder.
    void MakeFiles(const std::vector<TDatum>& days)
    {
        const wxString folder = m_Dirs.Path("log");
        for (const TDatum& d : days) {
            const TLogFileName name(folder, d);
            ASSERT_TRUE(MakeDirs(name.GetPath()));
            ASSERT_TRUE(WriteFileBytes(name.GetFullPath(), ""));
        }
        m_Files.Set(folder, nullptr, nullptr);
        ASSERT_EQ(m_Files.GetCount(), static_cast<int>(days.size()));
    }
    // The time points of the range around the day, as the page loads them after a move.
    void Show() { m_Shown.CreateNewStatZeitp(m_Nav.GetXRange(), m_Nav.GetAktDatum()); }
    TDatum First() const { return m_Shown.Zeitp(0).m_DatumVon; }
    bool Move(EMove m)
    {
        switch (m) {
        case EMove::Pre: return m_Nav.GotoPreZeitraum(m_Files, &m_Shown);
        case EMove::Nxt: return m_Nav.GotoNxtZeitraum(m_Files, &m_Shown);
        case EMove::First: return m_Nav.GotoFirstLogTag(m_Files, &m_Shown);
        case EMove::Last: return m_Nav.GotoLastLogTag(m_Files);
        }
        return false;
    }
    void Walk(const std::vector<TStep>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i) {
            const TStep& s = steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i << " " << MoveName(s.move));
            const TDatum before = m_Nav.GetAktDatum();
            EXPECT_EQ(Move(s.move), s.bMoved);
            if (s.bMoved)
                Show();
            else
                EXPECT_EQ(m_Nav.GetAktDatum(), before); // nothing happens
            EXPECT_EQ(First(), s.first);
        }
    }

    TLogFileList m_Files;
    TStatDiagrNav m_Nav;
    TStatZeitpList m_Shown{0};
};

// Two days in 2005, three in 2024: the moves jump over the years without files.
const std::vector<TDatum> s_Days = {TDatum(10, 3, 2005), TDatum(11, 3, 2005), TDatum(3, 6, 2024),
                                    TDatum(4, 6, 2024), TDatum(12, 6, 2024)};

} // namespace

TEST_F(StatDiagrNavTest, WeeksMoveToThePeriodsWithData)
{
    MakeFiles(s_Days);
    m_Nav.SetDatumLastLogTag(m_Files);
    EXPECT_EQ(m_Nav.GetAktDatum(), TDatum(12, 6, 2024));
    EXPECT_EQ(m_Nav.GetXRange(), STAT_XRANGE_WOCHE);
    Show();
    Walk({
        {EMove::Pre, true, TDatum(3, 6, 2024)},
        {EMove::Pre, true, TDatum(7, 3, 2005)},  // over almost twenty years without files
        {EMove::Pre, false, TDatum(7, 3, 2005)}, // nothing older
        {EMove::Nxt, true, TDatum(3, 6, 2024)},
        {EMove::Nxt, true, TDatum(10, 6, 2024)},
        {EMove::Nxt, false, TDatum(10, 6, 2024)}, // at the newest data
        {EMove::First, true, TDatum(7, 3, 2005)},
        {EMove::Last, true, TDatum(10, 6, 2024)},
    });
}

TEST_F(StatDiagrNavTest, MonthsAndYearsMoveToThePeriodsWithData)
{
    MakeFiles(s_Days);
    m_Nav.SetDatumLastLogTag(m_Files);
    m_Nav.SetXRange(STAT_XRANGE_MONAT);
    Show();
    Walk({
        {EMove::Nxt, false, TDatum(1, 6, 2024)},
        {EMove::Pre, true, TDatum(1, 3, 2005)},
        {EMove::Pre, false, TDatum(1, 3, 2005)},
        {EMove::Nxt, true, TDatum(1, 6, 2024)},
    });
    EXPECT_EQ(m_Nav.GetAktDatum(), TDatum(3, 6, 2024)); // the first file after March 2005
    m_Nav.SetXRange(STAT_XRANGE_JAHR);
    Show();
    Walk({
        {EMove::Pre, true, TDatum(1, 1, 2005)},
        {EMove::Nxt, true, TDatum(1, 1, 2024)},
        {EMove::Nxt, false, TDatum(1, 1, 2024)},
    });
}

// Ten years around 2024 are 2015 to 2024; the ten before them hold 2005, which becomes the
// first of its ten years, and going on from there ends with 2024 as the last of ten again.
TEST_F(StatDiagrNavTest, TenYearsJumpOverYearsWithoutData)
{
    MakeFiles(s_Days);
    m_Nav.SetDatumLastLogTag(m_Files);
    m_Nav.SetXRange(STAT_XRANGE_10JAHRE);
    Show();
    EXPECT_EQ(First(), TDatum(1, 1, 2015));
    Walk({
        {EMove::Pre, true, TDatum(1, 1, 2005)},
        {EMove::Pre, false, TDatum(1, 1, 2005)},
        {EMove::Nxt, true, TDatum(1, 1, 2015)},
        {EMove::Nxt, false, TDatum(1, 1, 2015)}, // the newest file lies within the years shown
        {EMove::First, true, TDatum(1, 1, 2005)},
        {EMove::Last, true, TDatum(1, 1, 2015)},
    });
}

// While another year of the window holds data, the ten years move by one year.
TEST_F(StatDiagrNavTest, TenYearsMoveByOneYearWhileTheWindowHoldsData)
{
    MakeFiles({TDatum(5, 5, 2003), TDatum(5, 5, 2010), TDatum(5, 5, 2016), TDatum(12, 6, 2024)});
    m_Nav.SetDatumLastLogTag(m_Files);
    m_Nav.SetXRange(STAT_XRANGE_10JAHRE);
    Show();
    Walk({
        {EMove::Pre, true, TDatum(1, 1, 2014)}, // 2016 lies in the window
        {EMove::Pre, true, TDatum(1, 1, 2013)},
        {EMove::Nxt, true, TDatum(1, 1, 2014)}, // 2016 is a later year of the window
        {EMove::First, true, TDatum(1, 1, 2003)},
        {EMove::Nxt, true, TDatum(1, 1, 2004)}, // 2010 is a later year of the window
    });
    EXPECT_EQ(m_Nav.GetAktDatum(), TDatum(5, 5, 2013));
}

TEST_F(StatDiagrNavTest, NothingHappensWithoutFilesOrTimePoints)
{
    // No files: the day is today, and no move sets one.
    MakeFiles({});
    m_Nav.SetAktDatum(TDatum(1, 2, 2020));
    m_Nav.SetDatumLastLogTag(m_Files);
    EXPECT_EQ(m_Nav.GetAktDatum(), TDatum(wxDateTime::Today()));
    for (const TStatXRange range : {STAT_XRANGE_WOCHE, STAT_XRANGE_10JAHRE}) {
        m_Nav.SetXRange(range);
        m_Nav.SetAktDatum(TDatum(1, 2, 2020));
        Show();
        EXPECT_FALSE(m_Nav.GotoPreZeitraum(m_Files, &m_Shown));
        EXPECT_FALSE(m_Nav.GotoNxtZeitraum(m_Files, &m_Shown));
        EXPECT_FALSE(m_Nav.GotoFirstLogTag(m_Files, &m_Shown));
        EXPECT_FALSE(m_Nav.GotoLastLogTag(m_Files));
        EXPECT_EQ(m_Nav.GetAktDatum(), TDatum(1, 2, 2020));
    }

    // Files, but no time points shown yet: the period moves wait; the first and the last day
    // are set, the ten years counted as ten.
    MakeFiles(s_Days);
    const TStatZeitpList empty(0);
    for (const TStatZeitpList* shown : {static_cast<const TStatZeitpList*>(nullptr), &empty}) {
        m_Nav.SetXRange(STAT_XRANGE_10JAHRE);
        m_Nav.SetAktDatum(TDatum(1, 2, 2020));
        EXPECT_FALSE(m_Nav.GotoPreZeitraum(m_Files, shown));
        EXPECT_FALSE(m_Nav.GotoNxtZeitraum(m_Files, shown));
        EXPECT_EQ(m_Nav.GetAktDatum(), TDatum(1, 2, 2020));
        EXPECT_TRUE(m_Nav.GotoFirstLogTag(m_Files, shown));
        EXPECT_EQ(m_Nav.GetAktDatum(), TDatum(10, 3, 2014));
        m_Nav.SetXRange(STAT_XRANGE_WOCHE);
        EXPECT_TRUE(m_Nav.GotoFirstLogTag(m_Files, shown));
        EXPECT_EQ(m_Nav.GetAktDatum(), TDatum(10, 3, 2005));
    }
}

TEST(StatZeitraum, FirstAndLastPeriodOfTheTimePoints)
{
    TStatZeitraum z;
    z.anz = 7;
    EXPECT_FALSE(GetStatZeitraum(nullptr, z));
    TStatZeitpList list(1);
    EXPECT_FALSE(GetStatZeitraum(&list, z));
    EXPECT_EQ(z.anz, 7); // unchanged
    list.CreateNewStatZeitp(STAT_XRANGE_JAHR, TDatum(12, 6, 2024));
    ASSERT_TRUE(GetStatZeitraum(&list, z));
    EXPECT_EQ(z.anz, 12);
    EXPECT_EQ(z.firstVon, TDatum(1, 1, 2024));
    EXPECT_EQ(z.firstBis, TDatum(31, 1, 2024));
    EXPECT_EQ(z.lastVon, TDatum(1, 12, 2024));
    EXPECT_EQ(z.lastBis, TDatum(31, 12, 2024));
}

TEST(StatXRange, ChoiceEntriesAndResolutions)
{
    for (int sel = 0; sel < TAnzStatXRange; ++sel)
        EXPECT_EQ(static_cast<int>(GetXRangeEnum(sel)), sel);
    EXPECT_WX_ASSERT(EXPECT_EQ(GetXRangeEnum(4), STAT_XRANGE_WOCHE));
    EXPECT_WX_ASSERT(EXPECT_EQ(GetXRangeEnum(-1), STAT_XRANGE_WOCHE)); // no entry selected

    // Row: the first range; columns: the second. Week and month both show days.
    const bool equal[TAnzStatXRange][TAnzStatXRange] = {
        {true, true, false, false},
        {true, true, false, false},
        {false, false, true, false},
        {false, false, false, true},
    };
    for (int a = 0; a < TAnzStatXRange; ++a)
        for (int b = 0; b < TAnzStatXRange; ++b)
            EXPECT_EQ(IsXRangeZtAuflEqual(static_cast<TStatXRange>(a), static_cast<TStatXRange>(b)),
                      equal[a][b])
                << a << " " << b;
    EXPECT_WX_ASSERT(EXPECT_FALSE(IsXRangeZtAuflEqual(STAT_XRANGE_WOCHE, static_cast<TStatXRange>(4))));
}
