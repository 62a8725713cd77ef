#pragma once
// A diagram printed into a PDF file, compared with the picture the screen shows. The printout
// is to put the screen's picture on one page, scaled uniformly until it touches the page's
// right or bottom edge; so every length of the screen, in pixels, times that scale is the
// length on the page, in points: the picture's extent, a text's place and height, a line's
// width.

#include "support/PdfPage.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <vector>

// A text as the screen shows it: its top left corner and its character height, in pixels.
// x below 0: only its height is compared.
struct TScreenText
{
    wxString text;
    int x = 0, y = 0, h = 0;
};

class TPrintedPage
{
public:
    // Reads the PDF and keeps a picture of its page as the artifact <artifact>.png; the screen's
    // picture is screenW x screenH pixels.
    TPrintedPage(const wxString& pdfPath, int screenW, int screenH, const wxString& artifact);

    const TPdfInfo& Info() const { return m_Info; }
    // Points of the page per pixel of the screen.
    double Scale() const { return m_Scale; }
    // The page's picture: `dpi` pixels per inch.
    const wxImage& Image() const { return m_Image; }
    static const int dpi = 150;

    // The screen's picture (its background `background`) and the printed page (white paper)
    // cover the same part of the picture.
    void ExpectInkLike(const wxImage& screen, const wxColour& background) const;
    // Each text stands on the page where the screen has it, as high relative to the picture,
    // in black. The first word of a text is looked for (the tool splits texts at spaces).
    void ExpectTexts(const std::vector<TScreenText>& texts) const;
    // Width in points of the dark line that crosses the row (or column) at screen pixel `at`
    // between screen pixels `from` and `to` of the other axis: the median dark run found there
    // (lines that cross it make a few runs long).
    double LineWidthAcross(bool bVertical, int at, int from, int to) const;

private:
    TPdfInfo m_Info;
    std::vector<TPdfWord> m_Words;
    wxImage m_Image;
    double m_Scale = 0;
};
