/*
 * Turns the standard-name tables into text: LookupStdBez finds the first row that covers an index
 * and derives that row's number, and FormatStdBez translates the pattern and fills in the number.
 */
#include "device/DeviceBez.h"

#include <wx/debug.h>
#include <wx/translation.h>

wxString FormatStdBez(const char* pattern, int n)
{
    const wxString translated = wxGetTranslation(wxString::FromUTF8(pattern));
    // A pattern without "%d" is only translated, and n is ignored.
    if (!wxString::FromUTF8(pattern).Contains("%d"))
        return translated;
    // A catalog entry whose placeholder was lost or changed must not reach the formatter.
    if (translated.Freq('%') != 1 || !translated.Contains("%d"))
        return wxString::Format(wxString::FromUTF8(pattern), n);
    return wxString::Format(translated, n);
}

wxString LookupStdBez(const TStdBezRow* rows, size_t count, int index, bool bKurz)
{
    for (size_t r = 0; r < count; ++r) {
        const TStdBezRow& row = rows[r];
        if (index < row.first || index > row.last || (index - row.first) % row.step != 0)
            continue;
        const char* pattern = bKurz ? row.kurz : row.lang;
        // The first covering row wins. For example, MK210 index 20 in row {18, 22, 2, ..., -16, 2}
        // gives (20-18) % 2 = 0 and n = (20-16)/2 = 2, so "kW2".
        return FormatStdBez(pattern, row.div ? (index + row.add) / row.div : 0);
    }
    wxFAIL_MSG("GetStdBez: no standard name for this index");
    return "???";
}
