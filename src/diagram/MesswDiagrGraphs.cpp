// The diagram's graphs: analog lines with their runs into the plot's edges, digital fills and
// outlines. Lines break at values without a drawable unit and at visible days without points.
#include "diagram/MesswDiagrPainter.h"

#include <wx/debug.h>

#include <algorithm>

namespace
{
// The points of one graph's runs, sized once for the graph; a run ends in one polyline.
class TPointBuffer
{
public:
    // The capacity is fixed at creation; a point beyond it asserts and is dropped.
    TPointBuffer(CMesswDiagrPainter& painter, EDiagrRole role, const TDiagrPen& pen, int index, size_t capacity)
        : m_Painter(painter), m_Role(role), m_Pen(pen), m_Index(index), m_Capacity(capacity)
    {
        m_Pts.reserve(capacity);
    }
    bool Empty() const { return m_Pts.empty(); }
    const TDiagrPoint& Last() const { return m_Pts.back(); }

    void AddPoint(int x, int y)
    {
        wxCHECK_RET(m_Pts.size() < m_Capacity, "m_Size < m_Capacity: Speicherbereichsfehler");
        m_Pts.push_back({x, y});
    }
    // A level change becomes a vertical step at x.
    void AddStepPoint(int x, int y)
    {
        if (!m_Pts.empty() && m_Pts.back().y != y)
            AddPoint(x, m_Pts.back().y);
        AddPoint(x, y);
    }
    void Flush()
    {
        // A run of one point draws nothing. The buffer is emptied either way, so the next run
        // starts fresh.
        if (m_Pts.size() >= 2) {
            m_Painter.Polyline(m_Role, m_Pen, m_Pts, m_Index);
        }
        m_Pts.clear();
    }

private:
    CMesswDiagrPainter& m_Painter;
    EDiagrRole m_Role;
    TDiagrPen m_Pen;
    int m_Index;
    size_t m_Capacity;
    std::vector<TDiagrPoint> m_Pts;
};

size_t CountVisible(const TXKoordinaten& xk)
{
    size_t n = 0;
    for (const auto& day : xk.m_XArr)
        n += day.size();
    return n;
}

const TMesswZeitp* PreZeitp(const TGraphsData& data, const TXKoordinaten& xk)
{
    // Mode 0 has no neighbour and mode 3 uses the single record of m_VorTag. Any other mode uses a
    // loaded day's point at m_PreTag/m_PreTZp.
    if (xk.m_PreMode == 0)
        return nullptr;
    if (xk.m_PreMode == 3)
        return &data.m_VorTag.Zeitp(0);
    return &data.MesswTage().Tag(xk.m_PreTag).Zeitp(xk.m_PreTZp);
}

const TMesswZeitp* NxtZeitp(const TGraphsData& data, const TXKoordinaten& xk)
{
    if (xk.m_NxtMode == 0)
        return nullptr;
    if (xk.m_NxtMode == 3)
        return &data.m_NachTag.Zeitp(0);
    return &data.MesswTage().Tag(xk.m_NxtTag).Zeitp(xk.m_NxtTZp);
}

// The first visible point when it lies in the first two visible days; the last one likewise.
bool FirstInTwoDays(const TXKoordinaten& xk)
{
    // m_Tag1 is -1 when no point is visible. With m_DsplTag1 5, m_Tag1 6 qualifies and 7 does not.
    return xk.m_Tag1 != -1 && xk.m_Tag1 <= xk.m_DsplTag1 + 1;
}

bool LastInTwoDays(const TXKoordinaten& xk)
{
    // dN is the last displayed day. With m_DsplTag1 5 and three day arrays, dN is 7, so m_TagN 6
    // or 7 qualifies.
    const int dN = xk.m_DsplTag1 + static_cast<int>(xk.m_XArr.size()) - 1;
    return xk.m_TagN != -1 && xk.m_TagN >= dN - 1;
}

// x of the first / last visible point.
int FirstX(const TXKoordinaten& xk)
{
    // The day index is relative to the first displayed day, and that day's column array must not
    // be empty.
    return xk.m_XArr[static_cast<size_t>(xk.m_Tag1 - xk.m_DsplTag1)].front();
}

int LastX(const TXKoordinaten& xk)
{
    return xk.m_XArr[static_cast<size_t>(xk.m_TagN - xk.m_DsplTag1)].back();
}

// Value of the line from (x0, v0) to (x1, v1) at x; two points in one column give v1.
double Interpolate(int64_t x0, double v0, int64_t x1, double v1, int64_t x)
{
    // Equal columns would divide by zero. Example: from (0, 10) to (100, 30), x 25 gives 15.
    if (x1 == x0)
        return v1;
    return v0 + (v1 - v0) * static_cast<double>(x - x0) / static_cast<double>(x1 - x0);
}
} // namespace

