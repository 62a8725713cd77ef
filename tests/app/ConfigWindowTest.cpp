/*
 * Tests TCfgWindow, which holds the saved positions of four windows. Store writes a Torvel_Window
 * root in format 3 with one element per window, in a fixed order and with fixed attribute order.
 * Load reads the elements by position, accepts formats up to 3 (format 1 without the profile
 * dialog), reports newer, damaged and missing files, and resets the record to defaults whenever it
 * fails. Each load starts from Sample, so leftovers are caught.
 */
#include "app/ConfigWindow.h"

#include "app/AtomicFile.h"
#include "app/CfgFile.h"

#include "support/TempDirs.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace {

class ConfigWindowTest : public CTempDirTest
{
protected:
    wxString File() const { return m_Dirs.Config() + "/Window.xml"; }

    static TCfgWindow Sample()
    {
        TCfgWindow cfg;
        // Fields go in the order x, y, width, height, bMax, as the expected file text below shows.
        cfg.MainFrame = TWindowPos{10, 20, 800, 600, true};
        cfg.ProfilDlg = TWindowPos{-5, 0, 400, 300, false};
        cfg.StatProfDlg = TWindowPos{1, 2, 3, 4, false};
        // -1 in every coordinate is also what a position holds when nothing was read, so this
        // entry checks that negatives survive the round trip.
        cfg.NotizenVerwDlg = TWindowPos{-1, -1, -1, -1, true};
        return cfg;
    }
};

TEST_F(ConfigWindowTest, StoreWritesTheFormatAndLoadReadsItBack)
{
    ASSERT_TRUE(Sample().Store(File()));
    // bMax is written first although it is the last field of TWindowPos.
    EXPECT_EQ(ReadFileBytes(File()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Torvel_Window format=\"3\">\n"
              "  <MainFrame bMax=\"1\" x=\"10\" y=\"20\" width=\"800\" height=\"600\"/>\n"
              "  <ProfilDlg bMax=\"0\" x=\"-5\" y=\"0\" width=\"400\" height=\"300\"/>\n"
              "  <StatProfDlg bMax=\"0\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>\n"
              "  <NotizenVerwDlg bMax=\"1\" x=\"-1\" y=\"-1\" width=\"-1\" height=\"-1\"/>\n"
              "</Torvel_Window>\n");
    TCfgWindow loaded;
    EXPECT_EQ(loaded.Load(File()), CfgLoadOk);
    EXPECT_EQ(loaded, Sample());
}

struct TLoadCase
{
    const char* name;
    std::string xml;
    int result;
    TCfgWindow expected;
};

TEST_F(ConfigWindowTest, LoadCases)
{
    const std::string four = "<MainFrame x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
                             "<ProfilDlg x=\"5\" y=\"6\"/>"
                             "<StatProfDlg bMax=\"1\"/>"
                             "<NotizenVerwDlg width=\"7\" height=\"8\"/>";
    // Each attribute that is not given keeps its default: -1 for coordinates and false for bMax.
    TCfgWindow all;
    all.MainFrame = TWindowPos{1, 2, 3, 4, false};
    all.ProfilDlg = TWindowPos{5, 6, -1, -1, false};
    all.StatProfDlg.bMax = true;
    all.NotizenVerwDlg = TWindowPos{-1, -1, 7, 8, false};
    TCfgWindow noProfil = all;
    // In format 1 the element at position 1 is not taken as ProfilDlg, but the later positions are
    // still read.
    noProfil.ProfilDlg = TWindowPos();
    TCfgWindow onlyMain;
    onlyMain.MainFrame = all.MainFrame;

    // The format argument carries its own leading space, so "" gives a root with no format
    // attribute.
    auto doc = [](const std::string& format, const std::string& body) {
        return "<?xml version=\"1.0\"?><Torvel_Window" + format + ">" + body + "</Torvel_Window>";
    };
    // x and y are taken only as a pair, and so are width and height. With x but no y, only the
    // size is read. With an invalid x ("1a") and an empty height, both pairs are dropped.
    const TLoadCase cases[] = {
        {"format 3", doc(" format=\"3\"", four), CfgLoadOk, all},
        {"format 2", doc(" format=\"2\"", four), CfgLoadOk, all},
        {"format 1 skips the profile dialog", doc(" format=\"1\"", four), CfgLoadOk, noProfil},
        {"format 4", doc(" format=\"4\"", four), CfgLoadNewer, TCfgWindow()},
        {"no format", doc("", four), CfgLoadDamaged, TCfgWindow()},
        {"other root", "<Torvel_Config format=\"3\">" + four + "</Torvel_Config>", CfgLoadDamaged,
         TCfgWindow()},
        {"not xml", "<Torvel_Window format=\"3\">", CfgLoadDamaged, TCfgWindow()},
        {"x without y", doc(" format=\"3\"", "<MainFrame x=\"1\" width=\"3\" height=\"4\"/>"), CfgLoadOk,
         [] {
             TCfgWindow c;
             c.MainFrame.width = 3;
             c.MainFrame.height = 4;
             return c;
         }()},
        {"bad x, good y", doc(" format=\"3\"", "<MainFrame x=\"1a\" y=\"2\" width=\"3\" height=\"\"/>"),
         CfgLoadOk, TCfgWindow()},
        {"shifted by an extra element", doc(" format=\"3\"", "<Extra/>" + four), CfgLoadOk, TCfgWindow()},
        {"elements after the fourth",
         doc(" format=\"3\"", "<MainFrame x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
                              "<A/><B/><C/><MainFrame x=\"9\" y=\"9\"/>"),
         CfgLoadOk, onlyMain},
    };
    for (const TLoadCase& c : cases) {
        ASSERT_TRUE(WriteFileBytes(File(), c.xml));
        // Starting from Sample makes any field that Load fails to overwrite or reset show up in
        // the comparison.
        TCfgWindow cfg = Sample();
        EXPECT_EQ(cfg.Load(File()), c.result) << c.name;
        EXPECT_EQ(cfg, c.expected) << c.name;
    }

    TCfgWindow cfg = Sample();
    EXPECT_EQ(cfg.Load(m_Dirs.Config() + "/none.xml"), CfgLoadMissing);
    EXPECT_EQ(cfg, TCfgWindow());
}

TEST_F(ConfigWindowTest, FailedStoreKeepsTheOldFile)
{
    ASSERT_TRUE(Sample().Store(File()));
    const std::string before = ReadFileBytes(File());
    {
        // The inner block ends the guard before the next Store; inside it, Store must return false
        // and leave the earlier bytes on disk.
        TAtomicFaultGuard fault(EAtomicStep::Write);
        EXPECT_FALSE(TCfgWindow().Store(File()));
    }
    EXPECT_EQ(ReadFileBytes(File()), before);
    EXPECT_FALSE(TCfgWindow().Store(m_Dirs.Path("no/such/Window.xml")));
}

} // namespace
