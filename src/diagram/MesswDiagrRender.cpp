#include "diagram/MesswDiagrRender.h"

#include "app/ColourWx.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <vector>

CDiagrFonts::CDiagrFonts(double scale)
{
    const double pt[DF_Anz] = {11, 9, 9, 9, 8};
    for (int i = 0; i < DF_Anz; ++i) {
        wxFontInfo info(pt[i] * scale);
        info.Family(wxFONTFAMILY_SWISS).Style(wxFONTSTYLE_NORMAL).Underlined(false);
        info.Weight(i == DF_WertFett ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        m_Fonts[i] = wxFont(info);
    }
}

void TDcTextMetrics::Select(EDiagrFont font)
{
    if (m_Selected != font) {
        m_Dc.SetFont(m_Fonts.Get(font));
        m_Selected = font;
    }
}

int TDcTextMetrics::GetCharHeight(EDiagrFont font)
{
    Select(font);
    return m_Dc.GetCharHeight();
}

int TDcTextMetrics::GetCharWidth(EDiagrFont font)
{
    Select(font);
    return m_Dc.GetCharWidth();
}

int TDcTextMetrics::GetTextWidth(EDiagrFont font, const wxString& text)
{
    Select(font);
    return m_Dc.GetTextExtent(text).x;
}

namespace
{
wxPen MakePen(const TDiagrPen& p)
{
    if (p.style == EDiagrPenStyle::Transparent)
        return *wxTRANSPARENT_PEN;
    wxPenStyle style = wxPENSTYLE_SOLID;
    if (p.style == EDiagrPenStyle::Dot)
        style = wxPENSTYLE_DOT;
    else if (p.style == EDiagrPenStyle::LongDash)
        style = wxPENSTYLE_LONG_DASH;
    // A length that rounds to no pixel at this resolution still draws one.
    wxPen pen(ToWxColour(p.col), std::max(p.width, 1), style);
    pen.SetCap(p.cap == EDiagrPenCap::Round ? wxCAP_ROUND : p.cap == EDiagrPenCap::Projecting ? wxCAP_PROJECTING
                                                                                               : wxCAP_BUTT);
    pen.SetJoin(p.miter ? wxJOIN_MITER : wxJOIN_ROUND);
    return pen;
}

bool SamePen(const TDiagrPen& a, const TDiagrPen& b)
{
    return a.col == b.col && a.width == b.width && a.style == b.style && a.cap == b.cap && a.miter == b.miter;
}

bool SameBrush(const TDiagrBrush& a, const TDiagrBrush& b)
{
    return a.transparent == b.transparent && (a.transparent || a.col == b.col);
}

// Sets pen and brush only when they change: a digital band is thousands of rectangles of one
// colour, and a new pen or brush each time costs the drawing context more than the rectangle.
class TDcTools
{
public:
    explicit TDcTools(wxDC& dc) : m_Dc(dc) {}

    void Pen(const TDiagrPen& p)
    {
        if (m_bPen && SamePen(p, m_Pen))
            return;
        m_Dc.SetPen(MakePen(p));
        m_Pen = p;
        m_bPen = true;
    }

    // Both set anew, the pen last. The GTK printer DC draws a polygon between a save and a
    // restore of its cairo state, which brings back the colour set before, while it believes
    // the pen's colour is current: then the next line or text of that colour would come out in
    // a stale one (the note marks' yellow). With the pen set last, the two agree.
    void PenAfterBrush(const TDiagrPen& p, const TDiagrBrush& b)
    {
        m_bPen = m_bBrush = false;
        Brush(b);
        Pen(p);
    }

    void Brush(const TDiagrBrush& b)
    {
        if (m_bBrush && SameBrush(b, m_Brush))
            return;
        m_Dc.SetBrush(b.transparent ? *wxTRANSPARENT_BRUSH : wxBrush(ToWxColour(b.col)));
        m_Brush = b;
        m_bBrush = true;
    }

private:
    wxDC& m_Dc;
    TDiagrPen m_Pen;
    TDiagrBrush m_Brush;
    bool m_bPen = false;
    bool m_bBrush = false;
};
} // namespace

void RenderDiagrPicture(wxDC& dc, const TDiagrPicture& pic, const CDiagrFonts& fonts)
{
    std::vector<wxPoint> pts;
    TDcTools tools(dc);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    int font = -1;
    for (const TDiagrPrim& p : pic) {
        switch (p.kind) {
        case TDiagrPrim::Polyline:
        case TDiagrPrim::Polygon:
            pts.resize(p.pts.size());
            for (size_t i = 0; i < p.pts.size(); ++i)
                pts[i] = wxPoint(p.pts[i].x, p.pts[i].y);
            if (p.kind == TDiagrPrim::Polyline) {
                tools.Pen(p.pen);
                if (pts.size() >= 2)
                    dc.DrawLines(static_cast<int>(pts.size()), pts.data());
            } else {
                tools.PenAfterBrush(p.pen, p.brush);
                dc.DrawPolygon(static_cast<int>(pts.size()), pts.data(), 0, 0, wxODDEVEN_RULE);
            }
            break;
        case TDiagrPrim::Rect:
            tools.Pen(p.pen);
            tools.Brush(p.brush);
            dc.DrawRectangle(p.rect.x, p.rect.y, p.rect.w, p.rect.h);
            break;
        case TDiagrPrim::Text:
            if (font != p.font) {
                dc.SetFont(fonts.Get(p.font));
                font = p.font;
            }
            dc.DrawText(p.text, p.rect.x, p.rect.y);
            break;
        case TDiagrPrim::Clip:
            dc.DestroyClippingRegion();
            dc.SetClippingRegion(p.rect.x, p.rect.y, std::max(p.rect.w, 0), std::max(p.rect.h, 0));
            break;
        case TDiagrPrim::NoClip:
            dc.DestroyClippingRegion();
            break;
        }
    }
}
