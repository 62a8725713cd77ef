#pragma once
// An IPv4 address as the Ethernet logger's settings hold it: four bytes, first octet first.

#include <wx/string.h>

class IpAdr
{
public:
    IpAdr() { Clear(); }

    void Clear();
    void Set(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3);
    void Get(unsigned char& b0, unsigned char& b1, unsigned char& b2, unsigned char& b3) const;

    // Byte index 0..3; a larger index asserts.
    unsigned char& operator[](unsigned index);
    unsigned char operator[](unsigned index) const;

    // "a.b.c.d", each byte as a decimal 0..255.
    wxString Str() const;
    // Dotted text of exactly four decimal parts 0..255 (leading zeros allowed: "010" is 10).
    // The bytes change only when the whole text is valid.
    bool FromStr(const wxString& text);

private:
    unsigned char m_Byte[4];
};
