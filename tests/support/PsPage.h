#pragma once
// The texts of a page the toolkit's PostScript DC wrote: each with the point where it starts
// (its left end on the base line, in PostScript's points of the page) and the size of its font.

#include <wx/string.h>

#include <vector>

struct TPsText
{
    wxString text;
    double x = 0, y = 0;
    double size = 0;
};

// Empty when the file cannot be read.
std::vector<TPsText> ReadPsTexts(const wxString& path);
