#pragma once
// The user name and password of the maker's web portal, kept enciphered in "TorvelWpA.cfg" in
// the configuration folder.
//
// File: 16 bytes IV, then one AES-256-CBC block run over: CRC-32 of the rest (4 bytes), version
// (2 bytes, little-endian), user name and password as UTF-16LE each with a zero unit, zero fill
// to a multiple of 16. The key is derived from the build's pass phrase.

#include <wx/string.h>

struct TCfgPortal
{
    TCfgPortal() = default;

    // Both texts empty.
    void Clear();

    bool operator==(const TCfgPortal& o) const { return User == o.User && Password == o.Password; }
    bool operator!=(const TCfgPortal& o) const { return !(*this == o); }

    // Writes the whole file (mode 0600) with a new random IV, through a temporary file that
    // replaces the old one only when complete. False when the texts cannot be stored (a zero
    // character or a character outside Unicode), no random IV could be had, or the file could
    // not be written; the previous file then stays as it was. The record is not changed.
    bool Store(const wxString& file) const;

    // Reads the file. Result (CfgLoad... of app/CfgFile.h): 0 read, 1 missing, 2 cannot be
    // opened, 3 damaged (too short, wrong length, unreadable, checksum wrong, a text not
    // terminated), 4 newer version. Both texts are empty after every result but 0; a text that
    // is not valid UTF-16 reads as empty.
    int Load(const wxString& file);

    wxString User;     // user name of the web portal
    wxString Password; // password of the web portal
};