// Draws each graph in three parts inside the clipped analog area: the entry from the previous
// record, the visible runs, and the exit toward the next record. Hidden graphs and graphs without
// a line are skipped.
void CMesswDiagrPainter::DrawGraphsAnalog(const TXKoordinaten& xk)
{
    const TGraphsData& data = *m_View.GetGraphsData();
    const TMesswTage& tage = data.MesswTage();
    const TDiagrRect& a = m_L.analog;
    const int xLeft = a.x, xRight = a.x + a.w;
    const TMesswZeitp* pre = PreZeitp(data, xk);
    const TMesswZeitp* nxt = NxtZeitp(data, xk);
    const size_t nVisible = CountVisible(xk);
    Clip(a);
    for (int g = 0; g < data.AnzAnalog(); ++g) {
        const TGraphAttrAna& attr = data.Analog(g);
        if (!attr.m_bDrawable || attr.m_DsplMode == 0)
            continue;
        const TDiagrPen pen = PenDiagrGraphAnalog(g, false);
        auto drawValue = [&](const TMwAnalog& v) { return CMesswDiagrView::GetDrawValue(attr, v); };

        // Into the left edge, or edge to edge when no point of the window is visible.
        if (pre != nullptr) {
            // The entry is drawn only when the first visible point lies in the first two displayed
            // days.
            const TMwAnalog& vPre = pre->m_Analog[static_cast<size_t>(g)];
            if (FirstInTwoDays(xk)) {
                const TMwAnalog& v1 = tage.Tag(xk.m_Tag1).Zeitp(xk.m_TZp1).m_Analog[static_cast<size_t>(g)];
                const int x1 = FirstX(xk);
                if (CMesswDiagrView::IsDrawable(vPre) && CMesswDiagrView::IsDrawable(v1)) {
                    // Two step-like values give a horizontal run at the earlier level and a
                    // vertical step at the first point. Otherwise the left end is interpolated at
                    // xLeft on the line from the previous record's x.
                    if (IsEhDigital(vPre) && IsEhDigital(v1))
                        Polyline(EDiagrRole::GraphAna, pen,
                                 {{xLeft, Py(drawValue(vPre))}, {x1, Py(drawValue(vPre))}, {x1, Py(drawValue(v1))}}, g);
                    else
                        Line(EDiagrRole::GraphAna, pen, xLeft,
                             Py(Interpolate(xk.m_PreX, drawValue(vPre), x1, drawValue(v1), xLeft)), x1,
                             Py(drawValue(v1)), g);
                }
            } else if (xk.m_Tag1 == -1 && nxt != nullptr) {
                // With no visible point, one line crosses the whole width: flat for step-like
                // values, or otherwise the neighbours' connecting line cut at both edges.
                const TMwAnalog& vNxt = nxt->m_Analog[static_cast<size_t>(g)];
                if (CMesswDiagrView::IsDrawable(vPre) && CMesswDiagrView::IsDrawable(vNxt)) {
                    if (IsEhDigital(vPre) && IsEhDigital(vNxt)) {
                        Line(EDiagrRole::GraphAna, pen, xLeft, Py(drawValue(vPre)), xRight, Py(drawValue(vPre)), g);
                    } else {
                        const double vL = Interpolate(xk.m_PreX, drawValue(vPre), xk.m_NxtX, drawValue(vNxt), xLeft);
                        const double vR = Interpolate(xk.m_PreX, drawValue(vPre), xk.m_NxtX, drawValue(vNxt), xRight);
                        Line(EDiagrRole::GraphAna, pen, xLeft, Py(vL), xRight, Py(vR), g);
                    }
                }
            }
        }

        // The visible points, one polyline per run of drawable values.
        if (nVisible >= 2) {
            // Each visible point adds at most itself plus one step corner, hence twice the count.
            TPointBuffer buf(*this, EDiagrRole::GraphAna, pen, g, 2 * nVisible);
            bool lastDigital = false;
            for (size_t k = 0; k < xk.m_XArr.size(); ++k) {
                const std::vector<int>& xs = xk.m_XArr[k];
                // A displayed day without columns ends the run, so the line breaks over it.
                if (xs.empty()) {
                    buf.Flush();
                    continue;
                }
                const TMesswTag& tag = tage.Tag(xk.m_DsplTag1 + static_cast<int>(k));
                for (size_t j = 0; j < xs.size(); ++j) {
                    // m_ZpStart[k] is the day's first shown time point, and column j belongs to
                    // the point j after it.
                    const TMwAnalog& v = tag.Zeitp(xk.m_ZpStart[k] + static_cast<int>(j)).m_Analog[static_cast<size_t>(g)];
                    if (!CMesswDiagrView::IsDrawable(v)) {
                        buf.Flush();
                        continue;
                    }
                    const bool digital = IsEhDigital(v);
                    // A step is drawn only between two consecutive step-like values; any other
                    // pair is joined directly.
                    if (!buf.Empty() && lastDigital && digital)
                        buf.AddStepPoint(xs[j], Py(drawValue(v)));
                    else
                        buf.AddPoint(xs[j], Py(drawValue(v)));
                    lastDigital = digital;
                }
            }
            buf.Flush();
        }

        // Out of the right edge.
        if (nxt != nullptr && LastInTwoDays(xk)) {
            // The exit is drawn only when the last visible point lies in the last two displayed
            // days.
            const TMwAnalog& vNxt = nxt->m_Analog[static_cast<size_t>(g)];
            const TMwAnalog& vN = tage.Tag(xk.m_TagN).Zeitp(xk.m_TZpN).m_Analog[static_cast<size_t>(g)];
            const int xN = LastX(xk);
            if (CMesswDiagrView::IsDrawable(vNxt) && CMesswDiagrView::IsDrawable(vN)) {
                // A step-like pair holds the last level to the edge; any other pair is
                // interpolated toward the next record's x and cut at xRight.
                if (IsEhDigital(vNxt) && IsEhDigital(vN))
                    Line(EDiagrRole::GraphAna, pen, xN, Py(drawValue(vN)), xRight, Py(drawValue(vN)), g);
                else
                    Line(EDiagrRole::GraphAna, pen, xN, Py(drawValue(vN)), xRight,
                         Py(Interpolate(xN, drawValue(vN), xk.m_NxtX, drawValue(vNxt), xRight)), g);
            }
        }
    }
    NoClip();
}

