/*
 * Turns resolutions and font metrics into pixel sizes, divides a client area into the diagram's
 * regions, and picks the tick steps of both axes. TDiagrMetrics::Compute must run first, because
 * TDiagrLayout::Compute and CalcXTicks read the sizes and text widths it stores. The layout stacks
 * a top band, the digital bands and the analog plot on the left, and puts the legend and value
 * columns to the right of the plot. The tick functions pick the smallest step from a fixed list
 * that leaves room for the labels, then place the first tick on a multiple of that step.
 */
#include "diagram/MesswDiagrLayout.h"

#include "diagram/MesswDiagrData.h"

#include <algorithm>
#include <cmath>

void TDiagrMetrics::Compute(int ppiXIn, int ppiYIn, IDiagrTextMetrics& tm)
{
    ppiX = ppiXIn;
    ppiY = ppiYIn;
    // Mean resolution for the pens and marks that are not tied to one axis; 96 and 72 ppi give 84.
    ppiA = (ppiX + ppiY) / 2;

    // MmToPx truncates: 7 tenths at 96 ppi is 672 / 254 = 2 pixels.
    legSepThick = MmToPx(7, ppiY);
    legSepThin = MmToPx(3, ppiY);
    legSample = MmToPx(8, ppiY);
    legSampleEmph = MmToPx(14, ppiY);
    axisPen = MmToPx(8, ppiA);
    framePen = MmToPx(3, ppiA);
    gridPen = MmToPx(2, ppiA);
    cursorPen = MmToPx(6, ppiA);
    graphPen = MmToPx(5, ppiA);
    graphPenEmph = MmToPx(10, ppiA);
    zoomPen = MmToPx(3, ppiA);
    sampleLen = MmToPx(35, ppiX);
    tickLen = MmToPx(20, ppiA);
    notizSize = MmToPx(28, ppiY);
    digStep = MmToPx(45, ppiY);
    minZoomBox = MmToPx(50, ppiA);
    marginX = MmToPx(25, ppiX);
    marginY = MmToPx(25, ppiY);
    gapCursorDatum = MmToPx(15, ppiY);
    gapDigTop = MmToPx(20, ppiY);
    digBandGap = MmToPx(15, ppiY);
    gapDigAna = MmToPx(15, ppiY);
    gapBelowPlot = MmToPx(15, ppiY);
    gapLabelLines = MmToPx(3, ppiY);
    gapYLabels = MmToPx(15, ppiX);
    gapLegVal = MmToPx(25, ppiX);
    gapSampleText = MmToPx(10, ppiX);
    gapPlotLeg = MmToPx(60, ppiX);

    hTitel = tm.GetCharHeight(DF_Titel);
    hCursorDatum = tm.GetCharHeight(DF_CursorDatum);
    hWert = tm.GetCharHeight(DF_Wert);
    hAchse = tm.GetCharHeight(DF_Achse);
    dateColNeed = 17 * tm.GetCharWidth(DF_CursorDatum);
    valColWidth = 16 * tm.GetCharWidth(DF_WertFett);
    yLabelWidth = 3 * tm.GetCharWidth(DF_Achse);
    w00 = tm.GetTextWidth(DF_Achse, "00");
    w0000 = tm.GetTextWidth(DF_Achse, "00:00");
    w000000 = tm.GetTextWidth(DF_Achse, "00:00:00");
    w000000000 = tm.GetTextWidth(DF_Achse, "00:00:00,000");
    dateLabelWidth = 17 * tm.GetCharWidth(DF_Achse);
}

