// The main window's decisions without a window: the title, which pages and logger commands a
// setup allows, the language table and the manual's place.
#include "device/SetupData.h"
#include "ui/MainFrameRules.h"

#include <gtest/gtest.h>
#include <wx/language.h>

#include <set>
#include <string>

TEST(MainFrameRulesTest, TitleNamesTheCustomerAndAReadOnlyState)
{
    // An empty customer name gives the bare program name, and a name is put in square brackets
    // after it: "Huber" gives "Torvel [Huber]".
    EXPECT_EQ(MainFrameTitle("", true), "Torvel");
    EXPECT_EQ(MainFrameTitle("Huber", true), "Torvel [Huber]");
    // No catalog is loaded, so the German text shows.
    EXPECT_EQ(MainFrameTitle("Huber", false), wxString::FromUTF8("Torvel [Huber] - Schreibgeschützt"));
    EXPECT_EQ(MainFrameTitle("", false), wxString::FromUTF8("Torvel - Schreibgeschützt"));
}

TEST(MainFrameRulesTest, PagesAndLoggerCommandsFollowTheSetup)
{
    // Each row is one setup, giving the logger type and connection, with the three answers
    // expected for it.
    struct TCase
    {
        int logger;
        int itf;
        bool display;
        bool einstellungen;
        bool web;
    };
    const TCase cases[] = {
        {LOGGER_VKORD, SST_SERIELL, true, false, false},
        {LOGGER_PXHUB, SST_TCP, true, true, false},
        {LOGGER_KWX, SST_TCP, false, false, true},
        {LOGGER_KWX, SST_PORTAL, false, false, true},
        {LOGGER_KWX, SST_SDCARD, false, false, false},
        {LOGGER_SDCARD, SST_SDCARD, false, false, false},
    };
    for (const TCase& c : cases) {
        // The trace names the row's logger and interface numbers, because all rows share one loop
        // and a failure would not otherwise show which row it came from.
        SCOPED_TRACE(testing::Message() << "logger " << c.logger << ", interface " << c.itf);
        TSetupData setup;
        setup.Logger = c.logger;
        setup.Schnittstelle = c.itf;
        // HasDisplayPage takes the logger type alone, while the other two rules take the whole
        // setup. That is why the same logger can give different answers for different connections,
        // as the three KWX rows show.
        EXPECT_EQ(HasDisplayPage(setup.Logger), c.display);
        EXPECT_EQ(IsLoggerEinstellungenEnabled(setup), c.einstellungen);
        EXPECT_EQ(IsWebInterfaceEnabled(setup), c.web);
    }
}

TEST(MainFrameRulesTest, NoteAddNeedsAWriteableCustomerAndNoManagementDialog)
{
    EXPECT_TRUE(IsNotizAddEnabled(true, false));
    EXPECT_FALSE(IsNotizAddEnabled(false, false));
    EXPECT_FALSE(IsNotizAddEnabled(true, true));
}

TEST(MainFrameRulesTest, LanguageTableIsConsistentBothWays)
{
    std::set<std::string> codes;
    for (int i = 0; i < kAnzLang; ++i) {
        const TLangEntry& e = GetLangEntry(i);
        // Menu ids run without gaps from ID_LANG_FIRST in table order, so entry i must have the id
        // ID_LANG_FIRST + i.
        EXPECT_EQ(e.menuId, ID_LANG_FIRST + i);
        EXPECT_EQ(FindLangByMenuId(e.menuId), &e);
        EXPECT_EQ(FindLangByLangId(e.langId), &e);
        // insert returns false for a code already in the set, so each language code may appear
        // only once in the table.
        EXPECT_TRUE(codes.insert(e.code).second) << e.code;
    }
    EXPECT_EQ(GetLangEntry(0).langId, wxLANGUAGE_GERMAN);
    // A menu id one past the last one, and a language that is not in the table, must both find no
    // entry.
    EXPECT_EQ(FindLangByMenuId(ID_LANG_LAST + 1), nullptr);
    EXPECT_EQ(FindLangByLangId(wxLANGUAGE_JAPANESE), nullptr);
}

TEST(MainFrameRulesTest, ManualLiesInTheLanguagesResourceFolder)
{
    EXPECT_EQ(GetManualPath("/opt/torvel", "de"), "/opt/torvel/res/de/Torvel.pdf");
    // A trailing slash on the base folder must not be doubled in the result.
    EXPECT_EQ(GetManualPath("/opt/torvel/", "en"), "/opt/torvel/res/en/Torvel.pdf");
}
