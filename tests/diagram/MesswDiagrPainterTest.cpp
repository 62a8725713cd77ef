// Layout, ticks and the diagram's primitives, computed with fixed text metrics and at 254
// pixels per inch, where a length in tenths of a millimetre is the same number of pixels.
#include "diagram/MesswDiagrPainter.h"

#include "DiagrTestHost.h"
#include "diagram/MesswTageLoader.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Axis font 6 pixels a character and 11 high, bold value font 8, the others 7; heights of
// title, cursor date and value font 17, 14 and 14.
struct TFakeMetrics : IDiagrTextMetrics
{
    int GetCharHeight(EDiagrFont f) override
    {
        const int h[DF_Anz] = {17, 14, 14, 14, 11};
        return h[f];
    }
    int GetCharWidth(EDiagrFont f) override { return f == DF_Achse ? 6 : f == DF_WertFett ? 8 : 7; }
    int GetTextWidth(EDiagrFont f, const wxString& t) override
    {
        return GetCharWidth(f) * static_cast<int>(t.length());
    }
};

const int kUnitAna = 35; // a plain analog unit
const int kUnitDig = 1;  // off/on, also as an analog input's unit

struct TPaintTest : ::testing::Test
{
    TDiagrTestHost host{wxString()};
    CMesswDiagrView view{host, false};
    TMesswDiagrGeom geom;
    TFakeMetrics tm;
    wxString titel;
    TDatum basis{2, 6, 2025};

    // anzTage loaded days from `basis`, 4 analog and 1 digital graph.
    void Days(int anzTage, int range)
    {
        TGraphsData& d = *view.NewGraphsData(4, 1);
        const char* names[] = {"A1", "A2", "A3", "A4"};
        for (int i = 0; i < 4; ++i) {
            d.Analog(i).m_StdBez = names[i];
            d.Analog(i).m_Col = TColour(200, 0, 0);
            d.Analog(i).m_bColOk = true;
        }
        d.Digital(0).m_StdBez = "D1";
        d.Digital(0).m_Col = TColour(0, 0, 200);
        d.Digital(0).m_bColOk = true;
        for (int k = 0; k < anzTage; ++k)
            d.MesswTage().Tag(d.MesswTage().AddTag()).m_Datum = AddTage(basis, k);
        view.SetStandardRangeX(range);
        view.m_BasisTag = basis;
        view.m_TotalX = anzTage * TMsProTag - 1;
        view.SetDsplRangeX(0, view.GetMaxSpanX());
    }
    // A record at ms of day k: analog graphs 0..3 and digital graph 0.
    void Point(int k, int ms, int ana0, int ana3, bool dig, int unit0 = kUnitAna, int unitDig = kUnitDig)
    {
        TMesswTag& tag = view.GetGraphsData()->MesswTage().Tag(k);
        TMesswZeitp& zp = tag.Zeitp(tag.AddZeitp());
        zp.m_Zeit = TUhrzeit(ms);
        for (int g = 0; g < 4; ++g) {
            zp.m_Analog[g].m_Einheit = static_cast<TEinheit>(g == 3 ? kUnitDig : g == 0 ? unit0 : kUnitAna);
            zp.m_Analog[g].m_Wert = g == 0 ? ana0 : g == 3 ? ana3 : 100;
        }
        zp.m_Digital[0].m_Einheit = static_cast<TEinheit>(unitDig);
        zp.m_Digital[0].m_bZustand = dig;
    }
    void Layout(int w = 1600, int h = 1000)
    {
        geom.SetDrawMembers(0, view, !titel.empty(), tm, 254, 254, 0, 0);
        geom.SetDrawMembers(1, view, !titel.empty(), tm, 254, 254, w, h);
    }
    TDiagrPicture Draw()
    {
        TDiagrPicture pic;
        CMesswDiagrPainter p(view, geom, tm, titel, pic);
        p.DrawDiagram();
        p.DrawCursorOverlay();
        p.DrawNotizMarks();
        return pic;
    }
    static std::vector<const TDiagrPrim*> Of(const TDiagrPicture& pic, EDiagrRole role, int index = -2)
    {
        std::vector<const TDiagrPrim*> v;
        for (const TDiagrPrim& p : pic)
            if (p.role == role && (index == -2 || p.index == index))
                v.push_back(&p);
        return v;
    }
    int X(double pos) const { return static_cast<int>(view.XOfPos(pos)); }
    int Y(int g, int wert, int unit = kUnitAna) const
    {
        TMwAnalog v;
        v.m_Einheit = static_cast<TEinheit>(unit);
        v.m_Wert = wert;
        return static_cast<int>(view.YOfValue(CMesswDiagrView::GetDrawValue(view.GetGraphsData()->Analog(g), v)));
    }
};

