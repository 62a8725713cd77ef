// The time and value windows of the diagram's view: ranges, zoom limits, scrolling, the Y
// corrections and the automatic scale.
#include "diagram/MesswDiagrView.h"

#include "DiagrTestHost.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct TViewTest : ::testing::Test
{
    TDiagrTestHost host{wxString()};
    CMesswDiagrView view{host, false};

    int64_t Span() const { return static_cast<int64_t>(view.m_DsplXMax - view.m_DsplXMin); }
};
} // namespace

TEST(StdXRange, TableAndTexts)
{
    const int rows[4][3] = {{1, 1, 300000}, {2, 5000, 7200000}, {3, 10000, 14400000}, {7, 20000, 43200000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GetStdXRangeEnum(i), i);
        EXPECT_EQ(GetStdXRangeTage(i), rows[i][0]);
        EXPECT_EQ(GetStdXRangeMinDist(i), rows[i][1]);
        EXPECT_EQ(GetStdXRangeMinSpan(i), rows[i][2]);
    }
    EXPECT_WX_ASSERT(EXPECT_EQ(GetStdXRangeEnum(4), SXR_1Tag));
    EXPECT_WX_ASSERT(EXPECT_EQ(GetStdXRangeEnum(-1), SXR_1Tag));
    const wxArrayString t = CMesswDiagrView::GetStdXRangeTexts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], "1 Tag");
    EXPECT_EQ(t[3], "7 Tage");
}

TEST_F(TViewTest, ZoomInStopsAtTheRangesSmallestSpanCentred)
{
    const struct {
        int range;
        bool einTag;
        int64_t minSpan;
    } cases[] = {{SXR_7Tage, false, 43200000}, {SXR_1Tag, false, 300000}, {SXR_1Tag, true, 100}};
    for (const auto& c : cases) {
        CMesswDiagrView v(host, c.einTag);
        v.SetStandardRangeX(c.range);
        v.SetDsplRangeX(0, v.GetMaxSpanX());
        for (int i = 0; i < 40 && !v.IsMaxZoomInX(); ++i)
            v.ZoomInXAt(40000000);
        EXPECT_EQ(static_cast<int64_t>(v.m_DsplXMax - v.m_DsplXMin), c.minSpan) << c.range;
        v.ZoomInXAt(40000000);
        EXPECT_EQ(static_cast<int64_t>(v.m_DsplXMax - v.m_DsplXMin), c.minSpan);
    }
    // A too small window grows about its middle.
    view.SetStandardRangeX(SXR_7Tage);
    view.SetDsplRangeX(100000000, 100001000);
    EXPECT_EQ(view.m_DsplXMin, 100000000 - (43200000 - 1000) / 2);
    EXPECT_EQ(Span(), 43200000);
}

TEST_F(TViewTest, ZoomOutAtTheWidestSpanChangesNothing)
{
    view.SetStandardRangeX(SXR_2Tage);
    view.SetDsplRangeX(0, 2 * TMsProTag - 1);
    EXPECT_TRUE(view.IsMaxZoomOutX());
    view.ZoomOutXAt(1000);
    EXPECT_EQ(view.m_DsplXMin, 0);
    EXPECT_EQ(view.m_DsplXMax, 2 * TMsProTag - 1);
}

// A window pushed past the last loaded position keeps its span and ends there; one pushed
// before 0 starts at 0.
TEST_F(TViewTest, WindowPushedPastEitherEndKeepsItsSpan)
{
    ASSERT_EQ(view.m_TotalX, 172799999);
    view.SetDsplRangeX(170000000, 170000000 + 3600000);
    EXPECT_EQ(view.m_DsplXMax, 172799999);
    EXPECT_EQ(Span(), 3600000);
    view.SetDsplRangeX(-5000, 1000000);
    EXPECT_EQ(view.m_DsplXMin, 0);
    EXPECT_EQ(view.m_DsplXMax, 1005000);
    view.SetDsplRangeX(0, 3600000);
    for (int i = 0; i < 3000; ++i) // 75000 ms a step
        view.ScrollX(true);
    EXPECT_EQ(view.m_DsplXMax, 172799999);
    EXPECT_EQ(Span(), 3600000);
}

