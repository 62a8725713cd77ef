#pragma once
// UTF-16 for the files that keep texts as 16-bit units (the lock file's owner text, the portal
// access file), and the one rule for the characters a stored text may hold.
//
// A wxString here holds code points (wchar_t has 32 bits on this system), so a surrogate in it
// is always unpaired. Such a code point, or one above U+10FFFF, has no form in UTF-16 or UTF-8:
// a text that holds one is never stored in part. NUL is a code point like others, but the files
// end a text at a zero unit; whether a NUL is written as it is or refuses the text is the
// caller's choice (TUtf16Nul), since the files differ there.

#include <wx/string.h>

#include <cstddef>
#include <string>

// A code point that UTF-16 and UTF-8 can carry: 0 .. U+10FFFF without U+D800 .. U+DFFF.
bool IsUnicodeScalar(wxUint32 c);
// True when every character of the text is such a code point (also for the empty text).
bool AllUnicodeScalars(const wxString& text);

// What EncodeUtf16 does with a NUL character.
enum class TUtf16Nul {
    Write,  // stored as a zero unit (a reader then ends the text there)
    Refuse, // the text cannot be stored
};

// The text's UTF-16 units, characters outside the first plane as surrogate pairs. False, with
// no units, when a character is no Unicode scalar or (with TUtf16Nul::Refuse) is NUL.
bool EncodeUtf16(const wxString& text, std::u16string& units, TUtf16Nul nul);
// The text of the units up to the first zero unit (or all of them). False, with an empty text,
// when a surrogate in that part is unpaired.
bool DecodeUtf16(const std::u16string& units, wxString& text);

// Units as little-endian bytes, two per unit.
std::string Utf16LeBytes(const std::u16string& units);
// Little-endian bytes as units; an odd last byte is no unit and is left out.
std::u16string Utf16LeUnits(const unsigned char* bytes, size_t n);
