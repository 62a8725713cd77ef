// Drawing of the statistics diagram's parts; their layout is computed in StatDiagrCanvComp.cpp.

#include "app/ColourWx.h"
#include "statistics/StatDcMetrics.h"
#include "statistics/StatDiagrCanvComp.h"
#include "statistics/StatDiagrData.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>

// For each labelled slot this draws a tick at the slot's left border and, under it, the slot's
// text from each label row, centred on the slot. A caption row is drawn once, centred under the
// whole axis width.
void CStatXAchse::Draw(wxDC& dc) const
{
    if (m_AnzZp <= 0)
        return;
    int first = 0, last = 0;
    GetLabelledSlots(first, last);
    // A label step below 1 would never advance d, so it counts as 1.
    const int k = std::max(m_LabelStep, 1);
    bool bCaptionDone = false;
    for (int d = first; d <= last; d += k) {
        if (d < 0 || d >= m_AnzZp)
            continue;
        const int x = GetPosX(d);
        const int right = GetPosX(d + 1);
        dc.DrawLine(x, m_Y, x, m_Y + m_TickLen);
        // With sparse labels a labelled slot also gets a tick at its right border, so its label is
        // bracketed; the last slot's right border is skipped.
        if (k != 1 && d < m_AnzZp - 1)
            dc.DrawLine(right, m_Y, right, m_Y + m_TickLen);
        const int centre = x + (right - x) / 2;
        for (int r = 0; r < GetAnzRows(); ++r) {
            const wxArrayString& row = GetRow(r);
            const int y = m_Y + m_TopGap + r * (m_RowGap + m_CharHeight);
            if (!IsCaptionRow(r)) {
                if (d >= static_cast<int>(row.size()))
                    continue;
                const wxString& text = row[static_cast<size_t>(d)];
                dc.DrawText(text, centre - dc.GetTextExtent(text).GetWidth() / 2, y);
            } else if (!bCaptionDone && !row.empty()) {
                const wxString& text = row[0];
                // For a width of 300 starting at x 50 and a text 100 wide, the caption starts at
                // (300 - 100) / 2 + 50 = 150.
                dc.DrawText(text, (m_Width - dc.GetTextExtent(text).GetWidth()) / 2 + m_X0, y);
            }
        }
        // This is set only after a slot in range, so the caption is drawn with the first such slot
        // alone.
        bCaptionDone = true;
    }
}

void CStatYAchse::Draw(wxDC& dc) const
{
    // Ticks run in divided units up to the maximum over m_Divisor, using integer division: a
    // maximum of 1234 with divisor 100 ends at 12. Each tick is placed at v times the divisor.
    const int64_t hi = m_Max / m_Divisor;
    const int top = m_Y0 - (m_Height - 1);
    for (int64_t v = m_FirstTick; v <= hi; v += m_Step) {
        const int y = GetPosY(v * m_Divisor);
        dc.DrawLine(m_X - m_TickLen, y, m_X, y);
        const wxString label = GetLabel(v);
        const wxSize ext = dc.GetTextExtent(label);
        const int ty = y - m_CharHeight / 2;
        // The label is centred on its tick. It is drawn only while it stays within the plot,
        // widened by the allowances; the tick is drawn in any case.
        if (ty + ext.GetHeight() <= m_Y0 + m_AllowBelow && ty >= top - m_AllowAbove)
            dc.DrawText(label, m_X - m_TickLen - m_LabelGap - ext.GetWidth(), ty);
    }
}

