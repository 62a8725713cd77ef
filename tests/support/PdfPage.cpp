/*
 * Runs poppler's pdfinfo, pdftotext and pdftoppm through a shell and parses what they print.
 * ReadPdfInfo takes the page count and page size from pdfinfo's text. ReadPdfWords walks the word
 * boxes of page 1 in pdftotext's bbox output. RenderPdfPage rasterises page 1 into a temporary PNG
 * and loads it. Every path reaches the shell single-quoted by Quoted, and InkBox finds the box of
 * non-background pixels in any wxImage, such as such a rendering.
 */
#include "support/PdfPage.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Output of a poppler tool; every run is bounded in time.
wxString Run(const wxString& command)
{
    wxString out;
    // The timeout prefix stops a hung tool after 60 seconds. A failed popen gives an empty string,
    // which the readers below turn into 0 pages, no words or an invalid image.
    FILE* p = popen(("timeout 60 " + command).utf8_str(), "r");
    if (p == nullptr)
        return out;
    std::string bytes;
    char buf[4096];
    size_t n;
    // Raw bytes are collected until EOF, so a UTF-8 character split across two 4096-byte reads is
    // still decoded whole at the end.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        bytes.append(buf, n);
    pclose(p);
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

wxString Quoted(const wxString& path)
{
    wxString q = path;
    // Each quote closes the quoted string, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    q.Replace("'", "'\\''");
    return "'" + q + "'";
}

wxString Unescape(wxString s)
{
    s.Replace("&lt;", "<");
    s.Replace("&gt;", ">");
    s.Replace("&quot;", "\"");
    s.Replace("&apos;", "'");
    // &amp; goes last, so text escaped as &amp;lt; ends as &lt; and not as <.
    s.Replace("&amp;", "&");
    return s;
}

} // namespace

TPdfInfo ReadPdfInfo(const wxString& path)
{
    TPdfInfo info;
    const wxString out = Run("pdfinfo " + Quoted(path));
    wxRegEx pages("Pages: +([0-9]+)");
    wxRegEx size("Page size: +([0-9.]+) x ([0-9.]+) pts");
    long n = 0;
    // pages stays 0 when the line is missing or not a number, and callers take that as an
    // unreadable file.
    if (pages.Matches(out) && pages.GetMatch(out, 1).ToLong(&n))
        info.pages = static_cast<int>(n);
    if (size.Matches(out)) {
        // ToCDouble parses with a '.' decimal point whatever the current locale is.
        size.GetMatch(out, 1).ToCDouble(&info.w);
        size.GetMatch(out, 2).ToCDouble(&info.h);
    }
    return info;
}

std::vector<TPdfWord> ReadPdfWords(const wxString& path)
{
    std::vector<TPdfWord> words;
    // -f 1 -l 1 limits the output to page 1, and '-' sends it to standard output.
    wxString out = Run("pdftotext -bbox -f 1 -l 1 " + Quoted(path) + " -");
    wxRegEx word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    // Matches finds the first word element left in out. Each pass cuts out after that match, so
    // the loop ends once no word element remains.
    while (word.Matches(out)) {
        TPdfWord w;
        word.GetMatch(out, 1).ToCDouble(&w.x0);
        word.GetMatch(out, 2).ToCDouble(&w.y0);
        word.GetMatch(out, 3).ToCDouble(&w.x1);
        word.GetMatch(out, 4).ToCDouble(&w.y1);
        w.text = Unescape(word.GetMatch(out, 5));
        words.push_back(w);
        size_t start = 0, len = 0;
        // Match 0 is the whole element, with its start relative to the current out: a match at 10
        // of length 50 keeps out from index 60 on.
        word.GetMatch(&start, &len, 0);
        out = out.Mid(start + len);
    }
    return words;
}

wxImage RenderPdfPage(const wxString& path, int dpi)
{
    // The unique temporary name serves as a prefix; with -singlefile pdftoppm writes prefix.png,
    // so both files are removed below.
    const wxString prefix = wxFileName::CreateTempFileName("pdfpage");
    Run(wxString::Format("pdftoppm -r %d -png -singlefile -f 1 -l 1 ", dpi) + Quoted(path) + " " +
        Quoted(prefix));
    wxImage image;
    // LoadFile needs a PNG handler, so handlers are registered only when none for PNG is present
    // yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    // Without the file, because the tool is missing or failed, image stays invalid.
    if (wxFileExists(prefix + ".png"))
        image.LoadFile(prefix + ".png", wxBITMAP_TYPE_PNG);
    wxRemoveFile(prefix + ".png");
    wxRemoveFile(prefix);
    return image;
}

wxRect InkBox(const wxImage& image, const wxColour& background, int tolerance)
{
    // The box starts inverted, with minima at the image size and maxima at -1, so the first ink
    // pixel sets all four edges.
    int x0 = image.GetWidth(), y0 = image.GetHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // A pixel is background only when all three channels are within tolerance. With white
            // and 8, (250,250,240) counts as ink because blue is off by 15.
            if (std::abs(image.GetRed(x, y) - background.Red()) <= tolerance &&
                std::abs(image.GetGreen(x, y) - background.Green()) <= tolerance &&
                std::abs(image.GetBlue(x, y) - background.Blue()) <= tolerance)
                continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    // x1 still at -1 means no ink. Otherwise the edges are inclusive: ink in columns 3..7 gives
    // width 5.
    return x1 < 0 ? wxRect() : wxRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}