const int kH = 3600000;
} // namespace

// The rectangles of a 1600 x 1000 client area, worked out by hand from the sizes (at 254 ppi a
// tenth of a millimetre is a pixel): with the cursor the top band holds date and time and the
// right part the value column; without it the plot takes their room and ":" leaves the legend.
TEST_F(TPaintTest, LayoutWithAndWithoutCursor)
{
    Days(1, SXR_1Tag);
    Layout();
    const TDiagrLayout& l = geom.l;
    EXPECT_EQ(geom.m.tickLen, 20);
    EXPECT_EQ(geom.legendWidth, 24); // "A1:" bold
    EXPECT_EQ(l.top, 25 + 15 + 14 + 14);
    EXPECT_EQ(l.digital.x, 25 + 43);
    EXPECT_EQ(l.digital.y, 88);
    EXPECT_EQ(l.digital.w, 1225);
    EXPECT_EQ(l.digital.h, 60);
    EXPECT_EQ(l.analog.y, 88 + 60 + 15);
    EXPECT_EQ(l.analog.h, 1000 - 163 - 10 - 15 - 22 - 3 - 25);
    EXPECT_EQ(l.legend.x, 1353);
    EXPECT_EQ(l.legend.w, 69);
    EXPECT_EQ(l.values.x, 1447);
    EXPECT_EQ(l.values.x + l.values.w, 1600 - 25);
    EXPECT_EQ(view.m_PlotLeft, 68);
    EXPECT_EQ(view.m_PlotWidth, 1225);
    EXPECT_EQ(view.m_PlotHeight, l.analog.h);

    view.ShowCursor(false);
    geom.SetDrawMembers(3, view, false, tm, 254, 254, 1600, 1000);
    EXPECT_EQ(l.top, 25);
    EXPECT_EQ(geom.legendWidth, 16);
    EXPECT_EQ(l.values.w, 0);
    EXPECT_EQ(l.analog.w, 1600 - 50 - 43 - 61 - 60);

    EXPECT_WX_ASSERT(geom.SetDrawMembers(4, view, false, tm, 254, 254, 1600, 1000));
}

// Without digital graphs the plot starts 2 mm below the top band, no digital frame is drawn
// and the analog legend's separator is the thick one.
TEST_F(TPaintTest, WithoutDigitalGraphs)
{
    view.NewGraphsData(1, 0)->Analog(0).m_StdBez = "A1";
    view.m_BasisTag = basis;
    view.GetGraphsData()->MesswTage().Tag(view.GetGraphsData()->MesswTage().AddTag()).m_Datum = basis;
    Layout();
    EXPECT_EQ(geom.l.analog.y, geom.l.top + 20);
    const TDiagrPicture pic = Draw();
    const auto sep = Of(pic, EDiagrRole::LegendSep);
    ASSERT_EQ(sep.size(), 1u);
    EXPECT_EQ(sep[0]->pen.width, geom.m.legSepThick);
    EXPECT_EQ(sep[0]->pts[0].y, geom.l.analog.y);
    EXPECT_EQ(Of(pic, EDiagrRole::Frame).size(), 4u); // the analog frame alone
}

TEST(DiagrTicks, TimeStepsAndForms)
{
    TDiagrMetrics m;
    m.w00 = 12;
    m.w0000 = 30;
    m.w000000 = 48;
    m.w000000000 = 72;
    const struct {
        double min, max;
        int pw;
        int form;
        int64_t step, first;
    } cases[] = {
        // 3 hours on 900 pixels: q1 = 10800000 x 30 x 2.2 / 900 = 792 s -> 15 minutes.
        {3600000.0 + 1, 4 * 3600000.0 + 1, 900, 1, 900000, 4500000},
        {0, 1999, 900, 3, 500, 0},                         // q = 1999 x 72 x 2.2 / 900 = 351.8
        {0, 119999, 900, 2, 20000, 0},                     // q = 14080
        {0, 86400000 - 1.0, 900, 0, 3600000, 0},           // q1 = 6336000 > 1 h, q0 = 2534400 <= 1 h
        {0, 7 * 86400000.0 - 1, 900, 0, 21600000, 0},      // q0 = 17740800
        {0, 7 * 86400000.0 - 1, 200, 0, 86400000, 0},      // q0 = 79833600: beyond 12 h
        {1000, 3000, 900, 2, 1000, 1000},                  // 2000 ms is no longer form 3
    };
    for (const auto& c : cases) {
        const TXTicks t = CalcXTicks(c.min, c.max, c.pw, m);
        EXPECT_EQ(t.form, c.form) << c.max << " " << c.pw;
        EXPECT_EQ(t.step, c.step) << c.max << " " << c.pw;
        EXPECT_EQ(t.first, c.first) << c.max << " " << c.pw;
    }
}

