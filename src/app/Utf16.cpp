/*
 * Converts between wxString code points and UTF-16 units, and between units and little-endian
 * bytes. Encoding checks each character with IsUnicodeScalar before it writes one unit or a
 * surrogate pair. Decoding joins pairs and fails on a lone surrogate. The byte functions only
 * reorder bytes and check nothing.
 */
#include "app/Utf16.h"

namespace {

constexpr wxUint32 kHighFirst = 0xD800;
constexpr wxUint32 kHighLast = 0xDBFF;
constexpr wxUint32 kLowFirst = 0xDC00;
constexpr wxUint32 kLowLast = 0xDFFF;
constexpr wxUint32 kPlane1 = 0x10000;
constexpr wxUint32 kLastCodePoint = 0x10FFFF;

bool IsHigh(wxUint32 u)
{
    return u >= kHighFirst && u <= kHighLast;
}

bool IsLow(wxUint32 u)
{
    return u >= kLowFirst && u <= kLowLast;
}

} // namespace

bool IsUnicodeScalar(wxUint32 c)
{
    // One test rejects the whole range D800..DFFF, high and low surrogates alike.
    return c <= kLastCodePoint && !(c >= kHighFirst && c <= kLowLast);
}

bool AllUnicodeScalars(const wxString& text)
{
    for (wxUniChar c : text) {
        if (!IsUnicodeScalar(c.GetValue()))
            return false;
    }
    return true;
}

bool EncodeUtf16(const wxString& text, std::u16string& units, TUtf16Nul nul)
{
    units.clear();
    // One allocation, so that no partial copy of a secret text is left behind in freed memory.
    units.reserve(2 * text.length());
    for (wxUniChar ch : text) {
        const wxUint32 c = ch.GetValue();
        // On failure the units written so far are cleared, so a caller never gets a prefix of the
        // text.
        if (!IsUnicodeScalar(c) || (c == 0 && nul == TUtf16Nul::Refuse)) {
            units.clear();
            return false;
        }
        if (c < kPlane1) {
            units += static_cast<char16_t>(c);
        } else {
            // For example, U+1F600: c - 0x10000 is 0xF600, so the high unit is D800 + 0x3D = D83D
            // and the low unit is DC00 + 0x200 = DE00.
            units += static_cast<char16_t>(kHighFirst + ((c - kPlane1) >> 10));
            units += static_cast<char16_t>(kLowFirst + ((c - kPlane1) & 0x3FF));
        }
    }
    return true;
}

bool DecodeUtf16(const std::u16string& units, wxString& text)
{
    text.clear();
    std::wstring out;
    // Stops at the first zero unit; any units after it are not read.
    for (size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        const wxUint32 u = units[i];
        // A high surrogate joins only with a low one right after it; a high one at the end or
        // before another unit is unpaired.
        if (IsHigh(u) && i + 1 < units.size() && IsLow(units[i + 1])) {
            out += static_cast<wchar_t>(kPlane1 + ((u - kHighFirst) << 10) + (units[i + 1] - kLowFirst));
            ++i;
        } else if (IsHigh(u) || IsLow(u)) {
            return false;
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    // text is set only after every unit is decoded, so a failure leaves it empty.
    text = wxString(out);
    return true;
}

std::string Utf16LeBytes(const std::u16string& units)
{
    std::string bytes;
    bytes.reserve(2 * units.size());
    for (char16_t u : units) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        // The low byte comes first, then the high byte.
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

std::u16string Utf16LeUnits(const unsigned char* bytes, size_t n)
{
    std::u16string units;
    units.reserve(n / 2);
    // The condition i + 1 < n leaves out an odd last byte.
    for (size_t i = 0; i + 1 < n; i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return units;
}
