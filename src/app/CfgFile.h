#pragma once
// Reading the program's own settings files ("Torvel.xml", "Lang.xml", "Window.xml",
// "TorvelWpA.cfg").
//
// Every settings loader answers with the same result codes, so start-up can treat them alike.

#include <wx/string.h>

#include <cstddef>
#include <string>

class wxXmlDocument;
class wxXmlNode;

enum {
    CfgLoadOk = 0,       // read (possibly with defaults where values were missing)
    CfgLoadMissing = 1,  // no regular file of that name
    CfgLoadNoAccess = 2, // the file exists but cannot be opened for reading
    CfgLoadDamaged = 3,  // not well-formed, wrong root, no valid format number, or unreadable
    CfgLoadNewer = 4,    // written by a newer program: a format number above the one we read
};

// No settings file of ours, Setup.xml included, comes near this size.
constexpr size_t kMaxCfgFileBytes = 16 * 1024 * 1024;

// Reads the whole file into bytes (ReadWholeFile): CfgLoadOk, CfgLoadMissing (no regular file
// of that name), CfgLoadNoAccess (cannot be opened for reading) or CfgLoadDamaged (a read
// error, or more than maxBytes bytes).
int ReadCfgFile(const wxString& path, std::string& bytes, size_t maxBytes = kMaxCfgFileBytes);

// Parses the file (UTF-8 unless it declares otherwise). CfgLoadOk when doc now holds it;
// otherwise CfgLoadMissing, CfgLoadNoAccess or CfgLoadDamaged.
int LoadCfgXmlFile(const wxString& path, wxXmlDocument& doc);

// Checks the root element's name and its "format" attribute (a decimal integer in the rule of
// TXmlNode). CfgLoadDamaged for another root or a missing/malformed format, CfgLoadNewer for a
// format above maxFormat, else CfgLoadOk with format set.
int CheckCfgXmlRoot(const wxXmlDocument& doc, const wxString& rootName, int maxFormat, int& format);

// Both steps at once: parses the file and checks its root and format, giving the first
// result that is not CfgLoadOk.
int LoadCfgXml(const wxString& path, wxXmlDocument& doc, const wxString& rootName, int maxFormat,
               int& format);

// A new document of version "1.0" in UTF-8 whose root is rootName with "format" = format.
// Returns the root, owned by doc.
wxXmlNode* NewCfgXmlDocument(wxXmlDocument& doc, const wxString& rootName, int format);
