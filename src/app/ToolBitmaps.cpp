/*
 * Draws each EToolBild picture into a fresh bitmap from DrawToolBitmap: one switch chooses the
 * shapes and colours, and two helpers draw arrows and magnifiers. Pictures that differ only in a
 * mark share their base drawing and branch on bild for the mark: the four note pictures, the two
 * zooms and the two Y-axis pictures.
 */
#include "app/ToolBitmaps.h"

#include "app/ToolBitmapDc.h"

#include <wx/dc.h>

namespace {

// A triangle pointing left (dir -1) or right (dir 1) with its tip at x.
void Pfeil(wxDC& dc, int x, int dir)
{
    // For example, x 8 with dir 1 gives the points (8,8), (3,3) and (3,13); with dir -1 the base
    // lies 5 px to the right of the tip instead.
    const wxPoint p[] = {{x, 8}, {x - 5 * dir, 3}, {x - 5 * dir, 13}};
    dc.DrawPolygon(3, p);
}

// A magnifier: a white lens of radius 5 at (6,6), a handle to the lower right and a bar across the
// lens, which bPlus crosses with a vertical bar to make a plus.
void Lupe(wxDC& dc, bool bPlus)
{
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawCircle(6, 6, 5);
    dc.DrawLine(9, 9, 15, 15);
    dc.DrawLine(3, 6, 10, 6);
    if (bPlus)
        dc.DrawLine(6, 3, 6, 10);
}

} // namespace

wxBitmap MakeToolBild(EToolBild bild)
{
    return DrawToolBitmap([bild](wxDC& dc, const TToolFarben& farben) {
        constexpr int N = 16;
        const wxColour& blau = farben.blau;
        const wxColour& gelb = farben.gelb;
        const wxColour& gruen = farben.gruen;
        const wxColour& rot = farben.rot;
        // Every EToolBild value has a case here; a value without one would leave the bitmap plain
        // white.
        switch (bild) {
        case EToolBild::NotizAdd:
        case EToolBild::NotizDelete:
        case EToolBild::NotizEdit:
        case EToolBild::Notizen:
            // The yellow sheet is common to all four note pictures; the mark drawn on it tells
            // them apart.
            dc.SetBrush(wxBrush(gelb));
            dc.DrawRectangle(2, 2, 12, 12);
            if (bild == EToolBild::NotizAdd) {
                dc.DrawLine(8, 4, 8, 12);
                dc.DrawLine(4, 8, 12, 8);
            } else if (bild == EToolBild::NotizDelete) {
                // A pen set in one case stays within this picture, because each call of
                // DrawToolBitmap paints through a new DC.
                dc.SetPen(wxPen(rot, 2));
                dc.DrawLine(4, 4, 12, 12);
                dc.DrawLine(12, 4, 4, 12);
            } else if (bild == EToolBild::NotizEdit) {
                dc.SetPen(wxPen(blau, 2));
                dc.DrawLine(4, 12, 12, 4);
            } else {
                // Notizen shows two text lines on the sheet.
                dc.DrawLine(4, 6, 12, 6);
                dc.DrawLine(4, 9, 12, 9);
            }
            break;
        case EToolBild::Profile:
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(1, 1, 14, 14);
            dc.SetPen(wxPen(blau, 2));
            dc.DrawLine(3, 11, 7, 6);
            dc.DrawLine(7, 6, 13, 9);
            break;
        case EToolBild::Cursor:
            dc.SetPen(wxPen(rot, 2));
            dc.DrawLine(8, 1, 8, 15);
            break;
        case EToolBild::Raster:
            // Lines at 2, 6, 10 and 14 in both directions.
            for (int i = 2; i < N; i += 4) {
                dc.DrawLine(i, 1, i, 15);
                dc.DrawLine(1, i, 15, i);
            }
            break;
        case EToolBild::TagWaehlen:
            dc.SetBrush(*wxWHITE_BRUSH);
            // A calendar page with a red top strip and a small red square for the chosen day.
            dc.DrawRectangle(1, 2, 14, 13);
            dc.SetBrush(wxBrush(rot));
            dc.DrawRectangle(1, 2, 14, 4);
            dc.DrawRectangle(9, 9, 3, 3);
            break;
        case EToolBild::VorherigeWoche:
            dc.SetBrush(wxBrush(gruen));
            // Two arrows with tips at 2 and 8 stand for a week; the day pictures use a single
            // arrow.
            Pfeil(dc, 2, -1);
            Pfeil(dc, 8, -1);
            break;
        case EToolBild::VorherigerTag:
            dc.SetBrush(wxBrush(gruen));
            Pfeil(dc, 5, -1);
            break;
        case EToolBild::NaechsterTag:
            dc.SetBrush(wxBrush(gruen));
            Pfeil(dc, 11, 1);
            break;
        case EToolBild::NaechsteWoche:
            dc.SetBrush(wxBrush(gruen));
            Pfeil(dc, 8, 1);
            Pfeil(dc, 14, 1);
            break;
        case EToolBild::ZoomIn: Lupe(dc, true); break;
        case EToolBild::ZoomOut: Lupe(dc, false); break;
        case EToolBild::AutoY:
        case EToolBild::StandardY:
            dc.SetPen(wxPen(blau, 2));
            // The blue vertical axis has an arrowhead at its top; the line beside it is green for
            // AutoY and red for StandardY.
            dc.DrawLine(3, 1, 3, 15);
            dc.DrawLine(1, 3, 5, 1);
            dc.DrawLine(5, 3, 3, 1);
            dc.SetPen(wxPen(bild == EToolBild::AutoY ? gruen : rot, 2));
            dc.DrawLine(7, 12, 10, 5);
            dc.DrawLine(10, 5, 14, 9);
            break;
        }
    });
}
