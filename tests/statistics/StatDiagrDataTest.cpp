/*
 * Checks how TStatZeitpList builds its time points for each x range (week, month, year, ten
 * years), which labels those points give, how TStatGraphAttr forms its text, and how
 * TStatDiagrData sizes and guards its graph attributes. ExpectZeitp compares a whole list against
 * expected days and periods. Several tests reuse one list, because each CreateNewStatZeitp call
 * replaces the points that were there before.
 */
#include "statistics/StatDiagrData.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

namespace {
// Expected values of one time point: its day, and the first and last day of the period it covers.
struct TExpectZp
{
    TDatum datum, von, bis;
};

void ExpectZeitp(const TStatZeitpList& list, const std::vector<TExpectZp>& exp)
{
    // ASSERT rather than EXPECT, so the loop below never indexes past a list that is too short.
    ASSERT_EQ(list.GetAnzZeitp(), static_cast<int>(exp.size()));
    for (size_t i = 0; i < exp.size(); ++i) {
        const TStatZeitp& zp = list.Zeitp(static_cast<int>(i));
        EXPECT_EQ(zp.m_Datum, exp[i].datum) << i;
        EXPECT_EQ(zp.m_DatumVon, exp[i].von) << i;
        EXPECT_EQ(zp.m_DatumBis, exp[i].bis) << i;
    }
}
} // namespace

// A week starts on its Monday, also when it reaches into another month or year.
TEST(StatZeitpList, WeekRunsFromMondayToSunday)
{
    // Each date is paired with the Monday of its week; e.g. 1 Jan 2026 is a Thursday, so its week
    // starts on 29 Dec 2025.
    const struct
    {
        TDatum datum;
        TDatum montag;
    } cases[] = {
        {{7, 1, 2024}, {1, 1, 2024}},     // Sunday: the Monday six days before
        {{1, 1, 2024}, {1, 1, 2024}},     // Monday: that day
        {{3, 1, 2024}, {1, 1, 2024}},     // Wednesday
        {{1, 1, 2026}, {29, 12, 2025}},   // Thursday after New Year
        {{31, 3, 2024}, {25, 3, 2024}},   // Sunday of the change to summer time
        {{27, 10, 2024}, {21, 10, 2024}}, // Sunday of the change back
    };
    TStatZeitpList list(2);
    for (const auto& c : cases) {
        list.CreateNewStatZeitp(STAT_XRANGE_WOCHE, c.datum);
        EXPECT_EQ(list.GetXRange(), STAT_XRANGE_WOCHE);
        ASSERT_EQ(list.GetAnzZeitp(), 7);
        // wxDateSpan::Day adds a calendar day rather than 24 hours, so stepping across the
        // summer-time Sundays still lands on each date.
        wxDateTime dt = c.montag.GetWxDateTime();
        for (int i = 0; i < 7; ++i, dt += wxDateSpan::Day()) {
            const TDatum d(dt);
            EXPECT_EQ(list.Zeitp(i).m_Datum, d) << c.datum.StrIso() << " " << i;
            EXPECT_EQ(list.Zeitp(i).m_DatumVon, d);
            EXPECT_EQ(list.Zeitp(i).m_DatumBis, d);
            // Every point of a week must be a day point.
            EXPECT_NE(dynamic_cast<const TStatZpTag*>(&list.Zeitp(i)), nullptr);
        }
    }
}

TEST(StatZeitpList, MonthHasOneDayPerDayOfTheMonth)
{
    // Each date is paired with the length of its month: February has 29 days in 2024 and 28 in
    // 2023.
    const struct
    {
        TDatum datum;
        int tage;
    } cases[] = {{{15, 2, 2024}, 29},
                 {{29, 2, 2024}, 29},
                 {{1, 2, 2023}, 28},
                 {{31, 12, 2025}, 31},
                 {{30, 4, 2025}, 30}};
    TStatZeitpList list(1);
    for (const auto& c : cases) {
        list.CreateNewStatZeitp(STAT_XRANGE_MONAT, c.datum);
        ASSERT_EQ(list.GetAnzZeitp(), c.tage) << c.datum.StrIso();
        for (int i = 0; i < c.tage; ++i)
            EXPECT_EQ(list.Zeitp(i).m_Datum, TDatum(i + 1, c.datum.m_Monat, c.datum.m_Jahr));
    }
}

