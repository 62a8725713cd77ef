// What the canvas composes over its cached picture: the cursor with its date, time and values,
// the note marks and the zoom box.
#include "diagram/MesswDiagrPainter.h"

#include "diagram/MesswTageLoader.h"

#include <algorithm>

// Does nothing unless the cursor is on and m_CursorTag and m_CursorTZp both index an existing day
// and time point. The vertical line is drawn only when the plot has width above 1 and positive
// height, and only when the position lies in the displayed x range. The date, time and value texts
// are drawn even when the cursor is scrolled out of view.
void CMesswDiagrPainter::DrawCursorOverlay()
{
    if (!m_View.m_bCursor || m_View.m_CursorTag == -1)
        return;
    const TGraphsData& data = *m_View.GetGraphsData();
    const TMesswTage& tage = data.MesswTage();
    if (m_View.m_CursorTag >= tage.AnzTage())
        return;
    const TMesswTag& tag = tage.Tag(m_View.m_CursorTag);
    if (m_View.m_CursorTZp < 0 || m_View.m_CursorTZp >= tag.AnzZeitp())
        return;
    const TMesswZeitp& zp = tag.Zeitp(m_View.m_CursorTZp);
    const TDiagrRect& a = m_L.analog;

    const double pos = static_cast<double>(m_View.ZpPos(m_View.m_CursorTag, m_View.m_CursorTZp));
    if (a.w > 1 && a.h > 0 && m_View.IsInDsplX(pos)) {
        const int x = static_cast<int>(m_View.XOfPos(pos));
        // The line runs from one pixel above the analog area's bottom edge up to the top of the
        // digital area, so it crosses both areas.
        Line(EDiagrRole::Cursor, Pen(kDiagrBlack, m_M.cursorPen, EDiagrPenStyle::LongDash), x, a.y + a.h - 1, x,
             m_L.digital.y);
    }

    const TDiagrRect& v = m_L.values;
    const wxString datum = tag.m_Datum.StrMitWochentag();
    int w = m_Tm.GetTextWidth(DF_CursorDatum, datum);
    Text(EDiagrRole::CursorText, DF_CursorDatum, datum, v.x + v.w - w, m_M.marginY, w);
    const wxString zeit = zp.m_Zeit.Str(m_View.m_bEinTag ? 3 : 2);
    w = m_Tm.GetTextWidth(DF_Wert, zeit);
    // The time goes on a second line under the date, offset by the date's height plus
    // gapCursorDatum, right-aligned to the same edge.
    Text(EDiagrRole::CursorText, DF_Wert, zeit, v.x + v.w - w, m_M.marginY + m_M.gapCursorDatum + m_M.hCursorDatum, w);

    // The values column's clip is widened by a third of gapLegVal on the left and by that plus a
    // third of marginX on the right. Text reaching slightly past the column still shows, but
    // cannot spill far into the legend.
    TDiagrRect clip = v;
    clip.x -= m_M.gapLegVal / 3;
    clip.w += m_M.gapLegVal / 3 + m_M.marginX / 3;
    Clip(clip);
    // The loop is bounded by both the graph count and the time point's value count, so a time
    // point with fewer values than graphs shows only the values it has.
    for (int i = 0; i < data.AnzDigital() && static_cast<size_t>(i) < zp.m_Digital.size(); ++i) {
        // Display mode 2 picks the bold font, as the legend does for the same graph, and each text
        // is centred vertically on its graph's row.
        const EDiagrFont font = data.Digital(i).m_DsplMode == 2 ? DF_WertFett : DF_Wert;
        const wxString text = zp.m_Digital[static_cast<size_t>(i)].GetTxt(true);
        w = m_Tm.GetTextWidth(font, text);
        Text(EDiagrRole::ValueText, font, text, v.x + v.w - w, m_L.DigRow(m_M, i) - m_Tm.GetCharHeight(font) / 2, w, i);
    }
    for (int i = 0; i < data.AnzAnalog() && static_cast<size_t>(i) < zp.m_Analog.size(); ++i) {
        const EDiagrFont font = data.Analog(i).m_DsplMode == 2 ? DF_WertFett : DF_Wert;
        const wxString text = zp.m_Analog[static_cast<size_t>(i)].GetTxtEh(1, true);
        w = m_Tm.GetTextWidth(font, text);
        Text(EDiagrRole::ValueText, font, text, v.x + v.w - w, m_L.AnaRow(m_M, i) - m_Tm.GetCharHeight(font) / 2, w, i);
    }
    NoClip();
}

