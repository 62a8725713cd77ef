/*
 * Tests the settings record TCfgTorvel: its defaults, equality and Clear, the exact XML that Store
 * writes, the result codes of Load and its reset to defaults on failure, and the free helpers for
 * backup names and the default data folder. Each test works in the fixture's temporary config
 * folder. It writes raw bytes with WriteFileBytes, or writes through Store, then loads into a
 * record filled by Sample, so any field that Load fails to set or reset shows up as a difference.
 * Load takes the child elements by position, and an attribute that is missing, malformed or out of
 * range leaves its field at the default.
 */
#include "app/ConfigTorvel.h"

#include "app/AtomicFile.h"
#include "app/CfgFile.h"
#include "app/DatumUhrzeit.h"

#include "support/AssertCatcher.h"
#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The value every custom colour slot must hold after construction, Clear, or a load that does not
// set that slot.
const TColour kWhite(255, 255, 255);

class ConfigTorvelTest : public CTempDirTest
{
protected:
    // Every test stores to and loads from this one path, so each file write replaces the previous
    // one.
    wxString File() const { return m_Dirs.Config() + "/Torvel.xml"; }

    // Writes a settings file with the given body below the root.
    void WriteCfg(const std::string& body, const std::string& rootAttrs = " format=\"2\"")
    {
        // The body goes verbatim between the root tags, so callers control element order exactly;
        // rootAttrs defaults to the current format 2. The ASSERT only ends this helper, not the
        // calling test.
        ASSERT_TRUE(WriteFileBytes(File(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Torvel_Config" +
                                               rootAttrs + ">\n" + body + "</Torvel_Config>\n"));
    }

    // A record with every field away from its default.
    static TCfgTorvel Sample()
    {
        // With every field non-default, comparing against TCfgTorvel() catches any field that Load
        // or Clear leaves untouched.
        TCfgTorvel cfg;
        // Non-ASCII letters, an ampersand and angle brackets check that Store escapes the path and
        // Load restores it unchanged.
        cfg.Basisordner = wxString::FromUTF8("/daten/Übersicht & <Torvel>");
        cfg.KundenVerwaltung.Aktuell = "Meier";
        cfg.KundenVerwaltung.bCopySetup = true;
        cfg.KundenVerwaltung.CopyKunde = wxString::FromUTF8("Müller \"Süd\"");
        TAutostartCfgData& as = cfg.AutostartCfgData;
        as.bLoggerAuslesen = true;
        as.bAlleAnderen = true;
        // The duplicate "b" and the empty name are both kept by the sorted array, so the round
        // trip below must give "", "a", "b", "b".
        as.Kunden.Add("b");
        as.Kunden.Add("");
        as.Kunden.Add("a");
        as.Kunden.Add("b");
        as.bExportCsv = true;
        // 1 is a value the setter accepts; 2, -1 and 7 assert and fall back to 0 in the setter
        // test below.
        as.SetExportCsvType(1);
        as.bPcShutdown = true;
        as.bIgnoreStd = true;
        as.bBgProcess = true;
        // Slots 0 and 15 are the first and last of the TAnzCustCol slots, written as Farbe1 and
        // Farbe16.
        cfg.CustomColors.Set(0, TColour(255, 0, 0));
        cfg.CustomColors.Set(15, TColour(1, 2, 3));
        return cfg;
    }
};

TEST_F(ConfigTorvelTest, DefaultsAfterConstructionAndClear)
{
    TCfgTorvel cfg;
    EXPECT_TRUE(cfg.Basisordner.empty());
    EXPECT_TRUE(cfg.KundenVerwaltung.Aktuell.empty());
    EXPECT_FALSE(cfg.KundenVerwaltung.bCopySetup);
    EXPECT_TRUE(cfg.KundenVerwaltung.CopyKunde.empty());
    const TAutostartCfgData& as = cfg.AutostartCfgData;
    EXPECT_FALSE(as.bLoggerAuslesen || as.bAlleAnderen || as.bExportCsv || as.bPcShutdown || as.bIgnoreStd ||
                 as.bBgProcess);
    EXPECT_TRUE(as.Kunden.empty());
    EXPECT_EQ(as.ExportCsvType, 0);
    for (int i = 0; i < TAnzCustCol; ++i)
        EXPECT_EQ(cfg.CustomColors.Get(i), kWhite);

    // Sample must differ from the default, or the Clear check after it would prove nothing.
    TCfgTorvel changed = Sample();
    EXPECT_NE(changed, cfg);
    changed.Clear();
    EXPECT_EQ(changed, cfg);
}

TEST_F(ConfigTorvelTest, StoreWritesTheFileFormat)
{
    TCfgTorvel cfg;
    cfg.Basisordner = "/d";
    cfg.KundenVerwaltung.Aktuell = "X";
    cfg.AutostartCfgData.Kunden.Add("b");
    cfg.AutostartCfgData.Kunden.Add("a");
    cfg.AutostartCfgData.bBgProcess = true;
    // Only red, green and blue reach the file, packed with red in the low byte: 1 + 2*256 +
    // 3*65536 = 197121, written as Farbe2 because names count from 1. White is 16777215.
    cfg.CustomColors.Set(1, TColour(1, 2, 3, 0)); // alpha is not stored
    ASSERT_TRUE(cfg.Store(File()));
    // Flags are written as 0 or 1 in a fixed attribute order. The names come out as K1="a" K2="b",
    // sorted and renumbered, although they were added as b then a.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Torvel_Config format=\"2\">\n"
        "  <Datenpfad Basisordner=\"/d\"/>\n"
        "  <Kundenverwaltung Aktuell=\"X\" bCopySetup=\"0\" CopyKunde=\"\"/>\n"
        "  <Autostart bLoggerAuslesen=\"0\" bAlleAnderen=\"0\" K1=\"a\" K2=\"b\" bExportCsv=\"0\" "
        "ExportCsvType=\"0\" bPcShutdown=\"0\" bIgnoreStd=\"0\" bBgProcess=\"1\"/>\n"
        "  <Benutzerfarben Farbe1=\"16777215\" Farbe2=\"197121\" Farbe3=\"16777215\" Farbe4=\"16777215\" "
        "Farbe5=\"16777215\" Farbe6=\"16777215\" Farbe7=\"16777215\" Farbe8=\"16777215\" Farbe9=\"16777215\" "
        "Farbe10=\"16777215\" Farbe11=\"16777215\" Farbe12=\"16777215\" Farbe13=\"16777215\" "
        "Farbe14=\"16777215\" Farbe15=\"16777215\" Farbe16=\"16777215\"/>\n"
        "</Torvel_Config>\n";
    EXPECT_EQ(ReadFileBytes(File()), expected);
}

TEST_F(ConfigTorvelTest, StoreAndLoadGiveTheSameRecord)
{
    const TCfgTorvel cfg = Sample();
    ASSERT_TRUE(cfg.Store(File()));
    TCfgTorvel loaded;
    // A stale value shows that Load overwrites fields rather than merging into them.
    loaded.Basisordner = "stale";
    EXPECT_EQ(loaded.Load(File()), CfgLoadOk);
    EXPECT_EQ(loaded, cfg);
    const wxSortedArrayString& k = loaded.AutostartCfgData.Kunden;
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[0], "");
    EXPECT_EQ(k[1], "a");
    EXPECT_EQ(k[2], "b");
    EXPECT_EQ(k[3], "b");
}

