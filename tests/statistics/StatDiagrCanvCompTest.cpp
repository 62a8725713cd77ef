// Bar layouts, axes, legend and info box of the statistics diagram, computed from fixed font
// metrics (every character 6 pixels wide, 10 high) in the C locale.

#include "statistics/StatDiagrCanvComp.h"
#include "readout/SystemLocale.h"
#include "statistics/StatDiagrData.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <cmath>
#include <vector>

namespace {

// Fixed text metrics, so every layout width follows from the character count alone: a text of n
// characters is 6·n pixels wide (for example "Solar" gives 30), and each line is 10 pixels high.
// The exact pixel expectations below depend on these constants.
struct TFixMetrics : IStatTextMetrics
{
    int GetCharHeight() const override { return 10; }
    int GetCharWidth() const override { return 6; }
    int GetTextWidth(const wxString& text) const override { return 6 * static_cast<int>(text.length()); }
};

// One value for MakeData: a unit code, cast to TEinheit, and an integer value in that unit.
struct TV
{
    // Unit code; MakeData stores it and also looks up the unit's range with GetEhBereich.
    int eh;
    // Stored into m_Wert unchanged, with no scaling.
    int wert;
};

// A week of time points (Monday 3 June 2024 on) with values[zp][graph]; missing time points
// have no value.
std::unique_ptr<TStatDiagrData> MakeData(const std::vector<std::vector<TV>>& values, int anzGraphs,
                                         int range = 0)
{
    // Index g addresses m_Messw[g] directly, so each inner vector should have no more than
    // anzGraphs entries.
    auto data = std::make_unique<TStatDiagrData>(anzGraphs);
    // The time points come from CreateNewStatZeitp. Only time points 0 to values.size()-1 are
    // written below, so later time points keep no value and show as empty bars at the base line.
    data->m_ZeitpList.CreateNewStatZeitp(range, TDatum(3, 6, 2024));
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t g = 0; g < values[i].size(); ++g) {
            // A reference, so the unit, its range and the value land in the data object itself.
            TMwAnalog& mw = data->m_ZeitpList.Zeitp(static_cast<int>(i)).m_Messw[g];
            mw.m_Einheit = static_cast<TEinheit>(values[i][g].eh);
            // The range is looked up from the unit assigned just above, so this must follow that
            // assignment.
            mw.m_pBereich = GetEhBereich(mw.m_Einheit);
            mw.m_Wert = values[i][g].wert;
        }
    return data;
}

// Each test starts with the log texts initialised and runs under the C locale, so labels use '.'
// as the decimal point and English day and month names, as the expected strings assume.
class StatCompTest : public ::testing::Test
{
protected:
    void SetUp() override { InitLogDataTxt(); }
    // Constructed with the fixture, before SetUp runs.
    TScopedLocale m_Locale{"C.UTF-8"};
    // A shared metrics object for calls that take a reference: the X axis, the legend and the info
    // box.
    TFixMetrics m_Tm;
};

// X: 7 slots of 100 pixels from x 50 (W 701), axis line at 400. Y: -100 .. 300 over 401 pixels
// bottom 400, so GetPosY(v) = 300 - v and the base line is at 300.
void MakeAxes(const TStatDiagrData& data, CStatXAchse& xa, CStatYAchse& ya, int minY = -100, int maxY = 300)
{
    xa.InitTextMetrics(TFixMetrics());
    xa.SetValRange(data.m_ZeitpList);
    // A width of 701 over the 7 time points of a week gives slots of 100 pixels (701 / 7, rounded
    // down), so slot i starts at 50 + 100·i.
    xa.SetWidth(701);
    xa.SetLeft(50);
    xa.SetY(400);
    // A range of 400 units over a height of 401 pixels gives one pixel per unit: -100 maps to 400,
    // 0 to 300 and 300 to 0.
    ya.SetRange(dimlos, minY, maxY, false);
    // Called after SetRange, because the width depends on the range (see YAxisWidth).
    ya.CalcWidth(TFixMetrics());
    ya.SetHeight(401);
    ya.SetLeft(50);
    ya.SetBottom(400);
}

} // namespace

