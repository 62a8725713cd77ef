/*
 * Tests TXmlNode, which reads and writes typed attributes (text, int, flag, colour, double) and
 * numbered attribute lists on a wxXmlNode, and SaveXmlDocument. Each read returns false and leaves
 * its target untouched when the attribute is missing or its text is malformed. Writes append
 * attributes in call order, and numbers are written with a point whatever the locale. Most cases
 * build a bare wxXmlNode, while the fixture's Parse is used where parsed XML text is needed.
 * SaveXmlTest checks that a saved document replaces an existing file and is indented.
 */
#include "app/XmlNode.h"

#include "support/TempDirs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <vector>

namespace {

// Parses one element from its text; the document owns it.
class XmlNodeTest : public ::testing::Test
{
protected:
    // Each call replaces m_Doc, which frees the previous document, so a returned root stays valid
    // only until the next Parse or the end of the test.
    wxXmlNode* Parse(const wxString& xml)
    {
        wxStringInputStream in(xml);
        m_Doc = std::make_unique<wxXmlDocument>();
        // EXPECT rather than ASSERT because the ASSERT macros only work in functions returning
        // void; a failed load is reported and the test goes on.
        EXPECT_TRUE(m_Doc->Load(in));
        return m_Doc->GetRoot();
    }
    std::unique_ptr<wxXmlDocument> m_Doc;
};

struct TIntCase
{
    const char* text;
    bool ok;
    int value; // expected when ok
};

TEST_F(XmlNodeTest, IntegerRules)
{
    // Leading blanks and one sign are accepted, trailing text is not, and the int limits hold
    // exactly. The minimum is written as -2147483647 - 1 because the literal 2147483648 does not
    // fit an int before it is negated.
    const TIntCase cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-17", true, -17},
        {"+5", true, 5},
        {" 12", true, 12},
        {"\t-3", true, -3},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"12abc", false, 0},
        {"12 ", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"1.5", false, 0},
        {"0x10", false, 0},
        {"--1", false, 0},
    };
    for (const TIntCase& c : cases) {
        wxXmlNode node(wxXML_ELEMENT_NODE, "e");
        node.AddAttribute("v", wxString::FromUTF8(c.text));
        // 777 is a sentinel: any write to value on a failing read shows up as a mismatch.
        int value = 777;
        // Streaming the text into the failure message names the case that broke.
        EXPECT_EQ(TXmlNode(&node).GetAttr("v", value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 777) << '"' << c.text << '"';
    }
}

TEST_F(XmlNodeTest, MissingAttributeLeavesEveryTargetUnchanged)
{
    wxXmlNode* e = Parse("<e other=\"1\"/>");
    TXmlNode node(e);
    wxString s = "keep";
    int i = 5;
    TColour c(1, 2, 3, 4);
    bool b = true;
    double d = 2.5;
    EXPECT_FALSE(node.GetAttr("v", s));
    EXPECT_FALSE(node.GetAttr("v", i));
    EXPECT_FALSE(node.GetAttr("v", c));
    EXPECT_FALSE(node.GetAttr("v", b));
    EXPECT_FALSE(node.GetAttr("v", d));
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(i, 5);
    EXPECT_EQ(c, TColour(1, 2, 3, 4));
    EXPECT_TRUE(b);
    EXPECT_EQ(d, 2.5);
    // Names compare case-sensitively.
    EXPECT_FALSE(node.GetAttr("Other", i));
}

TEST_F(XmlNodeTest, StringTakenUnchanged)
{
    // The parser decodes &amp; before TXmlNode sees the text, so the expected string has a plain
    // &. The blanks at both ends and the non-ASCII letters must come back unchanged, and an empty
    // attribute still counts as present.
    wxXmlNode* e = Parse("<e v=\"  Müller &amp; Söhne \" empty=\"\"/>");
    wxString s, empty = "x";
    EXPECT_TRUE(TXmlNode(e).GetAttr("v", s));
    EXPECT_EQ(s, wxString::FromUTF8("  Müller & Söhne "));
    EXPECT_TRUE(TXmlNode(e).GetAttr("empty", empty));
    EXPECT_EQ(empty, "");
}

