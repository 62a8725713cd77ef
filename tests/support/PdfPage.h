#pragma once
// What a printed PDF file holds, read with poppler's command-line tools (poppler-utils): its
// pages and page size, the words of its first page with their boxes, and that page as a
// picture. Lengths are points (1/72 inch) from the page's top left corner.

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

struct TPdfInfo
{
    int pages = 0;
    double w = 0, h = 0; // size of the first page
};

struct TPdfWord
{
    wxString text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double Height() const { return y1 - y0; }
};

// Page count 0 when the file cannot be read.
TPdfInfo ReadPdfInfo(const wxString& path);
std::vector<TPdfWord> ReadPdfWords(const wxString& path);
// The first page at that resolution; an invalid image when it cannot be made.
wxImage RenderPdfPage(const wxString& path, int dpi);

// The smallest rectangle holding every pixel that differs from `background` by more than
// `tolerance` in a channel; empty when there is none.
wxRect InkBox(const wxImage& image, const wxColour& background, int tolerance);