struct TResultCase
{
    const char* name;
    std::string content; // written as the whole file
    int result;
};

TEST_F(ConfigTorvelTest, LoadResultsAndDefaultsOnFailure)
{
    const std::string body = "<Datenpfad Basisordner=\"/x\"/>";
    const std::string head = "<?xml version=\"1.0\"?>";
    // Unparseable text, a wrong root, or a missing or non-integer format give CfgLoadDamaged. A
    // format above 2 gives CfgLoadNewer. Any integer up to 2, including 0 and a negative one with
    // a leading space, loads the body.
    const TResultCase cases[] = {
        {"empty file", "", CfgLoadDamaged},
        {"not xml", "Basisordner=/x", CfgLoadDamaged},
        {"cut off", head + "<Torvel_Config format=\"2\">" + body, CfgLoadDamaged},
        {"other root", head + "<Torvel_Lang format=\"2\">" + body + "</Torvel_Lang>", CfgLoadDamaged},
        {"no format", head + "<Torvel_Config>" + body + "</Torvel_Config>", CfgLoadDamaged},
        {"format 2x", head + "<Torvel_Config format=\"2x\">" + body + "</Torvel_Config>", CfgLoadDamaged},
        {"format 3", head + "<Torvel_Config format=\"3\">" + body + "</Torvel_Config>", CfgLoadNewer},
        {"format 2", head + "<Torvel_Config format=\"2\">" + body + "</Torvel_Config>", CfgLoadOk},
        {"format 0", head + "<Torvel_Config format=\"0\">" + body + "</Torvel_Config>", CfgLoadOk},
        {"format -7", head + "<Torvel_Config format=\" -7\">" + body + "</Torvel_Config>", CfgLoadOk},
    };
    for (const TResultCase& c : cases) {
        ASSERT_TRUE(WriteFileBytes(File(), c.content));
        // A fresh Sample for each case, so a field left over from a failed load would break the
        // default comparison.
        TCfgTorvel cfg = Sample();
        EXPECT_EQ(cfg.Load(File()), c.result) << c.name;
        // On success only Basisordner comes from the file, so clearing it must leave a default
        // record. On every failure the whole record must already be default.
        if (c.result == CfgLoadOk) {
            EXPECT_EQ(cfg.Basisordner, "/x") << c.name;
            cfg.Basisordner.clear();
        }
        EXPECT_EQ(cfg, TCfgTorvel()) << c.name;
    }
}

