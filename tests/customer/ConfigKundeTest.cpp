// The customer configuration and its file "Setup.xml": round trips, the three formats, the
// positional reading of the root's elements, every load result and a store that never loses
// the old file.

#include "customer/ConfigKunde.h"

#include "app/AtomicFile.h"
#include "app/CfgFile.h"
#include "customer/ConfigKundeSample.h"
#include "support/AssertCatcher.h"
#include "support/TempDirs.h"
#include "support/TestUtil.h"
#include "support/WithoutRoot.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every part of two configurations, with a message naming the first difference.
::testing::AssertionResult SameConfig(const CConfigKunde& a, const CConfigKunde& b)
{
    // The checks run in a fixed order: the file device count, the setup fields, the per-slot
    // arrays, the names, both profile sets, then the export settings. The first mismatch returns a
    // failure that names only that difference, so any later difference goes unreported until the
    // first one is gone.
    if (a.AnzFileDev != b.AnzFileDev)
        return ::testing::AssertionFailure() << "AnzFileDev " << a.AnzFileDev << " vs " << b.AnzFileDev;
    const TSetupData& s = a.SetupData;
    const TSetupData& t = b.SetupData;
    if (s.Schnittstelle != t.Schnittstelle || s.UsbCom != t.UsbCom || s.IP != t.IP || s.Port != t.Port ||
        s.HttpPort != t.HttpPort || s.LgrSerNo != t.LgrSerNo || s.SdCardPath != t.SdCardPath ||
        s.LogReset != t.LogReset || s.Logger != t.Logger || s.LogMode != t.LogMode || s.AnzDev != t.AnzDev ||
        s.AbspKrit != t.AbspKrit || s.AbspWert != t.AbspWert)
        return ::testing::AssertionFailure() << "setup fields differ";
    // Every one of the TAnzDevMax slots is compared, not only the first AnzDev. Leftover values in
    // unused slots therefore also count as a difference.
    for (int i = 0; i < TAnzDevMax; ++i) {
        if (s.DevID[i] != t.DevID[i] || s.LogQuelle[i] != t.LogQuelle[i] || s.Knoten[i] != t.Knoten[i] ||
            s.Datensatz[i] != t.Datensatz[i] || s.AnzMwAna[i] != t.AnzMwAna[i] ||
            s.AnzMwDig[i] != t.AnzMwDig[i])
            return ::testing::AssertionFailure() << "setup slot " << i << " differs";
    }
    // The record counts are compared first. The loop below then relies on a's count for both
    // sides, so Dev(i) on b never reaches past its own records.
    if (a.BezData.AnzDev() != b.BezData.AnzDev())
        return ::testing::AssertionFailure() << "name record count differs";
    for (int i = 0; i < a.BezData.AnzDev(); ++i) {
        const TDevBez& x = a.BezData.Dev(i);
        const TDevBez& y = b.BezData.Dev(i);
        if (x.DevBez != y.DevBez || x.GetAnzAna() != y.GetAnzAna() || x.GetAnzDig() != y.GetAnzDig())
            return ::testing::AssertionFailure() << "device name " << i << " differs";
        // a's analog count equals b's after the check above, so GetBezAnalog(n) is called on both
        // sides only below that count. The same holds for the digital names below.
        for (int n = 0; n < x.GetAnzAna(); ++n) {
            if (x.GetBezAnalog(n) != y.GetBezAnalog(n))
                return ::testing::AssertionFailure() << "analog name " << i << "/" << n << " differs";
        }
        for (int n = 0; n < x.GetAnzDig(); ++n) {
            if (x.GetBezDigital(n) != y.GetBezDigital(n))
                return ::testing::AssertionFailure() << "digital name " << i << "/" << n << " differs";
        }
    }
    // The profile sets and the export settings are compared through their own operator==. The
    // message therefore names only which part differs, not where in it.
    if (a.MesswProfile != b.MesswProfile)
        return ::testing::AssertionFailure() << "display profiles differ";
    if (a.StatProfile != b.StatProfile)
        return ::testing::AssertionFailure() << "statistics profiles differ";
    if (a.ExportCsvCfg != b.ExportCsvCfg)
        return ::testing::AssertionFailure() << "export settings differ";
    return ::testing::AssertionSuccess();
}


// Each test works in Dir(), a "Kunde" folder below the temporary data folder. SetUp creates it,
// and the ASSERT there stops the test when it cannot be made.
class ConfigKundeTest : public CTempDirTest
{
protected:
    void SetUp() override { ASSERT_TRUE(MakeDirs(Dir())); }
    wxString Dir() const { return m_Dirs.Data() + "/Kunde"; }
    wxString File() const { return Dir() + "/Setup.xml"; }