TEST(DiagrTicks, ValueSteps)
{
    // -10 .. 130 on 300 pixels with an 11-pixel font: q = 12.8 -> 20, from 0.
    TYTicks t = CalcYTicks(-10, 130, 300, 11);
    EXPECT_EQ(t.step, 20);
    EXPECT_EQ(t.first, 0);
    t = CalcYTicks(-70, 280, 30, 11); // q = 320.8 -> 400
    EXPECT_EQ(t.step, 400);
    EXPECT_EQ(t.first, 0);
    t = CalcYTicks(-13.5, -8.5, 300, 11); // q = 0.46 -> 1, first -13
    EXPECT_EQ(t.step, 1);
    EXPECT_EQ(t.first, -13);
}

TEST(DiagrLegend, Texts)
{
    TGraphAttrAna a(0);
    a.m_StdBez = "2/T1";
    const struct {
        const char* bez;
        bool lang, colon;
        const char* text;
    } cases[] = {
        {"", true, false, "2/T1"},          {"", false, true, "2/T1:"},
        {"Kessel", true, false, "2/T1 - Kessel"}, {"Kessel", false, false, "Kessel"},
        {"Kessel", true, true, "2/T1 - Kessel:"},
    };
    for (const auto& c : cases) {
        a.m_Bez = c.bez;
        EXPECT_EQ(GetLegendText(a, c.lang, c.colon), c.text);
    }
}

// The worked Y example in a real layout: ticks and labels at 0, 20, ..., 120 and grid lines at
// the same values; 140 lies above the window.
TEST_F(TPaintTest, ValueAxisTicksLabelsAndGrid)
{
    Days(1, SXR_1Tag);
    Layout(1600, 163 + 300 + 10 + 15 + 22 + 3 + 25); // a plot of 300 pixels
    ASSERT_EQ(geom.l.analog.h, 300);
    const TDiagrPicture pic = Draw();
    std::vector<wxString> labels;
    for (const TDiagrPrim* p : Of(pic, EDiagrRole::LabelY))
        labels.push_back(p->text);
    EXPECT_EQ(labels, (std::vector<wxString>{"0", "20", "40", "60", "80", "100", "120"}));
    std::vector<int> gridY;
    for (const TDiagrPrim* p : Of(pic, EDiagrRole::Grid))
        if (p->pts[0].y == p->pts[1].y && p->pts[0].y != geom.l.DigOff(geom.m, 0))
            gridY.push_back(p->pts[0].y);
    std::vector<int> expect;
    for (int v = 0; v <= 120; v += 20)
        expect.push_back(static_cast<int>(view.YOfValue(v)));
    EXPECT_EQ(gridY, expect);
    // Labels end the Y-label gap left of the ticks.
    const auto lab = Of(pic, EDiagrRole::LabelY);
    EXPECT_EQ(lab[1]->rect.x + lab[1]->rect.w, geom.l.analog.x - 10 - 15);
}

// Time labels are never clipped: one that would reach past half the plot-to-legend gap is left
// out. The date goes under the first label at midnight.
TEST_F(TPaintTest, TimeLabelsStopBeforeTheLegend)
{
    Days(2, SXR_1Tag);
    Layout();
    view.SetDsplRangeX(0, TMsProTag - 1);
    const TDiagrPicture pic = Draw();
    const int xR = geom.l.analog.x + geom.l.analog.w + 30 - 1;
    const auto labels = Of(pic, EDiagrRole::LabelX);
    ASSERT_FALSE(labels.empty());
    for (const TDiagrPrim* p : labels) {
        EXPECT_GE(p->rect.x, 25);
        EXPECT_LT(p->rect.x + p->rect.w, xR);
    }
    EXPECT_EQ(labels.front()->text, "00");
    const auto dates = Of(pic, EDiagrRole::DateX);
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(dates[0]->text, basis.StrMitWochentag());
    EXPECT_EQ(dates[0]->rect.x, labels.front()->rect.x);
}

