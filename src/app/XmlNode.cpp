/*
 * Implements the typed attribute access of TXmlNode over an element it does not own, plus strict
 * integer and double parsing and saving a whole document. Every read goes through FindAttr, which
 * takes the first attribute with that exact name, and the target is assigned only after the text
 * parsed completely. Doubles are written and read under one cached "C" locale so that the decimal
 * point never follows the user's locale. Numbered attributes are gathered in a single pass into a
 * table indexed by number. Saving serialises the document to memory first and hands the bytes to
 * AtomicWriteFile.
 */
#include "app/XmlNode.h"

#include "app/AtomicFile.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <string>
#include <vector>

bool ParseXmlInt(const wxString& text, int& value)
{
    const std::wstring ws = text.ToStdWstring();
    const wchar_t* begin = ws.c_str();
    const wchar_t* p = begin;
    while (std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    if (*p == L'+' || *p == L'-')
        ++p;
    // This test rejects empty or all-blank text, which wcstol would otherwise return as 0 because
    // end would stop on the terminating null.
    if (*p < L'0' || *p > L'9')
        return false;
    wchar_t* end = nullptr;
    // wcstol reports overflow only by setting ERANGE and never clears errno, so a stale value
    // would fail a good number.
    errno = 0;
    const long v = std::wcstol(begin, &end, 10);
    // Where long is 64 bits, "3000000000" parses without ERANGE and only the range test rejects
    // it; "12 " fails because end stops on the blank.
    if (errno == ERANGE || *end != L'\0' || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

namespace {

// Numbers in the files use "." whatever LC_NUMERIC the user has.
locale_t CLocale()
{
    // Static, so the locale is created on the first call and shared afterwards; a failed newlocale
    // yields a null locale, which ParseXmlDouble rejects.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return cLocale;
}

// Numbers in the files use "." whatever LC_NUMERIC the user has.
wxString FormatXmlDouble(double value)
{
    char buf[64];
    // uselocale changes only the calling thread's locale and is restored at once, so 3.14159
    // becomes "3.1" rather than "3,1" under a German LC_NUMERIC.
    const locale_t old = ::uselocale(CLocale());
    std::snprintf(buf, sizeof buf, "%.1f", value);
    ::uselocale(old);
    return wxString::FromAscii(buf);
}

bool ParseXmlDouble(const wxString& text, double& value)
{
    const locale_t cLocale = CLocale();
    const std::string utf8(text.utf8_str());
    if (utf8.empty() || !cLocale)
        return false;
    char* end = nullptr;
    // Under the C locale "3,5" stops at the comma, so the end test below rejects it.
    const double v = ::strtod_l(utf8.c_str(), &end, cLocale);
    if (end == utf8.c_str() || *end != '\0')
        return false;
    value = v;
    return true;
}

// The n of a name "<prefix><n>" with n written as "%d" writes it and 1 <= n <= maxN; else 0.
size_t NumberOfName(const wxString& name, const wxString& prefix, size_t maxN)
{
    wxString digits;
    // StartsWith leaves the rest of the name in digits; a leading '0' rejects "K0" and "K01", and
    // an empty rest rejects a bare "K".
    if (!name.StartsWith(prefix, &digits) || digits.empty() || digits[0] == '0')
        return 0;
    size_t n = 0;
    for (const wxUniChar c : digits) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + static_cast<size_t>(c.GetValue() - '0');
        // The number is checked after each digit: with maxN 3, "K12" is 1 and then 12, which
        // exceeds 3 and yields 0.
        if (n > maxN)
            return 0;
    }
    return n;
}

} // namespace

size_t TXmlNode::GetNumberedAttrs(const wxString& prefix, wxArrayString& values) const
{
    if (!m_pNode)
        return 0;
    size_t anzAttr = 0;
    for (const wxXmlAttribute* attr = m_pNode->GetAttributes(); attr; attr = attr->GetNext())
        ++anzAttr;
    // A number above the attribute count cannot be reached without a gap before it.
    std::vector<const wxXmlAttribute*> byNumber(anzAttr + 1, nullptr);
    for (const wxXmlAttribute* attr = m_pNode->GetAttributes(); attr; attr = attr->GetNext()) {
        const size_t n = NumberOfName(attr->GetName(), prefix, anzAttr);
        // When a number appears twice, the first attribute holding it wins.
        if (n > 0 && !byNumber[n])
            byNumber[n] = attr;
    }
    size_t n = 1;
    // Collection stops at the first gap: K1, K2, K4 yield two values.
    for (; n <= anzAttr && byNumber[n]; ++n)
        values.Add(byNumber[n]->GetValue());
    return n - 1;
}

void TXmlNode::AddNumberedAttrs(const wxString& prefix, const wxArrayString& values)
{
    if (!m_pNode)
        return;
    // The tail is found once here, and each new attribute becomes the tail.
    wxXmlAttribute* tail = m_pNode->GetAttributes();
    while (tail && tail->GetNext())
        tail = tail->GetNext();
    for (size_t i = 0; i < values.size(); ++i) {
        auto* attr = new wxXmlAttribute(wxString::Format("%s%d", prefix, static_cast<int>(i) + 1), values[i]);
        if (tail)
            tail->SetNext(attr);
        else
            m_pNode->SetAttributes(attr); // the element owns the chain
        tail = attr;
    }
}

bool TXmlNode::FindAttr(const wxString& name, wxString& text) const
{
    if (!m_pNode)
        return false;
    for (wxXmlAttribute* attr = m_pNode->GetAttributes(); attr; attr = attr->GetNext()) {
        if (attr->GetName() == name) {
            text = attr->GetValue();
            return true;
        }
    }
    return false;
}

bool TXmlNode::GetAttr(const wxString& name, wxString& value) const
{
    return FindAttr(name, value);
}

bool TXmlNode::GetAttr(const wxString& name, int& value) const
{
    wxString text;
    return FindAttr(name, text) && ParseXmlInt(text, value);
}

bool TXmlNode::GetAttr(const wxString& name, TColour& value) const
{
    wxString text;
    int v = 0;
    if (!FindAttr(name, text) || !ParseXmlInt(text, v))
        return false;
    value = TColour::FromRGB(static_cast<unsigned int>(v));
    return true;
}

bool TXmlNode::GetAttr(const wxString& name, bool& value) const
{
    wxString text;
    if (!FindAttr(name, text))
        return false;
    // Any text other than "1", including "true", reads as false but still returns true.
    value = (text == "1");
    return true;
}

bool TXmlNode::GetAttr(const wxString& name, double& value) const
{
    wxString text;
    return FindAttr(name, text) && ParseXmlDouble(text, value);
}

void TXmlNode::AddAttr(const wxString& name, const wxString& value)
{
    if (m_pNode)
        m_pNode->AddAttribute(name, value);
}

void TXmlNode::AddAttr(const wxString& name, int value)
{
    AddAttr(name, wxString::Format("%d", value));
}

void TXmlNode::AddAttr(const wxString& name, const TColour& value)
{
    AddAttr(name, wxString::Format("%u", value.GetRGB()));
}

void TXmlNode::AddAttr(const wxString& name, bool value)
{
    AddAttr(name, wxString(value ? "1" : "0"));
}

void TXmlNode::AddAttr(const wxString& name, double value)
{
    AddAttr(name, FormatXmlDouble(value));
}

bool SaveXmlDocument(const wxXmlDocument& doc, const wxString& path)
{
    wxMemoryOutputStream out;
    // The 2 is the indentation step; writing to memory first means a failed serialisation never
    // touches the file.
    if (!doc.Save(out, 2))
        return false;
    const size_t size = out.GetSize();
    std::string bytes(size, '\0');
    if (size > 0)
        out.CopyTo(&bytes[0], size);
    return AtomicWriteFile(path, bytes);
}
