/*
 * Table-driven checks of the customer folder functions. A trailing slash on the data folder is
 * dropped, and an empty customer means the data folder itself. A named customer lives under
 * "Quorvan/<name>", with LogX, stat and csv below it. Names that are not a single folder component
 * give an empty path from every function.
 */
#include "logfile/KundeDirs.h"

#include <gtest/gtest.h>

namespace {

struct TDirCase
{
    const char* dataDir;
    const char* kunde;
    const char* kundeDir;
    const char* logXDir;
};

TEST(KundeDirsTest, ComposesCustomerFolders)
{
    // Each row is data folder, customer, expected customer folder and expected LogX folder. The
    // rows cover a trailing slash, relative paths, spaces, dots and non-ASCII names.
    const TDirCase cases[] = {
        {"/d", "", "/d", "/d/LogX"},
        {"/d/", "", "/d", "/d/LogX"},
        {"/d", "Maier", "/d/Quorvan/Maier", "/d/Quorvan/Maier/LogX"},
        {"/home/u/Daten/", "Maier", "/home/u/Daten/Quorvan/Maier", "/home/u/Daten/Quorvan/Maier/LogX"},
        {"rel/Daten", "Dr. Maier", "rel/Daten/Quorvan/Dr. Maier", "rel/Daten/Quorvan/Dr. Maier/LogX"},
        {"/d", "Müller_2", "/d/Quorvan/Müller_2", "/d/Quorvan/Müller_2/LogX"},
    };
    for (const TDirCase& c : cases) {
        // Tags any failing expectation with the row that caused it.
        SCOPED_TRACE(wxString::Format("data '%s' customer '%s'", c.dataDir, c.kunde).utf8_string());
        const wxString data = wxString::FromUTF8(c.dataDir);
        const wxString kunde = wxString::FromUTF8(c.kunde);
        EXPECT_EQ(GetKundeDir(data, kunde), wxString::FromUTF8(c.kundeDir));
        EXPECT_EQ(GetKundeLogXDir(data, kunde), wxString::FromUTF8(c.logXDir));
        // The stat and csv folders are checked against the row's expected customer folder, so they
        // follow any change to it.
        EXPECT_EQ(GetKundeStatDir(data, kunde), wxString::FromUTF8(c.kundeDir) + "/stat");
        EXPECT_EQ(GetKundeCsvDir(data, kunde), wxString::FromUTF8(c.kundeDir) + "/csv");
    }
}

TEST(KundeDirsTest, CustomersFolderAndOldLogFolders)
{
    EXPECT_EQ(GetKundenDir("/d"), "/d/Quorvan");
    EXPECT_EQ(GetKundenDir("/d/"), "/d/Quorvan");
    EXPECT_EQ(GetKundeLogDir("/d", "Maier", 0), "/d/Quorvan/Maier/Log");
    EXPECT_EQ(GetKundeLogDir("/d", "Maier", 1), "/d/Quorvan/Maier/Log1");
    EXPECT_EQ(GetKundeLogDir("/d", "Maier", 12), "/d/Quorvan/Maier/Log12");
    // Without a customer, old log folders sit directly in the data folder.
    EXPECT_EQ(GetKundeLogDir("/d", "", 2), "/d/Log2");
}

// A name that is not a single folder component would reach a folder outside the customer's own
// (the own data, the customers folder, or anywhere): such names never give a path.
TEST(KundeDirsTest, NamesThatAreNoFolderGiveNoPath)
{
    // Covers path separators of both kinds, absolute paths, the dot components, and a name with an
    // embedded NUL character.
    const wxString unsafe[] = {".",     "..",   "a/b",  "../x",
                               "..\\x", "a\\b", "/etc", wxString("a") + wxUniChar(0) + "b"};
    for (const wxString& kunde : unsafe) {
        SCOPED_TRACE(kunde.utf8_string());
        EXPECT_FALSE(IsKundeNameSafeAsDir(kunde));
        EXPECT_EQ(GetKundeDir("/d", kunde), "");
        EXPECT_EQ(GetKundeLogXDir("/d", kunde), "");
        EXPECT_EQ(GetKundeStatDir("/d", kunde), "");
        EXPECT_EQ(GetKundeCsvDir("/d", kunde), "");
        EXPECT_EQ(GetKundeLogDir("/d", kunde, 1), "");
    }
    // Dots are refused only as the whole name "." or ".."; inside a name, leading or trailing,
    // they are allowed.
    for (const wxString kunde : {"", "...", "a..b", ".hidden", "Maier."}) {
        SCOPED_TRACE(kunde.utf8_string());
        EXPECT_TRUE(IsKundeNameSafeAsDir(kunde));
    }
}

} // namespace