// Three days with the middle one missing and a value without unit at noon of the first: the
// line of graph 0 breaks at both, so no polyline crosses the missing day. Graph 3 carries an
// analog input set up as digital and is drawn as steps between 30 and 38.
TEST_F(TPaintTest, AnalogLinesBreakAtMissingDaysAndUnitZeroAndStep)
{
    Days(3, SXR_3Tage);
    for (int k : {0, 2})
        for (int h = 0; h < 24; ++h)
            Point(k, h * kH, 500, h % 2, h >= 6 && h < 18, k == 0 && h == 12 ? 0 : kUnitAna);
    Layout();
    const TDiagrPicture pic = Draw();

    const auto g0 = Of(pic, EDiagrRole::GraphAna, 0);
    ASSERT_EQ(g0.size(), 3u); // day 0 before and after noon, day 2
    EXPECT_EQ(g0[0]->pts.size(), 12u);
    EXPECT_EQ(g0[1]->pts.size(), 11u);
    EXPECT_EQ(g0[2]->pts.size(), 24u);
    EXPECT_EQ(g0[0]->pts.back().x, X(11.0 * kH));
    EXPECT_EQ(g0[1]->pts.front().x, X(13.0 * kH));
    for (const TDiagrPrim* p : g0)
        for (const TDiagrPoint& pt : p->pts) {
            EXPECT_FALSE(pt.x > X(23.0 * kH) && pt.x < X(2.0 * TMsProTag)) << "a line over the missing day";
            EXPECT_EQ(pt.y, Y(0, 500));
        }

    const auto g3 = Of(pic, EDiagrRole::GraphAna, 3);
    ASSERT_EQ(g3.size(), 2u);
    const int y30 = static_cast<int>(view.YOfValue(30)), y38 = static_cast<int>(view.YOfValue(38));
    const std::vector<TDiagrPoint>& s = g3[0]->pts;
    // 0, 1, 0, 1, ... each change a vertical step at the new point's x.
    EXPECT_EQ(s[0], (TDiagrPoint{X(0), y30}));
    EXPECT_EQ(s[1], (TDiagrPoint{X(kH), y30}));
    EXPECT_EQ(s[2], (TDiagrPoint{X(kH), y38}));
    EXPECT_EQ(s[3], (TDiagrPoint{X(2.0 * kH), y38}));
    EXPECT_EQ(s.size(), 2u * 24 - 1);

    // Digital graph 0 on from 6 to 18 o'clock of each logged day: one fill per day.
    const auto fills = Of(pic, EDiagrRole::DigFill, 0);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0]->rect.x, X(6.0 * kH));
    EXPECT_EQ(fills[0]->rect.x + fills[0]->rect.w - 1, X(18.0 * kH));
    EXPECT_EQ(fills[0]->rect.y, geom.l.DigOn(geom.m, 0));
    EXPECT_EQ(fills[0]->rect.h, geom.m.digStep + 1);
    EXPECT_EQ(fills[0]->brush.col, TColour(127, 127, 227));
    const auto outl = Of(pic, EDiagrRole::DigLine, 0);
    ASSERT_EQ(outl.size(), 2u);
    const int on = geom.l.DigOn(geom.m, 0), off = geom.l.DigOff(geom.m, 0);
    EXPECT_EQ(outl[0]->pts, (std::vector<TDiagrPoint>{{X(0), off},
                                                     {X(6.0 * kH), off},
                                                     {X(6.0 * kH), on},
                                                     {X(18.0 * kH), on},
                                                     {X(18.0 * kH), off},
                                                     {X(23.0 * kH), off}}));
}