TEST_F(ConfigTorvelTest, MissingFile)
{
    TCfgTorvel cfg = Sample();
    EXPECT_EQ(cfg.Load(m_Dirs.Config() + "/none.xml"), CfgLoadMissing);
    EXPECT_EQ(cfg, TCfgTorvel());

    cfg = Sample();
    // A directory at the path counts as missing, not damaged, and still resets the record.
    EXPECT_EQ(cfg.Load(m_Dirs.Config()), CfgLoadMissing); // a folder is no settings file
    EXPECT_EQ(cfg, TCfgTorvel());
}

TEST_F(ConfigTorvelTest, ElementsAreTakenByPosition)
{
    const std::string datenpfad = "<Datenpfad Basisordner=\"/x\"/>";
    const std::string kv = "<Kundenverwaltung Aktuell=\"A\"/>";
    const std::string autostart = "<Autostart bLoggerAuslesen=\"1\"/>";
    const std::string farben = "<Benutzerfarben Farbe1=\"0\"/>";

    // An extra element in front shifts every element off its position.
    WriteCfg("<Extra/>" + datenpfad + kv + autostart + farben);
    TCfgTorvel cfg;
    EXPECT_EQ(cfg.Load(File()), CfgLoadOk);
    EXPECT_EQ(cfg, TCfgTorvel());

    // Two swapped elements are both skipped, the others read.
    WriteCfg(datenpfad + autostart + kv + farben + "<Datenpfad Basisordner=\"/late\"/>");
    EXPECT_EQ(cfg.Load(File()), CfgLoadOk);
    EXPECT_EQ(cfg.Basisordner, "/x");
    EXPECT_TRUE(cfg.KundenVerwaltung.Aktuell.empty());
    EXPECT_FALSE(cfg.AutostartCfgData.bLoggerAuslesen);
    EXPECT_EQ(cfg.CustomColors.Get(0), TColour(0, 0, 0));

    // No elements at all: the defaults.
    WriteCfg("");
    EXPECT_EQ(cfg.Load(File()), CfgLoadOk);
    EXPECT_EQ(cfg, TCfgTorvel());
}

TEST_F(ConfigTorvelTest, CustomerNamesStopAtTheFirstGapAndAreSorted)
{
    // K0 is not looked at. K1 and K2 are read, the missing K3 ends the list, and K4 is never
    // reached.
    WriteCfg("<Datenpfad/><Kundenverwaltung/>"
             "<Autostart K1=\"b\" K2=\"a\" K4=\"d\" K0=\"z\"/>");
    TCfgTorvel cfg;
    EXPECT_EQ(cfg.Load(File()), CfgLoadOk);
    const wxSortedArrayString& k = cfg.AutostartCfgData.Kunden;
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0], "a");
    EXPECT_EQ(k[1], "b");

    // Store renumbers from K1 in sorted order, and the names come right before bExportCsv.
    ASSERT_TRUE(cfg.Store(File()));
    const std::string text = ReadFileBytes(File());
    EXPECT_NE(text.find("K1=\"a\" K2=\"b\" bExportCsv"), std::string::npos) << text;
}