TEST(StatZeitpList, YearHasTwelveMonthsWithTheirPeriods)
{
    TStatZeitpList list(3);
    list.CreateNewStatZeitp(STAT_XRANGE_JAHR, TDatum(17, 8, 2024));
    // The last day of each month of 2024, a leap year, so February ends on the 29th.
    const int letzter[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<TExpectZp> exp;
    for (int m = 1; m <= 12; ++m)
        exp.push_back({{1, m, 2024}, {1, m, 2024}, {letzter[m - 1], m, 2024}});
    ExpectZeitp(list, exp);
    // Index 2 is March; a month's label is its name and year.
    EXPECT_EQ(list.Zeitp(2).GetTxt(), "March 2024"); // the tests run in the C locale
}

TEST(StatZeitpList, TenYearsEndWithTheGivenYear)
{
    TStatZeitpList list(1);
    // The given day is 29 Feb 2024, so the ten years run from 2015 to 2024, each covering 1 Jan to
    // 31 Dec.
    list.CreateNewStatZeitp(STAT_XRANGE_10JAHRE, TDatum(29, 2, 2024));
    std::vector<TExpectZp> exp;
    for (int j = 2015; j <= 2024; ++j)
        exp.push_back({{1, 1, j}, {1, 1, j}, {31, 12, j}});
    ExpectZeitp(list, exp);
    EXPECT_EQ(list.Zeitp(0).GetTxt(), "2015");
    // A year label is zero-padded to four digits: 987 gives "0987".
    TStatZpJahr frueh(0);
    frueh.SetDatum(TDatum(1, 1, 987));
    EXPECT_EQ(frueh.GetTxt(), "0987");
}

TEST(StatZeitpList, NewTimePointsHaveNoValueForEveryGraph)
{
    TStatZeitpList list(4);
    list.CreateNewStatZeitp(STAT_XRANGE_JAHR, TDatum(1, 1, 2024));
    // A unit is set on the old point so that the second call can be shown to build fresh points
    // instead of keeping old values.
    list.Zeitp(0).m_Messw[1].m_Einheit = Energie01kWh;
    list.CreateNewStatZeitp(STAT_XRANGE_JAHR, TDatum(1, 1, 2024));
    for (int i = 0; i < list.GetAnzZeitp(); ++i) {
        ASSERT_EQ(list.Zeitp(i).m_Messw.size(), 4u);
        for (const TMwAnalog& mw : list.Zeitp(i).m_Messw) {
            EXPECT_EQ(mw.m_Einheit, 0);
            EXPECT_EQ(mw.m_Wert, 0);
        }
    }
}

TEST(StatZeitpList, UnknownRangeAssertsAndLeavesTheListEmpty)
{
    TStatZeitpList list(1);
    list.CreateNewStatZeitp(STAT_XRANGE_MONAT, TDatum(1, 1, 2024));
    // The list holds a month's points before this call; 4 and -1 each assert and leave the list
    // empty.
    EXPECT_WX_ASSERT(list.CreateNewStatZeitp(4, TDatum(1, 1, 2024)));
    EXPECT_EQ(list.GetAnzZeitp(), 0);
    EXPECT_WX_ASSERT(list.CreateNewStatZeitp(-1, TDatum(1, 1, 2024)));
    EXPECT_EQ(list.GetAnzZeitp(), 0);
}

TEST(StatZeitp, DayLabelCarriesTheWeekday)
{
    TStatZpTag tag(0);
    tag.SetDatum(TDatum(5, 3, 2024));
    EXPECT_EQ(tag.GetTxt(), TDatum(5, 3, 2024).StrMitWochentag());
    // In the C locale, 5 Mar 2024 is labelled as a Tuesday.
    EXPECT_TRUE(tag.GetTxt().StartsWith("Tue, "));
}

TEST(StatGraphAttr, TextPrefersTheUsersNameAndAddsTheStandardOneOnRequest)
{
    TStatGraphAttr a(0);
    a.m_StdBez = "2/Ana3";
    // With no user name set, both modes give the standard name alone.
    EXPECT_EQ(a.GetTxt(true), "2/Ana3");
    EXPECT_EQ(a.GetTxt(false), "2/Ana3");
    a.m_Bez = "Solar";
    // With a user name, true joins the standard name and the user name with " - ", while false
    // gives the user name only.
    EXPECT_EQ(a.GetTxt(true), "2/Ana3 - Solar");
    EXPECT_EQ(a.GetTxt(false), "Solar");
}

TEST(StatGraphAttr, ArrayIsIndexedAndGuardsItsBounds)
{
    TStatDiagrData data(3);
    EXPECT_EQ(data.GetAnzGraphs(), 3);
    EXPECT_EQ(data.m_ZeitpList.GetAnzGraphs(), 3);
    for (unsigned i = 0; i < 3; ++i) {
        // Each attribute knows its own index, starts with device and value -1, and has no colour
        // set yet.
        EXPECT_EQ(data.m_AttrPtrArr.Graph(i).m_Index, static_cast<int>(i));
        EXPECT_EQ(data.m_AttrPtrArr.Graph(i).m_Dev, -1);
        EXPECT_EQ(data.m_AttrPtrArr.Graph(i).m_Mw, -1);
        EXPECT_FALSE(data.m_AttrPtrArr.Graph(i).m_bColOk);
    }
    // Index 3 is past the three graphs; the assert fires, and the next line checks that the write
    // did not land on the last entry.
    EXPECT_WX_ASSERT(data.m_AttrPtrArr.Graph(3).m_Dev = 5);
    EXPECT_EQ(data.m_AttrPtrArr.Graph(2).m_Dev, -1);
}
