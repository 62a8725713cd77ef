#pragma once
// Typed access to the attributes of one XML element, shared by every settings file so that all
// of them write integers, colours and flags in one way and treat a missing or malformed
// attribute in one way: the target keeps the value it had and the reader goes on.

#include "app/Colour.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class wxXmlDocument;
class wxXmlNode;

class TXmlNode
{
public:
    // Does not own the element; lives only for the calls on it.
    explicit TXmlNode(wxXmlNode* node) : m_pNode(node) {}

    // Each returns true when the attribute exists (and, for int, colour and double, holds a
    // valid number). The target is written only then; otherwise it keeps its value.
    bool GetAttr(const wxString& name, wxString& value) const;
    bool GetAttr(const wxString& name, int& value) const;
    // Decimal integer whose low three bytes are red, green, blue; alpha becomes 255.
    bool GetAttr(const wxString& name, TColour& value) const;
    // Only the text "1" is true; any other text is false (and counts as present).
    bool GetAttr(const wxString& name, bool& value) const;
    // "." as decimal point whatever the user's locale.
    bool GetAttr(const wxString& name, double& value) const;

    // The texts of the attributes "<prefix>1", "<prefix>2", ... up to the first number that has
    // none, appended to values in the order of the numbers; returns how many. Only the names
    // "%s%d" writes count ("K01" and "K+1" are not "K1"), wherever they stand on the element.
    // Reads the attributes in one pass, so an element with thousands of them takes linear time.
    size_t GetNumberedAttrs(const wxString& prefix, wxArrayString& values) const;

    // Appends "<prefix>1" to "<prefix><n>" with the texts of values, in one walk to the end of
    // the element's attributes rather than one walk per name.
    void AddNumberedAttrs(const wxString& prefix, const wxArrayString& values);

    // Appends one attribute; callers append each name once on a freshly created element.
    void AddAttr(const wxString& name, const wxString& value);
    void AddAttr(const wxString& name, const char* value) { AddAttr(name, wxString(value)); }
    void AddAttr(const wxString& name, int value);
    void AddAttr(const wxString& name, const TColour& value); // "%u" of r + 256 g + 65536 b
    void AddAttr(const wxString& name, bool value);           // "1" / "0"
    void AddAttr(const wxString& name, double value);         // fixed, one decimal, "."

    wxXmlNode* GetNode() const { return m_pNode; }

private:
    // The first attribute of exactly this name, or false.
    bool FindAttr(const wxString& name, wxString& text) const;

    wxXmlNode* m_pNode;
};

// Base-10 signed 32-bit integer in the manner of wcstol: leading white space and one sign
// accepted, at least one digit, nothing after the digits, no overflow.
bool ParseXmlInt(const wxString& text, int& value);

// Saves the document with indentation through the atomic file writer: the old file stays
// whole unless the new one was written completely.
bool SaveXmlDocument(const wxXmlDocument& doc, const wxString& path);