// A list of thousands of names, written in shuffled order with one gap: every name before the
// gap is read, sorted, and written back as the same list.
TEST_F(ConfigTorvelTest, ThousandsOfCustomerNames)
{
    const int anz = 5000;
    std::vector<int> order(anz);
    for (int i = 0; i < anz; ++i)
        order[static_cast<size_t>(i)] = i + 1;
    // The fixed seed keeps the shuffled attribute order the same on every run.
    std::mt19937 rng(7);
    std::shuffle(order.begin(), order.end(), rng);
    std::string attrs;
    for (int n : order) // name n is "Kunde <anz + 1 - n>", so reading order and sorted order differ
        attrs += " K" + std::to_string(n) + "=\"Kunde " + std::to_string(100000 + anz + 1 - n) + "\"";
    // K5001 is absent, so K5002 lies past the gap and must not be read.
    attrs += " K" + std::to_string(anz + 2) + "=\"after the gap\"";
    WriteCfg("<Datenpfad/><Kundenverwaltung/><Autostart" + attrs + "/>");

    TCfgTorvel cfg;
    ASSERT_EQ(cfg.Load(File()), CfgLoadOk);
    const wxSortedArrayString& k = cfg.AutostartCfgData.Kunden;
    ASSERT_EQ(k.size(), static_cast<size_t>(anz));
    for (int i = 0; i < anz; ++i)
        ASSERT_EQ(k[static_cast<size_t>(i)], wxString::Format("Kunde %d", 100001 + i));

    ASSERT_TRUE(cfg.Store(File()));
    TCfgTorvel back;
    ASSERT_EQ(back.Load(File()), CfgLoadOk);
    EXPECT_EQ(back, cfg);
}

struct TAttrCase
{
    const char* autostart; // attributes of "Autostart"
    const char* farben;    // attributes of "Benutzerfarben"
    int exportType;
    int colourIndex; // -1: all colours stay white
    TColour colour;
};

TEST_F(ConfigTorvelTest, MalformedOrOutOfRangeValuesKeepTheirDefaults)
{
    // Of the ExportCsvType values only 1 is taken; 7, -1 and a non-number keep 0. Farbe0 and
    // Farbe17 lie outside 1..16 and are ignored. Farbe16="255" sets slot 15 to pure red and
    // Farbe1="65280" (255*256) sets slot 0 to pure green. -1, text and a fraction keep white.
    const TAttrCase cases[] = {
        {"ExportCsvType=\"1\"", "", 1, -1, kWhite},
        {"ExportCsvType=\"7\"", "", 0, -1, kWhite},
        {"ExportCsvType=\"-1\"", "", 0, -1, kWhite},
        {"ExportCsvType=\"x\"", "", 0, -1, kWhite},
        {"", "Farbe0=\"0\" Farbe17=\"0\"", 0, -1, kWhite},
        {"", "Farbe16=\"255\"", 0, 15, TColour(255, 0, 0)},
        {"", "Farbe1=\"65280\"", 0, 0, TColour(0, 255, 0)},
        {"", "Farbe1=\"-1\"", 0, 0, kWhite},
        {"", "Farbe1=\"blau\" Farbe2=\"1.5\"", 0, -1, kWhite},
    };
    for (const TAttrCase& c : cases) {
        // The empty Datenpfad and Kundenverwaltung elements put Autostart and Benutzerfarben at
        // positions 2 and 3, where Load looks for them.
        WriteCfg(std::string("<Datenpfad/><Kundenverwaltung/><Autostart ") + c.autostart +
                 "/><Benutzerfarben " + c.farben + "/>");
        TCfgTorvel cfg;
        EXPECT_EQ(cfg.Load(File()), CfgLoadOk) << c.autostart << c.farben;
        EXPECT_EQ(cfg.AutostartCfgData.ExportCsvType, c.exportType) << c.autostart;
        for (int i = 0; i < TAnzCustCol; ++i)
            EXPECT_EQ(cfg.CustomColors.Get(i), i == c.colourIndex ? c.colour : kWhite)
                << c.farben << " " << i;
    }
}