// A window between two records: analog lines and the digital band run from edge to edge.
TEST_F(TPaintTest, WindowBetweenTwoRecordsDrawsEdgeToEdge)
{
    Days(1, SXR_1Tag);
    Point(0, 1 * kH, 500, 1, true);
    Point(0, 23 * kH, 700, 1, true);
    Layout();
    view.SetDsplRangeX(10 * kH, 12 * kH);
    const TDiagrPicture pic = Draw();
    const TDiagrRect& a = geom.l.analog;
    const auto g0 = Of(pic, EDiagrRole::GraphAna, 0);
    ASSERT_EQ(g0.size(), 1u);
    EXPECT_EQ(g0[0]->pts.front().x, a.x);
    EXPECT_EQ(g0[0]->pts.back().x, a.x + a.w);
    // 500 at 1 h and 700 at 23 h: at 10 h and 12 h the line is on about 582 and 600.
    EXPECT_NEAR(g0[0]->pts.front().y, Y(0, 582), 2);
    EXPECT_NEAR(g0[0]->pts.back().y, Y(0, 600), 2);
    const auto g3 = Of(pic, EDiagrRole::GraphAna, 3);
    ASSERT_EQ(g3.size(), 1u);
    EXPECT_EQ(g3[0]->pts.front().y, g3[0]->pts.back().y);

    const auto fills = Of(pic, EDiagrRole::DigFill, 0);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect.x, a.x);
    EXPECT_EQ(fills[0]->rect.x + fills[0]->rect.w - 1, a.x + a.w);
    const auto outl = Of(pic, EDiagrRole::DigLine, 0);
    ASSERT_EQ(outl.size(), 1u);
    EXPECT_EQ(outl[0]->pts, (std::vector<TDiagrPoint>{{a.x, geom.l.DigOn(geom.m, 0)},
                                                     {a.x + a.w, geom.l.DigOn(geom.m, 0)}}));
}

// Note marks: one at 23:59 of a visible day is drawn, one of a day outside is not, and the
// selected one comes last in cyan. Days are counted on the calendar, so a note after a day of
// 23 or 25 hours stays on its own day.
TEST_F(TPaintTest, NoteMarksOnTheirLocalDay)
{
    const struct {
        TDatum basis;
        TDatumUhrzeit note;
        int day;
    } cases[] = {
        {{28, 3, 2026}, {30, 3, 2026, 0, 30, 0, 0}, 2},   // after the 23-hour day
        {{25, 10, 2026}, {25, 10, 2026, 23, 30, 0, 0}, 0}, // late on the 25-hour day
        {{2, 6, 2025}, {3, 6, 2025, 23, 59, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        basis = c.basis;
        Days(3, SXR_3Tage);
        Layout();
        view.SetNotizZeitp({c.note, TDatumUhrzeit(AddTage(basis, 3), TUhrzeit(1, 0, 0, 0)),
                            TDatumUhrzeit(basis, TUhrzeit(12, 0, 0, 0))});
        view.SetNotizSel(0);
        const TDiagrPicture pic = Draw();
        const auto marks = Of(pic, EDiagrRole::NotizMark);
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[0]->index, 2);
        EXPECT_EQ(marks[0]->brush.col, kDiagrNotiz);
        EXPECT_EQ(marks[1]->index, 0);
        EXPECT_EQ(marks[1]->brush.col, kDiagrNotizSel);
        const int x = X(double(c.day) * TMsProTag + c.note.m_Zeit.GetMs());
        const int apexY = geom.l.analog.y + geom.l.analog.h - 10 - 1;
        // 2.8 mm = 28 pixels, made odd: 27 wide, 26 high.
        EXPECT_EQ(marks[1]->pts, (std::vector<TDiagrPoint>{{x, apexY}, {x - 13, apexY + 26}, {x + 13, apexY + 26}}))
            << c.note.m_Datum.StrIso();
    }
}

// The cursor overlay: a line at the cursor point, the date and time right-aligned in the value
// column, and every graph's value, hidden ones included.
TEST_F(TPaintTest, CursorOverlay)
{
    Days(1, SXR_1Tag);
    for (int h = 0; h < 24; ++h)
        Point(0, h * kH, 500, 1, true);
    Layout();
    view.GetGraphsData()->Analog(1).m_DsplMode = 0;
    view.GetGraphsData()->Analog(2).m_DsplMode = 2;
    view.m_CursorTag = 0;
    view.m_CursorTZp = 6;
    const TDiagrPicture pic = Draw();
    const auto line = Of(pic, EDiagrRole::Cursor);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0]->pts[0].x, X(6.0 * kH));
    EXPECT_EQ(line[0]->pts[1].y, geom.l.digital.y);
    const auto texts = Of(pic, EDiagrRole::CursorText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, basis.StrMitWochentag());
    EXPECT_EQ(texts[1]->text, "06:00:00");
    EXPECT_EQ(texts[1]->rect.x + texts[1]->rect.w, geom.l.values.x + geom.l.values.w);
    const auto values = Of(pic, EDiagrRole::ValueText);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[3]->font, DF_WertFett); // analog graph 2 is emphasised
    // No sample for the hidden graph, but its text stays.
    EXPECT_TRUE(Of(pic, EDiagrRole::LegendSample, 1).empty());
    EXPECT_EQ(Of(pic, EDiagrRole::LegendText, 1).size(), 1u);
}
