/*
 * Keeps the diagram's time and value windows and changes them without a window on screen.
 * Navigation and zoom methods compute new bounds in milliseconds and pass them to SetDsplRangeX.
 * SetDsplRangeX holds the span between GetMinSpanX and GetMaxSpanX and keeps the window inside 0
 * .. m_TotalX. The standard range table gives each choice its days, record distance and smallest
 * span. Most moves then report the visible days with NotifyDsplTage and call Invalidate, which
 * sets m_bRedraw and asks the host to repaint; Repaint only asks.
 */
#include "diagram/MesswDiagrView.h"

#include "diagram/MesswDiagrHost.h"
#include "diagram/MesswTageLoader.h"

#include <wx/debug.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace
{
// Days shown and loaded on each side, minimum distance of loaded records, smallest span.
const int kStdXRange[TAnzStdXRange][3] = {
    {1, 1, 300000},
    {2, 5000, 7200000},
    {3, 10000, 14400000},
    {7, 20000, 43200000},
};
} // namespace

TStdXRange GetStdXRangeEnum(int index)
{
    // After the assertion an out-of-range index falls back to SXR_1Tag, so the three table readers
    // below stay within the four rows.
    wxCHECK_MSG(index >= 0 && index < TAnzStdXRange, SXR_1Tag, "Assert failure");
    return static_cast<TStdXRange>(index);
}

int GetStdXRangeTage(int index)
{
    return kStdXRange[GetStdXRangeEnum(index)][0];
}

int GetStdXRangeMinDist(int index)
{
    return kStdXRange[GetStdXRangeEnum(index)][1];
}

int GetStdXRangeMinSpan(int index)
{
    return kStdXRange[GetStdXRangeEnum(index)][2];
}

CMesswDiagrView::CMesswDiagrView(IMesswDiagrHost& host, bool bEinTag) : m_bEinTag(bEinTag), m_Host(host)
{
    Reset();
}

CMesswDiagrView::~CMesswDiagrView() = default;

void CMesswDiagrView::Reset()
{
    // An empty graph data instead of none, so that no operation meets a missing day array.
    m_pGraphsData.reset(new TGraphsData(0, 0));
    m_StdRangeX = SXR_1Tag;
    m_StdYMin = -10;
    m_StdYMax = 130;
    m_BasisTag = TDatum();
    // Two days minus one ms: a one-day range's axis spans day 0 and day 1, 0 .. 172799999.
    m_TotalX = 2 * TMsProTag - 1;
    m_NewDsplTag1 = TDatum();
    m_DsplTag1 = TDatum();
    m_AnzDsplTage = 0;
    m_NotizZeitp.clear();
    m_NotizSel = -1;
    m_bRedraw = false;
    m_DsplXMin = 0;
    // One full day, 0 .. 86399999, the largest span of SXR_1Tag.
    m_DsplXMax = TMsProTag - 1;
    m_DsplYMin = -10;
    m_DsplYMax = 130;
    m_bCursor = true;
    m_CursorTag = -1;
    m_CursorTZp = -1;
    m_CursorDatum = TDatum();
    m_bRaster = true;
    m_bLangBez = true;
    m_Host.SetDrawMembers(0);
}

wxArrayString CMesswDiagrView::GetStdXRangeTexts()
{
    wxArrayString texts;
    // Each row's day count fills the text; the untranslated forms take the singular for 1 only.
    for (const auto& row : kStdXRange)
        texts.Add(wxString::Format(wxPLURAL("%d Tag", "%d Tage", row[0]), row[0]));
    return texts;
}

TGraphsData* CMesswDiagrView::NewGraphsData(int anzAna, int anzDig)
{
    // Saves the cursor's date before the old data and its days are freed; the guard skips a cursor
    // index beyond the loaded days.
    if (m_CursorTag != -1 && m_CursorTag < m_pGraphsData->MesswTage().AnzTage())
        m_CursorDatum = m_pGraphsData->MesswTage().Tag(m_CursorTag).m_Datum;
    m_pGraphsData.reset(new TGraphsData(anzAna, anzDig));
    return m_pGraphsData.get();
}

