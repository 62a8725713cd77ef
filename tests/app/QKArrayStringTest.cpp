/*
 * Tests the translation helpers of QKArrayString against a scoped test catalog holding well-formed
 * and malformed translations. Prefixed keys have the form STR_<n>:text and yield what follows the
 * prefix of their translation. Bracketed keys yield the text inside the translation's brackets.
 * Both helpers assert on malformed input and then mostly return an empty string. The constructor
 * applies a translation mode to each key, and Join ends every entry with a newline.
 */
#include "app/QKArrayString.h"

#include "support/AssertCatcher.h"
#include "support/TestCatalog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keys and their translations as a translator might (mis)write them.
const std::map<wxString, wxString> kCatalog = {
    {"STR_12:Vorlauf", "STR_12:Flow"},
    {"STR_1:noColon", "STRx"},
    {"STR_2:lower", "str_1:a"},
    {"STR_3:two", "STR_1:a:b"},
    {"STR_4:noStr", "Flow"},
    {"[Ein]", "[On]"},
    {"[Aus]", "(Off)"},
    {"[xy]", "[]"},
    {"Kommentar", "Comment"},
};

class QKArrayStringTest : public ::testing::Test
{
protected:
    // The test fails early if the catalog could not be installed, so no case runs against
    // untranslated keys.
    void SetUp() override { ASSERT_TRUE(m_Catalog.IsOk()); }
    TScopedTestCatalog m_Catalog{kCatalog};
};

struct TCase
{
    const char* key;
    const char* result;
    bool asserts;
};

TEST_F(QKArrayStringTest, PrefixedTranslation)
{
    // A prefixed translation keeps everything after its first colon, so STR_1:a:b gives a:b.
    const TCase cases[] = {
        {"STR_12:Vorlauf", "Flow", false},
        {"STR_3:two", "a:b", false},
        {"STR_9:Rücklauf", "Rücklauf", false}, // no catalog entry: the key's own text
        {"STR_1:noColon", "", true},
        {"STR_2:lower", "", true},
        {"STR_4:noStr", "", true},
        {"ohne Präfix", "", true},
    };
    for (const TCase& c : cases) {
        // A fresh catcher for each case, so asserts from one case are not counted in the next.
        TAssertCatcher catcher;
        EXPECT_EQ(QKGetPrefixedTranslation(wxString::FromUTF8(c.key)), wxString::FromUTF8(c.result)) << c.key;
        EXPECT_EQ(catcher.Count() > 0, c.asserts) << c.key;
    }
}

TEST_F(QKArrayStringTest, BracketedTranslation)
{
    // For [Aus] the translator wrote round brackets: the inner text still comes back, but with an
    // assert. [] and a translation without inner text assert and give empty; an empty key is
    // passed quietly.
    const TCase cases[] = {
        {"[°C]", "°C", false},  {"[x]", "x", false}, {"[Ein]", "On", false},
        {"[Aus]", "Off", true}, // brackets changed by the translator: still the inner text
        {"[xy]", "", true},     // translation of two characters
        {"[]", "", true},       {"", "", false},
    };
    for (const TCase& c : cases) {
        TAssertCatcher catcher;
        EXPECT_EQ(QKGetBracketedTranslation(wxString::FromUTF8(c.key)), wxString::FromUTF8(c.result))
            << c.key;
        EXPECT_EQ(catcher.Count() > 0, c.asserts) << c.key;
    }
}

TEST_F(QKArrayStringTest, ConstructorTranslatesEachKeyByMode)
{
    const wxString keys[] = {"Kommentar", "Wartung"};
    // Modes 0, 5 and -1 all give plain translation: known keys are translated and unknown keys
    // stay as they are.
    for (int mode : {0, 5, -1}) {
        QKArrayString a(2, keys, mode);
        ASSERT_EQ(a.size(), 2u) << mode;
        EXPECT_EQ(a[0], "Comment") << mode;
        EXPECT_EQ(a[1], "Wartung") << mode;
    }

    const wxString prefixed[] = {"STR_12:Vorlauf", "STR_3:two"};
    QKArrayString p(2, prefixed, QKTransPrefixed);
    EXPECT_EQ(p.Join(), "Flow\na:b\n");

    const wxString bracketed[] = {wxString::FromUTF8("[°C]"), "[Ein]", "[x]"};
    QKArrayString b(3, bracketed, QKTransBracketed);
    EXPECT_EQ(b.Join(), wxString::FromUTF8("°C\nOn\nx\n"));

    // A count of 0 reads no key, so a null array is accepted.
    QKArrayString empty(0, nullptr, QKTransBracketed);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Join(), "");

    // A negative count is a programming error; the array stays empty.
    std::unique_ptr<QKArrayString> negative;
    // Construction asserts on count -1 and still yields an object, which is empty.
    EXPECT_WX_ASSERT(negative = std::make_unique<QKArrayString>(-1, keys, QKTransPlain));
    EXPECT_TRUE(negative->IsEmpty());
}

TEST(QKArrayStringPlainTest, AddAppendsUntranslatedAndJoinEndsEachLine)
{
    QKArrayString a;
    // Add appends text untranslated. Add(text, 2) appends it twice, and an empty string still gets
    // its own newline in Join.
    a.Add("a");
    a.Add("b");
    EXPECT_EQ(a.Join(), "a\nb\n");

    a.Add("Kommentar", 2);
    wxArrayString more;
    more.Add("[Ein]");
    more.Add("");
    a.Add(more);
    EXPECT_EQ(a.Join(), "a\nb\nKommentar\nKommentar\n[Ein]\n\n");
}

} // namespace
