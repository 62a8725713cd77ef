/*
 * Prints one page of a wxPrintout through wx's PostScript DC into a file, and reads the texts back
 * out of that file. PrintOnPostScriptPage sets up DC and printout as a PostScript print job would
 * and returns the scale and margin for fitting the picture. ReadPsTexts then scans the file line
 * by line, remembering the latest font size and moveto point and recording a text for each shown
 * string.
 */
#include "support/PsPage.h"

#include <wx/cmndata.h>
#include <wx/dcps.h>
#include <wx/prntbase.h>
#include <wx/regex.h>
#include <wx/textfile.h>

#include <algorithm>
#include <string>

namespace {

// A PostScript string's body: backslash escapes, and octal codes for the bytes of UTF-8.
wxString Unescape(const wxString& s)
{
    std::string bytes;
    for (size_t i = 0; i < s.length(); ++i) {
        // A plain character, or a backslash at the very end, is copied as one byte. The file was
        // read as ISO-8859-1, so each character holds one byte.
        if (s[i] != '\\' || i + 1 == s.length()) {
            bytes += static_cast<char>(s[i].GetValue());
            continue;
        }
        ++i;
        // Up to three octal digits make one byte: \101 is 1*64 + 0*8 + 1 = 65.
        if (s[i] >= '0' && s[i] <= '7') {
            int code = 0;
            for (int n = 0; n < 3 && i < s.length() && s[i] >= '0' && s[i] <= '7'; ++n, ++i)
                code = code * 8 + static_cast<int>(s[i].GetValue() - '0');
            // The digit loop stops one past the last digit; stepping back lets the outer ++i land
            // on the next character.
            --i;
            bytes += static_cast<char>(code);
        } else {
            // Any other escaped character is kept literally: \( gives (, and \n gives n.
            bytes += static_cast<char>(s[i].GetValue());
        }
    }
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

} // namespace

std::vector<TPsText> ReadPsTexts(const wxString& path)
{
    std::vector<TPsText> texts;
    wxTextFile file;
    // ISO-8859-1 maps each byte to one character, so UTF-8 bytes written literally in the file
    // reach Unescape unchanged.
    if (!file.Open(path, wxConvISO8859_1))
        return texts;
    wxRegEx font("findfont ([0-9.]+) scalefont setfont");
    wxRegEx moveto("^(-?[0-9.]+) (-?[0-9.]+) moveto$");
    wxRegEx show("^\\((.*)\\) \\(\\\\n\\) strsplit$");
    // A shown string takes the latest font size and moveto before it, and 0 when none came yet.
    double size = 0, x = 0, y = 0;
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        const wxString& line = file[i];
        if (font.Matches(line)) {
            font.GetMatch(line, 1).ToCDouble(&size);
        } else if (moveto.Matches(line)) {
            moveto.GetMatch(line, 1).ToCDouble(&x);
            moveto.GetMatch(line, 2).ToCDouble(&y);
        } else if (show.Matches(line)) {
            texts.push_back({Unescape(show.GetMatch(line, 1)), x, y, size});
        }
    }
    return texts;
}

TPsPlacement PrintOnPostScriptPage(wxPrintout& printout, int width, int height, const wxString& path)
{
    wxPrintData data;
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(path);
    data.SetOrientation(wxLANDSCAPE);
    data.SetPaperId(wxPAPER_A4);
    wxPostScriptDC dc(data);
    // A non-positive picture size returns before StartDoc, so no file is begun, and the empty
    // placement has scale 0.
    if (width <= 0 || height <= 0 || !dc.StartDoc(printout.GetTitle()))
        return {};
    dc.StartPage();
    int w = 0, h = 0;
    dc.GetSize(&w, &h);
    const wxSize ppi = dc.GetPPI();
    const double margin = 5 * 72 / 25.4;
    // Device pixels become points through the DC's resolution: w * 72 / ppi.
    const double wPt = w * 72.0 / ppi.x, hPt = h * 72.0 / ppi.y;
    // The smaller axis ratio fits the picture both ways inside the 5 mm margin.
    const TPsPlacement placed{std::min((wPt - 2 * margin) / width, (hPt - 2 * margin) / height), margin};
    // DC, resolution and page sizes are given before OnPrintPage, so the printout's own layout
    // sees this page.
    printout.SetDC(&dc);
    printout.SetPPIPrinter(ppi.x, ppi.y);
    printout.SetPageSizePixels(w, h);
    printout.SetPaperRectPixels(wxRect(0, 0, w, h));
    const bool printed = printout.OnPrintPage(1);
    // The DC is detached before the page and document end, because it lives only to the end of
    // this function.
    printout.SetDC(nullptr);
    dc.EndPage();
    dc.EndDoc();
    return printed ? placed : TPsPlacement();
}
