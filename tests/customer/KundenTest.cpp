/*
 * Tests the customer list read from the customers folder under a data folder, and the static rule
 * for customer names. A CKundenList reads the subfolders when it is built and again only when
 * ReadKunden is called, so it is a snapshot in between. Exists compares without letter case, and
 * GetKunde asserts when the index is out of range. Names that pass the rule are also checked
 * against the folder-path helpers.
 */
#include "customer/Kunden.h"

#include "support/AssertCatcher.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace {

class KundenListTest : public CTempDirTest
{
protected:
    // The same fixed subfolder that GetKundeDir builds in the last test, so folders made here are
    // the ones CKundenList reads.
    wxString KundenDir() const { return m_Dirs.Data() + "/Quorvan"; }
    void MakeKunde(const wxString& name) { ASSERT_TRUE(MakeDirs(KundenDir() + "/" + name)); }
};

TEST_F(KundenListTest, ListsFoldersSortedByCharacterCode)
{
    for (const char* name : {"Zeller", "alpha", "Bauer", "B", "a"})
        MakeKunde(name);
    MakeKunde(wxString::FromUTF8("Ärger"));
    ASSERT_TRUE(WriteFileBytes(KundenDir() + "/Datei.txt", "no customer"));
    MakeKunde(".versteckt");
    const CKundenList list(m_Dirs.Data());
    const wxArrayString& kunden = list.GetKunden();
    // Six, not eight: the plain file and the folder starting with a dot are left out. The order
    // goes by character code, so every uppercase name comes before "a", and the umlaut sorts last.
    ASSERT_EQ(kunden.GetCount(), 6u);
    const wxString expected[] = {"B", "Bauer", "Zeller", "a", "alpha", wxString::FromUTF8("Ärger")};
    for (size_t i = 0; i < kunden.GetCount(); ++i) {
        EXPECT_EQ(kunden[i], expected[i]) << i;
        EXPECT_EQ(list.GetKunde(static_cast<unsigned>(i)), expected[i]) << i;
    }
}

TEST_F(KundenListTest, MissingCustomersFolderGivesEmptyList)
{
    // An empty data folder, a data folder that does not exist, and a file in place of the
    // customers folder all give an empty list rather than an error.
    EXPECT_EQ(CKundenList(m_Dirs.Data()).GetKunden().GetCount(), 0u);
    EXPECT_EQ(CKundenList(m_Dirs.Data() + "/gibt/es/nicht").GetKunden().GetCount(), 0u);
    // "Quorvan" as a plain file
    ASSERT_TRUE(WriteFileBytes(KundenDir(), "x"));
    EXPECT_EQ(CKundenList(m_Dirs.Data()).GetKunden().GetCount(), 0u);
}

TEST_F(KundenListTest, ReadKundenSeesChangesOnDisk)
{
    MakeKunde("Maier");
    CKundenList list(m_Dirs.Data());
    EXPECT_EQ(list.GetKunden().GetCount(), 1u);
    MakeKunde("Huber");
    // Still one: the list does not look at the disk again until ReadKunden is called.
    EXPECT_EQ(list.GetKunden().GetCount(), 1u);
    list.ReadKunden();
    ASSERT_EQ(list.GetKunden().GetCount(), 2u);
    EXPECT_EQ(list.GetKunde(0), "Huber");
    ASSERT_TRUE(wxRmdir(KundenDir() + "/Huber"));
    list.ReadKunden();
    EXPECT_EQ(list.GetKunden().GetCount(), 1u);
}

TEST_F(KundenListTest, ExistsIgnoresLetterCase)
{
    MakeKunde("Maier");
    MakeKunde("maier");
    MakeKunde(wxString::FromUTF8("Müller"));
    const CKundenList list(m_Dirs.Data());
    // Two folders differing only in case are both listed, although Exists cannot tell them apart.
    EXPECT_EQ(list.GetKunden().GetCount(), 3u);
    for (const wxString name : {"Maier", "MAIER", "maier", "mAiEr"})
        EXPECT_TRUE(list.Exists(name)) << name;
    EXPECT_TRUE(list.Exists(wxString::FromUTF8("MÜLLER")));
    for (const wxString name : {"Maie", "Maier ", "", "Huber"})
        EXPECT_FALSE(list.Exists(name)) << name;
}

TEST_F(KundenListTest, GetKundeOutOfRangeAsserts)
{
    MakeKunde("Maier");
    const CKundenList list(m_Dirs.Data());
    wxString name = "unchanged";
    // With one entry, index 1 is out of range: the call asserts and still returns an empty string,
    // which replaces "unchanged".
    EXPECT_WX_ASSERT(name = list.GetKunde(1));
    EXPECT_EQ(name, "");
}

struct TNameCase
{
    const char* name; // UTF-8
    bool valid;
};

TEST(KundeNameTest, NameRule)
{
    // A leading or trailing space or dot is refused, and so are the reserved characters and
    // dot-only names. Dots and spaces inside a name, non-ASCII letters and a tab are accepted.
    const TNameCase cases[] = {
        {"", false},         {"A/B", false},    {"A\\B", false},        {"Maier?", false},
        {"Ma*er", false},    {"C:", false},     {"a|b", false},         {"\"Maier\"", false},
        {"<Maier>", false},  {" Maier", false}, {"Maier ", false},      {"Maier.", false},
        {".Maier", false},   {".", false},      {"..", false},          {"...", false},
        {"Dr. Maier", true}, {"Maier 2", true}, {"Jürgen_Größe", true}, {"Tab\there", true},
        {"x", true},
    };
    for (const TNameCase& c : cases)
        EXPECT_EQ(CKundenList::IsKundeNameValid(wxString::FromUTF8(c.name)), c.valid) << c.name;
    // The NUL is built as a separate character because a C string would end at it; such a name
    // must be refused.
    EXPECT_FALSE(CKundenList::IsKundeNameValid(wxString("a") + wxUniChar(0) + "b"));
}

// Every name the rule lets through can be a customer folder: the path functions accept it.
TEST(KundeNameTest, ValidNamesAreSafeFolderNames)
{
    // "a..b" passes because only a dot at either end is refused, not two dots inside the name.
    for (const char* name : {"Dr. Maier", "a..b", "Maier 2", "x"}) {
        ASSERT_TRUE(CKundenList::IsKundeNameValid(name));
        EXPECT_TRUE(IsKundeNameSafeAsDir(name));
        EXPECT_EQ(GetKundeDir("/d", name), wxString("/d/Quorvan/") + name);
    }
}

} // namespace
