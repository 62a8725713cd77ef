// The value window, the pixel conversions and the automatic scale of the diagram's view.
#include "diagram/MesswDiagrView.h"

#include "diagram/MesswDiagrHost.h"
#include "diagram/MesswTageLoader.h"

#include <wx/debug.h>

#include <algorithm>
#include <cmath>

// Sets the window to start m and span s, so that it holds at least TYZoomInRangeMax and stays
// inside TYMinTotal .. TYMaxTotal. A NaN or infinite argument leaves the window unchanged. A span
// that is too small is widened around its own centre: with a smallest span of 10, m = 20 and s = 4
// give m = 17 and s = 10, so the window is 17 .. 27.
void CMesswDiagrView::LimitY(double m, double s)
{
    if (!std::isfinite(m) || !std::isfinite(s))
        return;
    if (s < TYZoomInRangeMax) {
        m -= (TYZoomInRangeMax - s) * 0.5;
        // After widening, a start below the lowest value pins the window to the bottom with the
        // smallest span, and the top limit is not tested.
        if (m < TYMinTotal) {
            m_DsplYMin = TYMinTotal;
            m_DsplYMax = TYMinTotal + TYZoomInRangeMax;
            return;
        }
        s = TYZoomInRangeMax;
    } else if (m < TYMinTotal) {
        m = TYMinTotal;
    }
    // A window that reaches past the top is moved down to end at TYMaxTotal. Its start never goes
    // below TYMinTotal, so a span wider than the whole range ends up as exactly TYMinTotal ..
    // TYMaxTotal.
    if (m + s > TYMaxTotal) {
        m_DsplYMin = TYMaxTotal - s < TYMinTotal ? TYMinTotal : TYMaxTotal - s;
        m_DsplYMax = TYMaxTotal;
    } else {
        m_DsplYMin = m;
        m_DsplYMax = m + s;
    }
}

void CMesswDiagrView::SetDsplRangeY(double min, double max)
{
    // Turns the pair into start and span, so every limit of LimitY also applies here.
    LimitY(min, max - min);
}

void CMesswDiagrView::ZoomY(double span, double anchor)
{
    span = std::max(span, TYZoomInRangeMax);
    const double width = m_DsplYMax - m_DsplYMin;
    // share is the anchor's relative height in the current window. The new start puts the anchor
    // at the same share of the new span, so it keeps its pixel row. For example, window 0 .. 100,
    // anchor 25 and span 50 give share 0.25, start 12.5 and window 12.5 .. 62.5, with 25 still a
    // quarter of the way up. A window of zero width centres the new one on the anchor.
    const double share = width > 0 ? (anchor - m_DsplYMin) / width : 0.5;
    LimitY(anchor - span * share, span);
}

void CMesswDiagrView::ZoomInYAt(double anchor)
{
    // Each step shrinks the span by the factor 1.2, so one zoom in followed by one zoom out gives
    // back the span unless a limit clamped it.
    ZoomY((m_DsplYMax - m_DsplYMin) / 1.2, anchor);
    // Marks the view for repainting; the new window shows on the next paint.
    Invalidate();
}

void CMesswDiagrView::ZoomOutYAt(double anchor)
{
    ZoomY((m_DsplYMax - m_DsplYMin) * 1.2, anchor);
    Invalidate();
}

void CMesswDiagrView::ZoomInY()
{
    // Zooms about the middle of the window, so the centre value stays in place.
    ZoomInYAt(m_DsplYMin + (m_DsplYMax - m_DsplYMin) * 0.5);
}

void CMesswDiagrView::ZoomOutY()
{
    ZoomOutYAt(m_DsplYMin + (m_DsplYMax - m_DsplYMin) * 0.5);
}

void CMesswDiagrView::ScrollY(bool up)
{
    const double s = m_DsplYMax - m_DsplYMin;
    // One step is a fortieth of the span. For example, a span of 80 moves by 2. At a limit LimitY
    // pins the window, so repeated scrolling stops there.
    const double e = s / 40;
    LimitY(up ? m_DsplYMin + e : m_DsplYMin - e, s);
    Invalidate();
}

void CMesswDiagrView::SetStandardY()
{
    // Copies the standard range without LimitY, so the range is not checked against the total
    // limits or the smallest span.
    m_DsplYMin = m_StdYMin;
    m_DsplYMax = m_StdYMax;
    Invalidate();
}

