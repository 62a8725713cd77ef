// The choices around an interactive CSV export: days and notes of a period, proposed file
// names, the save dialog's start folder and what its answer leaves in the export settings.
#include "readout/csv/ExportCsvSel.h"

#include "readout/EmptyDayFiles.h"
#include "customer/ExportCsvCfgData.h"
#include "logfile/LogFileList.h"
#include "logfile/Notizen.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fixture that makes empty day files for the given dates in the temporary data folder.
class ExportCsvSelTest : public CTempDirTest
{
protected:
    TLogFileList Files(const std::vector<TDatum>& tage)
    {
        return EmptyDayFiles(m_Dirs.Data() + "/log", tage);
    }
};

// SelectExportDays returns the dates of the listed files that lie within von..bis, both ends
// included, in ascending order. For example, 1–9 May gives 2 and 3 May, because no file exists for
// the 1st or the 9th.
TEST_F(ExportCsvSelTest, DaysOfAPeriod)
{
    const TLogFileList files = Files({TDatum(30, 4, 2024), TDatum(2, 5, 2024), TDatum(3, 5, 2024),
                                      TDatum(10, 5, 2024), TDatum(17, 5, 2024)});
    // Guards the case table below: all five dates must have become files.
    ASSERT_EQ(files.GetCount(), 5);
    struct Case
    {
        const char* what;
        TDatum von, bis;
        std::vector<TDatum> expected;
    };
    const Case cases[] = {
        {"all",
         TDatum(1, 1, 2024),
         TDatum(31, 12, 2024),
         {TDatum(30, 4, 2024), TDatum(2, 5, 2024), TDatum(3, 5, 2024), TDatum(10, 5, 2024),
          TDatum(17, 5, 2024)}},
        {"ends on files",
         TDatum(2, 5, 2024),
         TDatum(10, 5, 2024),
         {TDatum(2, 5, 2024), TDatum(3, 5, 2024), TDatum(10, 5, 2024)}},
        {"ends between files",
         TDatum(1, 5, 2024),
         TDatum(9, 5, 2024),
         {TDatum(2, 5, 2024), TDatum(3, 5, 2024)}},
        {"one day", TDatum(3, 5, 2024), TDatum(3, 5, 2024), {TDatum(3, 5, 2024)}},
        {"gap without files", TDatum(4, 5, 2024), TDatum(9, 5, 2024), {}},
        {"before all", TDatum(1, 1, 2024), TDatum(29, 4, 2024), {}},
        {"after all", TDatum(18, 5, 2024), TDatum(31, 5, 2024), {}},
        {"von after bis", TDatum(17, 5, 2024), TDatum(30, 4, 2024), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectExportDays(files, c.von, c.bis), c.expected) << c.what;

    // An empty file list gives nothing, whatever the period.
    EXPECT_TRUE(SelectExportDays(TLogFileList(), TDatum(1, 1, 2024), TDatum(1, 1, 2025)).empty());
}

// SelectExportNotizen returns the indices of notes whose date lies in the period. 2–3 May takes
// the note at 23:59:59 on the 3rd and leaves out 4 May at noon, so only dates are compared, never
// times.
TEST_F(ExportCsvSelTest, NotesOfAPeriod)
{
    TNotizen notizen;
    notizen.AddNotiz(TNotiz(TDatumUhrzeit(TDatum(2, 5, 2024), TUhrzeit(0, 0, 0, 0))));
    notizen.AddNotiz(TNotiz(TDatumUhrzeit(TDatum(3, 5, 2024), TUhrzeit(23, 59, 59, 0))));
    notizen.AddNotiz(TNotiz(TDatumUhrzeit(TDatum(4, 5, 2024), TUhrzeit(12, 0, 0, 0))));

    const wxArrayInt mitte = SelectExportNotizen(notizen, TDatum(2, 5, 2024), TDatum(3, 5, 2024));
    ASSERT_EQ(mitte.size(), 2u);
    EXPECT_EQ(mitte[0], 0);
    EXPECT_EQ(mitte[1], 1);
    EXPECT_EQ(SelectExportNotizen(notizen, TDatum(4, 5, 2024), TDatum(4, 5, 2024)).size(), 1u);
    EXPECT_TRUE(SelectExportNotizen(notizen, TDatum(5, 5, 2024), TDatum(9, 5, 2024)).empty());
    // Reversed period: nothing, and no assertion from the period itself.
    EXPECT_TRUE(SelectExportNotizen(notizen, TDatum(4, 5, 2024), TDatum(2, 5, 2024)).empty());
}

TEST(ExportCsvSel, DefaultPeriodStartsOnTheFirstOfTheMonth)
{
    // The default von is the 1st of the given day's month. A day that is already the 1st stays
    // unchanged.
    EXPECT_EQ(GetExportDefaultVon(TDatum(17, 5, 2024)), TDatum(1, 5, 2024));
    EXPECT_EQ(GetExportDefaultVon(TDatum(1, 12, 2023)), TDatum(1, 12, 2023));
}

// One day gives a single ISO date; a longer period gives von and bis joined by "_". Data files
// start with "E", note files with "Notizen_".
TEST(ExportCsvSel, ProposedFileNames)
{
    EXPECT_EQ(GetExportDatenFileName(TDatum(5, 3, 2024), TDatum(5, 3, 2024)), "E2024-03-05");
    EXPECT_EQ(GetExportDatenFileName(TDatum(5, 3, 2024), TDatum(17, 5, 2024)), "E2024-03-05_2024-05-17");
    EXPECT_EQ(GetExportNotizenFileName(TDatum(5, 3, 2024), TDatum(5, 3, 2024)), "Notizen_2024-03-05");
    EXPECT_EQ(GetExportNotizenFileName(TDatum(5, 3, 2024), TDatum(6, 3, 2024)),
              "Notizen_2024-03-05_2024-03-06");
}

TEST(ExportCsvSel, SaveDialogAnswerUpdatesTheSettings)
{
    // Only a path string; no folder is created or needed.
    const wxString csvDir = "/daten/Quorvan/Meier/csv";
    ExportCsvCfgData cfg;
    // Settings with no stored target start the save dialog in the customer's csv folder.
    EXPECT_EQ(GetExportStartDir(cfg, csvDir), csvDir);

    // The chosen folder is outside the csv folder, so it is stored in Zielpfad along with the
    // type, and it becomes the next start folder.
    TakeExportFileChoice(cfg, csvDir, "/home/u/export", 1);
    EXPECT_EQ(cfg.GetExportCsvType(), 1);
    EXPECT_EQ(cfg.Zielpfad, "/home/u/export");
    EXPECT_EQ(GetExportStartDir(cfg, csvDir), "/home/u/export");

    // Back into the customer's own folder: nothing to remember.
    TakeExportFileChoice(cfg, csvDir, csvDir, 0);
    EXPECT_EQ(cfg.GetExportCsvType(), 0);
    EXPECT_TRUE(cfg.Zielpfad.empty());
}

} // namespace