    // Wraps body in the XML declaration and a Torvel_Setup root. rootAttrs is appended straight
    // after the root name, so it needs its leading space, as in the default " format=\"3\"".
    void WriteSetup(const std::string& body, const std::string& rootAttrs = " format=\"3\"")
    {
        // ASSERT inside this void helper only leaves the helper. A failed write marks the test
        // failed, but the caller goes on and loads whatever is on disk.
        ASSERT_TRUE(WriteFileBytes(File(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Torvel_Setup" +
                                               rootAttrs + ">\n" + body + "</Torvel_Setup>\n"));
    }

    // Loads File() into a fresh configuration and expects result 0.
    CConfigKunde LoadOk()
    {
        CConfigKunde cfg;
        // EXPECT rather than ASSERT, so the configuration is still returned and the caller's
        // checks run even after a wrong load result.
        EXPECT_EQ(cfg.Load(File()), CfgLoadOk);
        return cfg;
    }

    // The backup copies of damaged files in the customer folder.
    wxArrayString Backups() const
    {
        wxArrayString files;
        // wxDIR_FILES lists only plain files. The pattern catches every backup named "Setup.xml_"
        // plus any suffix ending in ".bak", however many loads made them.
        wxDir::GetAllFiles(Dir(), &files, "Setup.xml_*.bak", wxDIR_FILES);
        return files;
    }
};

// Two devices, as a format-3 file without profiles keeps them.
const char* const kFileAndSetup =
    "  <File AnzFileDev=\"2\"/>\n"
    "  <Setup Logger=\"164\" Schnittstelle=\"1\" AnzDev=\"2\">\n"
    "    <Devs><Dev Typ=\"48\" LgQ=\"1\" Knt=\"3\"/><Dev Typ=\"48\" Knt=\"4\"/></Devs>\n"
    "  </Setup>\n";

TEST_F(ConfigKundeTest, DefaultsAfterConstructionAndClear)
{
    CConfigKunde cfg;
    EXPECT_EQ(cfg.AnzFileDev, 1);
    EXPECT_EQ(cfg.SetupData.GetAnzDev(), 1);
    EXPECT_EQ(cfg.SetupData.GetLogger(), TSetupData().GetLogger());
    // The name records always number eight, with 64 analog and 64 digital names each, even though
    // the file device count is 1.
    ASSERT_EQ(cfg.BezData.AnzDev(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(cfg.BezData.Dev(i).GetAnzAna(), 64);
        EXPECT_EQ(cfg.BezData.Dev(i).GetAnzDig(), 64);
    }
    EXPECT_TRUE(cfg.MesswProfile.IsNurDefault());
    EXPECT_TRUE(cfg.StatProfile.IsNurDefault());
    EXPECT_EQ(cfg.ExportCsvCfg.ExportCsvType, 0);
    EXPECT_TRUE(cfg.ExportCsvCfg.Zielpfad.empty());
    EXPECT_TRUE(cfg.GetFilename().empty());

    // StoreAs gives the configuration a file name, so the last check can show that Clear resets
    // the data but keeps that name.
    CConfigKunde changed = Sample();
    ASSERT_TRUE(changed.StoreAs(File()));
    // This proves Sample differs from the defaults. Without it, the equality after Clear would
    // prove nothing.
    EXPECT_FALSE(SameConfig(changed, cfg));
    changed.Clear();
    EXPECT_TRUE(SameConfig(changed, cfg));
    EXPECT_EQ(changed.GetFilename(), File()); // kept by Clear
}

TEST_F(ConfigKundeTest, StoreThenLoadGivesTheSameConfiguration)
{
    const CConfigKunde cfg = Sample();
    // A copy is stored because StoreAs changes the file name. cfg keeps the name it had, and only
    // its data is compared after the load.
    CConfigKunde writer = cfg;
    ASSERT_TRUE(writer.StoreAs(File()));
    EXPECT_EQ(writer.GetFilename(), File());

    CConfigKunde loaded;
    EXPECT_EQ(loaded.Load(File()), CfgLoadOk);
    EXPECT_TRUE(SameConfig(loaded, cfg));
    EXPECT_EQ(loaded.GetFilename(), File());
    // The file keeps the current profile 1-based, the object keeps it 0-based. The sample is
    // written with Aktuell="2" (see the format test) and reads back as 1.
    EXPECT_EQ(loaded.MesswProfile.GetAktuell(), 1);
    EXPECT_FALSE(loaded.MesswProfile.IsNurDefault());
    // A file that loads without error leaves no backup copy behind.
    EXPECT_TRUE(Backups().empty());

    // Store writes to the file last loaded.
    loaded.ExportCsvCfg.Zielpfad = "/anders";
    // Store takes the name set by the last Load, so the changed path lands in the same Setup.xml.
    ASSERT_TRUE(loaded.Store());
    CConfigKunde again;
    EXPECT_EQ(again.Load(File()), CfgLoadOk);
    EXPECT_EQ(again.ExportCsvCfg.Zielpfad, "/anders");

    // The automatic default profiles survive a round trip as such.
    CConfigKunde plain;
    // A default configuration overwrites the sample's file, and the round trip checks that the
    // automatic profiles are not turned into real ones.
    ASSERT_TRUE(plain.StoreAs(File()));
    CConfigKunde plainLoaded;
    EXPECT_EQ(plainLoaded.Load(File()), CfgLoadOk);
    EXPECT_TRUE(SameConfig(plainLoaded, plain));
    EXPECT_TRUE(plainLoaded.MesswProfile.IsNurDefault());
    EXPECT_TRUE(plainLoaded.StatProfile.IsNurDefault());
}

// Checks the stored text itself: the parts must appear in this order. A part is found only after
// the end of the one before it, so text between them is allowed.
TEST_F(ConfigKundeTest, StoreWritesFormatThreeInItsOrder)
{
    CConfigKunde cfg = Sample();
    ASSERT_TRUE(cfg.StoreAs(File()));
    const std::string text = ReadFileBytes(File());
    // The SdCardPath piece shows the escaping: quotes become &quot;, the ampersand &amp;, and
    // angle brackets &lt; and &gt;, while non-ASCII characters stay raw UTF-8 bytes. The Devs
    // piece ends at Ana=" so the rest of that value is left unchecked. Colours are single numbers
    // with red in the low byte, as the graph tests show with 255 giving TColour(255,0,0).
    const char* const expectedInOrder[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Torvel_Setup format=\"3\">\n",
        "  <File AnzFileDev=\"3\"/>\n",
        "  <Setup Schnittstelle=\"2\" UsbCom=\"3\" IP=\"192.168.0.7\" Port=\"40001\" HttpPort=\"8080\" "
        "LgrSerNo=\"KWX123456\" SdCardPath=\"/media/Karte &quot;S\xC3\xBC"
        "d&quot; &amp; &lt;1&gt;\" "
        "Logger=\"164\" LogReset=\"2\" LogMode=\"1\" AnzDev=\"3\" AbspKrit=\"1\" AbspWert=\"120\">\n",
        "    <Devs>\n      <Dev Typ=\"48\" LgQ=\"0\" Knt=\"1\" Ds=\"1\" Ana=\"",
        "  <Bezeichnungen>\n    <Dev DevBez=\"Kessel \xC3\x96\">\n      <Ana a1=\"Vorlauf\" "
        "a64=\"letzter\"/>\n"
        "      <Dig/>\n    </Dev>\n    <Dev DevBez=\"\">\n      <Ana/>\n      <Dig d1=\"Pumpe 1\"/>\n",
        "  <Profile Aktuell=\"2\">\n    <Profil Name=\"Sommer\" DiagrTitel=\"Titel\" YStdMin=\"-20\" "
        "YStdMax=\"90\">\n"
        "      <GraphsAna>\n        <g Dev=\"0\" Mw=\"1\" Col=\"1971210\"/>\n"
        "        <g Dev=\"2\" Mw=\"63\" Col=\"16777215\" Skal=\"37\"/>\n      </GraphsAna>\n"
        "      <GraphsDig>\n        <g Dev=\"1\" Mw=\"0\" Col=\"197121\"/>\n      </GraphsDig>\n    "
        "</Profil>\n"
        "    <Profil Name=\"Winter\" DiagrTitel=\"\" YStdMin=\"-10\" YStdMax=\"130\">\n      <GraphsAna/>\n"
        "      <GraphsDig/>\n    </Profil>\n  </Profile>\n",
        "  <StatProfile Aktuell=\"1\">\n    <Profil Name=\"Ertrag\" DiagrTitel=\"kWh\" DiagrType=\"2\">\n"
        "      <Graphs>\n        <g Dev=\"1\" Mw=\"4\" Col=\"591879\"/>\n      </Graphs>\n    </Profil>\n"
        "  </StatProfile>\n",
        "  <ExportCsv Type=\"1\" Zielpfad=\"/tmp/csv\"/>\n</Torvel_Setup>\n",
    };
    // pos only moves forward, so a part that exists but comes earlier than the one before it
    // counts as missing.
    size_t pos = 0;
    for (const char* part : expectedInOrder) {
        const size_t found = text.find(part, pos);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part << "\nin:\n" << text;
        // Searching on from the end of the match keeps one occurrence from satisfying two
        // identical parts.
        pos = found + strlen(part);
    }
    // One slot entry per file device.
    size_t devs = 0;
    // "<Dev Typ=" matches only slot entries. Name records begin "<Dev DevBez=", so three hits mean
    // one slot per file device (AnzFileDev 3).
    for (size_t p = text.find("<Dev Typ="); p != std::string::npos; p = text.find("<Dev Typ=", p + 1))
        ++devs;
    EXPECT_EQ(devs, 3u);
}

// Every load result on a damaged or absent file, checked from the same starting point.
TEST_F(ConfigKundeTest, LoadResults)
{
    struct Case
    {
        const char* name;
        std::string content;
        int result;
        bool backup;
    };
    // Only damaged files get a backup. A missing file has nothing to copy, and a newer format is
    // left alone, even though that file also holds only defaults after loading.
    const Case cases[] = {
        {"missing", "", CfgLoadMissing, false},
        {"other root", "<?xml version=\"1.0\"?><Torvel_Config format=\"3\"/>", CfgLoadDamaged, true},
        {"newer format",
         "<?xml version=\"1.0\"?><Torvel_Setup format=\"4\"><File AnzFileDev=\"5\"/></Torvel_Setup>",
         CfgLoadNewer, false},
        {"letter after digit", "<?xml version=\"1.0\"?><Torvel_Setup format=\"3a\"/>", CfgLoadDamaged, true},
        {"no format", "<?xml version=\"1.0\"?><Torvel_Setup><File AnzFileDev=\"5\"/></Torvel_Setup>",
         CfgLoadDamaged, true},
        {"random bytes", std::string("\x8f\x01zq\xff<<", 7), CfgLoadDamaged, true},
        {"empty file", std::string(), CfgLoadDamaged, true},
        {"cut off", "<?xml version=\"1.0\"?><Torvel_Setup format=\"3\"><File AnzFileDev=\"5\"/>",
         CfgLoadDamaged, true},
    };
    // File and backups are removed before each case, so the backup count below belongs to this
    // case alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (wxFileExists(File()))
            wxRemoveFile(File());
        for (const wxString& b : Backups())
            wxRemoveFile(b);
        // "missing" is the only case without a file on disk; every other case writes its content,
        // even when that content is empty.
        const bool exists = std::string(c.name) != "missing";
        if (exists) {
            ASSERT_TRUE(WriteFileBytes(File(), c.content));
        }

        // Loading starts from the sample so the check below can show that every result, not just
        // success, resets the configuration to its defaults.
        CConfigKunde cfg = Sample();
        EXPECT_EQ(cfg.Load(File()), c.result);
        // This holds even for the newer format, whose File element says AnzFileDev 5: nothing from
        // a rejected file is kept, and the count stays at its default of 1.
        EXPECT_TRUE(SameConfig(cfg, CConfigKunde()));
        // The name is set even when loading fails, so a later Store writes to this path.
        EXPECT_EQ(cfg.GetFilename(), File());
        const wxArrayString backups = Backups();
        ASSERT_EQ(backups.size(), c.backup ? 1u : 0u);
        if (c.backup) {
            // The backup is a byte-for-byte copy of the damaged content, including the empty file
            // and the random bytes.
            EXPECT_EQ(ReadFileBytes(backups[0]), c.content);
        }
        if (exists) {
            EXPECT_EQ(ReadFileBytes(File()), c.content); // the loader never changes the file
        }
    }
}

// Folders open to all at 0755, so an ordinary user can reach the file. The file itself is 0200,
// writable but not readable by its owner.
TEST_F(ConfigKundeTest, UnreadableFileGivesTwo)
{
    CConfigKunde cfg = Sample();
    ASSERT_TRUE(cfg.StoreAs(File()));
    ASSERT_EQ(::chmod(m_Dirs.Root().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(m_Dirs.Data().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(Dir().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(File().fn_str(), 0200), 0);
    const wxString file = File();
    // The lambda returns 0 only for CfgLoadNoAccess with default data. Otherwise it returns 10
    // plus the load result, so the failing value shows which result came back.
    EXPECT_EQ(RunWithoutRoot([&file] {
                  CConfigKunde loaded = Sample();
                  const int result = loaded.Load(file);
                  return result == CfgLoadNoAccess && SameConfig(loaded, CConfigKunde()) ? 0 : 10 + result;
              }),
              0);
    // A file that cannot be read is not backed up.
    EXPECT_TRUE(Backups().empty());
}

// Three ways a store can fail or succeed around an existing file, all checked against the bytes
// stored first.
TEST_F(ConfigKundeTest, StoreNeverLosesTheOldFile)
{
    CConfigKunde old = Sample();
    ASSERT_TRUE(old.StoreAs(File()));
    const std::string before = ReadFileBytes(File());

    // A failure at any step of the replacement, the rename included, keeps the old file whole.
    ExpectFailedWritesKeepTheFile(File(), [this] {
        // Each attempt stores a default configuration over the sample's file. Whether it succeeds
        // or fails, the folder must again hold only Setup.xml.
        CConfigKunde cfg;
        const bool ok = cfg.StoreAs(File());
        wxArrayString files;
        wxDir::GetAllFiles(Dir(), &files, wxEmptyString, wxDIR_FILES);
        EXPECT_EQ(files.size(), 1u) << "a temporary file was left behind";
        return ok;
    });

    // A folder the user may not write to.
    ASSERT_EQ(::chmod(m_Dirs.Root().fn_str(), 0755), 0);
    // The two folders above stay open so that only the customer folder, set to 0555, refuses
    // writing to an ordinary user.
    ASSERT_EQ(::chmod(m_Dirs.Data().fn_str(), 0755), 0);
    ASSERT_EQ(::chmod(Dir().fn_str(), 0555), 0);
    const wxString file = File();
    EXPECT_EQ(RunWithoutRoot([&file] {
                  CConfigKunde cfg;
                  return cfg.StoreAs(file) ? 1 : 0;
              }),
              0);
    EXPECT_EQ(ReadFileBytes(File()), before);
    // The folder is made writable again, or the following store and the temporary folder's cleanup
    // would fail.
    ASSERT_EQ(::chmod(Dir().fn_str(), 0755), 0);

    // The file keeps its permissions across a store.
    ASSERT_EQ(::chmod(File().fn_str(), 0640), 0);
    // Stores over a file set to 0640; masking with 0777 below drops the file-type bits from
    // st_mode before comparing.
    ASSERT_TRUE(old.StoreAs(File()));
    struct stat st;
    ASSERT_EQ(::stat(File().fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A configuration never loaded or stored has no file name to write to.
TEST_F(ConfigKundeTest, StoreWithoutFileNameAsserts)
{
    CConfigKunde cfg;
    bool stored = true;
    // stored starts true, so false afterwards shows that Store itself returned false while the wx
    // assertion fired.
    EXPECT_WX_ASSERT(stored = cfg.Store());
    EXPECT_FALSE(stored);
}

// The root's children are read by their position after the declaration, not by their names.
TEST_F(ConfigKundeTest, ElementsAreTakenByPosition)
{
    const std::string bez = "  <Bezeichnungen><Dev DevBez=\"A\"/><Dev DevBez=\"B\"/></Bezeichnungen>\n";
    const std::string profile = "  <Profile><Profil Name=\"P\"/></Profile>\n";
    const std::string stat = "  <StatProfile><Profil Name=\"S\"/></StatProfile>\n";
    const std::string csv = "  <ExportCsv Type=\"1\" Zielpfad=\"/z\"/>\n";

    // Without "File" every later element lands at the wrong reader: nothing is read.
    WriteSetup(std::string(kFileAndSetup).substr(std::string(kFileAndSetup).find("  <Setup")) + bez +
               profile + stat + csv);
    // Cutting "File" shifts Setup into File's place and every later element one place up. Each
    // reader then sees a foreign element and takes nothing, so all stays at its defaults.
    EXPECT_TRUE(SameConfig(LoadOk(), CConfigKunde()));

    // Two elements swapped: both are ignored, the others stay at their places.
    WriteSetup(kFileAndSetup + profile + bez + stat + csv);
    // Profile now sits at the names' place and Bezeichnungen at the profiles' place. Both are
    // ignored, while Setup, StatProfile and ExportCsv are still read at their own places.
    CConfigKunde swapped = LoadOk();
    EXPECT_TRUE(swapped.BezData.Dev(0).DevBez.empty());
    EXPECT_TRUE(swapped.MesswProfile.IsNurDefault());
    EXPECT_EQ(swapped.StatProfile.GetProfil(0).Name, "S");
    EXPECT_EQ(swapped.ExportCsvCfg.Zielpfad, "/z");
    EXPECT_EQ(swapped.SetupData.GetAnzDev(), 2);

    // Comments take no position; elements after the last known one are ignored.
    WriteSetup(std::string("  <!-- Kommentar -->\n") + kFileAndSetup + "  <!-- x -->\n" + bez + profile +
               stat + csv + "  <ExportCsv Type=\"0\" Zielpfad=\"/spaet\"/>\n");
    // Both comments are skipped without using a position. The second ExportCsv comes after the
    // last known place, so "/spaet" never replaces "/z".
    CConfigKunde commented = LoadOk();
    EXPECT_EQ(commented.BezData.Dev(1).DevBez, "B");
    EXPECT_EQ(commented.MesswProfile.GetProfil(0).Name, "P");
    EXPECT_EQ(commented.ExportCsvCfg.Zielpfad, "/z");

    // The children run out: what follows keeps its defaults.
    WriteSetup(kFileAndSetup + bez);
    // With only names after Setup, the readers for the places past the end get nothing, and the
    // profiles keep the automatic default.
    CConfigKunde shortFile = LoadOk();
    EXPECT_EQ(shortFile.BezData.Dev(0).DevBez, "A");
    EXPECT_TRUE(shortFile.MesswProfile.IsNurDefault());
}

TEST_F(ConfigKundeTest, FileDeviceCountLimitsWhatIsRead)
{
    const std::string names = "  <Bezeichnungen><Dev DevBez=\"A\"><Ana a1=\"a\"/></Dev><Dev DevBez=\"B\"/>"
                              "<Dev DevBez=\"C\"><Ana a1=\"c\"/><Dig d64=\"x\"/></Dev></Bezeichnungen>\n";
    struct Case
    {
        const char* anz;
        int expected;
        const char* dev0;
        const char* dev2;
    };
    // A count below one reads no names; the count itself never drops below the setup's devices.
    const Case cases[] = {
        {"12", 8, "A", "C"}, {"2", 2, "A", ""}, {"3", 3, "A", "C"}, {"x", 1, "A", ""}, {"-4", 1, "", ""}};
    // Traces: "12" is cut to 8, the number of name records, so A and C are read. "2" reads A and B
    // only, leaving the third record empty. "-4" reads no names, then the count rises to the
    // setup's single default device. "x" reads A but not C and ends at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anz);
        WriteSetup(std::string("  <File AnzFileDev=\"") + c.anz + "\"/>\n  <Setup/>\n" + names);
        const CConfigKunde cfg = LoadOk();
        EXPECT_EQ(cfg.AnzFileDev, c.expected);
        EXPECT_EQ(cfg.BezData.Dev(0).DevBez, c.dev0);
        // Attribute a1 fills analog index 0 and d64 fills digital index 63. The expected text
        // follows whether that record's name was read.
        EXPECT_EQ(cfg.BezData.Dev(0).GetBezAnalog(0), c.dev0[0] ? "a" : "");
        EXPECT_EQ(cfg.BezData.Dev(2).DevBez, c.dev2);
        EXPECT_EQ(cfg.BezData.Dev(2).GetBezDigital(63), c.dev2[0] ? "x" : "");
    }
}

TEST_F(ConfigKundeTest, FileDeviceCountNeverBelowTheSetupsDevices)
{
    // A file that holds fewer device entries than its setup has devices would drop slots at the
    // next store.
    WriteSetup("  <File AnzFileDev=\"1\"/>\n  <Setup Logger=\"164\" Schnittstelle=\"1\" AnzDev=\"2\">\n"
               "    <Devs><Dev Typ=\"48\" Knt=\"3\"/><Dev Typ=\"48\" Knt=\"9\"/></Devs>\n  </Setup>\n");
    // AnzFileDev 1 would read only the first slot. The setup's AnzDev 2 raises it to 2, so slot 1
    // keeps Knt 9 and the store writes both slots.
    CConfigKunde cfg = LoadOk();
    ASSERT_EQ(cfg.SetupData.GetAnzDev(), 2);
    EXPECT_EQ(cfg.AnzFileDev, 2);
    ASSERT_TRUE(cfg.Store());
    EXPECT_EQ(LoadOk().SetupData.GetKnoten(1), cfg.SetupData.GetKnoten(1));
}

TEST_F(ConfigKundeTest, SetupValuesGoThroughTheChecks)
{
    struct Case
    {
        const char* attrs;
        int schnittstelle;
        int logger;
    };
    // No assertion fires: a damaged file is no programming error.
    const Case cases[] = {
        {"Logger=\"168\" Schnittstelle=\"2\"", SST_SERIELL, LOGGER_VKORD},
        {"Logger=\"200\" Schnittstelle=\"0\"", SST_SERIELL, LOGGER_VKORD},
        {"Logger=\"164\" Schnittstelle=\"9\"", SST_TCP, LOGGER_KWX}, // 9 -> 0, then the KWX's rule
        {"Logger=\"164\" Schnittstelle=\"2\"", SST_PORTAL, LOGGER_KWX},
        {"Logger=\" 163\" Schnittstelle=\"1x\"", SST_TCP, LOGGER_PXHUB}, // "1x" keeps the default 1
    };
    // LogReset 7 becomes reset mode 0 in every case. LogMode and AbspKrit also get out-of-range
    // values, but only logger, interface and reset mode are checked. The interface depends on the
    // logger: 2 stays the portal for LOGGER_KWX but turns serial for LOGGER_VKORD. Logger 200,
    // like 168, ends as LOGGER_VKORD, and " 163" with its leading space still gives LOGGER_PXHUB.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        WriteSetup(std::string("  <File AnzFileDev=\"1\"/>\n  <Setup ") + c.attrs +
                   " LogReset=\"7\" LogMode=\"3\" AbspKrit=\"5\"/>\n");
        const CConfigKunde cfg = LoadOk();
        EXPECT_EQ(cfg.SetupData.GetSchnittstelle(), c.schnittstelle);
        EXPECT_EQ(cfg.SetupData.GetLogger(), c.logger);
        EXPECT_EQ(cfg.SetupData.GetLoggerResetMode(), 0);
    }
}

TEST_F(ConfigKundeTest, DevsFillAtMostEightSlots)
{
    std::string devs;
    for (int i = 0; i < 10; ++i)
        devs += wxString::Format("<Slot Typ=\"48\" LgQ=\"1\" Knt=\"%d\" Ds=\"1\"/>", i + 1).ToStdString();
    // The slot children are called "Slot", not "Dev", and are taken by position anyway. Of the
    // ten, only the first eight are read, so slot i gets Knt i + 1.
    WriteSetup(
        "  <File AnzFileDev=\"8\"/>\n  <Setup Logger=\"164\" Schnittstelle=\"1\" LogMode=\"1\" AnzDev=\"8\">"
        "<Devs>" +
        devs + "</Devs></Setup>\n");
    const CConfigKunde cfg = LoadOk();
    EXPECT_EQ(cfg.SetupData.GetAnzDev(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cfg.SetupData.GetKnoten(i), i + 1) << i;
}

TEST_F(ConfigKundeTest, CurrentProfileIndex)
{
    struct Case
    {
        const char* aktuell; // nullptr: no attribute
        int expected;
    };
    // Aktuell is 1-based. With three profiles, "3" gives index 2, "2" gives 1, and "1" gives 0.
    // "0", "4", a missing attribute and the smallest int all fall back to 0.
    const Case cases[] = {{"0", 0}, {"4", 0}, {"3", 2}, {"2", 1}, {"1", 0}, {nullptr, 0}, {"-2147483648", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aktuell ? c.aktuell : "none");
        const std::string attr = c.aktuell ? std::string(" Aktuell=\"") + c.aktuell + "\"" : std::string();
        // The StatProfile list has an "x" child in the middle. It is still counted as a profile,
        // so its children are taken by position, not by element name.
        WriteSetup(std::string("  <File/>\n  <Setup/>\n  <Bezeichnungen/>\n") + "  <Profile" + attr +
                   "><Profil Name=\"a\"/><Profil Name=\"b\"/><Profil Name=\"c\"/></Profile>\n" +
                   "  <StatProfile" + attr +
                   "><Profil Name=\"a\"/><x Name=\"b\"/><Profil Name=\"c\"/></StatProfile>\n");
        const CConfigKunde cfg = LoadOk();
        ASSERT_EQ(cfg.MesswProfile.AnzProfile(), 3);
        ASSERT_EQ(cfg.StatProfile.AnzProfile(), 3);
        EXPECT_EQ(cfg.MesswProfile.GetAktuell(), c.expected);
        EXPECT_EQ(cfg.StatProfile.GetAktuell(), c.expected);
    }
}

TEST_F(ConfigKundeTest, DisplayGraphsAreCheckedAndLimited)
{
    // Each analog graph needs a Dev and a valid Mw. These first two entries fail that test, and
    // the next 20 are valid.
    std::string graphs = "<g Dev=\"0\"/><g Dev=\"1\" Mw=\"x\"/>"; // without a valid Mw: skipped
    for (int i = 0; i < 20; ++i)
        graphs += wxString::Format("<g Dev=\"1\" Mw=\"%d\"/>", i).ToStdString();
    // The first GraphsAna yields three graphs. Skal -1 and 40 become 0 while 37 stays, and a
    // missing Col is black. The second GraphsAna is appended to the same list. 3 + 13 gives the
    // limit of 16, so analog ends at Mw 12, while digital takes Mw 0 to 15.
    WriteSetup("  <File/>\n  <Setup/>\n  <Bezeichnungen/>\n  <Profile Aktuell=\"1\"><Profil Name=\"P\">"
               "<GraphsAna><g Dev=\"2\" Mw=\"5\" Col=\"255\" Skal=\"40\"/><g Dev=\"2\" Mw=\"6\" Skal=\"-1\"/>"
               "<g Dev=\"2\" Mw=\"7\" Skal=\"37\"/></GraphsAna><GraphsAna>" +
               graphs + "</GraphsAna><GraphsDig>" + graphs + "</GraphsDig></Profil></Profile>\n");
    const CConfigKunde cfg = LoadOk();
    const TProfil& p = cfg.MesswProfile.GetProfil(0);
    ASSERT_EQ(p.GraphsAna.size(), 16u);
    EXPECT_EQ(p.GraphsAna[0], TProfilGraphAna(2, 5, TColour(255, 0, 0), 0));
    EXPECT_EQ(p.GraphsAna[1], TProfilGraphAna(2, 6, TColour(0, 0, 0), 0));
    EXPECT_EQ(p.GraphsAna[2], TProfilGraphAna(2, 7, TColour(0, 0, 0), 37));
    EXPECT_EQ(p.GraphsAna[3], TProfilGraphAna(1, 0, TColour(0, 0, 0), 0));
    EXPECT_EQ(p.GraphsAna[15].Mw, 12);
    ASSERT_EQ(p.GraphsDig.size(), 16u);
    EXPECT_EQ(p.GraphsDig[0], TProfilGraphDig(1, 0, TColour(0, 0, 0)));
    EXPECT_EQ(p.GraphsDig[15].Mw, 15);
    EXPECT_FALSE(cfg.MesswProfile.IsNurDefault());
}

// The diagram cannot show a standard Y range outside -70 .. 280 or narrower than 5.
TEST_F(ConfigKundeTest, ProfileYRangeIsLimitedWhenRead)
{
    // Traces of the limit: 0..4 is widened to 0..5, 300..400 becomes 275..280 by cutting the top
    // and keeping width 5, 100..50 gets max 105, and -500..-400 becomes -70..-65.
    const struct {
        int min, max, expMin, expMax;
    } cases[] = {
        {-20, 90, -20, 90}, {-70, 280, -70, 280}, {0, 4, 0, 5},      {-80, 100, -70, 100},
        {0, 300, 0, 280},   {300, 400, 275, 280}, {100, 50, 100, 105}, {-500, -400, -70, -65},
    };
    for (const auto& c : cases) {
        WriteSetup("  <File/>\n  <Setup/>\n  <Bezeichnungen/>\n  <Profile Aktuell=\"1\"><Profil Name=\"P\" " +
                   wxString::Format("YStdMin=\"%d\" YStdMax=\"%d\"", c.min, c.max).ToStdString() +
                   "/></Profile>\n");
        const CConfigKunde cfg = LoadOk();
        const TProfil& p = cfg.MesswProfile.GetProfil(0);
        EXPECT_EQ(p.YStdMin, c.expMin) << c.min << " " << c.max;
        EXPECT_EQ(p.YStdMax, c.expMax) << c.min << " " << c.max;
    }
}

TEST_F(ConfigKundeTest, StatisticsProfilesAreCheckedAndLimited)
{
    std::string graphs;
    for (int i = 0; i < 10; ++i)
        graphs += wxString::Format("<g Dev=\"0\" Mw=\"%d\" Col=\"65280\"/>", i).ToStdString();
    // DiagrType 7 falls back to 0 while 1 is kept. The graph without Dev is skipped, and of the
    // ten green ones only eight are taken. 65280 gives TColour(0,255,0).
    WriteSetup("  <File/>\n  <Setup/>\n  <Bezeichnungen/>\n  <Profile/>\n  <StatProfile>"
               "<Profil Name=\"A\" DiagrType=\"7\"><Graphs><g Mw=\"1\"/>" +
               graphs + "</Graphs></Profil><Profil Name=\"B\" DiagrType=\"1\"/></StatProfile>\n");
    const CConfigKunde cfg = LoadOk();
    ASSERT_EQ(cfg.StatProfile.AnzProfile(), 2);
    const TStatProfil& a = cfg.StatProfile.GetProfil(0);
    EXPECT_EQ(a.DiagrType, 0);
    ASSERT_EQ(a.Graphs.size(), 8u);
    EXPECT_EQ(a.Graphs[0], TStatProfilGraph(0, 0, TColour(0, 255, 0)));
    EXPECT_EQ(cfg.StatProfile.GetProfil(1).DiagrType, 1);
    // An empty "Profile" leaves the automatic default display profile.
    EXPECT_TRUE(cfg.MesswProfile.IsNurDefault());
}

TEST_F(ConfigKundeTest, OneUnnamedProfileCountsAsTheAutomaticDefault)
{
    // One display profile without a name still counts as the automatic default, yet its content,
    // such as the title "t", is loaded. A statistics profile with an empty name counts the same
    // way.
    WriteSetup(
        "  <File/>\n  <Setup/>\n  <Bezeichnungen/>\n"
        "  <Profile Aktuell=\"1\"><Profil DiagrTitel=\"t\"><GraphsAna><g Dev=\"0\" Mw=\"0\"/></GraphsAna>"
        "</Profil></Profile>\n  <StatProfile><Profil Name=\"\"/></StatProfile>\n");
    const CConfigKunde cfg = LoadOk();
    EXPECT_TRUE(cfg.MesswProfile.IsNurDefault());
    ASSERT_EQ(cfg.MesswProfile.AnzProfile(), 1);
    EXPECT_EQ(cfg.MesswProfile.GetProfil(0).DiagrTitel, "t");
    EXPECT_TRUE(cfg.StatProfile.IsNurDefault());
}

TEST_F(ConfigKundeTest, ExportCsvType)
{
    struct Case
    {
        const char* type;
        int expected;
    };
    // Only types 0 and 1 survive loading; 5, -1 and a word become 0. The target path is read
    // whatever the type.
    const Case cases[] = {{"0", 0}, {"1", 1}, {"5", 0}, {"-1", 0}, {"eins", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        WriteSetup(std::string("  <File/>\n  <Setup/>\n  <Bezeichnungen/>\n  <Profile/>\n  <StatProfile/>\n"
                               "  <ExportCsv Type=\"") +
                   c.type + "\" Zielpfad=\"/ziel\"/>\n");
        const CConfigKunde cfg = LoadOk();
        EXPECT_EQ(cfg.ExportCsvCfg.ExportCsvType, c.expected);
        EXPECT_EQ(cfg.ExportCsvCfg.Zielpfad, "/ziel");
    }
}

// Before each bad value the type is set back to 1. The 0 afterwards therefore shows the setter
// itself reset it while its wx assertion fired.
TEST_F(ConfigKundeTest, ExportCsvSetterRefusesUnknownTypes)
{
    ExportCsvCfgData data;
    data.SetExportCsvType(1);
    EXPECT_EQ(data.ExportCsvType, 1);
    for (int bad : {2, -1, 100}) {
        data.SetExportCsvType(1);
        EXPECT_WX_ASSERT(data.SetExportCsvType(bad));
        EXPECT_EQ(data.ExportCsvType, 0);
    }
    data.Zielpfad = "/x";
    data.Clear();
    EXPECT_EQ(data, ExportCsvCfgData());
}

TEST_F(ConfigKundeTest, FormatTwoHasNoStatisticsProfiles)
{
    // Format 2 has no StatProfile place. The fifth element is read as ExportCsv, and the
    // statistics profiles keep the automatic default.
    WriteSetup(
        std::string(kFileAndSetup) +
            "  <Bezeichnungen><Dev DevBez=\"A\"><Ana a2=\"zwei\"/><Dig d1=\"eins\"/></Dev></Bezeichnungen>\n"
            "  <Profile Aktuell=\"1\"><Profil Name=\"P\"><GraphsAna><g Dev=\"1\" Mw=\"3\" Skal=\"2\"/>"
            "</GraphsAna></Profil></Profile>\n"
            "  <ExportCsv Type=\"1\" Zielpfad=\"/f2\"/>\n",
        " format=\"2\"");
    const CConfigKunde cfg = LoadOk();
    EXPECT_EQ(cfg.AnzFileDev, 2);
    EXPECT_EQ(cfg.SetupData.GetKnoten(0), 3);
    EXPECT_EQ(cfg.SetupData.GetKnoten(1), 4);
    EXPECT_EQ(cfg.BezData.Dev(0).GetBezAnalog(1), "zwei");
    EXPECT_EQ(cfg.BezData.Dev(0).GetBezDigital(0), "eins");
    EXPECT_EQ(cfg.MesswProfile.GetProfil(0).GraphsAna.at(0), TProfilGraphAna(1, 3, TColour(0, 0, 0), 2));
    EXPECT_TRUE(cfg.StatProfile.IsNurDefault());
    EXPECT_EQ(cfg.ExportCsvCfg.ExportCsvType, 1);
    EXPECT_EQ(cfg.ExportCsvCfg.Zielpfad, "/f2");
}

TEST_F(ConfigKundeTest, FormatOneKeepsNumberedAttributes)
{
    // Format 1 and anything below it: slots and names as numbered attributes, a fourth element
    // that is skipped, one element per device in each profile.
    const std::string body =
        "  <File AnzFileDev=\"2\"/>\n"
        "  <Setup Logger=\"168\" Schnittstelle=\"0\" LogMode=\"1\" AnzDev=\"2\" Dev1=\"48\" Dev2=\"999\" "
        "Dev3=\"48\""
        " CanNode1=\"11\" CanFrame1=\"2\" CanNode2=\"12\" CanNode3=\"13\">\n"
        "    <Devs><Dev Knt=\"40\"/></Devs>\n  </Setup>\n"
        "  <Bezeichnungen><Dev DevBez=\"K\" Ana1=\"v\" Ana24=\"a24\" Ana25=\"zu viel\" Dig16=\"d16\" "
        "Dig17=\"n\">"
        "<Ana a1=\"neu\"/></Dev><Dev DevBez=\"L\"/><Dev DevBez=\"M\"/></Bezeichnungen>\n"
        "  <Profile Aktuell=\"1\"/>\n" // the skipped fourth element
        "  <Profile Aktuell=\"1\"><Profil Name=\"Alt\" YStdMin=\"0\">"
        "<D0 bSelAna1=\"1\" ColAna1=\"255\" bSelAna2=\"0\" bSelAna3=\"true\" bSelAna24=\"1\" bSelAna25=\"1\""
        " bSelDig16=\"1\" ColDig16=\"16711680\"/>"
        "<D1 bSelAna5=\"1\"/><D2 bSelAna1=\"1\"/></Profil></Profile>\n"
        "  <ExportCsv Type=\"1\" Zielpfad=\"/f1\"/>\n";
    // Format 1 has numbered attributes. Dev2 999 falls back to DEVTYP_MK105, and
    // CanNode1/CanFrame1 give slot 0 its Knt 11 and Ds 2, while the Devs child Knt 40 is ignored.
    // Names run to Ana24 and Dig16, and the child Ana element is not read. Record M lies beyond
    // AnzFileDev 2. In the profile only "1" selects, so "0" and "true" do not. Ana25 and D2 fall
    // outside the limits, a missing YStdMax gives 130, and 16711680 gives blue. Formats 0 and -3
    // read the same way.
    for (const char* format : {" format=\"1\"", " format=\"0\"", " format=\"-3\""}) {
        SCOPED_TRACE(format);
        WriteSetup(body, format);
        const CConfigKunde cfg = LoadOk();
        const TSetupData& s = cfg.SetupData;
        EXPECT_EQ(s.GetDevID(0), DEVTYP_MK105);
        EXPECT_EQ(s.GetDevID(1), DEVTYP_MK105); // an unknown type code
        EXPECT_EQ(s.GetKnoten(0), 11);
        EXPECT_EQ(s.GetDatensatz(0), 2);
        EXPECT_EQ(s.GetKnoten(1), 12);
        EXPECT_EQ(s.GetKnoten(2), TSetupData().GetKnoten(2)); // beyond AnzFileDev

        const TDevBez& k = cfg.BezData.Dev(0);
        EXPECT_EQ(k.DevBez, "K");
        EXPECT_EQ(k.GetBezAnalog(0), "v");
        EXPECT_EQ(k.GetBezAnalog(23), "a24");
        EXPECT_EQ(k.GetBezAnalog(24), "");
        EXPECT_EQ(k.GetBezDigital(15), "d16");
        EXPECT_EQ(k.GetBezDigital(16), "");
        EXPECT_EQ(cfg.BezData.Dev(1).DevBez, "L");
        EXPECT_EQ(cfg.BezData.Dev(2).DevBez, "");

        ASSERT_EQ(cfg.MesswProfile.AnzProfile(), 1);
        const TProfil& p = cfg.MesswProfile.GetProfil(0);
        EXPECT_EQ(p.Name, "Alt");
        EXPECT_EQ(p.YStdMin, 0);
        EXPECT_EQ(p.YStdMax, 130);
        ASSERT_EQ(p.GraphsAna.size(), 3u);
        EXPECT_EQ(p.GraphsAna[0], TProfilGraphAna(0, 0, TColour(255, 0, 0), 0));
        EXPECT_EQ(p.GraphsAna[1], TProfilGraphAna(0, 23, TColour(0, 0, 0), 0));
        EXPECT_EQ(p.GraphsAna[2], TProfilGraphAna(1, 4, TColour(0, 0, 0), 0));
        ASSERT_EQ(p.GraphsDig.size(), 1u);
        EXPECT_EQ(p.GraphsDig[0], TProfilGraphDig(0, 15, TColour(0, 0, 255)));

        EXPECT_TRUE(cfg.StatProfile.IsNurDefault());
        EXPECT_EQ(cfg.ExportCsvCfg.Zielpfad, "/f1");
    }
}

TEST_F(ConfigKundeTest, FormatOneProfileStopsAtSixteenGraphsPerKind)
{
    // Each device selects all 24 analog and 16 digital values, 48 and 32 in all. The fourth
    // element "x" is skipped under any name.
    std::string dev0 = "<D0";
    std::string dev1 = "<D1";
    for (int n = 1; n <= 24; ++n) {
        dev0 += wxString::Format(" bSelAna%d=\"1\"", n).ToStdString();
        dev1 += wxString::Format(" bSelAna%d=\"1\"", n).ToStdString();
    }
    for (int n = 1; n <= 16; ++n) {
        dev0 += wxString::Format(" bSelDig%d=\"1\"", n).ToStdString();
        dev1 += wxString::Format(" bSelDig%d=\"1\"", n).ToStdString();
    }
    // At 16 per kind the reading stops inside D0, so the last graph of each kind is D0's index 15
    // and D1 adds nothing.
    WriteSetup("  <File AnzFileDev=\"2\"/>\n  <Setup/>\n  <Bezeichnungen/>\n  <x/>\n  <Profile><Profil "
               "Name=\"Voll\">" +
                   dev0 + "/>" + dev1 + "/></Profil></Profile>\n",
               " format=\"1\"");
    const CConfigKunde cfg = LoadOk();
    const TProfil& p = cfg.MesswProfile.GetProfil(0);
    ASSERT_EQ(p.GraphsAna.size(), 16u);
    EXPECT_EQ(p.GraphsAna[15], TProfilGraphAna(0, 15, TColour(0, 0, 0), 0));
    ASSERT_EQ(p.GraphsDig.size(), 16u);
    EXPECT_EQ(p.GraphsDig[15], TProfilGraphDig(0, 15, TColour(0, 0, 0)));
}

TEST_F(ConfigKundeTest, FileDeviceCountFollowsTheHighestDeviceCount)
{
    // SetSetupData raises AnzFileDev to the highest device count seen but never lowers it. Going
    // from 3 to 2 devices keeps 3, so the store still writes three slots and three name records,
    // and "bleibt" survives the reload. Only Clear brings the count back to 1.
    CConfigKunde cfg;
    TSetupData s;
    s.SetLogger(LOGGER_KWX);
    s.SetInterface(SST_TCP);
    s.SetLogMode(LOGQ_CAN);
    s.SetAnzDev(3);
    s.Verify();
    ASSERT_EQ(s.GetAnzDev(), 3);
    cfg.SetSetupData(s);
    EXPECT_EQ(cfg.AnzFileDev, 3);
    s.SetAnzDev(2);
    s.Verify();
    cfg.SetSetupData(s);
    EXPECT_EQ(cfg.AnzFileDev, 3);
    EXPECT_EQ(cfg.SetupData.GetAnzDev(), 2);
    cfg.BezData.Dev(2).DevBez = "bleibt";

    ASSERT_TRUE(cfg.StoreAs(File()));
    const std::string text = ReadFileBytes(File());
    size_t slots = 0;
    size_t names = 0;
    for (size_t p = text.find("<Dev Typ="); p != std::string::npos; p = text.find("<Dev Typ=", p + 1))
        ++slots;
    for (size_t p = text.find("<Dev DevBez="); p != std::string::npos; p = text.find("<Dev DevBez=", p + 1))
        ++names;
    EXPECT_EQ(slots, 3u);
    EXPECT_EQ(names, 3u);
    const CConfigKunde loaded = LoadOk();
    EXPECT_EQ(loaded.AnzFileDev, 3);
    EXPECT_EQ(loaded.BezData.Dev(2).DevBez, "bleibt");

    cfg.Clear();
    EXPECT_EQ(cfg.AnzFileDev, 1);
}

} // namespace
