#include "app/ConfigLang.h"

#include "app/AtomicFile.h"
#include "app/CfgFile.h"

#include "support/AssertCatcher.h"
#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/language.h>

namespace {

class ConfigLangTest : public CTempDirTest
{
protected:
    wxString File() const { return m_Dirs.Config() + "/Lang.xml"; }
};

TEST_F(ConfigLangTest, StoreWritesTheCodeAndLoadReadsItBack)
{
    const struct
    {
        int langID;
        const char* code;
    } languages[] = {
        {wxLANGUAGE_GERMAN, "de"},  {wxLANGUAGE_ENGLISH, "en"}, {wxLANGUAGE_FRENCH, "fr"},
        {wxLANGUAGE_ITALIAN, "it"}, {wxLANGUAGE_SPANISH, "es"}, {wxLANGUAGE_DANISH, "da"},
        {wxLANGUAGE_DUTCH, "nl"},   {wxLANGUAGE_CZECH, "cs"},
    };
    // Each language goes ID to code, code into the file and file back to the same ID.
    for (const auto& lang : languages) {
        TCfgLang cfg;
        cfg.LangID = lang.langID;
        EXPECT_EQ(cfg.GetLangCode(), lang.code);
        ASSERT_TRUE(cfg.Store(File()));
        // The whole file is compared byte for byte: header, root with format 1, the Sprache
        // element and the final newline.
        EXPECT_EQ(ReadFileBytes(File()), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                     "<Torvel_Lang format=\"1\">\n"
                                                     "  <Sprache LangID=\"") +
                                             lang.code + "\"/>\n</Torvel_Lang>\n");
        TCfgLang loaded;
        EXPECT_EQ(loaded.Load(File()), CfgLoadOk);
        EXPECT_EQ(loaded.LangID, lang.langID) << lang.code;
    }
}

struct TLoadCase
{
    const char* xml;
    int result;
    int langID;
};

TEST_F(ConfigLangTest, LoadResultsAndLanguages)
{
    // "pt" is read as English, but upper case, a region suffix, an unknown code, a missing
    // attribute or element, or a Sprache after another child give wxLANGUAGE_UNKNOWN. Format 0
    // still loads, format 2 is reported newer, and a missing format, another root, unclosed XML or
    // an empty file count as damaged.
    const TLoadCase cases[] = {
        {"<Torvel_Lang format=\"1\"><Sprache LangID=\"pt\"/></Torvel_Lang>", CfgLoadOk, wxLANGUAGE_ENGLISH},
        {"<Torvel_Lang format=\"1\"><Sprache LangID=\"DE\"/></Torvel_Lang>", CfgLoadOk, wxLANGUAGE_UNKNOWN},
        {"<Torvel_Lang format=\"1\"><Sprache LangID=\"de_DE\"/></Torvel_Lang>", CfgLoadOk,
         wxLANGUAGE_UNKNOWN},
        {"<Torvel_Lang format=\"1\"><Sprache LangID=\"??\"/></Torvel_Lang>", CfgLoadOk, wxLANGUAGE_UNKNOWN},
        {"<Torvel_Lang format=\"1\"><Sprache/></Torvel_Lang>", CfgLoadOk, wxLANGUAGE_UNKNOWN},
        {"<Torvel_Lang format=\"1\"/>", CfgLoadOk, wxLANGUAGE_UNKNOWN},
        {"<Torvel_Lang format=\"1\"><Other/><Sprache LangID=\"fr\"/></Torvel_Lang>", CfgLoadOk,
         wxLANGUAGE_UNKNOWN},
        {"<Torvel_Lang format=\"0\"><Sprache LangID=\"it\"/></Torvel_Lang>", CfgLoadOk, wxLANGUAGE_ITALIAN},
        {"<Torvel_Lang format=\"2\"><Sprache LangID=\"it\"/></Torvel_Lang>", CfgLoadNewer,
         wxLANGUAGE_UNKNOWN},
        {"<Torvel_Lang><Sprache LangID=\"it\"/></Torvel_Lang>", CfgLoadDamaged, wxLANGUAGE_UNKNOWN},
        {"<Torvel_Config format=\"1\"><Sprache LangID=\"it\"/></Torvel_Config>", CfgLoadDamaged,
         wxLANGUAGE_UNKNOWN},
        {"<Torvel_Lang format=\"1\"><Sprache LangID=\"it\"/>", CfgLoadDamaged, wxLANGUAGE_UNKNOWN},
        {"", CfgLoadDamaged, wxLANGUAGE_UNKNOWN},
    };
    for (const TLoadCase& c : cases) {
        ASSERT_TRUE(WriteFileBytes(File(), c.xml));
        TCfgLang cfg;
        // Set to German first, so each row shows that Load overwrites the ID, with
        // wxLANGUAGE_UNKNOWN when it finds none.
        cfg.LangID = wxLANGUAGE_GERMAN;
        EXPECT_EQ(cfg.Load(File()), c.result) << c.xml;
        EXPECT_EQ(cfg.LangID, c.langID) << c.xml;
    }

    TCfgLang cfg;
    cfg.LangID = wxLANGUAGE_GERMAN;
    // A missing file also resets the ID to unknown.
    EXPECT_EQ(cfg.Load(m_Dirs.Config() + "/none.xml"), CfgLoadMissing);
    EXPECT_EQ(cfg.LangID, wxLANGUAGE_UNKNOWN);
}

TEST_F(ConfigLangTest, PortugueseIsStoredAsEnglish)
{
    ASSERT_TRUE(WriteFileBytes(File(), "<Torvel_Lang format=\"1\"><Sprache LangID=\"pt\"/></Torvel_Lang>"));
    TCfgLang cfg;
    ASSERT_EQ(cfg.Load(File()), CfgLoadOk);
    // Storing what was loaded writes "en", so "pt" doesn't survive a round trip.
    ASSERT_TRUE(cfg.Store(File()));
    EXPECT_NE(ReadFileBytes(File()).find("LangID=\"en\""), std::string::npos);
}

TEST_F(ConfigLangTest, UnknownLanguageIsStoredAsQuestionMarksAndReadAsUnknown)
{
    for (int langID : {static_cast<int>(wxLANGUAGE_UNKNOWN), static_cast<int>(wxLANGUAGE_PORTUGUESE)}) {
        TCfgLang cfg;
        cfg.LangID = langID;
        wxString code;
        EXPECT_WX_ASSERT(code = cfg.GetLangCode());
        EXPECT_EQ(code, "??");
        bool stored = false;
        EXPECT_WX_ASSERT(stored = cfg.Store(File()));
        EXPECT_TRUE(stored);
        TCfgLang loaded;
        EXPECT_EQ(loaded.Load(File()), CfgLoadOk);
        EXPECT_EQ(loaded.LangID, wxLANGUAGE_UNKNOWN);
    }
}

TEST_F(ConfigLangTest, FailedStoreKeepsTheOldFile)
{
    TCfgLang cfg;
    cfg.LangID = wxLANGUAGE_GERMAN;
    ASSERT_TRUE(cfg.Store(File()));
    const std::string before = ReadFileBytes(File());
    cfg.LangID = wxLANGUAGE_FRENCH;
    {
        // The guard makes the write step fail while it lives; Store must report failure and leave
        // the file from the first store.
        TAtomicFaultGuard fault(EAtomicStep::Write);
        EXPECT_FALSE(cfg.Store(File()));
    }
    EXPECT_EQ(ReadFileBytes(File()), before);
    // A missing directory makes Store fail as well.
    EXPECT_FALSE(cfg.Store(m_Dirs.Path("no/such/Lang.xml")));
}

} // namespace
