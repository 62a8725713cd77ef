// The diagram's frame parts: layout levels, title, frames, grid, both axes and the legends.
#include "diagram/MesswDiagrPainter.h"

#include "app/DatumUhrzeit.h"
#include "diagram/MesswTageLoader.h"

#include <wx/debug.h>

#include <algorithm>

void TMesswDiagrGeom::SetDrawMembers(int level, CMesswDiagrView& view, bool hasTitel, IDiagrTextMetrics& tm,
                                     int ppiX, int ppiY, int width, int height)
{
    // The layout reads m, so level 0 must have run for the current resolution before levels 1 to 3
    // give a usable layout.
    switch (level) {
    case 0:
        m.Compute(ppiX, ppiY, tm);
        return;
    case 1:
    case 3: {
        // Also when the cursor is switched: its ":" changes the legend texts' width.
        const TGraphsData& data = *view.GetGraphsData();
        // The width is reset and then takes the maximum over all analog and digital legend texts.
        // Each is measured in the bold font whatever its display mode.
        legendWidth = 0;
        for (int i = 0; i < data.AnzAnalog(); ++i)
            legendWidth = std::max(legendWidth, tm.GetTextWidth(DF_WertFett, GetLegendText(data.Analog(i),
                                                                                   view.m_bLangBez, view.m_bCursor)));
        for (int i = 0; i < data.AnzDigital(); ++i)
            legendWidth = std::max(legendWidth, tm.GetTextWidth(DF_WertFett, GetLegendText(data.Digital(i),
                                                                                   view.m_bLangBez, view.m_bCursor)));
        break;
    }
    // Level 2 reuses legendWidth from the last level 1 or 3 call.
    case 2:
        break;
    default:
        // Any other level only asserts and returns, leaving the layout and the view's plot
        // rectangle unchanged.
        wxFAIL_MSG("Assert failure");
        return;
    }
    const TGraphsData& data = *view.GetGraphsData();
    l.Compute(m, width, height, view.m_bCursor, hasTitel, data.AnzDigital(), legendWidth);
    view.SetPlotRect(l.analog.x, l.analog.y, l.analog.w, l.analog.h);
}

// Only references are stored, so the view, geometry, metrics, title and picture must outlive the
// painter.
CMesswDiagrPainter::CMesswDiagrPainter(const CMesswDiagrView& view, const TMesswDiagrGeom& geom,
                                       IDiagrTextMetrics& tm, const wxString& titel, TDiagrPicture& out)
    : m_View(view), m_M(geom.m), m_L(geom.l), m_Tm(tm), m_Titel(titel), m_Out(out)
{
}

TDiagrPen CMesswDiagrPainter::Pen(const TColour& col, int width, EDiagrPenStyle style) const
{
    TDiagrPen p;
    p.col = col;
    p.width = width;
    p.style = style;
    return p;
}

// A line is a two-point polyline, so both reach the picture as the same primitive kind.
void CMesswDiagrPainter::Line(EDiagrRole role, const TDiagrPen& pen, int x0, int y0, int x1, int y1, int index)
{
    Polyline(role, pen, {{x0, y0}, {x1, y1}}, index);
}

void CMesswDiagrPainter::Polyline(EDiagrRole role, const TDiagrPen& pen, std::vector<TDiagrPoint> pts, int index)
{
    TDiagrPrim p;
    p.kind = TDiagrPrim::Polyline;
    p.role = role;
    p.index = index;
    p.pen = pen;
    p.pts = std::move(pts);
    m_Out.push_back(std::move(p));
}

void CMesswDiagrPainter::Text(EDiagrRole role, EDiagrFont font, const wxString& text, int x, int y, int width,
                              int index)
{
    TDiagrPrim p;
    p.kind = TDiagrPrim::Text;
    p.role = role;
    p.index = index;
    p.font = font;
    p.text = text;
    // The box height is the font's character height; the width is whatever the caller passes,
    // usually the measured text width.
    p.rect = {x, y, width, m_Tm.GetCharHeight(font)};
    m_Out.push_back(std::move(p));
}