// Checks GetEinhFaktor(target, source) against a table. The factor converts a value in the source
// unit into the target unit. A pair from two different families, or the same unit twice, gives 1.
TEST(StatEinheit, FamiliesAndFactors)
{
    struct
    {
        int target, source;
        double faktor;
    } cases[] = {
        {34, 35, 10},   {34, 36, 1e5}, {43, 45, 3600}, {44, 43, 1.0 / 60}, {61, 59, 1e-5},
        {35, 35, 1},    {35, 43, 1},   {47, 47, 1},    {50, 51, 1},        {4, 6, 0.01},
        {56, 58, 1000}, {57, 56, 0.1}, {48, 49, 1000}, {60, 61, 100},      {36, 34, 1e-5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GetEinhFaktor(static_cast<TEinheit>(c.target), static_cast<TEinheit>(c.source)),
                         c.faktor)
            << c.target << " <- " << c.source;

    // Each pair is a unit and the unit GetEinhFeiner turns it into. The function changes its
    // argument in place and returns true when a finer unit exists.
    const int feiner[][2] = {{35, 34}, {36, 35}, {4, 5},   {5, 6},   {44, 43}, {45, 44},
                             {49, 48}, {57, 56}, {58, 57}, {60, 59}, {61, 60}};
    for (const auto& f : feiner) {
        TEinheit eh = static_cast<TEinheit>(f[0]);
        EXPECT_TRUE(GetEinhFeiner(eh));
        EXPECT_EQ(eh, f[1]);
    }
    // These codes have no finer unit, so GetEinhFeiner returns false and leaves the argument
    // unchanged.
    for (int code : {34, 6, 43, 48, 56, 59, 47, 50, 9, 0}) {
        TEinheit eh = static_cast<TEinheit>(code);
        EXPECT_FALSE(GetEinhFeiner(eh)) << code;
        EXPECT_EQ(eh, code);
    }
    EXPECT_TRUE(IsEinhGroeber(Energie01kWh, EnergieMWh));
    EXPECT_FALSE(IsEinhGroeber(Energie01kWh, Energie001kWh));
    EXPECT_TRUE(IsEinhFeiner(Energie01kWh, Energie001kWh));
    // A unit of another family is not counted as finer.
    EXPECT_FALSE(IsEinhFeiner(Energie01kWh, Sekunden));

    // Counts the accepted statistics units over the whole enum: exactly 19 pass, 5 is rejected and
    // 47 is accepted.
    int ok = 0;
    for (int code = 0; code < TAnzEinheit; ++code)
        ok += IsStatEinhOk(code) ? 1 : 0;
    EXPECT_EQ(ok, 19);
    EXPECT_FALSE(IsStatEinhOk(5));
    EXPECT_TRUE(IsStatEinhOk(47));
    EXPECT_EQ(pow10(0), 1);
    // 10^9 is the largest power of ten that fits a signed 32-bit int.
    EXPECT_EQ(pow10(9), 1000000000);
}

TEST_F(StatCompTest, NoAcceptedUnitGivesTheDefaultRange)
{
    // The values use units that are not accepted (5 and 9, with 0 for the empty value), so no
    // value decides the Y range.
    auto data = MakeData({{{5, 100}, {5, 7}}, {{9, 215}, {0, 0}}}, 2);
    for (int type : {0, 1, 2}) {
        TStatBarsHolder bars;
        Create(bars, type, data.get());
        InitByData(bars);
        EXPECT_TRUE(IsDefaultForY(bars)) << type;
        EXPECT_EQ(GetMinForY(bars), 0);
        // Layouts 0 and 1 fall back to 0..200 in Energie01kWh, and layout 2 (100 %) to 0..1000 in
        // Prozent01. m_EinhY keeps Energie01kWh for all three layouts.
        EXPECT_EQ(GetMaxForY(bars), type == 2 ? 1000 : 200) << type;
        EXPECT_EQ(GetEinhForY(bars), type == 2 ? Prozent01 : Energie01kWh) << type;
        EXPECT_EQ(bars->m_EinhY, Energie01kWh);
    }
}

TEST_F(StatCompTest, YUnitIsRefinedWhileTheRangeFits)
{
    // 12.3 kWh and 2 MWh: the unit starts at MWh and is refined to 0.1 kWh.
    auto data = MakeData({{{35, 123}, {36, 2}}}, 2);
    TStatBarsHolder bars;
    Create(bars, 0, data.get());
    InitByData(bars);
    EXPECT_FALSE(IsDefaultForY(bars));
    EXPECT_EQ(GetEinhForY(bars), Energie01kWh);
    EXPECT_EQ(bars->m_EinhFein, Energie01kWh);
    // At 10^4 units of 0.1 kWh per MWh, 2 MWh becomes 20000, and 12.3 kWh stays 123, so the
    // maximum is 20000.
    EXPECT_EQ(GetMaxForY(bars), 20000);
    EXPECT_EQ(GetMinForY(bars), 0);

    // 300000 MWh would not fit 32 bits in 0.1 kWh: the Y unit stays MWh.
    auto big = MakeData({{{35, 123}, {36, 300000}}}, 2);
    Create(bars, 0, big.get());
    InitByData(bars);
    EXPECT_EQ(GetEinhForY(bars), EnergieMWh);
    EXPECT_EQ(GetMaxForY(bars), 300000);

    // Values of another family do not change the unit and count with factor 1.
    auto mixed = MakeData({{{43, 500}, {35, 7}}}, 2);
    Create(bars, 0, mixed.get());
    InitByData(bars);
    // The axis takes the seconds family. The energy value enters as 7 and does not raise the
    // maximum above 500.
    EXPECT_EQ(GetEinhForY(bars), Sekunden);
    EXPECT_EQ(GetMaxForY(bars), 500);

    // Keeping the axis unit: only the factors change.
    InitByAxis(bars, Minuten);
    EXPECT_EQ(GetEinhForY(bars), Minuten);
    // Bar(0,0) holds the seconds value, so on the minute axis its factor becomes 1/60.
    EXPECT_DOUBLE_EQ(bars->Bar(0, 0).m_Faktor, 1.0 / 60);
    EXPECT_EQ(GetMaxForY(bars), 500);
}

TEST_F(StatCompTest, GroupedBarsWithNegativeValues)
{
    auto data = MakeData({{{4, 200}, {4, -50}}, {{4, 0}, {5, 9}}}, 2);
    TStatBarsHolder bars;
    Create(bars, 0, data.get());
    InitByData(bars);
    // Only values of the accepted unit count: the minimum is -50 and the maximum 200. The unit-5
    // value is left out.
    EXPECT_EQ(GetMinForY(bars), -50);
    EXPECT_EQ(GetMaxForY(bars), 200);
    CStatXAchse xa;
    CStatYAchse ya;
    MakeAxes(*data, xa, ya);
    CalcPosSizeBars(bars, xa, ya);
    // The diagram rectangle spans both axes: from x 50 for 701 pixels, and from y 0 for 401
    // pixels.
    EXPECT_EQ(bars->m_RectDiagr, (TStatRect{50, 0, 701, 401}));
    // Slot 100, margin 15, usable 70, gap 7, bar width 31; first bar at 65 + 1.
    EXPECT_EQ(bars->Bar(0, 0).m_Rect, (TStatRect{66, 100, 31, 201}));
    // 66 + 31 + 7 = 104. The value -50 hangs from the base line at 300 down to 350, which is 51
    // pixels including both end rows.
    EXPECT_EQ(bars->Bar(0, 1).m_Rect, (TStatRect{104, 300, 31, 51}));
    // A zero value gives height 0 at the base line. Slot 1 starts 100 pixels further right, at
    // 166.
    EXPECT_EQ(bars->Bar(1, 0).m_Rect, (TStatRect{166, 300, 31, 0}));
    EXPECT_EQ(bars->Bar(1, 1).m_Rect, (TStatRect{204, 300, 31, 0})); // unit 5 is not shown
    // Time points without values: empty bars at the base line.
    EXPECT_EQ(bars->Bar(6, 0).m_Rect, (TStatRect{666, 300, 31, 0}));
}

TEST_F(StatCompTest, GroupedBarsThatDoNotFitGetNoWidth)
{
    auto data = MakeData({{{4, 10}, {4, 10}, {4, 10}, {4, 10}}}, 4);
    TStatBarsHolder bars;
    Create(bars, 0, data.get());
    InitByData(bars);
    CStatXAchse xa;
    CStatYAchse ya;
    MakeAxes(*data, xa, ya);
    xa.SetWidth(14); // slot 2: margin 0, usable 2, bars 1 wide without gap
    CalcPosSizeBars(bars, xa, ya);
    // The value 10 reaches from 300 up to 290, which is 11 pixels high.
    EXPECT_EQ(bars->Bar(0, 0).m_Rect, (TStatRect{50, 290, 1, 11}));
    EXPECT_EQ(bars->Bar(0, 2).m_Rect, (TStatRect{52, 290, 1, 11}));
    // The fourth bar no longer fits the slot, so it gets neither width nor height and sits on the
    // base line.
    EXPECT_EQ(bars->Bar(0, 3).m_Rect, (TStatRect{52, 300, 0, 0}));

    // A plot of one pixel or none: no division by zero, every bar without width or at width 1.
    for (int w : {1, 0, -3}) {
        xa.SetWidth(w);
        // The label step stays between 1 and the number of time points, here 7, however small the
        // width gets.
        EXPECT_GE(xa.GetLabelStep(), 1) << w;
        EXPECT_LE(xa.GetLabelStep(), 7) << w;
        CalcPosSizeBars(bars, xa, ya);
        for (int g = 0; g < 4; ++g)
            EXPECT_LE(bars->Bar(0, g).m_Rect.width, 1) << w;
    }
}

TEST_F(StatCompTest, StackedBarsFormTwoStacks)
{
    auto data = MakeData({{{4, 100}, {4, -50}, {4, 200}}, {{4, -80}, {4, -20}, {9, 5}}}, 3);
    TStatBarsHolder bars;
    Create(bars, 1, data.get());
    InitByData(bars);
    // Positive values stack upward and negative ones downward, for each time point. Slot 0 gives
    // 100 + 200 = 300 up. Slot 1 gives -80 - 20 = -100 down. The unit-9 value is left out.
    EXPECT_EQ(GetMaxForY(bars), 300);
    EXPECT_EQ(GetMinForY(bars), -100);
    CStatXAchse xa;
    CStatYAchse ya;
    MakeAxes(*data, xa, ya);
    CalcPosSizeBars(bars, xa, ya);
    // Width = usable width 70 at x 65.
    EXPECT_EQ(bars->Bar(0, 0).m_Rect, (TStatRect{65, 200, 70, 101}));
    EXPECT_EQ(bars->Bar(0, 1).m_Rect, (TStatRect{65, 300, 70, 51}));
    EXPECT_EQ(bars->Bar(0, 2).m_Rect, (TStatRect{65, 0, 70, 201}));
    EXPECT_EQ(bars->Bar(1, 0).m_Rect, (TStatRect{165, 300, 70, 81}));
    // -20 continues below -80 and covers -80..-100, so it starts at y 380 and is 21 pixels high.
    EXPECT_EQ(bars->Bar(1, 1).m_Rect, (TStatRect{165, 380, 70, 21}));
    EXPECT_EQ(bars->Bar(1, 2).m_Rect, (TStatRect{165, 300, 70, 0}));
}

TEST_F(StatCompTest, HundredPercentShares)
{
    auto data = MakeData({{{4, 100}, {4, -50}, {4, 250}},
                          {{4, 1}, {4, 1}, {4, 1}},
                          {{4, 1}, {4, 1999}, {5, 3}},
                          {{4, -1}, {4, 1999}, {4, 0}},
                          {{4, 0}, {4, 0}, {4, 0}}},
                         3);
    TStatBarsHolder bars;
    Create(bars, 2, data.get());
    InitByData(bars);
    // Shares are in 0.1 % of the sum of absolute values at a time point. Slot 0: |100| + |-50| +
    // |250| = 400, so 100/400 gives 250 and -50/400 gives -125. Slot 2: 1 + 1999 = 2000 with unit
    // 5 left out, so 0.5 rounds to 1 and 999.5 to 1000. Slot 3 rounds -0.5 to -1.
    struct
    {
        int zp, g, prz;
    } cases[] = {
        {0, 0, 250}, {0, 1, -125}, {0, 2, 625}, // negative values give negative shares
        {1, 0, 333}, {1, 1, 333},  {1, 2, 333}, //
        {2, 0, 1},   {2, 1, 1000}, {2, 2, 0},   // a half rounds away from zero
        {3, 0, -1},  {3, 1, 1000}, {3, 2, 0},   //
        {4, 0, 0},   {4, 1, 0},    {4, 2, 0},   // nothing to share
    };
    for (const auto& c : cases)
        EXPECT_EQ(bars->Bar(c.zp, c.g).m_Prozent, c.prz) << c.zp << "/" << c.g;
    // The shares are stacked. At slot 2 the positives 1 + 1000 give 1001, because rounding can
    // exceed 1000. The lowest point is -125, at slot 0.
    EXPECT_EQ(GetMaxForY(bars), 1001);
    EXPECT_EQ(GetMinForY(bars), -125);
    EXPECT_EQ(GetEinhForY(bars), Prozent01);

    CStatInfoBox box;
    for (int g = 0; g < 3; ++g)
        box.AddItem("n:", TColour(), wxString());
    // Shares are shown as percent with one decimal: 250 becomes "25.0 %". The 100 % layout gets no
    // total.
    SetInfoBoxData(bars, 0, box);
    EXPECT_TRUE(box.m_bReverse);
    EXPECT_EQ(box.m_Items[0].value, "25.0 %");
    EXPECT_EQ(box.m_Items[1].value, "-12.5 %");
    EXPECT_TRUE(box.m_Summe.empty());
}

TEST_F(StatCompTest, InfoBoxValuesAndTotal)
{
    // Slot 0 mixes a unit and the next finer one, which sets up a total in the finer unit. Slot 1
    // sums 2·10^9 + 2·10^9 = 4·10^9, more than 2^31 - 1. At slot 2 the unit-9 value is left out,
    // so the total is the single 0.7 kWh.
    auto data = MakeData({{{35, 15}, {34, 5}}, {{35, 2000000000}, {35, 2000000000}}, {{35, 7}, {9, 1}}}, 2);
    TStatBarsHolder bars;
    Create(bars, 1, data.get());
    InitByData(bars);
    CStatInfoBox box;
    box.AddItem("a:", TColour(), wxString());
    box.AddItem("b:", TColour(), wxString());
    SetInfoBoxData(bars, 0, box);
    EXPECT_EQ(box.m_Titel, data->m_ZeitpList.Zeitp(0).GetTxt());
    // The stacked layout lists the items in reverse order, the top of the stack first.
    EXPECT_TRUE(box.m_bReverse);
    EXPECT_EQ(box.m_Items[0].value, "1.5 kWh");
    EXPECT_EQ(box.m_Items[1].value, "0.05 kWh");
    EXPECT_EQ(box.m_Summe, "1.55 kWh"); // in the finer unit
    SetInfoBoxData(bars, 1, box);
    EXPECT_TRUE(box.m_Summe.empty()); // does not fit 32 bits
    SetInfoBoxData(bars, 2, box);
    EXPECT_EQ(box.m_Summe, "0.7 kWh");

    // Layout 0 (grouped) keeps the item order, but ComputeInfoBoxSumme still yields the total.
    Create(bars, 0, data.get());
    InitByData(bars);
    SetInfoBoxData(bars, 0, box);
    EXPECT_FALSE(box.m_bReverse);
    EXPECT_TRUE(bars->ComputeInfoBoxSumme(0) == "1.55 kWh");

    auto one = MakeData({{{35, 15}}}, 1);
    Create(bars, 1, one.get());
    InitByData(bars);
    // Even a stacked layout gives no total when there is only one graph.
    EXPECT_TRUE(bars->ComputeInfoBoxSumme(0).empty()); // one graph: no total
}

TEST_F(StatCompTest, OutOfRangeMarks)
{
    auto data = MakeData({{{4, 1000}, {4, 10}}, {{4, -500}, {4, 10}}, {{4, 10}, {4, 10}}}, 2);
    TStatBarsHolder bars;
    Create(bars, 0, data.get());
    InitByData(bars);
    CStatXAchse xa;
    CStatYAchse ya;
    // 1000 lies above the visible 300 and -500 below -100. Slot 2's values lie inside, so only two
    // marks are expected.
    MakeAxes(*data, xa, ya); // visible -100 .. 300
    CalcPosSizeBars(bars, xa, ya);
    // 254 pixels per inch: e = 35, f = 23, g = 6; group width s = 66 .. 135 = 69, t = 45, h = 12.
    const std::vector<TStatMark> marks = bars->GetMarks(254, -1);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_TRUE(marks[0].bUp);
    // The upward mark sits at the top of the plot, across the group. Its triangle is centred at
    // 100 and spans 78..122, with the base at y 28 and the tip at 6.
    EXPECT_EQ(marks[0].box, (TStatRect{66, 0, 69, 35}));
    EXPECT_EQ(marks[0].px[0], 78);
    EXPECT_EQ(marks[0].py[0], 28);
    EXPECT_EQ(marks[0].px[1], 100);
    EXPECT_EQ(marks[0].py[1], 6);
    EXPECT_EQ(marks[0].px[2], 122);
    EXPECT_FALSE(marks[1].bUp);
    // The downward mark sits at the bottom of the plot, at 401 - 35 = 366. Its tip is mirrored, 28
    // below the box's top.
    EXPECT_EQ(marks[1].box, (TStatRect{166, 366, 69, 35}));
    EXPECT_EQ(marks[1].py[1], 366 + 28);
    EXPECT_EQ(bars->GetMarks(254, 2).size(), 0u);
    EXPECT_EQ(bars->GetMarks(254, 1).size(), 1u);
}

TEST_F(StatCompTest, YAxisDecimalsAndUnitSwitching)
{
    struct
    {
        int eh, minimum, maximum;
        int decimals, divisor, display;
    } cases[] = {
        {35, 0, 99, 1, 1, 35},               // up to 9.9 kWh: one decimal
        {35, 0, 100, 0, 10, 35},             // from 10 kWh: whole kWh
        {35, 0, 100000, 0, 10000, 36},       // from 10000 kWh: MWh
        {34, -5, 99, 2, 1, 34},              //
        {14, 0, 1000, 0, 10, 14},            // 100 % layout: whole percent
        {43, 0, 119, 0, 1, 43},              //
        {43, 0, 120, 0, 60, 44},             // from 120 s minutes
        {43, 0, 7199, 0, 60, 44},            //
        {43, 0, 7200, 0, 3600, 45},          // above 7199 s hours
        {44, 0, 120, 0, 60, 45},             //
        {48, 0, 10000, 0, 1000, 49},         //
        {57, 0, 10000, 0, 1000, 58},         // cm: one decimal dropped, then × 100
        {59, 0, 100000, 0, 10000, 60},       //
        {59, 0, 100000000, 0, 10000000, 61}, //
        {4, 0, 0, 0, 1, 4},                  // 0 .. 0 becomes 0 .. 1
    };
    // Each case uses a fresh axis, so no earlier range affects the chosen divisor or display unit.
    for (const auto& c : cases) {
        CStatYAchse ya;
        ya.SetRange(static_cast<TEinheit>(c.eh), c.minimum, c.maximum, false);
        EXPECT_EQ(ya.GetDecimals(), c.decimals) << c.eh << " " << c.maximum;
        EXPECT_EQ(ya.GetDivisor(), c.divisor) << c.eh << " " << c.maximum;
        EXPECT_EQ(ya.GetDisplayEinh(), c.display) << c.eh << " " << c.maximum;
    }
    CStatYAchse ya;
    ya.SetRange(Energie01kWh, 0, 99, false);
    EXPECT_EQ(ya.GetLabel(99), "9.9 kWh");
    ya.SetRange(Energie01kWh, 0, 100, false);
    EXPECT_EQ(ya.GetLabel(10), "10 kWh");
    ya.SetRange(Energie01kWh, 0, 250000, false);
    EXPECT_EQ(ya.GetLabel(25), "25 MWh");
    ya.SetRange(Prozent01, 0, 1000, false);
    EXPECT_EQ(ya.GetLabel(50), "50 %");
    // Degenerate ranges are widened: 0..0 becomes 0..1, and 5..5 lowers the minimum to 4.
    ya.SetRange(dimlos, 0, 0, false);
    EXPECT_EQ(ya.GetMin(), 0);
    EXPECT_EQ(ya.GetMax(), 1);
    ya.SetRange(dimlos, 5, 5, false);
    EXPECT_EQ(ya.GetMin(), 4);
    ya.SetRange(dimlos, 300, -100, false); // reversed: swapped
    EXPECT_EQ(ya.GetMin(), -100);
    EXPECT_EQ(ya.GetMax(), 300);
}

TEST_F(StatCompTest, YAxisTickSteps)
{
    struct
    {
        int eh, minimum, maximum, height;
        int step, first, last;
    } cases[] = {
        // h = range × 2.5 × 10 / height / divisor
        {14, 0, 1000, 100, 50, 0, 100},                   // h 25: 50
        {4, 0, 100, 250, 10, 0, 100},                     // h 10: 10
        {4, 0, 100, 240, 20, 0, 100},                     // h 10.4: 20
        {4, -37, 100, 300, 20, -20, 100},                 // first tick rounded up toward zero
        {4, 0, 100, 10000, 1, 0, 100},                    // h < 1: 1
        {43, 0, 600, 100, 5, 0, 10},                      // minutes, h 2.5: 5
        {43, 0, 100, 100, 30, 0, 90},                     // seconds, h 25: 30
        {44, 0, 100, 3, 840, 0, 0},                       // h 833: 13 × 60 + 60
        {4, 0, 2000000000, 1, 2000000000, 0, 2000000000}, // h far beyond 10^9
    };
    // The height is set last, because the tick step depends on it.
    for (const auto& c : cases) {
        CStatYAchse ya;
        ya.SetRange(static_cast<TEinheit>(c.eh), c.minimum, c.maximum, false);
        ya.CalcWidth(TFixMetrics());
        ya.SetHeight(c.height);
        EXPECT_EQ(ya.GetStep(), c.step) << c.eh << " " << c.maximum << " " << c.height;
        EXPECT_EQ(ya.GetFirstTick(), c.first) << c.eh << " " << c.maximum;
        EXPECT_EQ(ya.GetLastTick(), c.last) << c.eh << " " << c.maximum;
    }
    // A plot without height still maps values; huge values are clamped, not wrapped.
    CStatYAchse ya;
    ya.SetRange(dimlos, 0, 100, false);
    ya.SetHeight(0);
    ya.SetBottom(50);
    // With height 0 the top value lands on the bottom line, and nothing divides by zero.
    EXPECT_EQ(ya.GetPosY(100), 50);
    ya.SetHeight(101);
    // ±2^62 map to -2^30 and 2^30 - 1, so the result stays well within int.
    EXPECT_EQ(ya.GetPosY(INT64_C(1) << 62), -1073741824);
    EXPECT_EQ(ya.GetPosY(-(INT64_C(1) << 62)), 1073741823);
}

TEST_F(StatCompTest, YAxisWidth)
{
    struct
    {
        int eh, minimum, maximum;
        const char* sample;
    } cases[] = {
        {35, 0, 1000, "200 kWh"},        // b = 100: three digits
        {35, -50000, 1000, "-2000 kWh"}, // a = -5000 (divisor 10): five characters with the sign
        {4, 0, 0, "20"},                 // 0 .. 1: a = 0 counts one more
        {4, -5, 3, "-2"},
    };
    // The expected width is the label gap plus the tick length plus the widest label. For "200
    // kWh", 4 + 3 + 7·6 = 49.
    for (const auto& c : cases) {
        CStatYAchse ya;
        ya.SetLabelGap(4);
        ya.SetTickLen(3);
        ya.SetRange(static_cast<TEinheit>(c.eh), c.minimum, c.maximum, false);
        const int w = ya.CalcWidth(TFixMetrics());
        EXPECT_EQ(w, 4 + 3 + 6 * static_cast<int>(wxString::FromUTF8(c.sample).length()))
            << c.eh << " " << c.minimum << " " << c.maximum;
    }
}

TEST_F(StatCompTest, XAxisRowsAndLabelStep)
{
    CStatXAchse xa;
    xa.InitTextMetrics(m_Tm);
    TStatZeitpList month(1);
    month.CreateNewStatZeitp(1, TDatum(10, 2, 2024));
    xa.SetValRange(month);
    // February 2024 has 29 days. There are three rows: day number, weekday and the caption.
    ASSERT_EQ(xa.GetAnzZp(), 29);
    ASSERT_EQ(xa.GetAnzRows(), 3);
    EXPECT_EQ(xa.GetRow(0)[0], "01");
    EXPECT_EQ(xa.GetRow(0)[28], "29");
    EXPECT_EQ(xa.GetRow(1)[0], "Thu"); // 1 February 2024
    EXPECT_EQ(xa.GetRow(1)[7], "Thu");
    EXPECT_EQ(xa.GetRow(1)[4], "Mon");
    EXPECT_TRUE(xa.IsCaptionRow(2));
    EXPECT_EQ(xa.GetRow(2)[0], "February 2024");
    // The caption row is left out of the widest label: "Thu" gives 3·6 = 18, although "February
    // 2024" is wider.
    EXPECT_EQ(xa.GetWidestLabel(), 18);
    // Height: 3 rows of 10 + top gap 5 + 2 row gaps of 1.
    EXPECT_EQ(xa.CalcHeight(), 37);
    xa.SetWidth(290); // k = 29 × 18 × 2 / 290 + 1 = 4.6
    // 290 / 29 time points gives 10 pixels per slot.
    EXPECT_EQ(xa.GetSlotWidth(), 10);
    EXPECT_EQ(xa.GetLabelStep(), 4);
    int first = 0, last = 0;
    xa.GetLabelledSlots(first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 25);
    xa.SetWidth(2900); // labels fit their slots
    xa.GetLabelledSlots(first, last);
    EXPECT_EQ(xa.GetLabelStep(), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 28);
    xa.SetLeft(7);
    EXPECT_EQ(xa.GetPosX(0), 7);
    // GetPosX of the slot count is the right edge: left + width - 1 = 7 + 2899.
    EXPECT_EQ(xa.GetPosX(29), 2899 + 7);

    TStatZeitpList year(1);
    year.CreateNewStatZeitp(2, TDatum(10, 2, 2024));
    xa.SetValRange(year);
    ASSERT_EQ(xa.GetAnzRows(), 2);
    EXPECT_EQ(xa.GetRow(0)[0], "Jan");
    EXPECT_EQ(xa.GetRow(0)[11], "Dec");
    EXPECT_EQ(xa.GetRow(1)[0], "2024");
    // Here the year row counts: "2024" gives 4·6 = 24, which is wider than the month names.
    EXPECT_EQ(xa.GetWidestLabel(), 24);

    TStatZeitpList ten(1);
    ten.CreateNewStatZeitp(3, TDatum(10, 2, 2024));
    xa.SetValRange(ten);
    ASSERT_EQ(xa.GetAnzRows(), 1);
    EXPECT_EQ(xa.GetRow(0)[0], "2015");
    EXPECT_EQ(xa.GetRow(0)[9], "2024");

    TStatZeitpList week(1);
    week.CreateNewStatZeitp(0, TDatum(9, 6, 2024)); // a Sunday
    xa.SetValRange(week);
    ASSERT_EQ(xa.GetAnzRows(), 1);
    // The week is built from the Monday on or before the given Sunday, so the first label shows 3
    // June.
    EXPECT_EQ(xa.GetRow(0)[0], TDatum(3, 6, 2024).StrMitWochentag());
    // The date with its weekday takes 17 characters, so the widest label is 102 pixels.
    EXPECT_EQ(xa.GetWidestLabel(), 17 * 6);
    xa.SetWidth(700); // k = 7 × 102 × 1.5 / 700 + 1 = 2.53
    EXPECT_EQ(xa.GetLabelStep(), 2);
}

TEST_F(StatCompTest, LegendWrapsIntoRows)
{
    CStatLegende leg;
    leg.SetColGap(8);
    leg.SetRowGap(2);
    EXPECT_EQ(leg.CalcLayout(m_Tm, true), 10); // empty: one text line
    leg.AddItem("Solar", TColour());           // 30
    leg.AddItem("Heizung WW", TColour());      // 60
    // AddItem returns the index of the new entry.
    EXPECT_EQ(leg.AddItem("Netz", TColour()), 2);
    leg.SetAvailWidth(200);
    // Square 6 × 9, text gap 4: entry 4 + 9 + 60 = 73, two columns of 81.
    EXPECT_EQ(leg.CalcLayout(m_Tm, true), 22);
    EXPECT_EQ(leg.GetSquareHeight(), 6);
    EXPECT_EQ(leg.GetSquareWidth(), 9);
    EXPECT_EQ(leg.GetEntryWidth(), 73);
    // Columns of 73 + 8 = 81 pixels: two fit into 200, and three would need 243. Two rows give 10
    // + 2 + 10 = 22.
    EXPECT_EQ(leg.GetCols(), 2);
    EXPECT_EQ(leg.GetRows(), 2);
    leg.SetPos(100, 50);
    int x = 0, y = 0;
    leg.GetItemPos(1, x, y);
    // Item 1 sits in column 1: 100 + 81 = 181.
    EXPECT_EQ(x, 181);
    EXPECT_EQ(y, 50);
    leg.GetItemPos(2, x, y);
    EXPECT_EQ(x, 100);
    // Item 2 wraps to row 1: 50 + 10 + 2 = 62.
    EXPECT_EQ(y, 62);
    leg.SetAvailWidth(250); // three columns
    // 250 pixels hold three columns, so all three entries fit one row of 10.
    EXPECT_EQ(leg.CalcLayout(m_Tm, false), 10);
    leg.SetAvailWidth(10); // at least one column
    // One column gives three rows: 3·10 + 2·2 = 34.
    EXPECT_EQ(leg.CalcLayout(m_Tm, false), 34);
}

TEST_F(StatCompTest, InfoBoxSize)
{
    CStatInfoBox box;
    box.SetMargin(5);
    box.SetColGap(8);
    box.SetRowGap(4);
    box.m_Titel = "Mo, 03.06.2024"; // 14 characters
    box.AddItem("Solar:", TColour(), "12.5 kWh");
    box.AddItem("WW:", TColour(), "3.0 kWh");
    int w = 0, h = 0;
    box.CalcSize(m_Tm, w, h);
    // max(36 + 8 + 48, 84) + 10; 10 + 3 × 10 + 2 × 4
    EXPECT_EQ(w, 102);
    EXPECT_EQ(h, 48);
    box.m_Summe = "115.5 kWh"; // wider than any value; one more row
    box.CalcSize(m_Tm, w, h);
    // The total of 9 characters widens the value column to 54 pixels.
    EXPECT_EQ(w, 5 + 36 + 8 + 54 + 5);
    // Four rows: margins 10, plus 4·10, plus 3 gaps of 4, gives 62.
    EXPECT_EQ(h, 62);
    box.m_bReverse = true;
    // Reversed, the rows after the title count items from the last: row 1 shows item 1 and row 2
    // shows item 0.
    EXPECT_EQ(box.GetItemOfRow(1), 1);
    EXPECT_EQ(box.GetItemOfRow(2), 0);
}

TEST(StatYAchseLocale, GermanSeparators)
{
    InitLogDataTxt();
    TSystemLocale de("de_DE.UTF-8");
    // The system locale must exist, or the test stops here.
    ASSERT_TRUE(de.IsOk()) << "the German locale de_DE.UTF-8 is not generated";
    CStatYAchse ya;
    ya.SetRange(Energie01kWh, 0, 99999, false);
    // German formatting groups thousands with '.'.
    EXPECT_EQ(ya.GetLabel(2500), "2.500 kWh");
    ya.SetRange(Energie01kWh, -20, 99, false);
    // The small range keeps one decimal, written with ','.
    EXPECT_EQ(ya.GetLabel(-15), "-1,5 kWh");
}