void CMesswDiagrView::SetStandardRangeX(int index)
{
    // A one-day view keeps its two-day axis whatever index is passed.
    if (m_bEinTag) {
        wxASSERT_MSG(index == SXR_1Tag, "stdRangeX == SXR_1Tag");
        m_StdRangeX = SXR_1Tag;
        m_TotalX = 2 * TMsProTag - 1;
        return;
    }
    m_StdRangeX = GetStdXRangeEnum(index);
    // The axis reaches one day past the range: for 2 days, 2 × 86400000 + 86399999 = 259199999.
    m_TotalX = GetStdXRangeTage(m_StdRangeX) * TMsProTag + TMsProTag - 1;
}

void CMesswDiagrView::SetStandardRangeY(double stdYMin, double stdYMax)
{
    // Each check returns before storing, so a failed one leaves both values unchanged; 0 .. 4, for
    // example, fails the smallest span of 5.
    wxCHECK_RET(stdYMin + TYZoomInRangeMax <= stdYMax, "invalid range: stdYMin + TYZoomInRangeMax <= stdYMax");
    wxCHECK_RET(stdYMin >= TYMinTotal, "invalid range: stdYMin >= TYMinTotal");
    wxCHECK_RET(stdYMax <= TYMaxTotal, "invalid range: stdYMax <= TYMaxTotal");
    m_StdYMin = stdYMin;
    m_StdYMax = stdYMax;
}

void CMesswDiagrView::GetStandardRangeY(double& stdYMin, double& stdYMax) const
{
    stdYMin = m_StdYMin;
    stdYMax = m_StdYMax;
}

void CMesswDiagrView::RefreshDiagr(int mode)
{
    switch (mode) {
    // Mode 0 restores the standard windows and drops the day and note state, then goes on into
    // mode 1, which empties the loaded days and calls MoveCursorToTotalEnd.
    case 0:
        m_DsplYMin = m_StdYMin;
        m_DsplYMax = m_StdYMax;
        m_DsplTag1 = TDatum();
        m_AnzDsplTage = 0;
        m_NotizSel = -1;
        m_NotizZeitp.clear();
        m_DsplXMin = 0;
        m_DsplXMax = GetMaxSpanX();
        m_Host.SetDrawMembers(1);
        // fall through
    case 1:
        m_pGraphsData->MesswTage().DeleteTage(0, m_pGraphsData->MesswTage().AnzTage());
        MoveCursorToTotalEnd();
        break;
    // Mode 2 restores only the standard value window before mode 3's reload and redraw.
    case 2:
        m_DsplYMin = m_StdYMin;
        m_DsplYMax = m_StdYMax;
        // fall through
    case 3:
        m_Host.SetDrawMembers(1);
        LoadMesswData(true, true);
        Invalidate();
        break;
    case 4:
        Repaint();
        break;
    default:
        wxFAIL_MSG("Assert failure");
    }
}

void CMesswDiagrView::ShowCursor(bool show)
{
    m_bCursor = show;
    m_Host.SetDrawMembers(3);
    Invalidate();
}

void CMesswDiagrView::ShowRaster(bool show)
{
    m_bRaster = show;
    Invalidate();
}

void CMesswDiagrView::ToggleLangBez()
{
    m_bLangBez = !m_bLangBez;
    m_Host.SetDrawMembers(1);
    Invalidate();
}

void CMesswDiagrView::SetPlotRect(int left, int top, int width, int height)
{
    m_PlotLeft = left;
    m_PlotTop = top;
    m_PlotWidth = width;
    m_PlotHeight = height;
}

void CMesswDiagrView::Invalidate()
{
    m_bRedraw = true;
    m_Host.RequestRepaint();
}

void CMesswDiagrView::Repaint()
{
    m_Host.RequestRepaint();
}

// Time window -------------------------------------------------------------------------------

int CMesswDiagrView::GetMinSpanX() const
{
    // A one-day view may zoom down to 100 ms; the other views take the table's smallest span.
    return m_bEinTag ? 100 : GetStdXRangeMinSpan(m_StdRangeX);
}

int CMesswDiagrView::GetMaxSpanX() const
{
    // Exactly one day shorter than m_TotalX from SetStandardRangeX: 1 day gives 86399999.
    return GetStdXRangeTage(m_StdRangeX) * TMsProTag - 1;
}

bool CMesswDiagrView::IsMaxZoomInX() const
{
    return m_DsplXMax - m_DsplXMin <= GetMinSpanX();
}