TEST_F(TViewTest, ShowZeitpPlacesTheWindowByMode)
{
    view.SetDsplRangeX(0, 21600000); // 6 h, two days loaded
    const int64_t d0 = TMsProTag;
    const struct {
        int64_t p;
        int mode;
        int64_t start;
    } cases[] = {
        {d0 + 43200000, 0, d0 + 43200000 - 72000},     // near the left edge
        {d0 + 43200000, 1, d0 + 43200000 - 10800000},  // centred
        {d0 + 82800000, 1, d0 + TMsProTag - 1 - 21600000}, // not past the day's end
        {d0 + 43200000, 3, d0 + 43200000 - 10800000},
        {d0 + 3600000, 3, d0},                          // not before the day's start
        {d0 + 43200000, 4, d0 + 43200000 + 72000 - 21600000},
        {d0 + 43200000, 8, d0 + TMsProTag - 1 - 21600000},
    };
    for (const auto& c : cases) {
        view.SetDsplRangeX(0, 21600000);
        view.ShowZeitp(c.p, c.mode);
        EXPECT_EQ(view.m_DsplXMin, c.start) << c.mode << " " << c.p;
        EXPECT_EQ(Span(), 21600000);
    }
}

TEST_F(TViewTest, StandardYRangeRefusesInvalidRanges)
{
    const struct {
        double min, max;
        const char* failed; // null: accepted
    } cases[] = {
        {0, 4, "stdYMin + TYZoomInRangeMax <= stdYMax"},
        {-80, 100, "stdYMin >= TYMinTotal"},
        {0, 300, "stdYMax <= TYMaxTotal"},
        {-70, 280, nullptr},
        {0, 5, nullptr},
    };
    for (const auto& c : cases) {
        view.SetStandardRangeY(-10, 130);
        TAssertCatcher catcher;
        view.SetStandardRangeY(c.min, c.max);
        double mn = 0, mx = 0;
        view.GetStandardRangeY(mn, mx);
        if (c.failed == nullptr) {
            EXPECT_EQ(catcher.Count(), 0);
            EXPECT_EQ(mn, c.min);
            EXPECT_EQ(mx, c.max);
        } else {
            ASSERT_EQ(catcher.Count(), 1) << c.failed;
            EXPECT_TRUE(catcher.Messages()[0].Contains("invalid range"));
            EXPECT_TRUE(catcher.Messages()[0].Contains(c.failed)) << catcher.Messages()[0];
            EXPECT_EQ(mn, -10);
            EXPECT_EQ(mx, 130);
        }
    }
}

TEST_F(TViewTest, YWindowIsCorrectedIntoItsLimits)
{
    const struct {
        double min, max, expMin, expMax;
    } cases[] = {
        {-72, -67, -70, -65},  // span 5 below the floor
        {-71, -69, -70, -65},  // span too small at the floor
        {10, 12, 8.5, 13.5},   // too small: grows about its middle
        {-100, 0, -70, 30},    // below the floor: moved up
        {200, 300, 180, 280},  // above the ceiling: moved down
        {-100, 400, -70, 280}, // wider than everything
        {0, 100, 0, 100},
    };
    for (const auto& c : cases) {
        view.SetDsplRangeY(c.min, c.max);
        EXPECT_DOUBLE_EQ(view.m_DsplYMin, c.expMin) << c.min << " " << c.max;
        EXPECT_DOUBLE_EQ(view.m_DsplYMax, c.expMax) << c.min << " " << c.max;
    }
}

