#pragma once
// The language of the user interface as chosen in the main window, kept in "Lang.xml" in the
// configuration folder; it takes effect at the next start.

#include <wx/string.h>

struct TCfgLang
{
    TCfgLang() = default;

    // Reads the file. Result (CfgLoad... of app/CfgFile.h): 0 read, 1 missing, 2 cannot be
    // opened, 3 damaged, 4 newer format. LangID is 1 (unknown) after every result but 0, and
    // after 0 when the file names no language we know.
    int Load(const wxString& file);

    // Writes the file (through a temporary file, so a failed store keeps the previous one).
    // True when it was written.
    bool Store(const wxString& file) const;

    // The two-letter code of LangID ("de", "en", "fr", "it", "es", "da", "nl", "cs"). Any other
    // language is a programming error: it asserts and gives "??".
    wxString GetLangCode() const;

    // The toolkit's language identifier (wxLANGUAGE_...); 1 (wxLANGUAGE_UNKNOWN) when none.
    int LangID = 1;
};
