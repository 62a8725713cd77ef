#pragma once
// Puts the diagram's primitives on a device context, and measures its fonts there.

#include "diagram/MesswDiagrLayout.h"
#include "diagram/MesswDiagrPicture.h"

#include <wx/dc.h>
#include <wx/font.h>

// The diagram's fonts. scale multiplies the point sizes: 1 for a layout at the screen's
// resolution, on the screen and on a printer's page alike (the printer DCs size a font as the
// screen does, and the page's user scale applies on top); for a layout at a fixed resolution
// that resolution's share of the screen's, so that a text keeps its size relative to the
// picture.
class CDiagrFonts
{
public:
    explicit CDiagrFonts(double scale = 1.0);
    const wxFont& Get(EDiagrFont font) const { return m_Fonts[font]; }

private:
    wxFont m_Fonts[DF_Anz];
};

class TDcTextMetrics : public IDiagrTextMetrics
{
public:
    TDcTextMetrics(wxDC& dc, const CDiagrFonts& fonts) : m_Dc(dc), m_Fonts(fonts) {}
    int GetCharHeight(EDiagrFont font) override;
    int GetCharWidth(EDiagrFont font) override;
    int GetTextWidth(EDiagrFont font, const wxString& text) override;

private:
    void Select(EDiagrFont font);
    wxDC& m_Dc;
    const CDiagrFonts& m_Fonts;
    int m_Selected = -1;
};

void RenderDiagrPicture(wxDC& dc, const TDiagrPicture& pic, const CDiagrFonts& fonts);