void CStatLegende::Draw(wxDC& dc) const
{
    for (int i = 0; i < GetAnzItems(); ++i) {
        int x = 0, y = 0;
        GetItemPos(i, x, y);
        const wxColour col = ToWxColour(m_Items[static_cast<size_t>(i)].colour);
        dc.SetPen(wxPen(col, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(col, wxBRUSHSTYLE_SOLID));
        // The colour square is centred vertically on the text line.
        dc.DrawRectangle(x, y + (m_CharHeight - m_SquareHeight) / 2, m_SquareWidth, m_SquareHeight);
        dc.SetPen(wxNullPen);
        dc.SetBrush(wxNullBrush);
        dc.DrawText(m_Items[static_cast<size_t>(i)].text, x + m_SquareWidth + m_TextGap, y);
    }
}

// Row 0 holds the title, and items follow at steps of m_RowGap + m_CharHeight. With a margin of
// 10, a gap of 5 and a char height of 12, row 1 is at y 27 and row 2 at y 44.
void CStatInfoBox::Draw(wxDC& dc) const
{
    const wxSize size = dc.GetSize();
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, std::min(size.GetWidth(), m_Width), std::min(size.GetHeight(), m_Height));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(m_Titel, m_Margin, m_Margin);
    const int valueX = m_Margin + m_WidestName + m_ColGap;
    int y = m_Margin;
    for (int j = 1; j <= AnzItems(); ++j) {
        const TItem& item = m_Items[static_cast<size_t>(GetItemOfRow(j))];
        y = m_Margin + j * (m_RowGap + m_CharHeight);
        dc.SetTextForeground(ToWxColour(item.colour));
        dc.DrawText(item.name, m_Margin, y);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(item.value, valueX + m_WidestValue - dc.GetTextExtent(item.value).GetWidth(), y);
    }
    if (!m_Summe.empty()) {
        // The sum line lies mid-gap under the last row: with the numbers above and two items, at
        // 44 + 12 + 2 = 58. With no items, y stays at the margin and the line and sum follow the
        // title.
        const int ly = y + m_CharHeight + m_RowGap / 2;
        dc.SetPen(wxPen(*wxBLACK, std::max(m_RowGap / 5, 1), wxPENSTYLE_SOLID));
        dc.DrawLine(valueX, ly, valueX + m_WidestValue, ly);
        dc.DrawText(m_Summe, valueX + m_WidestValue - dc.GetTextExtent(m_Summe).GetWidth(),
                    y + m_RowGap + m_CharHeight);
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

// Bars are drawn graph by graph, with one pen and brush per graph colour, and then the marks are
// drawn over them. Everything is clipped to the plot rectangle.
void CStatBars::Draw(wxDC& dc, int iZp, int ppiY) const
{
    if (!m_pData)
        return;
    dc.SetClippingRegion(m_RectDiagr.x, m_RectDiagr.y, m_RectDiagr.width, m_RectDiagr.height);
    const int from = iZp < 0 ? 0 : iZp;
    // An index past the last time point draws no bars: with 5 time points and iZp 7, from is 7 and
    // to is 4.
    const int to = iZp < 0 ? AnzZeitp() - 1 : std::min(iZp, AnzZeitp() - 1);
    for (int g = 0; g < AnzGraphs(); ++g) {
        const wxColour col = ToWxColour(m_pData->m_AttrPtrArr.Graph(static_cast<unsigned>(g)).m_Col);
        dc.SetPen(wxPen(col, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(col, wxBRUSHSTYLE_SOLID));
        for (int i = from; i <= to; ++i) {
            const TStatBarGroup& grp = *m_Groups[static_cast<size_t>(i)];
            if (g >= static_cast<int>(grp.m_Bars.size()))
                continue;
            const TStatBar& bar = *grp.m_Bars[static_cast<size_t>(g)];
            // A bar without a value, or whose unit IsStatEinhOk rejects, keeps its rectangle but
            // is not drawn.
            if (bar.m_pMessw && IsStatEinhOk(bar.m_pMessw->m_Einheit))
                dc.DrawRectangle(bar.m_Rect.x, bar.m_Rect.y, bar.m_Rect.width, bar.m_Rect.height);
        }
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    for (const TStatMark& mk : GetMarks(ppiY, iZp)) {
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(mk.box.x, mk.box.y, mk.box.width, mk.box.height);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        const wxPoint pts[3] = {{mk.px[0], mk.py[0]}, {mk.px[1], mk.py[1]}, {mk.px[2], mk.py[2]}};
        dc.DrawPolygon(3, pts, 0, 0, wxODDEVEN_RULE);
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    dc.DestroyClippingRegion();
}

void Draw(const TStatBarsHolder& bars, wxDC& dc, int iZp, int ppiY)
{
    wxCHECK_RET(bars, "m_pBars");
    bars->Draw(dc, iZp, ppiY);
}
