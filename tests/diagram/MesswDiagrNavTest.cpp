// Loading around the visible days, the day navigation and the cursor of the diagram's view, on
// daily log files written for each test.
#include "diagram/MesswDiagrView.h"

#include "DiagrTestHost.h"
#include "DiagrTestUtil.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

namespace
{
const TDatum kD1(10, 3, 2025);

struct TNavTest : CTempDirTest
{
    TDiagrTestHost host{m_Dirs.Path("LogX")};
    CMesswDiagrView view{host, false};

    TNavTest()
    {
        SetDiagrTestGraphs(*view.NewGraphsData(2, 1));
        view.SetPlotRect(0, 0, 1000, 400);
    }
    // Day files of kD1 + the given offsets, one record an hour.
    void Days(std::initializer_list<int> offsets, int step = 3600)
    {
        for (int k : offsets)
            WriteDiagrDay(host.logDir, AddTage(kD1, k), Seconds(0, 86399, step));
        host.Rescan();
    }
    const TMesswTage& Tage() { return view.GetGraphsData()->MesswTage(); }
    TDatum CursorDatum() { return Tage().Tag(view.m_CursorTag).m_Datum; }
    int CursorMs() { return Tage().Tag(view.m_CursorTag).Zeitp(view.m_CursorTZp).m_Zeit.GetMs(); }
};
} // namespace

// The 1-day range loads the visible day and one on each side; a day forward always asks the
// page (the pending first day passes the test), which keeps the two known days.
TEST_F(TNavTest, OneDayRangeLoadsThreeDaysAndMovesByOne)
{
    Days({0, 1, 2, 3, 4});
    view.RefreshDiagr(0);
    ASSERT_EQ(Tage().AnzTage(), 3);
    EXPECT_EQ(view.m_BasisTag, AddTage(kD1, 3));
    EXPECT_EQ(view.GetDsplTag1(), AddTage(kD1, 4));
    EXPECT_EQ(host.loadN, 3);
    EXPECT_EQ(host.loadMinDist, 1);
    ASSERT_TRUE(view.HasCursorPos());
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 4));
    EXPECT_EQ(CursorMs(), 23 * 3600000);
    EXPECT_TRUE(view.IsCursorVisible());
    EXPECT_EQ(host.notizVon, AddTage(kD1, 4));

    const int loads = host.loads;
    view.VorherigeTage(1);
    EXPECT_EQ(host.loads, loads + 1);
    EXPECT_FALSE(host.loadDiscard);
    EXPECT_EQ(view.GetDsplTag1(), AddTage(kD1, 3));
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 3)) << "the cursor keeps its time of day";
    EXPECT_EQ(CursorMs(), 23 * 3600000);
    EXPECT_EQ(host.notizVon, AddTage(kD1, 3));

    view.NaechsteTage(1);
    EXPECT_EQ(host.loads, loads + 2);
    EXPECT_EQ(view.GetDsplTag1(), AddTage(kD1, 4));
    EXPECT_EQ(Tage().Tag(0).m_Datum, AddTage(kD1, 3));
}

// Scrolling and zooming out inside the loaded margin do not ask the page.
TEST_F(TNavTest, ScrollAndZoomInsideTheMarginLoadNothing)
{
    Days({0, 1, 2});
    view.RefreshDiagr(0);
    view.SetDsplRangeX(view.GetDsplTagIdx1() * int64_t(TMsProTag) + 3600000,
                       view.GetDsplTagIdx1() * int64_t(TMsProTag) + 3 * 3600000);
    const int loads = host.loads;
    for (int i = 0; i < 10; ++i)
        view.ScrollX(true);
    view.ZoomOutXAt(view.m_DsplXMin);
    EXPECT_EQ(host.loads, loads);
    // A window reaching into the next day needs one more day loaded behind it.
    view.AlignDayEnd();
    view.ScrollX(true);
    EXPECT_EQ(host.loads, loads + 1);
}

// Seven days forward over ten days without files: the next logged day becomes the last
// visible one.
TEST_F(TNavTest, SevenDaysForwardOverAGapShowsTheNextLoggedDayLast)
{
    Days({0, 1, 2, 3, 4, 5, 6, 17});
    view.SetStandardRangeX(SXR_7Tage);
    view.RefreshDiagr(0);
    view.MoveCursorToTotalBegin();
    EXPECT_EQ(view.GetDsplTag1(), kD1);
    EXPECT_EQ(view.GetAnzDsplTage(), 7);
    EXPECT_EQ(host.loadMinDist, 20000);

    view.NaechsteTage(7);
    EXPECT_EQ(view.GetDsplTagN(), AddTage(kD1, 17));
    EXPECT_EQ(view.GetAnzDsplTage(), 7);
    EXPECT_EQ(Tage().AnzTage(), 21);
    ASSERT_TRUE(view.HasCursorPos());
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 17));

    // Back by seven: logged days lie within the week before, so exactly seven days back.
    view.VorherigeTage(7);
    EXPECT_EQ(view.GetDsplTagN(), AddTage(kD1, 10));
    EXPECT_EQ(view.GetDsplTag1(), AddTage(kD1, 4));
    // Back again: the gap lies behind, the window goes back to the logged week.
    view.VorherigeTage(7);
    EXPECT_EQ(view.GetDsplTagN(), AddTage(kD1, 3));
}