TEST_F(ConfigTorvelTest, FlagsReadOnlyOneAsTrue)
{
    WriteCfg("<Datenpfad/><Kundenverwaltung bCopySetup=\"true\"/>"
             "<Autostart bLoggerAuslesen=\"1\" bAlleAnderen=\" 1\" bExportCsv=\"yes\" bPcShutdown=\"1\"/>");
    TCfgTorvel cfg;
    // Preset to true, so the false result below shows that a value other than "1" does not leave
    // the field set.
    cfg.AutostartCfgData.bExportCsv = true;
    EXPECT_EQ(cfg.Load(File()), CfgLoadOk);
    EXPECT_FALSE(cfg.KundenVerwaltung.bCopySetup);
    EXPECT_TRUE(cfg.AutostartCfgData.bLoggerAuslesen);
    EXPECT_FALSE(cfg.AutostartCfgData.bAlleAnderen);
    EXPECT_FALSE(cfg.AutostartCfgData.bExportCsv);
    EXPECT_TRUE(cfg.AutostartCfgData.bPcShutdown);
}

TEST_F(ConfigTorvelTest, FailedStoreKeepsTheOldFile)
{
    ASSERT_TRUE(Sample().Store(File()));
    TCfgTorvel other;
    other.Basisordner = "/other";
    ExpectFailedWritesKeepTheFile(File(), [&] { return other.Store(File()); });
    wxArrayString files;
    wxDir::GetAllFiles(m_Dirs.Config(), &files);
    EXPECT_EQ(files.size(), 1u); // no temporary file left behind

    // Store reports failure when the parent folder does not exist and when the target path is a
    // directory.
    EXPECT_FALSE(other.Store(m_Dirs.Path("no/such/folder/Torvel.xml")));
    EXPECT_FALSE(other.Store(m_Dirs.Config())); // the target is a folder
}

TEST_F(ConfigTorvelTest, ExportTypeSetterAcceptsOnlyKnownTypes)
{
    TAutostartCfgData as;
    as.SetExportCsvType(1);
    EXPECT_EQ(as.ExportCsvType, 1);
    // Each round first sets 1, so the 0 afterwards shows that a rejected value resets the field
    // instead of keeping the old one.
    for (int bad : {2, -1, 7}) {
        as.SetExportCsvType(1);
        EXPECT_WX_ASSERT(as.SetExportCsvType(bad));
        EXPECT_EQ(as.ExportCsvType, 0) << bad;
    }
}

TEST_F(ConfigTorvelTest, BackupCopyOfADamagedFile)
{
    const TDatumUhrzeit now(7, 3, 2024, 15, 45, 2, 999);
    // The name is the path plus "_", the date in year-month-day order, "_", the time as HHMMSS and
    // ".bak". Milliseconds (999 here) are dropped.
    EXPECT_EQ(GetCfgBackupFileName("/c/Torvel.xml", now), "/c/Torvel.xml_2024-03-07_154502.bak");

    ASSERT_TRUE(WriteFileBytes(File(), "<broken"));
    const wxString backup = GetCfgBackupFileName(File(), now);
    // An existing backup with the same name is replaced by the damaged file's bytes, and the
    // original stays in place.
    ASSERT_TRUE(WriteFileBytes(backup, "an older copy"));
    EXPECT_TRUE(BackupCfgFile(File(), now));
    EXPECT_EQ(ReadFileBytes(backup), "<broken");
    EXPECT_EQ(ReadFileBytes(File()), "<broken");

    // With no source file there is nothing to copy, so BackupCfgFile returns false.
    EXPECT_FALSE(BackupCfgFile(m_Dirs.Config() + "/none.xml", now));
}

TEST_F(ConfigTorvelTest, DefaultDataFolderIsCreatedBelowTheDocuments)
{
    const wxString docs = wxStandardPaths::Get().GetDocumentsDir();
    // This uses the real documents folder of the environment. The call creates the two-level
    // folder below it and returns its path.
    const wxString path = GetDefaultDatenpfad();
    EXPECT_EQ(path, docs + "/Vendrik/Torvel");
    EXPECT_TRUE(wxDirExists(path));
    // A second call finds the folders there.
    EXPECT_EQ(GetDefaultDatenpfad(), path);
}

} // namespace
