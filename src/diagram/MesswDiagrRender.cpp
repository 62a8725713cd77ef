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
} // namespace

void RenderDiagrPicture(wxDC& dc, const TDiagrPicture& pic, const CDiagrFonts& fonts)
{
    std::vector<wxPoint> pts;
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
            dc.SetPen(MakePen(p.pen));
            if (p.kind == TDiagrPrim::Polyline) {
                if (pts.size() >= 2)
                    dc.DrawLines(static_cast<int>(pts.size()), pts.data());
            } else {
                dc.SetBrush(p.brush.transparent ? *wxTRANSPARENT_BRUSH : wxBrush(ToWxColour(p.brush.col)));
                dc.DrawPolygon(static_cast<int>(pts.size()), pts.data(), 0, 0, wxODDEVEN_RULE);
            }
            break;
        case TDiagrPrim::Rect:
            dc.SetPen(MakePen(p.pen));
            dc.SetBrush(p.brush.transparent ? *wxTRANSPARENT_BRUSH : wxBrush(ToWxColour(p.brush.col)));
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