TEST_F(TNavTest, CursorAtTheLastPointOfTheLastLoggedDayStays)
{
    Days({0, 1});
    view.MoveCursorToTotalEnd();
    const int tag = view.m_CursorTag, zp = view.m_CursorTZp;
    TAssertCatcher none;
    view.MoveCursorForward(false);
    view.MoveCursorForward(true);
    EXPECT_EQ(view.m_CursorTag, tag);
    EXPECT_EQ(view.m_CursorTZp, zp);
    EXPECT_EQ(none.Count(), 0);
    view.MoveCursorBackward(false);
    EXPECT_EQ(CursorMs(), 22 * 3600000);
}

// Across days: empty loaded days are skipped; beyond the loaded days the cursor jumps to the
// logged day a month away, in both directions.
TEST_F(TNavTest, CursorStepsSkipEmptyDaysAndJumpToTheNextLoggedDay)
{
    Days({0, 2, 33});
    view.MoveCursorToTotalBegin();
    ASSERT_EQ(CursorDatum(), kD1);
    EXPECT_EQ(CursorMs(), 0);
    view.CursorToDayEnd();
    EXPECT_EQ(CursorMs(), 23 * 3600000);
    view.MoveCursorForward(false); // day 1 is empty: on to day 2
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 2));
    EXPECT_EQ(CursorMs(), 0);
    view.CursorToDayEnd();
    view.MoveCursorForward(false);
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 33));
    EXPECT_EQ(CursorMs(), 0);
    EXPECT_TRUE(view.IsCursorVisible());
    EXPECT_EQ(view.GetDsplTag1(), AddTage(kD1, 33));

    view.MoveCursorBackward(false);
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 2));
    EXPECT_EQ(CursorMs(), 23 * 3600000);
    EXPECT_TRUE(view.IsCursorVisible());
    view.CursorToDayBegin();
    view.MoveCursorBackward(false);
    EXPECT_EQ(CursorDatum(), kD1);
    view.CursorToDayBegin();
    view.MoveCursorBackward(false); // nothing before: stays
    EXPECT_EQ(CursorDatum(), kD1);
    EXPECT_EQ(CursorMs(), 0);
}

// A cursor step past the loaded days moves the window onto the next (previous) logged day even
// where the cursor lands inside the window: the picture is drawn anew and the page learns the
// shown day.
TEST_F(TNavTest, CursorJumpOverAGapRedrawsAndReportsTheShownDay)
{
    Days({0, 33});
    const struct
    {
        const char* what;
        int from; // day the cursor starts on (offset from kD1)
        bool forward;
        int to; // day shown and reported afterwards
    } cases[] = {{"forward", 0, true, 33}, {"back", 33, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view.ShowTag(AddTage(kD1, c.from));
        if (c.forward)
            view.CursorToDayEnd();
        else
            view.CursorToDayBegin();
        ASSERT_EQ(CursorDatum(), AddTage(kD1, c.from));
        ASSERT_EQ(view.GetDsplTag1(), AddTage(kD1, c.from));
        view.m_bRedraw = false;
        const int notiz = host.notizCalls;

        if (c.forward)
            view.MoveCursorForward(false);
        else
            view.MoveCursorBackward(false);
        ASSERT_TRUE(view.HasCursorPos());
        EXPECT_EQ(CursorDatum(), AddTage(kD1, c.to));
        EXPECT_TRUE(view.IsCursorVisible());
        EXPECT_EQ(view.GetDsplTag1(), AddTage(kD1, c.to));
        EXPECT_TRUE(view.m_bRedraw) << "the picture still shows the day left";
        EXPECT_EQ(host.notizCalls, notiz + 1);
        EXPECT_EQ(host.notizVon, AddTage(kD1, c.to));
        EXPECT_EQ(host.notizBis, AddTage(kD1, c.to));
    }
}

TEST_F(TNavTest, BigStepMovesByAShareOfTheWindow)
{
    Days({0}, 600);
    view.MoveCursorToTotalBegin();
    view.MoveCursorForward(true); // 1/24 of a day: one hour
    EXPECT_EQ(CursorMs(), 3600000);
    view.MoveCursorBackward(true);
    EXPECT_EQ(CursorMs(), 0);
}

TEST_F(TNavTest, WithoutLogFilesTodayIsShownWithoutCursor)
{
    host.Rescan();
    view.RefreshDiagr(0);
    EXPECT_FALSE(view.HasCursorPos());
    EXPECT_EQ(view.GetDsplTagN(), host.heute);
    EXPECT_EQ(view.GetAktTag(), host.heute);
    EXPECT_EQ(view.m_DsplXMax, (view.GetDsplTagIdxN() + 1) * double(TMsProTag) - 1);
    view.MoveCursorForward(false);
    view.NaechsteTage(1);
    EXPECT_FALSE(view.HasCursorPos());
}

// Switching from 1 to 7 days keeps the cursor on its time point and at its place in the window.
TEST_F(TNavTest, ChangingTheRangeKeepsTheCursorInPlace)
{
    Days({0, 1, 2, 3, 4, 5, 6, 7, 8}, 600);
    view.ShowTag(AddTage(kD1, 4));
    const int iTag = Tage().FindTag(AddTage(kD1, 4));
    view.SetCursorZp(iTag, 72); // 12:00
    const double f = (view.ZpPos(iTag, 72) - view.m_DsplXMin) / (view.m_DsplXMax - view.m_DsplXMin);

    view.ChangeStandardRangeX(SXR_7Tage);
    EXPECT_TRUE(host.loadDiscard) << "the new thinning distance needs every day read again";
    EXPECT_EQ(host.loadMinDist, 20000);
    ASSERT_TRUE(view.HasCursorPos());
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 4));
    EXPECT_EQ(CursorMs(), 12 * 3600000);
    EXPECT_TRUE(view.IsMaxZoomOutX());
    const double f2 = (view.ZpPos(view.m_CursorTag, view.m_CursorTZp) - view.m_DsplXMin) /
                      (view.m_DsplXMax - view.m_DsplXMin);
    EXPECT_NEAR(f2, f, 1e-6);
}

