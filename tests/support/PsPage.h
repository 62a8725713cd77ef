#pragma once
// The texts of a page the toolkit's PostScript DC wrote: each with the point where it starts
// (its left end on the base line, in PostScript's points of the page) and the size of its font.

#include <wx/string.h>

#include <vector>

class wxPrintout;

struct TPsText
{
    wxString text;
    double x = 0, y = 0;
    double size = 0;
};

// Empty when the file cannot be read.
std::vector<TPsText> ReadPsTexts(const wxString& path);

// Where a picture goes that fills the width or height of the page inside a margin of 5 mm on
// every side: points of the page per pixel of the picture, and the margin's left edge in
// points of the page.
struct TPsPlacement
{
    double scale = 0;
    double left = 0;
};

// Prints page 1 of `printout` on an A4 landscape page of the toolkit's PostScript DC into the
// file `path`, telling the printout the page as the toolkit's PostScript printer does, for a
// picture of width x height pixels. Scale 0 when the printout reported failure or the file
// could not be started.
TPsPlacement PrintOnPostScriptPage(wxPrintout& printout, int width, int height, const wxString& path);