// Every present text makes the read succeed, but only exactly "1" gives true; " 1", "11" and
// "true" give false.
TEST_F(XmlNodeTest, FlagIsTrueOnlyForTheTextOne)
{
    const struct
    {
        const char* text;
        bool value;
    } cases[] = {{"1", true},   {"0", false},   {"", false},  {"true", false},
                 {" 1", false}, {"yes", false}, {"11", false}};
    for (const auto& c : cases) {
        wxXmlNode node(wxXML_ELEMENT_NODE, "e");
        node.AddAttribute("v", c.text);
        // Starting from the opposite of the expected value makes a read that leaves value
        // untouched fail the check.
        bool value = !c.value;
        EXPECT_TRUE(TXmlNode(&node).GetAttr("v", value)) << c.text;
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

// The decimal number holds red in its lowest byte, green in the next and blue in the third. For
// example, 65280 = 255 * 256 gives green 255, -1 sets every byte and gives white, and in 305419896
// the highest byte is dropped.
TEST_F(XmlNodeTest, ColourFromDecimalRgb)
{
    const struct
    {
        const char* text;
        TColour colour;
    } cases[] = {
        {"16777215", TColour(255, 255, 255)}, {"255", TColour(255, 0, 0)},
        {"65280", TColour(0, 255, 0)},        {"16711680", TColour(0, 0, 255)},
        {"-1", TColour(255, 255, 255)},       {"305419896", TColour(0x78, 0x56, 0x34)},
    };
    for (const auto& c : cases) {
        wxXmlNode node(wxXML_ELEMENT_NODE, "e");
        node.AddAttribute("c", c.text);
        TColour colour(9, 9, 9, 0);
        EXPECT_TRUE(TXmlNode(&node).GetAttr("c", colour)) << c.text;
        EXPECT_EQ(colour, c.colour) << c.text;
    }
    // Text that is not a number fails the read and keeps the old colour, alpha included.
    wxXmlNode bad(wxXML_ELEMENT_NODE, "e");
    bad.AddAttribute("c", "red");
    TColour kept(9, 9, 9, 0);
    EXPECT_FALSE(TXmlNode(&bad).GetAttr("c", kept));
    EXPECT_EQ(kept, TColour(9, 9, 9, 0));
}

TEST_F(XmlNodeTest, WrittenTexts)
{
    wxXmlNode node(wxXML_ELEMENT_NODE, "e");
    TXmlNode x(&node);
    x.AddAttr("s", wxString("a\"b"));
    x.AddAttr("i", -42);
    x.AddAttr("t", true);
    x.AddAttr("f", false);
    x.AddAttr("c", TColour(0x12, 0x34, 0x56, 0x10));
    x.AddAttr("d", 2.25);
    x.AddAttr("n", -0.04);
    EXPECT_EQ(node.GetAttribute("s"), "a\"b");
    EXPECT_EQ(node.GetAttribute("i"), "-42");
    EXPECT_EQ(node.GetAttribute("t"), "1");
    EXPECT_EQ(node.GetAttribute("f"), "0");
    // The colour is written as the unsigned decimal red + 256 * green + 65536 * blue, and its
    // alpha of 0x10 is not part of the text.
    EXPECT_EQ(node.GetAttribute("c"), wxString::Format("%u", 0x12u + 256u * 0x34u + 65536u * 0x56u));
    EXPECT_EQ(node.GetAttribute("d"), "2.2"); // round-half-even of the binary value, one decimal
    // -0.04 rounds to zero with one decimal, but the minus sign is kept.
    EXPECT_EQ(node.GetAttribute("n"), "-0.0");

    // Attributes stay in the order they were appended.
    wxString order;
    // The names are joined in list order, so "sitfcdn" proves that each AddAttr appended at the
    // end.
    for (wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
        order += a->GetName();
    EXPECT_EQ(order, "sitfcdn");
}

// Under de_DE the C library's decimal separator is a comma. The point in the written "1234.6" and
// the rejection of "1,5" show that TXmlNode does not follow the process locale.
TEST_F(XmlNodeTest, NumbersIgnoreTheUsersLocale)
{
    TScopedLocale locale("de_DE.UTF-8");
    // Without the generated locale the test would prove nothing, so ASSERT ends it with a hint.
    ASSERT_TRUE(locale.IsOk()) << "the German locale de_DE.UTF-8 is not generated";
    wxXmlNode node(wxXML_ELEMENT_NODE, "e");
    TXmlNode x(&node);
    x.AddAttr("d", 1234.56);
    EXPECT_EQ(node.GetAttribute("d"), "1234.6");
    double d = 0;
    EXPECT_TRUE(x.GetAttr("d", d));
    EXPECT_DOUBLE_EQ(d, 1234.6);

    wxXmlNode comma(wxXML_ELEMENT_NODE, "e");
    comma.AddAttribute("d", "1,5");
    d = 7;
    EXPECT_FALSE(TXmlNode(&comma).GetAttr("d", d));
    EXPECT_EQ(d, 7);
}

TEST_F(XmlNodeTest, MalformedNumbersAreLikeMissing)
{
    // "1.5 " fails because trailing blanks are rejected, just as "12 " is for integers.
    for (const char* text : {"", "abc", "1.5x", "1.5 "}) {
        wxXmlNode node(wxXML_ELEMENT_NODE, "e");
        node.AddAttribute("d", text);
        double d = 3;
        EXPECT_FALSE(TXmlNode(&node).GetAttr("d", d)) << '"' << text << '"';
        EXPECT_EQ(d, 3);
    }
}

// Only red, green and blue reach the text, so an alpha of 0 reads back as 255.
TEST_F(XmlNodeTest, ColourRoundTripForcesOpaqueAlpha)
{
    wxXmlNode node(wxXML_ELEMENT_NODE, "e");
    TXmlNode(&node).AddAttr("c", TColour(10, 20, 30, 0));
    TColour back;
    EXPECT_TRUE(TXmlNode(&node).GetAttr("c", back));
    EXPECT_EQ(back, TColour(10, 20, 30, 255));
}

// wxXmlNode keeps both attributes, and the read takes the one appended first.
TEST_F(XmlNodeTest, OnlyTheFirstOfTwoEqualNamesIsRead)
{
    wxXmlNode node(wxXML_ELEMENT_NODE, "e");
    node.AddAttribute("v", "1");
    node.AddAttribute("v", "2");
    int v = 0;
    EXPECT_TRUE(TXmlNode(&node).GetAttr("v", v));
    EXPECT_EQ(v, 1);
}

// GetNumberedAttrs reads prefix+1, prefix+2 and so on in number order and stops at the first
// missing number, returning how many it added. For example, K1, K2 and K4 yield two values because
// K3 is missing. A name counts only if it is exactly the prefix followed by a plain decimal
// without sign or leading zero.
TEST_F(XmlNodeTest, NumberedAttributesRunToTheFirstGap)
{
    const struct
    {
        const char* xml;
        std::vector<wxString> values;
    } cases[] = {
        {"<e K1=\"a\" K2=\"b\" K3=\"c\"/>", {"a", "b", "c"}},
        {"<e K3=\"c\" K1=\"a\" x=\"1\" K2=\"b\"/>", {"a", "b", "c"}}, // any order on the element
        {"<e K1=\"a\" K2=\"b\" K4=\"d\"/>", {"a", "b"}},
        {"<e K2=\"b\" K3=\"c\"/>", {}},
        {"<e K1=\"\" K2=\"b\"/>", {"", "b"}}, // an empty text is present
        {"<e/>", {}},
        // Only the names "K%d" writes count.
        {"<e K01=\"x\" K0=\"x\" K-1=\"x\" K=\"x\" K1x=\"x\" k1=\"x\" KK1=\"x\"/>", {}},
        {"<e K1=\"a\" K02=\"x\" K2=\"b\"/>", {"a", "b"}},
        {"<e K1=\"a\" K3=\"x\" K99999999999999999999999=\"x\"/>", {"a"}}, // no overflow
    };
    for (const auto& c : cases) {
        wxArrayString values;
        // The returned count must equal the number of values appended to the array.
        EXPECT_EQ(TXmlNode(Parse(c.xml)).GetNumberedAttrs("K", values), c.values.size()) << c.xml;
        EXPECT_EQ(std::vector<wxString>(values.begin(), values.end()), c.values) << c.xml;
    }
}

// Values are appended after what the array already holds, and the count covers only the new ones:
// 2 here, not 3. A null element adds nothing and returns 0.
TEST_F(XmlNodeTest, NumberedAttributesAppendAndTakeTheFirstOfEqualNames)
{
    wxXmlNode node(wxXML_ELEMENT_NODE, "e");
    node.AddAttribute("K2", "b");
    node.AddAttribute("K1", "a");
    node.AddAttribute("K1", "z");
    node.AddAttribute("K+3", "x"); // no name a file can hold, but not "K3" either
    wxArrayString values;
    values.Add("before");
    EXPECT_EQ(TXmlNode(&node).GetNumberedAttrs("K", values), 2u);
    EXPECT_EQ(std::vector<wxString>(values.begin(), values.end()),
              (std::vector<wxString>{"before", "a", "b"}));
    EXPECT_EQ(TXmlNode(nullptr).GetNumberedAttrs("K", values), 0u);
}

// Thousands of numbers in reverse order between other attributes, with a gap near the end.
TEST_F(XmlNodeTest, ThousandsOfNumberedAttributes)
{
    // 6000 numbers written in reverse order, with an X attribute after each and K5001 left out,
    // must yield exactly K1..K5000 in order.
    const int anz = 6000;
    const int gap = 5001;
    wxXmlNode node(wxXML_ELEMENT_NODE, "e");
    for (int n = anz; n >= 1; --n) {
        if (n != gap)
            node.AddAttribute(wxString::Format("K%d", n), wxString::Format("v%d", n));
        node.AddAttribute(wxString::Format("X%d", n), "x");
    }
    wxArrayString values;
    // ASSERT here keeps the loop below from indexing past the array if the count is wrong.
    ASSERT_EQ(TXmlNode(&node).GetNumberedAttrs("K", values), static_cast<size_t>(gap - 1));
    for (int n = 1; n < gap; ++n)
        ASSERT_EQ(values[static_cast<size_t>(n - 1)], wxString::Format("v%d", n));
}

// AddNumberedAttrs writes K1, K2, ... after the attributes already present, and later AddAttr
// calls go after them. An empty value is still written and read back as present.
TEST_F(XmlNodeTest, NumberedAttributesWrittenAfterTheOthers)
{
    wxArrayString values;
    values.Add("a");
    values.Add("");
    wxXmlNode empty(wxXML_ELEMENT_NODE, "e");
    TXmlNode(&empty).AddNumberedAttrs("K", values);
    wxXmlNode node(wxXML_ELEMENT_NODE, "e");
    TXmlNode(&node).AddAttr("x", 1);
    TXmlNode(&node).AddNumberedAttrs("K", values);
    TXmlNode(&node).AddAttr("y", 2);
    const struct
    {
        wxXmlNode* node;
        std::vector<wxString> names;
    } cases[] = {{&empty, {"K1", "K2"}}, {&node, {"x", "K1", "K2", "y"}}};
    for (const auto& c : cases) {
        std::vector<wxString> names;
        for (const wxXmlAttribute* attr = c.node->GetAttributes(); attr; attr = attr->GetNext())
            names.push_back(attr->GetName());
        EXPECT_EQ(names, c.names);
        wxArrayString back;
        EXPECT_EQ(TXmlNode(c.node).GetNumberedAttrs("K", back), 2u);
        EXPECT_EQ(back, values);
    }
}

// A TXmlNode over nullptr fails every read and ignores every write.
TEST_F(XmlNodeTest, NullElementReadsNothing)
{
    TXmlNode x(nullptr);
    int v = 3;
    EXPECT_FALSE(x.GetAttr("v", v));
    x.AddAttr("v", 1); // no crash
    wxArrayString values;
    values.Add("a");
    x.AddNumberedAttrs("K", values);
    EXPECT_EQ(v, 3);
}

// The CTempDirTest base supplies m_Dirs, whose data folder is used for the saved file.
class SaveXmlTest : public CTempDirTest
{
};

// The file starts as "old" so the test shows that saving replaces it. The "\n  <Child" search
// checks that the child is indented by two spaces on its own line.
TEST_F(SaveXmlTest, SavesIndentedAndReplacesTheOldFile)
{
    const wxString path = m_Dirs.Data() + "/Doc.xml";
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    wxXmlDocument doc;
    // The document takes ownership of the root, and the root owns the child added below, so
    // neither is deleted here.
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "Root");
    doc.SetRoot(root);
    TXmlNode(root).AddAttr("format", 3);
    root->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "Child"));
    ASSERT_TRUE(SaveXmlDocument(doc, path));

    wxXmlDocument back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.GetRoot()->GetName(), "Root");
    EXPECT_EQ(back.GetRoot()->GetAttribute("format"), "3");
    EXPECT_NE(ReadFileBytes(path).find("\n  <Child"), std::string::npos);
}

} // namespace