TEST_F(TViewTest, YZoomAndScrollStopAtTheLimits)
{
    view.SetDsplRangeY(0, 100);
    for (int i = 0; i < 100; ++i)
        view.ZoomInY();
    EXPECT_DOUBLE_EQ(view.m_DsplYMax - view.m_DsplYMin, 5);
    EXPECT_TRUE(view.IsMaxZoomInY());
    for (int i = 0; i < 100; ++i)
        view.ZoomOutY();
    EXPECT_DOUBLE_EQ(view.m_DsplYMin, -70);
    EXPECT_DOUBLE_EQ(view.m_DsplYMax, 280);
    EXPECT_TRUE(view.IsMaxZoomOutY());

    view.SetDsplRangeY(180, 280);
    view.ScrollY(true);
    EXPECT_DOUBLE_EQ(view.m_DsplYMin, 180);
    EXPECT_DOUBLE_EQ(view.m_DsplYMax, 280);
    view.ScrollY(false);
    EXPECT_DOUBLE_EQ(view.m_DsplYMin, 177.5);
}

// A plot without room: no pixel scale, so the windows stay and no conversion is infinite.
TEST_F(TViewTest, PlotWithoutWidthLeavesTheWindowsFinite)
{
    for (int w : {0, -3}) {
        view.SetPlotRect(10, 10, w, w);
        view.SetDsplRangeX(0, 3600000);
        view.SetDsplRangeY(0, 100);
        view.ScrollPixels(25, -25);
        EXPECT_EQ(view.m_DsplXMin, 0);
        EXPECT_EQ(view.m_DsplXMax, 3600000);
        EXPECT_EQ(view.m_DsplYMin, 0);
        EXPECT_EQ(view.m_DsplYMax, 100);
        EXPECT_TRUE(std::isfinite(view.PosOfX(500)));
        EXPECT_TRUE(std::isfinite(view.ValueOfY(500)));
        EXPECT_EQ(view.XOfPos(1800000), 10);
        view.SetCursorAtX(40);
        EXPECT_FALSE(view.HasCursorPos());
    }
    view.SetPlotRect(0, 0, 100, 200);
    view.ScrollPixels(10, 20); // the picture follows the mouse
    EXPECT_EQ(view.m_DsplXMin, 0); // already at 0
    EXPECT_DOUBLE_EQ(view.m_DsplYMin, 10);
}

namespace
{
// Graph data with one analog graph over two days, filled in memory.
struct TScaleTest : TViewTest
{
    const TDatum d{10, 3, 2025};
    TGraphsData* data = nullptr;
    double factor = 0;

    TScaleTest()
    {
        data = view.NewGraphsData(1, 0);
        for (int k = 0; k < 2; ++k) {
            TMesswTag& tag = data->MesswTage().Tag(data->MesswTage().AddTag());
            tag.m_Datum = AddTage(d, k);
        }
        view.m_BasisTag = d;
        view.SetPlotRect(0, 0, 1000, 500);
        TMwAnalog probe;
        probe.m_Einheit = static_cast<TEinheit>(35);
        factor = GetSkalFaktor(0, probe);
    }
    // A point of day k at ms with the drawn value v (unit 35 unless given).
    TMwAnalog& Point(int k, int ms, double v, int unit = 35)
    {
        TMesswTag& tag = data->MesswTage().Tag(k);
        TMesswZeitp& zp = tag.Zeitp(tag.AddZeitp());
        zp.m_Zeit = TUhrzeit(ms);
        zp.m_Analog[0].m_Einheit = static_cast<TEinheit>(unit);
        zp.m_Analog[0].m_pBereich = GetEhBereich(unit);
        zp.m_Analog[0].m_Wert = static_cast<int32_t>(std::lround(v / factor));
        return zp.m_Analog[0];
    }
};
} // namespace