bool CMesswDiagrView::IsMaxZoomOutX() const
{
    return m_DsplXMax - m_DsplXMin >= GetMaxSpanX();
}

int CMesswDiagrView::GetAnzDsplTage() const
{
    // Counts the day indices from one edge's day to the other's: 0 .. 86399999 gives 1, while 0 ..
    // 86400000 gives 2.
    return GetDsplTagIdxN() - GetDsplTagIdx1() + 1;
}

TDatum CMesswDiagrView::GetDsplTag1() const
{
    // Without a valid base day no date can be derived, and an invalid one is returned.
    return m_BasisTag.IsValid() ? AddTage(m_BasisTag, GetDsplTagIdx1()) : TDatum();
}

TDatum CMesswDiagrView::GetDsplTagN() const
{
    return m_BasisTag.IsValid() ? AddTage(m_BasisTag, GetDsplTagIdxN()) : TDatum();
}

void CMesswDiagrView::SetDsplRangeX(int64_t von, int64_t bis)
{
    // Widening keeps the centre: a request of 50 ms under a smallest span of 300000 moves von back
    // by 149975.
    int64_t span = bis - von;
    const int64_t minSpan = GetMinSpanX();
    if (span < minSpan) {
        von -= (minSpan - span) / 2;
        span = minSpan;
    }
    const int64_t maxSpan = GetMaxSpanX();
    if (span > maxSpan) {
        von -= (span - maxSpan) / 2;
        span = maxSpan;
    }
    // The window is then pushed inside 0 .. m_TotalX, keeping its span where it fits; a window
    // wider than the axis becomes 0 .. m_TotalX.
    von = std::max<int64_t>(von, 0);
    if (von + span > m_TotalX) {
        m_DsplXMin = static_cast<double>(std::max<int64_t>(m_TotalX - span, 0));
        m_DsplXMax = m_TotalX;
    } else {
        m_DsplXMin = static_cast<double>(von);
        m_DsplXMax = static_cast<double>(von + span);
    }
}

void CMesswDiagrView::ZoomX(double span, double anchor)
{
    span = std::min(std::max(span, static_cast<double>(GetMinSpanX())), static_cast<double>(GetMaxSpanX()));
    // A non-finite anchor, such as NaN, falls back to the window's centre.
    if (!std::isfinite(anchor))
        anchor = m_DsplXMin + (m_DsplXMax - m_DsplXMin) * 0.5;
    // The anchor keeps its relative place: in 0 .. 8000000 an anchor at 2000000 (share 0.25) with
    // span 4000000 gives 1000000 .. 5000000.
    const double width = m_DsplXMax - m_DsplXMin;
    const double share = width > 0 ? (anchor - m_DsplXMin) / width : 0.5;
    const double start = anchor - span * share;
    SetDsplRangeX(static_cast<int64_t>(start), static_cast<int64_t>(start + span));
}

void CMesswDiagrView::ZoomInXAt(double anchor)
{
    ZoomX((m_DsplXMax - m_DsplXMin) * 0.5, anchor);
    NotifyDsplTage();
    Invalidate();
}

void CMesswDiagrView::ZoomOutXAt(double anchor)
{
    ZoomX((m_DsplXMax - m_DsplXMin) * 2, anchor);
    // Only zooming out loads data for the wider window, and it does so before the days are
    // reported.
    LoadMesswData(false, true);
    NotifyDsplTage();
    Invalidate();
}

namespace
{
double XAnchor(const CMesswDiagrView& v)
{
    // The cursor's time point anchors the zoom only while the cursor is shown and inside the
    // window; otherwise the centre stays fixed.
    if (v.m_bCursor && v.IsCursorVisible())
        return static_cast<double>(v.ZpPos(v.m_CursorTag, v.m_CursorTZp));
    return v.m_DsplXMin + (v.m_DsplXMax - v.m_DsplXMin) * 0.5;
}
} // namespace

void CMesswDiagrView::ZoomInX()
{
    ZoomInXAt(XAnchor(*this));
}

void CMesswDiagrView::ZoomOutX()
{
    ZoomOutXAt(XAnchor(*this));
}

void CMesswDiagrView::ScrollX(bool forward)
{
    // Steps by one 48th of the span: a one-day window of 86399999 ms moves 1799999 ms.
    const int64_t d = Span() / 48;
    const int64_t von = static_cast<int64_t>(m_DsplXMin), bis = static_cast<int64_t>(m_DsplXMax);
    if (forward)
        SetDsplRangeX(von + d, bis + d);
    else
        SetDsplRangeX(von - d, bis - d);
    LoadMesswData(false, true);
    NotifyDsplTage();
    Invalidate();
}

