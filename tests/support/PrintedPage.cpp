/*
 * Checks a printout read back from a PDF against the screen picture it came from. The constructor
 * reads the page info, the page's words and a rendering at dpi, and derives the margin in points
 * and the screen-to-page scale. X and Y map screen pixels to page points through them, and each
 * Expect method and LineWidthAcross compares word boxes or rendered pixels with those mapped
 * places. PrintOnA4 runs a print through the GTK dialog, then checks page count and orientation,
 * and checks margins when a picture came back.
 */
#include "support/PrintedPage.h"

#include "support/GtkPrintToFile.h"
#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>

#include <algorithm>
#include <cmath>

namespace {

bool Dark(const wxImage& img, int x, int y)
{
    // Coordinates outside the image count as not dark, so scans may run past the edges. Dark means
    // a channel sum below 3*128: (127,127,127) is dark, while (128,128,128) is not.
    return x >= 0 && y >= 0 && x < img.GetWidth() && y < img.GetHeight() &&
           img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y) < 3 * 128;
}

} // namespace

TPrintedPage::TPrintedPage(const wxString& pdfPath, int screenW, int screenH, const wxString& artifact)
    : m_Info(ReadPdfInfo(pdfPath)), m_Words(ReadPdfWords(pdfPath)), m_Image(RenderPdfPage(pdfPath, dpi))
{
    // Construction goes on after the failure, so callers still get an object, with zero sizes and
    // possibly no words or picture.
    if (m_Info.pages == 0)
        ADD_FAILURE() << "cannot read " << pdfPath << " (are poppler's tools, poppler-utils, installed?)";
    // The margin in points: 5*72/25.4 ≈ 14.17 pt.
    m_Margin = marginMm * 72 / 25.4;
    // The smaller axis ratio lets the picture fit both ways. For an A4 landscape page of 841.89 x
    // 595.28 pt and a 1000 x 500 screen, min(813.54/1000, 566.93/500) ≈ 0.814. A non-positive
    // screen size leaves the scale 0.
    if (screenW > 0 && screenH > 0)
        m_Scale = std::min((m_Info.w - 2 * m_Margin) / screenW, (m_Info.h - 2 * m_Margin) / screenH);
    if (m_Image.IsOk())
        SaveImageArtifact(m_Image, artifact);
}

void TPrintedPage::ExpectMargins() const
{
    // Tolerance 8 against white counts even faint anti-aliased pixels as ink, so the margin holds
    // for a character's softest edge too.
    const wxRect p = InkBox(m_Image, *wxWHITE, 8);
    ASSERT_FALSE(p.IsEmpty()) << "nothing printed";
    // Millimetres per page pixel: at 150 dpi, 25.4/150 ≈ 0.169 mm.
    const double mm = 25.4 / dpi;
    const double left = p.GetLeft() * mm, top = p.GetTop() * mm;
    // GetRight is the last ink column, so the blank columns to its right number width - right - 1.
    const double right = (m_Image.GetWidth() - p.GetRight() - 1) * mm;
    const double bottom = (m_Image.GetHeight() - p.GetBottom() - 1) * mm;
    const bool bKept = left >= marginMm && top >= marginMm && right >= marginMm && bottom >= marginMm;
    EXPECT_TRUE(bKept) << "ink this far from the paper's edges (mm): left " << left << ", top " << top
                       << ", right " << right << ", bottom " << bottom;
}

void TPrintedPage::ExpectInkLike(const wxImage& screen, const wxColour& background) const
{
    const wxRect s = InkBox(screen, background, 8);
    // On the page, a pixel counts as printed only when a channel lies more than 60 below white.
    const wxRect p = InkBox(m_Image, *wxWHITE, 60);
    ASSERT_FALSE(s.IsEmpty());
    ASSERT_FALSE(p.IsEmpty()) << "nothing printed";
    // Points per page pixel: 72/150 = 0.48.
    const double pt = 72.0 / dpi;
    // Two pixels of the screen, or two points, for the anti-aliased edges of both.
    const double tol = std::max(2.0, 2 * m_Scale);
    EXPECT_NEAR(p.GetLeft() * pt, X(s.GetLeft()), tol) << "left edge of the printed picture";
    EXPECT_NEAR(p.GetTop() * pt, Y(s.GetTop()), tol) << "top edge";
    // Right and bottom compare one past the last ink pixel on both sides, so both are lengths from
    // the corner and not pixel indices.
    EXPECT_NEAR((p.GetRight() + 1) * pt, X(s.GetRight() + 1), tol) << "right edge";
    EXPECT_NEAR((p.GetBottom() + 1) * pt, Y(s.GetBottom() + 1), tol) << "bottom edge";
}