void CMesswDiagrView::AutoScaleY()
{
    // When there is no visible analog value, or only one distinct value, the window stays
    // unchanged and nothing is repainted.
    double min = 0, max = 0;
    if (!GetMinMaxAnalog(min, max))
        return;
    // Adds a margin of 1 % of the data range on each side. For example, 10 .. 110 gives d = 1 and
    // the window 9 .. 111.
    const double d = (max - min) * 0.01;
    min -= d;
    max += d;
    // Each end is clamped on its own. A start above the top is placed one smallest span below
    // TYMaxTotal, and an end below the bottom is placed one smallest span above TYMinTotal.
    if (min < TYMinTotal)
        min = TYMinTotal;
    else if (min > TYMaxTotal)
        min = TYMaxTotal - TYZoomInRangeMax;
    if (max < TYMinTotal)
        max = TYMinTotal + TYZoomInRangeMax;
    else if (max > TYMaxTotal)
        max = TYMaxTotal;
    LimitY(min, max - min);
    Invalidate();
}

// Pixels ------------------------------------------------------------------------------------

namespace
{
// Far outside any plot, but never beyond what the integer holds.
int64_t ClampPixel(long double x)
{
    // The clamp comes before the cast because converting an out-of-range floating value to int64_t
    // is undefined. std::min returns lim for a NaN x, so NaN gives 1e15.
    const long double lim = 1e15L;
    return static_cast<int64_t>(std::max(-lim, std::min(lim, x)));
}
} // namespace

int64_t CMesswDiagrView::XOfPos(double pos) const
{
    // Works in long double so that the millisecond positions and their differences keep their
    // precision before the scaling.
    const long double span = static_cast<long double>(m_DsplXMax) - m_DsplXMin;
    // With no time span or no plot width, every position maps to the plot's left edge.
    if (!(span > 0) || m_PlotWidth <= 0)
        return m_PlotLeft;
    // The mapping is linear. For example, a window of 0 .. 1000 ms, width 500 and left 40 map pos
    // 250 to 40 + 125 = 165.
    return ClampPixel(m_PlotWidth * (static_cast<long double>(pos) - m_DsplXMin) / span + m_PlotLeft);
}

double CMesswDiagrView::PosOfX(int x) const
{
    // With no plot width, every column maps to the window's start. A window of zero span gives
    // m_DsplXMin for every x.
    if (m_PlotWidth <= 0)
        return m_DsplXMin;
    return m_DsplXMin + static_cast<double>(x - m_PlotLeft) * (m_DsplXMax - m_DsplXMin) / m_PlotWidth;
}

int64_t CMesswDiagrView::YOfValue(double v) const
{
    // Pixel rows grow downward, so m_DsplYMin maps to the bottom edge (m_PlotTop + m_PlotHeight)
    // and m_DsplYMax maps to m_PlotTop.
    const double span = m_DsplYMax - m_DsplYMin;
    // A degenerate window or a non-finite value is put on the bottom edge. A negative height
    // counts as 0 there.
    if (!(span > 0) || m_PlotHeight <= 0 || !std::isfinite(v))
        return m_PlotTop + std::max(m_PlotHeight, 0);
    // For example, window 0 .. 100, top 10 and height 200 put v = 25 at 10 + 200 - 50 = 160.
    return ClampPixel(m_PlotTop + m_PlotHeight - (v - m_DsplYMin) * m_PlotHeight / span);
}

double CMesswDiagrView::ValueOfY(int y) const
{
    if (m_PlotHeight <= 0)
        return m_DsplYMin;
    // The inverse of YOfValue: the distance above the bottom edge is scaled by value per pixel.
    return m_DsplYMin + (m_PlotTop + m_PlotHeight - y) * (m_DsplYMax - m_DsplYMin) / m_PlotHeight;
}

// Visible points and the automatic scale ------------------------------------------------------

double CMesswDiagrView::GetDrawValue(const TGraphAttrAna& a, const TMwAnalog& v)
{
    // A unit of 0 draws at 0.
    if (v.m_Einheit == 0)
        return 0;
    if (IsEhDigital(v))
        return a.m_Index * 10 + (v.m_Wert > 0 ? 8 : 0);
    return v.m_Wert * GetSkalFaktor(a.m_Skal, v);
}

bool CMesswDiagrView::IsDrawable(const TMwAnalog& v)
{
    // Only units 1 .. 70 are drawn.
    return v.m_Einheit >= 1 && v.m_Einheit <= 70;
}

