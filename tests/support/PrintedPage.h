#pragma once
// A diagram printed into a PDF file, compared with the picture the screen shows. The printout
// is to put the screen's picture on one page inside a margin of 5 mm on every side (the file
// printer reports no margins of its own, and office printers leave 3 to 5 mm blank): from the
// margin's top left corner, scaled uniformly until it touches the margin's right or bottom
// edge. So every length of the screen, in pixels, times that scale is the length on the page,
// in points (a text's height, a line's width), and every place of the screen is the margin's
// corner plus its scaled distance from the picture's corner.

#include "support/PdfPage.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxPrintDialogData;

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

    static constexpr double marginMm = 5;

    const TPdfInfo& Info() const { return m_Info; }
    // Points of the page per pixel of the screen.
    double Scale() const { return m_Scale; }
    // The page's point, from its top left corner, of a screen pixel's distance from the
    // picture's top left corner.
    double X(double px) const { return m_Margin + px * m_Scale; }
    double Y(double px) const { return m_Margin + px * m_Scale; }
    // The page's picture: `dpi` pixels per inch.
    const wxImage& Image() const { return m_Image; }
    static const int dpi = 150;

    // Nothing is printed closer than marginMm to an edge of the paper (not even a pixel of a
    // character's edge); the failure names the four distances in millimetres.
    void ExpectMargins() const;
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
    double m_Margin = 0; // points
};

// Sets `data` to that orientation, prints with `print` (which makes the program print with
// `data`) through the GTK print dialog into the artifact <name>_<orientation>.pdf on A4, and
// reads the page back for a picture of screenW x screenH pixels. The test fails unless the
// print came out as one page of that orientation that keeps the margin (ExpectMargins); the
// page's Image() is invalid when nothing came back.
TPrintedPage PrintOnA4(wxPrintDialogData& data, wxPrintOrientation orientation, const wxString& name,
                       int screenW, int screenH, const std::function<void()>& print);