// Clip and NoClip only append marker primitives; each caller here brackets its texts with one Clip
// followed by one NoClip.
void CMesswDiagrPainter::Clip(const TDiagrRect& r)
{
    TDiagrPrim p;
    p.kind = TDiagrPrim::Clip;
    p.role = EDiagrRole::Clip;
    p.rect = r;
    m_Out.push_back(std::move(p));
}

void CMesswDiagrPainter::NoClip()
{
    TDiagrPrim p;
    p.kind = TDiagrPrim::NoClip;
    p.role = EDiagrRole::Clip;
    m_Out.push_back(std::move(p));
}

// Primitives are appended in a fixed order: title, digital fills, grid, analog graphs, analog
// frame, axes, digital outlines, digital frame, legends. Everything but the title and legends is
// skipped when the analog width is at most 1. The analog parts also need a positive height.
void CMesswDiagrPainter::DrawDiagram()
{
    DrawTitel();
    const TGraphsData& data = *m_View.GetGraphsData();
    if (m_L.analog.w > 1) {
        // Without loaded days (a canvas before its first load) there are no points to place.
        TXKoordinaten xk;
        // The short circuit keeps GetXKoordinaten from being called while no days are loaded.
        const bool haveXk = data.MesswTage().AnzTage() > 0 && m_View.GetXKoordinaten(xk);
        if (haveXk)
            DrawDigitalFills(xk);
        if (m_L.analog.h > 0) {
            // The ticks are stored in members because DrawRaster, DrawAxisX and DrawAxisY read
            // them. Calling those steps on their own needs m_XTicks and m_YTicks set first.
            m_XTicks = CalcXTicks(m_View.m_DsplXMin, m_View.m_DsplXMax, m_L.analog.w, m_M);
            m_YTicks = CalcYTicks(m_View.m_DsplYMin, m_View.m_DsplYMax, m_L.analog.h, m_M.hAchse);
            if (m_View.m_bRaster)
                DrawRaster();
            if (haveXk)
                DrawGraphsAnalog(xk);
            DrawFrameAnalog();
            DrawAxisX();
            DrawAxisY();
        }
        if (haveXk)
            DrawDigitalOutlines(xk);
        DrawFrameDigital();
    }
    DrawLegendDigital();
    DrawLegendAnalog();
}

void CMesswDiagrPainter::DrawTitel()
{
    if (m_Titel.empty())
        return;
    const TDiagrRect& r = m_L.titel;
    const int w = m_Tm.GetTextWidth(DF_Titel, m_Titel);
    // A narrower title is centred; a wider one starts at r.x and is cut by the clip. For example,
    // r.w 400 and w 100 give x = r.x + 150.
    const int x = w < r.w ? r.x + (r.w - w) / 2 : r.x;
    Clip(r);
    Text(EDiagrRole::Titel, DF_Titel, m_Titel, x, r.y + r.h - m_M.hTitel, w);
    NoClip();
}

void CMesswDiagrPainter::DrawFrameAnalog()
{
    const TDiagrRect& a = m_L.analog;
    const TDiagrPen axis = Pen(kDiagrBlack, m_M.axisPen), frame = Pen(kDiagrBlack, m_M.framePen);
    // The left and bottom edges use the axis pen; the top and right edges use the frame pen.
    Line(EDiagrRole::Frame, axis, a.x, a.y + a.h, a.x + a.w, a.y + a.h);
    Line(EDiagrRole::Frame, axis, a.x, a.y + a.h, a.x, a.y);
    Line(EDiagrRole::Frame, frame, a.x, a.y, a.x + a.w, a.y);
    Line(EDiagrRole::Frame, frame, a.x + a.w, a.y, a.x + a.w, a.y + a.h);
}

void CMesswDiagrPainter::DrawFrameDigital()
{
    const TDiagrRect& d = m_L.digital;
    if (d.h <= 0)
        return;
    const TDiagrPen axis = Pen(kDiagrBlack, m_M.axisPen), frame = Pen(kDiagrBlack, m_M.framePen);
    // Only the left edge of the digital area uses the axis pen; the other three edges use the
    // frame pen.
    Line(EDiagrRole::Frame, axis, d.x, d.y + d.h, d.x, d.y);
    Line(EDiagrRole::Frame, frame, d.x, d.y + d.h, d.x + d.w, d.y + d.h);
    Line(EDiagrRole::Frame, frame, d.x, d.y, d.x + d.w, d.y);
    Line(EDiagrRole::Frame, frame, d.x + d.w, d.y, d.x + d.w, d.y + d.h);
}