bool CMesswDiagrView::GetXKoordinaten(TXKoordinaten& xk) const
{
    // Reset first, so a failed call leaves no coordinates from an earlier call.
    xk = TXKoordinaten();
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    const TDatum tag1 = GetDsplTag1();
    const int d1 = tag1.IsValid() ? tage.FindTag(tag1) : -1;
    // The first shown day must be among the loaded days; otherwise the call fails and returns
    // false.
    wxCHECK_MSG(d1 != -1, false, "iDsplDay1 != -1: Unvollständiges Messwerttage-Array!");
    const int n = GetAnzDsplTage();
    // The last shown day is cut to the last loaded day.
    const int dN = std::min(d1 + n - 1, tage.AnzTage() - 1);
    xk.m_DsplTag1 = d1;

    // Positions count milliseconds from the start of the first loaded day. Subtracting the day's
    // offset gives the window's edges as times of day within the first and last shown days.
    const int msStart = static_cast<int>(static_cast<int64_t>(m_DsplXMin) - int64_t(d1) * TMsProTag);
    const int msEnd = static_cast<int>(static_cast<int64_t>(m_DsplXMax) - int64_t(dN) * TMsProTag);
    // The point before the window is searched in three places: first within the first shown day
    // (mode 1), then as the last point of the loaded day before it (mode 2), and then as the
    // stored record of the day before all loaded days (mode 3). Mode 0 means none.
    const int pre = tage.Tag(d1).FindPreZeitp(msStart);
    if (pre != -1) {
        xk.m_PreMode = 1;
        xk.m_PreTag = d1;
        xk.m_PreTZp = pre;
    } else if (d1 > 0 && tage.Tag(d1 - 1).AnzZeitp() > 0) {
        xk.m_PreMode = 2;
        xk.m_PreTag = d1 - 1;
        xk.m_PreTZp = tage.Tag(d1 - 1).AnzZeitp() - 1;
    } else if (d1 == 0 && m_pGraphsData->m_bVorTag && m_pGraphsData->m_VorTag.m_Datum == AddTage(tag1, -1)) {
        xk.m_PreMode = 3;
        // That record belongs to the day before day 0, so one day's milliseconds are subtracted to
        // give it a negative position.
        xk.m_PreX = XOfPos(m_pGraphsData->m_VorTag.Zeitp(0).m_Zeit.GetMs() - double(TMsProTag));
    }
    if (xk.m_PreMode == 1 || xk.m_PreMode == 2)
        xk.m_PreX = XOfPos(static_cast<double>(ZpPos(xk.m_PreTag, xk.m_PreTZp)));

    // The point after the window uses the same three modes: a later point of the last shown day,
    // the first point of the next loaded day, or the stored record of the day after the shown
    // days.
    const int nxt = tage.Tag(dN).FindNxtZeitp(msEnd);
    if (nxt != -1) {
        xk.m_NxtMode = 1;
        xk.m_NxtTag = dN;
        xk.m_NxtTZp = nxt;
    } else if (dN + 1 < tage.AnzTage() && tage.Tag(dN + 1).AnzZeitp() > 0) {
        xk.m_NxtMode = 2;
        xk.m_NxtTag = dN + 1;
        xk.m_NxtTZp = 0;
    } else if (dN == tage.AnzTage() - 1 && m_pGraphsData->m_bNachTag &&
               m_pGraphsData->m_NachTag.m_Datum == AddTage(tag1, n)) {
        xk.m_NxtMode = 3;
        xk.m_NxtX = XOfPos(double(dN + 1) * TMsProTag + m_pGraphsData->m_NachTag.Zeitp(0).m_Zeit.GetMs());
    }
    if (xk.m_NxtMode == 1 || xk.m_NxtMode == 2)
        xk.m_NxtX = XOfPos(static_cast<double>(ZpPos(xk.m_NxtTag, xk.m_NxtTZp)));

    // Collects the columns of the points between the two edge points, day by day. In mode 1 the
    // first and last days skip the edge points and everything beyond them.
    for (int d = d1; d <= dN; ++d) {
        const TMesswTag& tag = tage.Tag(d);
        const int first = (d == d1 && xk.m_PreMode == 1) ? xk.m_PreTZp + 1 : 0;
        const int last = (d == dN && xk.m_NxtMode == 1) ? xk.m_NxtTZp - 1 : tag.AnzZeitp() - 1;
        std::vector<int> xs;
        for (int i = first; i <= last; ++i) {
            xs.push_back(static_cast<int>(XOfPos(static_cast<double>(ZpPos(d, i)))));
            // The first point found becomes m_Tag1/m_TZp1; every later point overwrites
            // m_TagN/m_TZpN, so these end up as the first and last points inside the window.
            if (xk.m_Tag1 == -1) {
                xk.m_Tag1 = d;
                xk.m_TZp1 = i;
            }
            xk.m_TagN = d;
            xk.m_TZpN = i;
        }
        // m_ZpStart[k] is the index of the point behind m_XArr[k][0], so m_XArr[k][j] belongs to
        // point m_ZpStart[k] + j of day m_DsplTag1 + k.
        xk.m_ZpStart.push_back(first);
        xk.m_XArr.push_back(std::move(xs));
    }
    return true;
}

