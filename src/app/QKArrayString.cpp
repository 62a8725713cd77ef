/*
 * Builds translated string arrays from fixed key tables and provides the two translation rules
 * that strip a marker from a catalog entry: a "STR...:" prefix or a pair of brackets.
 */
#include "app/QKArrayString.h"

#include <wx/debug.h>
#include <wx/translation.h>

QKArrayString::QKArrayString(int count, const wxString texts[], int mode)
{
    wxASSERT(count >= 0);
    if (count <= 0)
        return;
    Alloc(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        switch (mode) {
        case QKTransPrefixed: wxArrayString::Add(QKGetPrefixedTranslation(texts[i])); break;
        case QKTransBracketed: wxArrayString::Add(QKGetBracketedTranslation(texts[i])); break;
        default: wxArrayString::Add(wxGetTranslation(texts[i])); break;
        }
    }
}

void QKArrayString::Add(const wxArrayString& texts)
{
    for (const wxString& text : texts)
        wxArrayString::Add(text);
}

wxString QKArrayString::Join() const
{
    wxString result;
    // For {"a", "b"} the result is "a\nb\n"; the last string keeps its newline too.
    for (const wxString& text : *this) {
        result += text;
        result += '\n';
    }
    return result;
}

wxString QKGetPrefixedTranslation(const wxString& key)
{
    const wxString transStr = wxGetTranslation(key);
    wxString resultStr;
    if (transStr.StartsWith("STR")) {
        // Only the first colon counts: "STRx:a:b" gives "a:b". A prefix without any colon leaves
        // the result empty.
        const int colon = transStr.Find(':');
        if (colon != wxNOT_FOUND)
            resultStr = transStr.Mid(static_cast<size_t>(colon) + 1);
    }
    wxASSERT_MSG(!resultStr.IsEmpty(),
                 wxString::Format("The translation '%s' of text '%s' has no valid prefix", transStr, key));
    return resultStr;
}

wxString QKGetBracketedTranslation(const wxString& str)
{
    if (str.IsEmpty())
        return wxString();
    const wxString transStr = wxGetTranslation(str);
    wxString resultStr;
    // The first and last characters are dropped, so "[°C]" gives "°C"; the check of both brackets
    // comes afterwards and does not change the result.
    if (transStr.Length() > 2)
        resultStr = transStr.Mid(1, transStr.Length() - 2);
    wxASSERT_MSG(
        str.Length() > 2 && transStr.Length() > 2 && transStr[0] == str[0] && transStr.Last() == str.Last(),
        wxString::Format("The text '%s' or its translation '%s' has no valid brackets", str, transStr));
    return resultStr;
}