void CMesswDiagrPainter::DrawRaster()
{
    const TDiagrRect& a = m_L.analog;
    const TDiagrPen grid = Pen(kDiagrGrid, m_M.gridPen, EDiagrPenStyle::Dot);
    // Vertical grid lines include a tick at DsplXMax and span from the analog bottom up through
    // the digital area. The horizontal loop stops below DsplYMax so no grid line doubles the top
    // frame. One more line is drawn per digital graph at its DigOff.
    for (int64_t t = m_XTicks.first; t <= m_View.m_DsplXMax; t += m_XTicks.step) {
        const int x = static_cast<int>(m_View.XOfPos(static_cast<double>(t)));
        Line(EDiagrRole::Grid, grid, x, a.y + a.h - 1, x, m_L.digital.y);
    }
    for (int64_t t = m_YTicks.first; t < m_View.m_DsplYMax; t += m_YTicks.step) {
        const int y = Py(static_cast<double>(t));
        Line(EDiagrRole::Grid, grid, a.x, y, a.x + a.w, y);
    }
    for (int i = 0; i < m_View.GetGraphsData()->AnzDigital(); ++i) {
        const int y = m_L.DigOff(m_M, i);
        Line(EDiagrRole::Grid, grid, a.x, y, a.x + a.w, y);
    }
}

void CMesswDiagrPainter::DrawAxisX()
{
    const TDiagrRect& a = m_L.analog;
    const TDiagrPen axis = Pen(kDiagrBlack, m_M.axisPen);
    // y0 centres each tick on the plot's bottom edge, and y1 is the label top below the tick and
    // gapBelowPlot.
    const int y0 = a.y + a.h - m_M.tickLen / 2 - 1;
    const int y1 = y0 + m_M.tickLen + m_M.gapBelowPlot;
    // Labels must end before xR, which is half the plot-to-legend gap to the right of the plot.
    const int xR = a.x + a.w + m_M.gapPlotLeg / 2 - 1;
    const double span = m_View.m_DsplXMax - m_View.m_DsplXMin;
    // n is the step between date labels. For example, span 864000010, dateLabelWidth 100 and a.w
    // 500 give 10*100*1.5/500 = 3, so n is 4.
    const int n = static_cast<int>(span * m_M.dateLabelWidth * 1.5 / std::max(a.w, 1) / 86400001.0) + 1;

    struct TDrawn
    {
        int64_t t;
        int x;
    };
    std::vector<TDrawn> drawn;
    for (int64_t t = m_XTicks.first; t <= m_View.m_DsplXMax; t += m_XTicks.step) {
        const int x = static_cast<int>(m_View.XOfPos(static_cast<double>(t)));
        Line(EDiagrRole::AxisX, axis, x, y0, x, y0 + m_M.tickLen);
        const TUhrzeit zeit(static_cast<int>(t % TMsProTag));
        const wxString text = zeit.Str(m_XTicks.form);
        const int w = m_Tm.GetTextWidth(DF_Achse, text);
        // Seconds and milliseconds hang to the right of the centred hours and minutes.
        const int xt = m_XTicks.form >= 2 ? x - m_Tm.GetTextWidth(DF_Achse, zeit.Str(1)) / 2 : x - w / 2;
        // A time label is kept only if it lies wholly between marginX and xR. Kept labels are
        // recorded so the date row can align with them.
        if (xt >= m_M.marginX && xt + w < xR) {
            Text(EDiagrRole::LabelX, DF_Achse, text, xt, y1, w);
            drawn.push_back({t, xt});
        }
    }
    const int y2 = y1 + m_M.hAchse + m_M.gapLabelLines;
    auto dateText = [this](int64_t t) { return AddTage(m_View.m_BasisTag, static_cast<int>(t / TMsProTag)).StrMitWochentag(); };
    bool any = false;
    int k = 0;
    // Only drawn labels at whole-day ticks get dates, and k counts only those. With n 2, the
    // first, third and fifth such ticks are dated.
    for (const TDrawn& d : drawn) {
        if (d.t % TMsProTag != 0)
            continue;
        if (k++ % n != 0)
            continue;
        const wxString text = dateText(d.t);
        const int w = m_Tm.GetTextWidth(DF_Achse, text);
        // A date starts at its time label's left edge and is dropped if it would reach xR.
        if (d.x + w < xR) {
            Text(EDiagrRole::DateX, DF_Achse, text, d.x, y2, w);
            any = true;
        }
    }
    // When no whole-day label was dated, for example when zoomed within one day, the first drawn
    // label gets the date of the day containing its tick.
    if (!any && !drawn.empty() && m_View.m_BasisTag.IsValid()) {
        const wxString text = dateText(drawn.front().t);
        const int w = m_Tm.GetTextWidth(DF_Achse, text);
        if (drawn.front().x + w < xR)
            Text(EDiagrRole::DateX, DF_Achse, text, drawn.front().x, y2, w);
    }
}

