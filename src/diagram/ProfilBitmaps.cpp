/*
 * Draws the profile dialogs' tool pictures in code. MakeProfilBitmap hands a drawing function to
 * DrawToolBitmap, which supplies the device context and the colour set. The switch then draws the
 * chosen picture as 16 x 16 lines, rectangles and a circle.
 */
#include "diagram/ProfilBitmaps.h"

#include "app/ToolBitmapDc.h"

#include <wx/dc.h>

wxBitmap MakeProfilBitmap(EProfilBild bild)
{
    return DrawToolBitmap([bild](wxDC& dc, const TToolFarben& farben) {
        const wxColour& blau = farben.blau;
        const wxColour& gelb = farben.gelb;
        const wxColour& gruen = farben.gruen;
        const wxColour& rot = farben.rot;
        // Draws both diagonals of the box from (x0, y0) to (x1, y1) with a red pen 2 pixels wide.
        // The pen stays set afterwards.
        auto kreuz = [&dc, &rot](int x0, int y0, int x1, int y1) {
            dc.SetPen(wxPen(rot, 2));
            dc.DrawLine(x0, y0, x1, y1);
            dc.DrawLine(x1, y0, x0, y1);
        };
        switch (bild) {
        case EProfilBild::ProfilLoeschen:
            // The white page is drawn first so the cross lies on top of it.
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(3, 1, 10, 14);
            kreuz(5, 5, 14, 14);
            break;
        case EProfilBild::AlleProfileLoeschen:
            dc.SetBrush(*wxWHITE_BRUSH);
            // The back page is drawn first, so the front page covers part of it.
            dc.DrawRectangle(5, 0, 10, 12);
            dc.DrawRectangle(1, 3, 10, 12);
            kreuz(4, 5, 14, 15);
            break;
        case EProfilBild::ProfilNeu:
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(3, 1, 10, 14);
            dc.SetBrush(wxBrush(gelb));
            // The yellow circle sits on the page's top right corner.
            dc.DrawCircle(11, 4, 3);
            break;
        case EProfilBild::Hinzufuegen:
            dc.SetPen(wxPen(gruen, 2));
            dc.DrawLine(2, 8, 13, 8);
            // The two short strokes meet the shaft at its right end and form the arrowhead.
            dc.DrawLine(9, 4, 13, 8);
            dc.DrawLine(9, 12, 13, 8);
            break;
        case EProfilBild::Hinauf:
            dc.SetPen(wxPen(blau, 2));
            dc.DrawLine(8, 2, 8, 14);
            // The two strokes meet at the top end, (8, 2), and form the arrowhead; Hinunter
            // mirrors this at (8, 14).
            dc.DrawLine(4, 6, 8, 2);
            dc.DrawLine(12, 6, 8, 2);
            break;
        case EProfilBild::Hinunter:
            dc.SetPen(wxPen(blau, 2));
            dc.DrawLine(8, 2, 8, 14);
            dc.DrawLine(4, 10, 8, 14);
            dc.DrawLine(12, 10, 8, 14);
            break;
        case EProfilBild::Entfernen: kreuz(3, 3, 13, 13); break;
        }
    });
}