int CMesswDiagrPainter::NotizTagOffset(const TDatum& basisTag, const TDatumUhrzeit& zeitp)
{
    // A missing base day or an invalid note date gives -1 rather than a day difference.
    if (!basisTag.IsValid() || !zeitp.m_Datum.IsValid())
        return -1;
    return zeitp.m_Datum.DiffTage(basisTag);
}

void CMesswDiagrPainter::DrawNotizMarks()
{
    const TDiagrRect& a = m_L.analog;
    if (m_View.m_NotizZeitp.empty() || a.w <= 1 || a.h <= 0)
        return;
    // The width is forced odd so the triangle is symmetric about x. For example, notizSize 8 gives
    // w 7 and h 6, so the base runs from x-3 to x+3.
    const int w = m_M.notizSize % 2 == 0 ? m_M.notizSize - 1 : m_M.notizSize;
    const int h = w - 1;
    // The apex sits at the same height where DrawAxisX starts its ticks, so the mark hangs from
    // the plot's bottom edge into the tick zone.
    const int apexY = a.y + a.h - m_M.tickLen / 2 - 1;
    const int tag1 = m_View.GetDsplTagIdx1(), tagN = m_View.GetDsplTagIdxN();
    TDiagrPen outline = Pen(kDiagrBlack, 1);
    auto mark = [&](size_t i, const TColour& fill) {
        const TDatumUhrzeit& z = m_View.m_NotizZeitp[i];
        const int off = NotizTagOffset(m_View.m_BasisTag, z);
        // Notes on days outside the displayed day indices, or without a valid time, produce no
        // mark.
        if (off < tag1 || off > tagN || !z.m_Zeit.IsValid())
            return;
        // The position is day offset times TMsProTag plus GetMs(). For example, offset 2 with
        // GetMs() 3600000 gives 2*TMsProTag + 3600000.
        const double pos = static_cast<double>(off) * TMsProTag + z.m_Zeit.GetMs();
        if (!m_View.IsInDsplX(pos))
            return;
        const int x = static_cast<int>(m_View.XOfPos(pos));
        TDiagrPrim p;
        p.kind = TDiagrPrim::Polygon;
        p.role = EDiagrRole::NotizMark;
        // index carries the note's position in m_NotizZeitp, not a count of drawn marks.
        p.index = static_cast<int>(i);
        p.pen = outline;
        p.brush.col = fill;
        p.brush.transparent = false;
        p.pts = {{x, apexY}, {x - w / 2, apexY + h}, {x + w / 2, apexY + h}};
        m_Out.push_back(std::move(p));
    };
    // The selected mark is appended after all the others so it lies on top where marks overlap. A
    // sel outside the list, such as -1, leaves every mark in the normal colour.
    const int sel = m_View.m_NotizSel;
    for (size_t i = 0; i < m_View.m_NotizZeitp.size(); ++i)
        if (static_cast<int>(i) != sel)
            mark(i, kDiagrNotiz);
    if (sel >= 0 && static_cast<size_t>(sel) < m_View.m_NotizZeitp.size())
        mark(static_cast<size_t>(sel), kDiagrNotizSel);
}

void CMesswDiagrPainter::DrawZoomBox(int dragMode, const TDiagrRect& r)
{
    // Any other drag mode appends nothing.
    if (dragMode != 1 && dragMode != 2)
        return;
    TDiagrPrim p;
    p.kind = TDiagrPrim::Rect;
    p.role = EDiagrRole::ZoomBox;
    p.pen = Pen(kDiagrBlack, m_M.zoomPen, EDiagrPenStyle::LongDash);
    p.pen.cap = EDiagrPenCap::Butt;
    p.pen.miter = true;
    // A box dragged up or to the left has a negative size; draw it from its smaller corner.
    p.rect.x = std::min(r.x, r.x + r.w);
    p.rect.y = std::min(r.y, r.y + r.h);
    p.rect.w = std::abs(r.w);
    p.rect.h = std::abs(r.h);
    m_Out.push_back(std::move(p));
}