void CMesswDiagrPainter::DrawAxisY()
{
    const TDiagrRect& a = m_L.analog;
    const TDiagrPen axis = Pen(kDiagrBlack, m_M.axisPen);
    const int h = m_M.hAchse;
    for (int64_t t = m_YTicks.first; t <= m_View.m_DsplYMax; t += m_YTicks.step) {
        const int y = Py(static_cast<double>(t));
        Line(EDiagrRole::AxisY, axis, a.x - m_M.tickLen / 2, y, a.x + m_M.tickLen / 2, y);
        const wxString text = wxString::Format("%d", static_cast<int>(t));
        const int w = m_Tm.GetTextWidth(DF_Achse, text);
        const int top = y - h / 2;
        // A label is drawn only if its box stays between half the digital-to-analog gap above the
        // plot and the bottom of the tick zone below it.
        if (top >= a.y - m_M.gapDigAna / 2 && top + h < a.y + a.h + m_M.gapBelowPlot + m_M.tickLen / 2)
            Text(EDiagrRole::LabelY, DF_Achse, text, a.x - m_M.tickLen / 2 - m_M.gapYLabels - w, top, w);
    }
}

int CMesswDiagrPainter::Py(double value) const
{
    // Far-off values still give a line in the right direction; the plot clips them.
    const int64_t y = m_View.YOfValue(value);
    // Clamping to plus or minus 10000000 keeps the cast to int from overflowing.
    return static_cast<int>(std::max<int64_t>(-10000000, std::min<int64_t>(10000000, y)));
}

void CMesswDiagrPainter::DrawLegendDigital()
{
    DrawLegend(true);
}

void CMesswDiagrPainter::DrawLegendAnalog()
{
    DrawLegend(false);
}

void CMesswDiagrPainter::DrawLegend(bool bDigital)
{
    const TGraphsData& data = *m_View.GetGraphsData();
    const int anz = bDigital ? data.AnzDigital() : data.AnzAnalog();
    if (anz == 0)
        return;
    const int ySep = bDigital ? m_L.digital.y : m_L.analog.y;
    // The separator is thick above the digital legend, or above the analog legend when there are
    // no digital graphs. Between the two legends it is thin.
    TDiagrPen sep = Pen(kDiagrBlack, bDigital || data.AnzDigital() == 0 ? m_M.legSepThick : m_M.legSepThin);
    sep.cap = EDiagrPenCap::Butt;
    Line(EDiagrRole::LegendSep, sep, m_L.legend.x, ySep, m_L.W - m_M.marginX, ySep);
    TDiagrRect clip = m_L.legend;
    // Widening by a third of gapLegVal on the right mirrors the values column's widening on the
    // left, so the two columns share that gap.
    clip.w += m_M.gapLegVal / 3;
    Clip(clip);
    for (int i = 0; i < anz; ++i) {
        const TGraphAttr& a = bDigital ? static_cast<const TGraphAttr&>(data.Digital(i)) : data.Analog(i);
        const int yc = bDigital ? m_L.DigRow(m_M, i) : m_L.AnaRow(m_M, i);
        // The sample line needs a drawable graph with a display mode other than 0. The text is
        // always drawn, so a hidden graph stays listed.
        if (a.m_bDrawable && a.m_DsplMode != 0)
            Line(EDiagrRole::LegendSample, bDigital ? PenLegendGraphDigital(i) : PenLegendGraphAnalog(i),
                 m_L.legend.x, yc, m_L.legend.x + m_M.sampleLen, yc, i);
        const EDiagrFont font = a.m_DsplMode == 2 ? DF_WertFett : DF_Wert;
        const wxString text = GetLegendText(a, m_View.m_bLangBez, m_View.m_bCursor);
        Text(EDiagrRole::LegendText, font, text, m_L.legend.x + m_M.sampleLen + m_M.gapSampleText,
             yc - m_Tm.GetCharHeight(font) / 2, m_Tm.GetTextWidth(font, text), i);
    }
    NoClip();
}