void TPrintedPage::ExpectTexts(const std::vector<TScreenText>& texts) const
{
    // Positions may be off by 3 pt, or by 1.5 screen pixels in points once the scale exceeds 2.
    const double tol = std::max(3.0, 1.5 * m_Scale);
    for (const TScreenText& t : texts) {
        const wxString first = t.text.BeforeFirst(' ');
        const double x = X(t.x), y = Y(t.y);
        const TPdfWord* best = nullptr;
        double bestDist = 0;
        for (const TPdfWord& w : m_Words) {
            if (w.text != first)
                continue;
            // With x below 0 every distance is 0, so the first word with that text is kept.
            // Otherwise the word whose top left corner is nearest wins, and an equal distance
            // keeps the earlier word.
            const double d = t.x >= 0 ? std::hypot(w.x0 - x, w.y0 - y) : 0;
            if (best == nullptr || d < bestDist) {
                best = &w;
                bestDist = d;
            }
        }
        if (best == nullptr) {
            ADD_FAILURE() << "\"" << first << "\" is not on the page";
            continue;
        }
        if (t.x >= 0) {
            EXPECT_NEAR(best->x0, x, tol) << "left of \"" << first << "\"";
            EXPECT_NEAR(best->y0, y, tol) << "top of \"" << first << "\"";
        }
        const double h = t.h * m_Scale;
        // Heights may differ by 12%: a 20-pixel text at scale 0.8 expects 16 pt and accepts word
        // heights from 14.08 to 17.92 pt.
        EXPECT_NEAR(best->Height(), h, 0.12 * h) << "height of \"" << first << "\"";
        // In black, as on the screen.
        const double px = dpi / 72.0;
        int dark = 0;
        // Truncated bounds, both inclusive, so even a box thinner than a pixel scans at least one
        // row and column.
        for (int row = static_cast<int>(best->y0 * px); row <= static_cast<int>(best->y1 * px); ++row)
            for (int col = static_cast<int>(best->x0 * px); col <= static_cast<int>(best->x1 * px); ++col)
                dark += Dark(m_Image, col, row) ? 1 : 0;
        // One dark pixel inside the word's box is enough.
        EXPECT_GT(dark, 0) << "\"" << first << "\" is not black";
    }
}

double TPrintedPage::LineWidthAcross(bool bVertical, int at, int from, int to) const
{
    const double px = m_Scale * dpi / 72.0; // page pixels per screen pixel
    const double toPx = dpi / 72.0;         // page pixels per point
    // c is the page pixel of the centre of screen pixel `at`. With at 100 and scale 0.8, 14.17 +
    // 100.5*0.8 = 94.57 pt, and 94.57*150/72 rounds to 197.
    const int c = static_cast<int>(std::lround((bVertical ? X(at + 0.5) : Y(at + 0.5)) * toPx));
    // The line is looked for up to this many page pixels either side of c: at least 3, or two
    // screen pixels' worth.
    const int window = std::max(3, static_cast<int>(std::ceil(2 * px)));
    std::vector<int> runs;
    // Samples are taken one screen pixel apart along the line, and never less than one page pixel
    // apart.
    const int step = std::max(1, static_cast<int>(px));
    const double o0 = (bVertical ? Y(from) : X(from)) * toPx, o1 = (bVertical ? Y(to) : X(to)) * toPx;
    for (int o = static_cast<int>(o0); o <= static_cast<int>(o1); o += step) {
        auto dark = [&](int i) { return bVertical ? Dark(m_Image, i, o) : Dark(m_Image, o, i); };
        int hit = -1;
        // The nearest dark pixel wins, with c-d tried before c+d at each distance.
        for (int d = 0; d <= window && hit < 0; ++d) {
            if (dark(c - d))
                hit = c - d;
            else if (dark(c + d))
                hit = c + d;
        }
        // A sample with no dark pixel nearby counts as a run of 0, so a line missing over most of
        // the stretch gives a median of 0.
        if (hit < 0) {
            runs.push_back(0);
            continue;
        }
        // The run grows both ways while pixels stay dark, and Dark ends it at the image's edges.
        int a = hit, b = hit;
        while (dark(a - 1))
            --a;
        while (dark(b + 1))
            ++b;
        runs.push_back(b - a + 1);
    }
    if (runs.empty())
        return 0;
    // The median: lines that cross this one make a few runs long.
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    // nth_element puts the middle run in place without sorting the rest. Runs are page pixels, so
    // 3 px at 150 dpi gives 1.44 pt.
    return runs[runs.size() / 2] * 72.0 / dpi;
}

TPrintedPage PrintOnA4(wxPrintDialogData& data, wxPrintOrientation orientation, const wxString& name,
                       int screenW, int screenH, const std::function<void()>& print)
{
    const bool bLandscape = orientation == wxLANDSCAPE;
    const wxString artifact = name + (bLandscape ? "_landscape" : "_portrait");
    // The PDF goes into the artifact folder next to the PNG that the constructor saves under the
    // same name.
    const wxString pdf = GetArtifactDir() + "/" + artifact + ".pdf";
    data.GetPrintData().SetOrientation(orientation);
    EXPECT_TRUE(PrintToPdfThroughGtkDialog(data, pdf, print));
    TPrintedPage printed(pdf, screenW, screenH, artifact);
    EXPECT_EQ(printed.Info().pages, 1);
    // Landscape must hold exactly when the page is wider than high.
    EXPECT_EQ(printed.Info().w > printed.Info().h, bLandscape) << "the page's orientation";
    // Margins are checked only when a picture came back, since ExpectMargins measures the
    // rendering.
    if (printed.Image().IsOk())
        printed.ExpectMargins();
    return printed;
}