void TDiagrLayout::Compute(const TDiagrMetrics& m, int width, int height, bool bCursor, bool hasTitel, int anzDig,
                           int legendWidth)
{
    W = width;
    H = height;
    // With the cursor, the top band holds the date line, a value line and their gap; a title
    // raises it only when taller. Without cursor and title the band is 0, so top is just the
    // margin.
    int hC = bCursor ? m.gapCursorDatum + m.hCursorDatum + m.hWert : 0;
    const int hTitel = hasTitel ? m.hTitel : 0;
    if (hasTitel)
        hC = std::max(hC, hTitel);
    top = m.marginY + hC;

    // Left of the plot: the half of a tick that reaches outward, a gap, and room for three axis
    // characters.
    wL = m.tickLen / 2 + m.gapYLabels + m.yLabelWidth;
    wLeg = m.gapSampleText + m.sampleLen + legendWidth;
    // With the cursor, the right side must fit the value column, its gap and the legend, and is
    // never narrower than the cursor date's 17 characters.
    wR = bCursor ? std::max(m.valColWidth + m.gapLegVal + wLeg, m.dateColNeed) : wLeg;
    // This can reach zero or below in a narrow window; the tick functions then divide by 1
    // instead.
    const int pw = W - 2 * m.marginX - wL - wR - m.gapPlotLeg;
    pitch = m.digStep + m.digBandGap;

    digital.x = m.marginX + wL;
    digital.y = top + m.gapDigTop;
    digital.w = pw;
    // A negative count yields no bands.
    digital.h = std::max(anzDig, 0) * pitch;

    analog.x = digital.x;
    // Without digital graphs, the analog plot starts where the bands would, and the gap is left
    // out.
    analog.y = digital.h > 0 ? digital.y + digital.h + m.gapDigAna : digital.y;
    analog.w = pw;
    // Below the plot stay half a tick, a gap, two lines of axis text with their gap, and the
    // bottom margin.
    analog.h = H - analog.y - m.tickLen / 2 - m.gapBelowPlot - 2 * m.hAchse - m.gapLabelLines - m.marginY;

    titel.x = m.marginX;
    titel.y = top - hTitel;
    titel.w = wL + pw;
    titel.h = hTitel;

    legend.x = m.marginX + wL + pw + m.gapPlotLeg;
    legend.y = digital.y;
    legend.w = wLeg;
    legend.h = H - digital.y - m.marginY;
    values.x = legend.x + wLeg + m.gapLegVal;
    values.y = digital.y;
    // Without the cursor the value column has no width.
    values.w = bCursor ? m.valColWidth : 0;
    values.h = legend.h;
}

namespace
{
// The first step of the list that is at least q, else `last`.
int64_t FirstStep(double q, std::initializer_list<int64_t> steps, int64_t last)
{
    for (int64_t s : steps)
        if (static_cast<double>(s) >= q)
            return s;
    return last;
}
} // namespace

TXTicks CalcXTicks(double xMin, double xMax, int plotWidth, const TDiagrMetrics& m)
{
    TXTicks t;
    const double span = xMax - xMin;
    // A plot without room draws no axis; any finite step keeps the tick loops short.
    const double pw = plotWidth > 0 ? plotWidth : 1;
    if (span < 2000) {
        t.form = 3;
        // q is the smallest tick distance in ms: ms per pixel times 2.2 label widths. For a 1000
        // ms span, an 80 px label and an 800 px plot, q = 220 and the step is 500.
        t.step = FirstStep(span * m.w000000000 * 2.2 / pw, {5, 10, 25, 50, 100, 200, 500, 1000}, 2000);
    } else if (span < 120000) {
        t.form = 2;
        t.step = FirstStep(span * m.w000000 * 2.2 / pw, {1000, 2000, 5000, 10000, 20000, 30000, 60000}, 120000);
    } else {
        const double q1 = span * m.w0000 * 2.2 / pw;
        // HH:MM labels serve while the needed step stays at most 3600000 ms; otherwise labels show
        // hours only.
        if (q1 <= 3600000) {
            t.form = 1;
            t.step = FirstStep(q1, {60000, 120000, 300000, 600000, 900000, 1800000, 3600000}, 3600000);
        } else {
            t.form = 0;
            const double q0 = span * m.w00 * 2.2 / pw;
            // Hour labels need a step of at least 3600000 ms; past the last listed step the step
            // is 86400000 ms.
            t.step = q0 <= 3600000 ? 3600000
                                   : FirstStep(q0, {7200000, 10800000, 14400000, 21600000, 43200000}, 86400000);
        }
    }
    const int64_t lo = static_cast<int64_t>(xMin);
    // Smallest multiple of the step not below lo (positions are never negative, but be exact).
    int64_t first = lo / t.step * t.step;
    if (first < lo)
        first += t.step;
    t.first = first;
    return t;
}

TYTicks CalcYTicks(double yMin, double yMax, int plotHeight, int axisCharHeight)
{
    TYTicks t;
    // The value span that leaves 2.5 axis-character heights between ticks.
    const double q = (yMax - yMin) * axisCharHeight * 2.5 / (plotHeight > 0 ? plotHeight : 1);
    const int steps[] = {1, 2, 5, 10, 20, 50, 100};
    t.step = 0;
    for (int s : steps)
        if (q <= s) {
            t.step = s;
            break;
        }
    if (t.step == 0)
        t.step = q < 1e9 ? (static_cast<int>(q / 100) + 1) * 100 : 1000000000;
    // ceil puts the first tick on or above yMin: yMin -7 with step 5 gives ceil(-1.4) * 5 = -5.
    t.first = static_cast<int>(std::ceil(yMin / t.step)) * t.step;
    return t;
}

wxString GetLegendText(const TGraphAttr& attr, bool bLang, bool bColon)
{
    wxString text = attr.m_StdBez;
    if (!attr.m_Bez.empty())
        text = bLang ? attr.m_StdBez + " - " + attr.m_Bez : attr.m_Bez;
    if (bColon)
        text += ":";
    return text;
}
