#pragma once
// The ground of every small tool picture the program draws in code (it ships no image files):
// a 16x16 bitmap, white, a dark pen, and the few colours the pictures share.

#include <wx/bitmap.h>
#include <wx/colour.h>

#include <functional>

class wxDC;

struct TToolFarben
{
    wxColour blau{60, 110, 190};
    wxColour gelb{235, 190, 60};
    wxColour gruen{60, 150, 80};
    wxColour rot{200, 60, 50};
};

// A 16x16 bitmap cleared to white with the dark pen set; `draw` paints the picture on it.
wxBitmap DrawToolBitmap(const std::function<void(wxDC& dc, const TToolFarben& farben)>& draw);