namespace
{
bool Valid(const TMwDigital& v)
{
    // Unit 0 marks a digital value that holds nothing.
    return v.m_Einheit != 0;
}
} // namespace

// Fills the spans where a digital graph is on, between its on and off rows, in a lightened colour
// (black when the graph has none), plus the entry and exit spans at the edges.
void CMesswDiagrPainter::DrawDigitalFills(const TXKoordinaten& xk)
{
    const TGraphsData& data = *m_View.GetGraphsData();
    const TMesswTage& tage = data.MesswTage();
    const TDiagrRect& d = m_L.digital;
    const int xLeft = d.x, xRight = d.x + d.w;
    const TMesswZeitp* pre = PreZeitp(data, xk);
    const TMesswZeitp* nxt = NxtZeitp(data, xk);
    Clip(d);
    for (int g = 0; g < data.AnzDigital(); ++g) {
        const TGraphAttrDig& attr = data.Digital(g);
        if (!attr.m_bDrawable || attr.m_DsplMode == 0)
            continue;
        TDiagrPrim proto;
        proto.kind = TDiagrPrim::Rect;
        proto.role = EDiagrRole::DigFill;
        proto.index = g;
        proto.pen.col = LightenColour(attr.m_bColOk ? attr.m_Col : kDiagrBlack);
        proto.brush.col = proto.pen.col;
        proto.brush.transparent = false;
        const int yOn = m_L.DigOn(m_M, g), yOff = m_L.DigOff(m_M, g);
        auto fill = [&](int x0, int x1) {
            TDiagrPrim p = proto;
            // Both ends are inclusive: columns 10 to 20 give a width of 11.
            p.rect = {x0, yOn, x1 - x0 + 1, yOff - yOn + 1};
            m_Out.push_back(std::move(p));
        };
        const size_t gi = static_cast<size_t>(g);
        const bool nxtValid = nxt != nullptr && Valid(nxt->m_Digital[gi]);

        // An on state before the window fills from the left edge to the first visible point when
        // that point holds a value. With nothing visible, it fills the whole width when the next
        // record holds a value.
        if (pre != nullptr && Valid(pre->m_Digital[gi]) && pre->m_Digital[gi].m_bZustand) {
            if (xk.m_Tag1 != -1) {
                if (Valid(tage.Tag(xk.m_Tag1).Zeitp(xk.m_TZp1).m_Digital[gi]))
                    fill(xLeft, FirstX(xk));
            } else if (nxtValid) {
                fill(xLeft, xRight);
            }
        }
        // Spans are tracked per day and closed at the day's end, never carried across days.
        for (size_t k = 0; k < xk.m_XArr.size(); ++k) {
            const std::vector<int>& xs = xk.m_XArr[k];
            const TMesswTag& tag = tage.Tag(xk.m_DsplTag1 + static_cast<int>(k));
            bool inSpan = false;
            int spanX = 0, lastValidX = 0;
            // A span opens at an on value and closes at the next valid off value, including that
            // column. An empty value closes it at the last valid column instead: on at 10 and 20,
            // then off at 30, fills 10 to 30; on at 10 and then empty at 20 fills only column 10.
            for (size_t j = 0; j < xs.size(); ++j) {
                const TMwDigital& v = tag.Zeitp(xk.m_ZpStart[k] + static_cast<int>(j)).m_Digital[gi];
                if (!Valid(v)) {
                    if (inSpan)
                        fill(spanX, lastValidX);
                    inSpan = false;
                    continue;
                }
                if (inSpan && !v.m_bZustand) {
                    fill(spanX, xs[j]);
                    inSpan = false;
                } else if (!inSpan && v.m_bZustand) {
                    inSpan = true;
                    spanX = xs[j];
                }
                lastValidX = xs[j];
            }
            if (inSpan)
                fill(spanX, lastValidX);
        }
        // The last visible point, when on, fills to the right edge if the next record holds a
        // value.
        if (xk.m_TagN != -1 && nxtValid) {
            const TMwDigital& vN = tage.Tag(xk.m_TagN).Zeitp(xk.m_TZpN).m_Digital[gi];
            if (Valid(vN) && vN.m_bZustand)
                fill(LastX(xk), xRight);
        }
    }
    NoClip();
}