namespace
{
const TGraphAttr* GraphAttr(const CMesswDiagrView& view, int index, bool bDigital)
{
    const TGraphsData& data = *view.GetGraphsData();
    if (bDigital) {
        // An index out of range asserts and yields nullptr, which every pen method turns into a
        // black pen of width 1.
        wxCHECK_MSG(index >= 0 && index < data.AnzDigital(), nullptr,
                    "m_pGraphsData && (index < m_pGraphsData->AnzDigital())");
        return &data.Digital(index);
    }
    wxCHECK_MSG(index >= 0 && index < data.AnzAnalog(), nullptr,
                "m_pGraphsData && (index < m_pGraphsData->AnzAnalog())");
    return &data.Analog(index);
}
} // namespace

TDiagrPen CMesswDiagrPainter::PenDiagrGraphAnalog(int index, bool bDash) const
{
    const TGraphAttr* a = GraphAttr(m_View, index, false);
    if (a == nullptr)
        return Pen(kDiagrBlack, 1);
    TDiagrPen p = Pen(a->m_Col, a->m_DsplMode == 2 ? m_M.graphPenEmph : m_M.graphPen,
                      bDash ? EDiagrPenStyle::LongDash : EDiagrPenStyle::Solid);
    // Analog graphs use round caps. The digital pen below uses projecting caps with miter joins
    // instead.
    p.cap = EDiagrPenCap::Round;
    return p;
}

TDiagrPen CMesswDiagrPainter::PenDiagrGraphDigital(int index, bool bDash) const
{
    const TGraphAttr* a = GraphAttr(m_View, index, true);
    if (a == nullptr)
        return Pen(kDiagrBlack, 1);
    TDiagrPen p = Pen(a->m_Col, a->m_DsplMode == 2 ? m_M.graphPenEmph : m_M.graphPen,
                      bDash ? EDiagrPenStyle::LongDash : EDiagrPenStyle::Solid);
    p.cap = EDiagrPenCap::Projecting;
    p.miter = true;
    return p;
}

TDiagrPen CMesswDiagrPainter::PenLegendGraphAnalog(int index) const
{
    const TGraphAttr* a = GraphAttr(m_View, index, false);
    if (a == nullptr)
        return Pen(kDiagrBlack, 1);
    TDiagrPen p = Pen(a->m_Col, a->m_DsplMode == 2 ? m_M.legSampleEmph : m_M.legSample);
    // Butt caps make the sample end exactly sampleLen from legend.x, before the text gap.
    p.cap = EDiagrPenCap::Butt;
    return p;
}

TDiagrPen CMesswDiagrPainter::PenLegendGraphDigital(int index) const
{
    const TGraphAttr* a = GraphAttr(m_View, index, true);
    if (a == nullptr)
        return Pen(kDiagrBlack, 1);
    TDiagrPen p = Pen(a->m_Col, a->m_DsplMode == 2 ? m_M.legSampleEmph : m_M.legSample);
    p.cap = EDiagrPenCap::Butt;
    return p;
}