TEST_F(TScaleTest, AutoScaleAddsOnePercentAndSkipsConstantLines)
{
    ASSERT_GT(factor, 0);
    view.SetDsplRangeX(TMsProTag, 2 * TMsProTag - 1);
    view.SetDsplRangeY(-10, 130);
    for (int i = 0; i < 5; ++i)
        Point(1, i * 3600000, 25);
    view.AutoScaleY();
    EXPECT_EQ(view.m_DsplYMin, -10) << "a constant line leaves the scale";
    EXPECT_EQ(view.m_DsplYMax, 130);

    data->MesswTage().Tag(1).Zeitp(1).m_Analog[0].m_Wert = static_cast<int32_t>(std::lround(20 / factor));
    data->MesswTage().Tag(1).Zeitp(3).m_Analog[0].m_Wert = static_cast<int32_t>(std::lround(30 / factor));
    view.AutoScaleY();
    EXPECT_NEAR(view.m_DsplYMin, 19.9, 1e-9);
    EXPECT_NEAR(view.m_DsplYMax, 30.1, 1e-9);

    // A hidden or undrawable graph, and a point outside the window, do not count.
    Point(0, 0, 200);
    view.AutoScaleY();
    EXPECT_NEAR(view.m_DsplYMax, 30.1, 1e-9);
    data->Analog(0).m_DsplMode = 0;
    view.SetDsplRangeY(0, 100);
    view.AutoScaleY();
    EXPECT_EQ(view.m_DsplYMax, 100);
}

// The line into the left edge counts at the edge, interpolated in pixel x.
TEST_F(TScaleTest, AutoScaleTakesTheLineCrossingTheEdge)
{
    Point(0, 12 * 3600000, 0);    // left neighbour, half a day before the window
    Point(1, 12 * 3600000, 100);  // first visible point, window from 00:00 to 23:59
    Point(1, 18 * 3600000, 90);
    view.SetDsplRangeX(TMsProTag, 2 * TMsProTag - 1);
    view.AutoScaleY();
    // At the edge the line from 0 to 100 over one day is at 50.
    EXPECT_NEAR(view.m_DsplYMin, 50 - 0.5, 0.2);
    EXPECT_NEAR(view.m_DsplYMax, 100 + 0.5, 0.2);
}

// Two points in one pixel column (a plot one pixel wide) or a plot without width must not turn
// the edge line into a division by zero.
TEST_F(TScaleTest, EdgeLineInOnePixelColumnStaysFinite)
{
    Point(0, TMsProTag - 1000, 10);
    Point(1, 500, 60);
    Point(1, 20 * 3600000, 40);
    view.SetDsplRangeX(TMsProTag, 2 * TMsProTag - 1);
    for (int w : {1, 0}) {
        view.SetPlotRect(0, 0, w, 100);
        view.SetDsplRangeY(-10, 130);
        view.AutoScaleY();
        EXPECT_TRUE(std::isfinite(view.m_DsplYMin) && std::isfinite(view.m_DsplYMax)) << w;
        EXPECT_GE(view.m_DsplYMin, TYMinTotal);
        EXPECT_LE(view.m_DsplYMax, TYMaxTotal);
        EXPECT_LT(view.m_DsplYMin, 40.0);
        EXPECT_GT(view.m_DsplYMax, 60.0);
    }
}

// Values outside their unit's range are drawn but do not widen the scale.
TEST_F(TScaleTest, AutoScaleSkipsValuesOutsideTheirRange)
{
    TMwAnalog probe;
    probe.m_Einheit = static_cast<TEinheit>(9);
    const TEhBereich* range = GetEhBereich(9);
    ASSERT_NE(range, nullptr);
    factor = GetSkalFaktor(0, probe);
    view.SetDsplRangeX(TMsProTag, 2 * TMsProTag - 1);
    Point(1, 1000, 20, 9);
    Point(1, 2000, 30, 9);
    Point(1, 3000, 0, 9).m_Wert = range->m_Max + 1;
    view.AutoScaleY();
    EXPECT_NEAR(view.m_DsplYMax, 30.1, 1e-6);
}
