#pragma once
// Fixed text tables (unit texts, state texts, note categories) are kept as untranslated keys and
// turned into translated string arrays once, after the message catalog is loaded.

#include <wx/arrstr.h>
#include <wx/string.h>

// How each key of a table is translated.
enum {
    QKTransPlain = 0,     // the catalog's translation (the key when there is none)
    QKTransPrefixed = 1,  // QKGetPrefixedTranslation
    QKTransBracketed = 2, // QKGetBracketedTranslation
};

class QKArrayString : public wxArrayString
{
public:
    QKArrayString() = default;
    // Appends the translation of texts[0] .. texts[count - 1] in order; count must not be
    // negative. An unknown mode translates as QKTransPlain.
    QKArrayString(int count, const wxString texts[], int mode);
    virtual ~QKArrayString() = default;

    // Appends the text copies times, untranslated.
    void Add(const wxString& text, size_t copies = 1) { wxArrayString::Add(text, copies); }
    // Appends every string of texts in order, untranslated.
    void Add(const wxArrayString& texts);

    // Every string followed by "\n"; empty for an empty array.
    wxString Join() const;
};

// The translation must read "STR<anything>:<text>"; the result is the text after the first
// ":". A translation without that prefix asserts and gives an empty string. Lets one German
// word carry several translations, each under its own prefixed key.
wxString QKGetPrefixedTranslation(const wxString& key);

// Key and translation are both bracketed alike, e.g. "[°C]"; the result is the translation
// without its first and last character. An empty key gives an empty string; a translation of
// two characters or less gives an empty string. Brackets that differ from the key's assert,
// and the inner text is returned all the same.
wxString QKGetBracketedTranslation(const wxString& key);