// The last day counts as shown only when more than a sliver of it is visible.
TEST_F(TNavTest, BarelyVisibleLastDay)
{
    view.SetStandardRangeX(SXR_2Tage);
    view.m_BasisTag = kD1;
    const struct {
        int64_t von, bis;
        int aktTag; // offset from kD1
    } cases[] = {
        {0, TMsProTag + 8 * 3600000, 1},             // 25 % in the last day
        {0, TMsProTag + 2 * 3600000, 0},             // 7 %, before 09:36
        {8640000, TMsProTag + 8640000, 1},           // exactly 10 %
        {12 * 3600000, TMsProTag + 3600000, 0},      // 2 of 13 hours
        {TMsProTag, 2 * TMsProTag - 1, 1},           // a single day
    };
    for (const auto& c : cases) {
        view.SetDsplRangeX(c.von, c.bis);
        EXPECT_EQ(view.GetAktTag(), AddTage(kD1, c.aktTag)) << c.von << " " << c.bis;
    }
}

TEST_F(TNavTest, NearestPointTakesTheLaterOnATie)
{
    Days({0, 2}, 7200); // every two hours
    view.ShowTag(AddTage(kD1, 1));
    ASSERT_EQ(Tage().Tag(0).m_Datum, kD1);
    const int d0 = Tage().FindTag(kD1), d2 = Tage().FindTag(AddTage(kD1, 2));
    int tag = -1, zp = -1;
    ASSERT_TRUE(view.FindNearestZp(int64_t(d0) * TMsProTag + 3600000, tag, zp, false));
    EXPECT_EQ(zp, 1) << "01:00 lies between 00:00 and 02:00";
    // In the empty day between: the nearer of 22:00 before and 00:00 after.
    ASSERT_TRUE(view.FindNearestZp(int64_t(d0 + 1) * TMsProTag + 3600000, tag, zp, false));
    EXPECT_EQ(tag, d0);
    EXPECT_EQ(zp, 11);
    ASSERT_TRUE(view.FindNearestZp(int64_t(d0 + 1) * TMsProTag + 11 * 3600000, tag, zp, false));
    EXPECT_EQ(tag, d2);
    EXPECT_EQ(zp, 0);
    EXPECT_FALSE(view.FindNearestZp(int64_t(d0 + 1) * TMsProTag, tag, zp, true))
        << "only the visible day, which is empty, is searched";
}

TEST_F(TNavTest, SetCursorOutsideTheDaysAssertsAndLeavesNoCursor)
{
    Days({0});
    view.MoveCursorToTotalEnd();
    TAssertCatcher c;
    view.SetCursorZp(0, 5); // day 0 is the empty margin day
    EXPECT_EQ(c.Count(), 1);
    EXPECT_FALSE(view.HasCursorPos());
}

// A new graph data keeps the cursor's day; the next load puts the cursor back on it.
TEST_F(TNavTest, NewGraphsDataKeepsTheCursorDay)
{
    Days({0, 1, 2});
    view.MoveCursorToTotalEnd();
    const int zp = view.m_CursorTZp;
    SetDiagrTestGraphs(*view.NewGraphsData(2, 1));
    EXPECT_EQ(Tage().AnzTage(), 0);
    view.RefreshDiagr(3);
    ASSERT_TRUE(view.HasCursorPos());
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 2));
    EXPECT_EQ(view.m_CursorTZp, zp);
}