// Draws each digital graph as a level line between its on and off rows, with entry and exit lines
// at the edges, inside the clipped digital area.
void CMesswDiagrPainter::DrawDigitalOutlines(const TXKoordinaten& xk)
{
    const TGraphsData& data = *m_View.GetGraphsData();
    const TMesswTage& tage = data.MesswTage();
    const TDiagrRect& d = m_L.digital;
    const int xLeft = d.x, xRight = d.x + d.w;
    const TMesswZeitp* pre = PreZeitp(data, xk);
    const TMesswZeitp* nxt = NxtZeitp(data, xk);
    const size_t nVisible = CountVisible(xk);
    Clip(d);
    for (int g = 0; g < data.AnzDigital(); ++g) {
        const TGraphAttrDig& attr = data.Digital(g);
        if (!attr.m_bDrawable || attr.m_DsplMode == 0)
            continue;
        const size_t gi = static_cast<size_t>(g);
        const TDiagrPen pen = PenDiagrGraphDigital(g, false);
        const int yOn = m_L.DigOn(m_M, g), yOff = m_L.DigOff(m_M, g);
        auto level = [&](const TMwDigital& v) { return v.m_bZustand ? yOn : yOff; };

        // The previous record's level runs to the first visible point and steps there. With
        // nothing visible, it crosses the whole width when the next record holds a value.
        if (pre != nullptr && Valid(pre->m_Digital[gi])) {
            const int yPre = level(pre->m_Digital[gi]);
            if (xk.m_Tag1 != -1) {
                const TMwDigital& v1 = tage.Tag(xk.m_Tag1).Zeitp(xk.m_TZp1).m_Digital[gi];
                if (Valid(v1))
                    Polyline(EDiagrRole::DigLine, pen, {{xLeft, yPre}, {FirstX(xk), yPre}, {FirstX(xk), level(v1)}}, g);
            } else if (nxt != nullptr && Valid(nxt->m_Digital[gi])) {
                Line(EDiagrRole::DigLine, pen, xLeft, yPre, xRight, yPre, g);
            }
        }

        if (nVisible >= 2) {
            TPointBuffer buf(*this, EDiagrRole::DigLine, pen, g, 2 * nVisible);
            bool haveValid = false;
            int lastX = 0, lastY = 0;
            for (size_t k = 0; k < xk.m_XArr.size(); ++k) {
                const std::vector<int>& xs = xk.m_XArr[k];
                if (xs.empty()) {
                    buf.Flush();
                    continue;
                }
                const TMesswTag& tag = tage.Tag(xk.m_DsplTag1 + static_cast<int>(k));
                for (size_t j = 0; j < xs.size(); ++j) {
                    const int zp = xk.m_ZpStart[k] + static_cast<int>(j);
                    const TMwDigital& v = tag.Zeitp(zp).m_Digital[gi];
                    if (!Valid(v)) {
                        // Before the break, the current level is carried on to the last valid
                        // column.
                        if (!buf.Empty() && haveValid)
                            buf.AddStepPoint(lastX, lastY);
                        buf.Flush();
                        continue;
                    }
                    const int y = level(v);
                    // Points are added only where the level changes or at a day's last time point,
                    // because a flat stretch needs only its ends.
                    if (buf.Empty())
                        buf.AddPoint(xs[j], y);
                    else if (y != buf.Last().y || zp == tag.AnzZeitp() - 1)
                        buf.AddStepPoint(xs[j], y);
                    haveValid = true;
                    lastX = xs[j];
                    lastY = y;
                }
            }
            // The run ends at the last visible point even when its level did not change.
            if (!buf.Empty() && haveValid && buf.Last().x != lastX)
                buf.AddStepPoint(lastX, lastY);
            buf.Flush();
        }

        // The last visible level runs flat to the right edge when the next record holds a value.
        if (nxt != nullptr && xk.m_TagN != -1 && Valid(nxt->m_Digital[gi])) {
            const TMwDigital& vN = tage.Tag(xk.m_TagN).Zeitp(xk.m_TZpN).m_Digital[gi];
            if (Valid(vN))
                Line(EDiagrRole::DigLine, pen, LastX(xk), level(vN), xRight, level(vN), g);
        }
    }
    NoClip();
}