namespace
{
bool CountsForScale(const TMwAnalog& v)
{
    if (!CMesswDiagrView::IsDrawable(v))
        return false;
    // Values outside their given range are left out of the scale. Without a range, every drawable
    // value counts.
    return v.m_pBereich == nullptr || (v.m_Wert >= v.m_pBereich->m_Min && v.m_Wert <= v.m_pBereich->m_Max);
}

// The value of the line from (x0, v0) to (x1, v1) at x. Two points in one pixel column give
// the inner point's value instead of a division by zero.
double Interpolate(int64_t x0, double v0, int64_t x1, double v1, int64_t x)
{
    if (x1 == x0)
        return v1;
    // For example, the line from (0, 10) to (100, 30) gives 15 at x = 25.
    return v0 + (v1 - v0) * static_cast<double>(x - x0) / static_cast<double>(x1 - x0);
}

void Widen(double v, double& min, double& max)
{
    // NaN and infinity are skipped so they cannot spread into the limits.
    if (!std::isfinite(v))
        return;
    min = std::min(min, v);
    max = std::max(max, v);
}
} // namespace

bool CMesswDiagrView::GetMinMaxAnalog(double& min, double& max) const
{
    // The limits start crossed, so the first value sets both. If nothing widens them, or every
    // value is equal, max > min fails and the call returns false.
    min = TYMaxTotal;
    max = TYMinTotal;
    TXKoordinaten xk;
    if (!GetXKoordinaten(xk))
        return false;
    const TGraphsData& data = *m_pGraphsData;
    const TMesswTage& tage = data.MesswTage();
    for (int g = 0; g < data.AnzAnalog(); ++g) {
        const TGraphAttrAna& a = data.Analog(g);
        // Graphs that cannot be drawn, or whose display mode is 0, do not count.
        if (!a.m_bDrawable || a.m_DsplMode == 0)
            continue;
        for (size_t k = 0; k < xk.m_XArr.size(); ++k) {
            const int d = xk.m_DsplTag1 + static_cast<int>(k);
            for (size_t j = 0; j < xk.m_XArr[k].size(); ++j) {
                // The j-th column of day k belongs to point m_ZpStart[k] + j.
                const TMwAnalog& v = tage.Tag(d).Zeitp(xk.m_ZpStart[k] + static_cast<int>(j)).m_Analog[g];
                if (CountsForScale(v))
                    Widen(GetDrawValue(a, v), min, max);
            }
        }
        // Without a visible point there is no line to cut at the edges, so a window between two
        // points adds nothing for this graph.
        if (xk.m_Tag1 == -1)
            continue;
        const int64_t xFirst = XOfPos(static_cast<double>(ZpPos(xk.m_Tag1, xk.m_TZp1)));
        const int64_t xLast = XOfPos(static_cast<double>(ZpPos(xk.m_TagN, xk.m_TZpN)));
        const TMwAnalog& vFirst = tage.Tag(xk.m_Tag1).Zeitp(xk.m_TZp1).m_Analog[g];
        const TMwAnalog& vLast = tage.Tag(xk.m_TagN).Zeitp(xk.m_TZpN).m_Analog[g];
        // Besides the points inside, the line that enters from the point before the window counts
        // at the left plot edge, at its interpolated value.
        if (xk.m_PreMode != 0) {
            const TMwAnalog& vPre = xk.m_PreMode == 3 ? data.m_VorTag.Zeitp(0).m_Analog[g]
                                                      : tage.Tag(xk.m_PreTag).Zeitp(xk.m_PreTZp).m_Analog[g];
            if (CountsForScale(vPre) && CountsForScale(vFirst)) {
                // Two digital values are drawn as a step, so the earlier value holds up to the
                // edge and is taken as it is.
                if (IsEhDigital(vPre) && IsEhDigital(vFirst))
                    Widen(GetDrawValue(a, vPre), min, max);
                else
                    Widen(Interpolate(xk.m_PreX, GetDrawValue(a, vPre), xFirst, GetDrawValue(a, vFirst), m_PlotLeft),
                          min, max);
            }
        }
        // Likewise, the line leaving toward the point after the window counts at the right plot
        // edge.
        if (xk.m_NxtMode != 0) {
            const TMwAnalog& vNxt = xk.m_NxtMode == 3 ? data.m_NachTag.Zeitp(0).m_Analog[g]
                                                      : tage.Tag(xk.m_NxtTag).Zeitp(xk.m_NxtTZp).m_Analog[g];
            if (CountsForScale(vNxt) && CountsForScale(vLast)) {
                if (IsEhDigital(vNxt) && IsEhDigital(vLast))
                    Widen(GetDrawValue(a, vNxt), min, max);
                else
                    Widen(Interpolate(xk.m_NxtX, GetDrawValue(a, vNxt), xLast, GetDrawValue(a, vLast),
                                      int64_t(m_PlotLeft) + m_PlotWidth),
                          min, max);
            }
        }
    }
    return max > min;
}
