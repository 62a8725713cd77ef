// UTF-16 units of texts, the rule for NUL and unpaired surrogates, and little-endian bytes.

#include "app/Utf16.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// A text of code points, surrogates and values beyond Unicode included.
wxString Text(std::initializer_list<wxUint32> codePoints)
{
    wxString text;
    for (wxUint32 c : codePoints)
        text += wxUniChar(c);
    return text;
}

} // namespace

// Each row pairs a text with units. Encoding the text gives those units when the row says so
// (else it fails, with no units); decoding the units gives `decoded` when the row says so (else
// it fails, with an empty text).
TEST(Utf16, TextsAndUnitsBothWays)
{
    struct TCase
    {
        const char* what;
        wxString text;
        std::u16string units;
        bool bEncodes;      // with NUL written
        bool bEncodesNoNul; // with NUL refused
        bool bDecodes;
        wxString decoded;
    };
    const TCase cases[] = {
        {"empty", "", u"", true, true, true, ""},
        {"plain", "anna", u"anna", true, true, true, "anna"},
        {"umlaut", Text({'J', 0xF6, 'r', 'g'}), u"J\u00f6rg", true, true, true, Text({'J', 0xF6, 'r', 'g'})},
        {"last before the surrogates", Text({0xD7FF}), u"\uD7FF", true, true, true, Text({0xD7FF})},
        {"first after the surrogates", Text({0xE000}), u"\uE000", true, true, true, Text({0xE000})},
        {"last of the first plane", Text({0xFFFF}), u"\uFFFF", true, true, true, Text({0xFFFF})},
        {"outside the first plane: a pair", Text({'x', 0x1F600}), u"x\U0001F600", true, true, true,
         Text({'x', 0x1F600})},
        {"last code point", Text({0x10FFFF}), u"\U0010FFFF", true, true, true, Text({0x10FFFF})},
        // A NUL is a zero unit, and decoding ends there.
        {"NUL inside", Text({'a', 0, 'b'}), std::u16string(u"a\0b", 3), true, false, true, "a"},
        {"NUL first", Text({0, 'b'}), std::u16string(u"\0b", 2), true, false, true, ""},
        // An unpaired surrogate cannot be stored in either direction.
        {"lone high at the end", Text({'a', 0xD83D}), {u'a', 0xD83D}, false, false, false, ""},
        {"lone high before a letter",
         Text({'a', 0xD83D, 'b'}),
         {u'a', 0xD83D, u'b'},
         false,
         false,
         false,
         ""},
        {"lone low", Text({'a', 0xDC00}), {u'a', 0xDC00}, false, false, false, ""},
        {"pair in the wrong order", Text({0xDE00, 0xD83D}), {0xDE00, 0xD83D}, false, false, false, ""},
        {"high before NUL", Text({0xD83D, 0}), {0xD83D, 0}, false, false, false, ""},
        // Behind the first zero unit nothing is looked at.
        {"surrogate behind NUL", Text({'a', 0, 0xD83D}), {u'a', 0, 0xD83D}, false, false, true, "a"},
        {"beyond Unicode", Text({'a', 0x110000}), u"a", false, false, true, "a"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AllUnicodeScalars(c.text), c.bEncodes);

        std::u16string units = u"stale";
        EXPECT_EQ(EncodeUtf16(c.text, units, TUtf16Nul::Write), c.bEncodes);
        EXPECT_EQ(units, c.bEncodes ? c.units : std::u16string());
        units = u"stale";
        EXPECT_EQ(EncodeUtf16(c.text, units, TUtf16Nul::Refuse), c.bEncodesNoNul);
        EXPECT_EQ(units, c.bEncodesNoNul ? c.units : std::u16string());

        wxString text = "stale";
        EXPECT_EQ(DecodeUtf16(c.units, text), c.bDecodes);
        EXPECT_EQ(text, c.bDecodes ? c.decoded : wxString());

        // Little-endian bytes carry every unit there and back.
        const std::string bytes = Utf16LeBytes(c.units);
        ASSERT_EQ(bytes.size(), 2 * c.units.size());
        EXPECT_EQ(Utf16LeUnits(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), c.units);
    }
}

TEST(Utf16, LittleEndianBytes)
{
    EXPECT_EQ(Utf16LeBytes(u"a\U0001F600\u00f6"), std::string("a\0\x3D\xD8\x00\xDE\xF6\0", 8));
    const unsigned char odd[] = {'a', 0, 0x3D, 0xD8, 'x'};
    EXPECT_EQ(Utf16LeUnits(odd, sizeof odd), (std::u16string{u'a', 0xD83D})) << "an odd last byte is no unit";
    EXPECT_EQ(Utf16LeUnits(odd, 1), u"");
}
