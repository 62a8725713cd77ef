/*
 * Hands the caller a white 16x16 bitmap with a dark grey pen and returns the picture it paints.
 */
#include "app/ToolBitmapDc.h"

#include <wx/dcmemory.h>

wxBitmap DrawToolBitmap(const std::function<void(wxDC& dc, const TToolFarben& farben)>& draw)
{
    constexpr int N = 16;
    wxBitmap bmp(N, N);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(40, 40, 40)));
    draw(dc, TToolFarben());
    // Detaches the bitmap from the DC before it is returned.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}
