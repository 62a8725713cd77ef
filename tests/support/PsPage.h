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

// Prints page 1 of `printout` on an A4 landscape page of the toolkit's PostScript DC into the
// file `path`, for a picture of width x height pixels. Returns the points of the page per pixel
// of that picture when it fills the page's width or height; 0 when the printout reported
// failure or the file could not be started.
double PrintOnPostScriptPage(wxPrintout& printout, int width, int height, const wxString& path);