void CMesswDiagrView::ScrollPixels(int dx, int dy)
{
    // A plot without room has no pixel scale: the windows stay as they are.
    if (dx != 0 && m_PlotWidth > 0) {
        // Converts pixels to ms by the window's span per pixel, and a positive dx moves the window
        // earlier: 86400000 ms over 800 px with dx 10 gives 1080000.
        const int64_t d = static_cast<int64_t>((m_DsplXMax - m_DsplXMin) * dx / m_PlotWidth);
        SetDsplRangeX(static_cast<int64_t>(m_DsplXMin) - d, static_cast<int64_t>(m_DsplXMax) - d);
    }
    if (dy != 0 && m_PlotHeight > 0) {
        const double s = m_DsplYMax - m_DsplYMin;
        // LimitY gets a lower bound raised by dy's share of the plot height, and the unchanged
        // span s.
        LimitY(m_DsplYMin + dy * s / m_PlotHeight, s);
    }
    // The visible days follow from the time window alone, so they are reported only when dx moved
    // it.
    if (dx != 0)
        NotifyDsplTage();
    Invalidate();
}

void CMesswDiagrView::AlignDayBegin()
{
    const int64_t span = Span();
    // Cuts the start back to its day's midnight and keeps the span: 100000000 becomes 86400000.
    const int64_t von = static_cast<int64_t>(m_DsplXMin) / TMsProTag * TMsProTag;
    SetDsplRangeX(von, von + span);
    NotifyDsplTage();
    Invalidate();
}

void CMesswDiagrView::AlignDayEnd()
{
    const int64_t span = Span();
    // Moves the end to the last ms of its day: 100000000 becomes 172799999.
    const int64_t bis = static_cast<int64_t>(m_DsplXMax) / TMsProTag * TMsProTag + TMsProTag - 1;
    SetDsplRangeX(bis - span, bis);
    NotifyDsplTage();
    Invalidate();
}

void CMesswDiagrView::ShowZeitp(int64_t p, int mode)
{
    const int64_t span = Span();
    // d0 and d1 are the first and last ms of p's day, and n counts the whole days in the span.
    const int64_t d0 = p / TMsProTag * TMsProTag;
    const int64_t d1 = d0 + TMsProTag - 1;
    const int64_t n = span / TMsProTag;
    int64_t start = 0, end = 0;
    switch (mode) {
    case 0:
        // Mode 0 puts p 1/300 of the span inside the left edge, but starts no earlier than p's
        // day.
        start = std::max(d0, p - span / 300);
        end = start + span;
        break;
    case 1: {
        // Mode 1 centres p unless that passes the end of the day n days after p's day. For span
        // 86399999, n 0 and p 10 h into its day, centring starts 7199999 ms before d0, so the
        // window becomes d0 .. d1.
        const int64_t e1 = d0 + n * TMsProTag + TMsProTag - 1;
        if (e1 < p + span - span / 2) {
            start = e1 - span;
            end = e1;
        } else {
            start = p - span / 2;
            end = p + span - span / 2;
        }
        if (start < d0) {
            start = d0;
            end = d0 + span;
        }
        break;
    }
    case 3: {
        // Mode 3 centres p, starting no earlier than n days before p's day and ending no later
        // than its end.
        end = p + span / 2;
        start = end - span;
        const int64_t b = d0 - n * TMsProTag;
        if (start < b) {
            start = b;
            end = b + span;
        }
        if (end > d1) {
            start = d1 - span;
            end = d1;
        }
        break;
    }
    case 4:
        // Mode 4 mirrors mode 0 at the right edge, ending no later than p's day.
        end = std::min(d1, p + span / 300);
        start = end - span;
        break;
    case 8:
        // Mode 8 ends the window at the last ms of p's day.
        end = d1;
        start = d1 - span;
        break;
    default:
        // Modes 2, 5, 6, 7 and any others assert and leave the window unchanged.
        wxFAIL_MSG("Assert failure");
        return;
    }
    // SetDsplRangeX still holds the result to the span limits and the axis.
    SetDsplRangeX(start, end);
}
