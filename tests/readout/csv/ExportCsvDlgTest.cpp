// The CSV export's period dialogs and its progress dialog under Xvfb: default period, what OK
// selects, the gauge's range and value, and a notes export run by the shown dialog.
#include "readout/csv/ExportCsvDlg.h"
#include "readout/csv/ExportCsvSelDlg.h"

#include "readout/EmptyDayFiles.h"
#include "app/Components.h"
#include "app/ConfigTorvel.h"
#include "customer/ConfigKunde.h"
#include "logfile/LogFileList.h"
#include "logfile/Notizen.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gauge.h>

#include <cstdint>
#include <vector>

namespace {

// Fixture on top of the temporary folders. It makes empty day files in the data folder and sets or
// reads the dialogs' date pickers by control id, as a user would.
class ExportCsvDlgTest : public CTempDirTest
{
protected:
    // One empty day file per date, under the data folder's log subfolder. The logs dialog sees
    // exactly these days and no others.
    TLogFileList Files(const std::vector<TDatum>& tage)
    {
        return EmptyDayFiles(m_Dirs.Data() + "/log", tage);
    }
    // Sets the picker found by id inside the dialog. The reversed-period case shows that the
    // period the dialog returns is the one in its pickers when OK is pressed.
    static void SetPicker(wxDialog& dlg, int id, const TDatum& d)
    {
        FindCtrl<wxDatePickerCtrl>(&dlg, id)->SetValue(d.GetWxDateTime());
    }
    // Reads a picker's wxDateTime back as a TDatum so it can be compared with the expected date.
    static TDatum Picker(wxDialog& dlg, int id)
    {
        return TDatum(FindCtrl<wxDatePickerCtrl>(&dlg, id)->GetValue());
    }
};

// The newest day, 17 May 2024, sets both defaults: von becomes the 1st of its month and bis the
// day itself. The 28 April file falls before von, so it is not among the chosen days.
TEST_F(ExportCsvDlgTest, LogsPeriodOpensOnTheMonthOfTheNewestDay)
{
    const TLogFileList files = Files({TDatum(28, 4, 2024), TDatum(3, 5, 2024), TDatum(17, 5, 2024)});
    ExportCsvLogsSelDlg dlg(nullptr, files);
    EXPECT_EQ(dlg.GetTitle(), "Export CSV");
    EXPECT_EQ(dlg.GetName(), "dialog");
    EXPECT_EQ(Picker(dlg, ID_EXPORT_CSV_VON), TDatum(1, 5, 2024));
    EXPECT_EQ(Picker(dlg, ID_EXPORT_CSV_BIS), TDatum(17, 5, 2024));

    // OK with the default period takes the days of May only.
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           // Waits for the repaint before saving the window image, so the image
                           // shows drawn controls.
                           EXPECT_TRUE(WaitRepainted(&dlg));
                           SaveWindowArtifact(&dlg, "ExportCsvLogsSelDlg");
                           Click(dlg, wxID_OK);
                       }),
              wxID_OK);
    EXPECT_EQ(dlg.GetVon(), TDatum(1, 5, 2024));
    EXPECT_EQ(dlg.GetBis(), TDatum(17, 5, 2024));
    // Only days that have a file and lie inside von..bis are chosen, in ascending order.
    EXPECT_EQ(dlg.GetTage(), (std::vector<TDatum>{TDatum(3, 5, 2024), TDatum(17, 5, 2024)}));
}

// von is 17 May and bis is 3 May. OK still ends the dialog with wxID_OK and keeps von as entered,
// but no day can lie in that period.
TEST_F(ExportCsvDlgTest, ReversedPeriodEndsWithOkAndNothingChosen)
{
    const TLogFileList files = Files({TDatum(3, 5, 2024), TDatum(17, 5, 2024)});
    ExportCsvLogsSelDlg dlg(nullptr, files);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           SetPicker(dlg, ID_EXPORT_CSV_VON, TDatum(17, 5, 2024));
                           SetPicker(dlg, ID_EXPORT_CSV_BIS, TDatum(3, 5, 2024));
                           Click(dlg, wxID_OK);
                       }),
              wxID_OK);
    EXPECT_EQ(dlg.GetVon(), TDatum(17, 5, 2024));
    EXPECT_TRUE(dlg.GetTage().empty());
}

// The pickers open on the date of the earliest note and the date of the latest. Moving von to 1
// March picks notes 1 and 2: the one at 23:59:59 on 1 March and the one at midnight on 2 March.
// The time of day plays no part.
TEST_F(ExportCsvDlgTest, NotesPeriodSpansFirstToLastNote)
{
    TNotizen notizen;
    notizen.AddNotiz(TNotiz(TDatumUhrzeit(TDatum(9, 2, 2023), TUhrzeit(8, 0, 0, 0))));
    notizen.AddNotiz(TNotiz(TDatumUhrzeit(TDatum(1, 3, 2024), TUhrzeit(23, 59, 59, 0))));
    notizen.AddNotiz(TNotiz(TDatumUhrzeit(TDatum(2, 3, 2024), TUhrzeit(0, 0, 0, 0))));
    ExportCsvNotesSelDlg dlg(nullptr, notizen);
    EXPECT_EQ(Picker(dlg, ID_EXPORT_CSV_VON), TDatum(9, 2, 2023));
    EXPECT_EQ(Picker(dlg, ID_EXPORT_CSV_BIS), TDatum(2, 3, 2024));

    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           SetPicker(dlg, ID_EXPORT_CSV_VON, TDatum(1, 3, 2024));
                           Click(dlg, wxID_OK);
                       }),
              wxID_OK);
    // ASSERT ends the case before the two indexed reads below if fewer than two indices came back.
    ASSERT_EQ(dlg.GetIndices().size(), 2u);
    EXPECT_EQ(dlg.GetIndices()[0], 1);
    EXPECT_EQ(dlg.GetIndices()[1], 2);
}

TEST_F(ExportCsvDlgTest, CancelledPeriodDialogSaysCancel)
{
    TNotizen notizen;
    notizen.AddNotiz(TNotiz(TDatumUhrzeit(TDatum(9, 2, 2023), TUhrzeit(8, 0, 0, 0))));
    ExportCsvNotesSelDlg dlg(nullptr, notizen);
    // Cancel ends the modal loop with wxID_CANCEL, and the dialog then holds no chosen notes.
    EXPECT_EQ(RunModal(dlg, [&] { Click(dlg, wxID_CANCEL); }), wxID_CANCEL);
    EXPECT_TRUE(dlg.GetIndices().empty());
}

// The gauge starts at range 100. The first report's total becomes the range, and later reports
// only move the value. For example, (0, 250) sets the range to 250, and (120, 999) moves the value
// to 120 while the range stays 250.
TEST_F(ExportCsvDlgTest, GaugeTakesTheFirstTotalAsRange)
{
    TCfgTorvel cfg;
    CConfigKunde kunde;
    TNotizen notizen;
    const wxArrayInt indices;
    ExportCsvDlg dlg(nullptr, indices, notizen, m_Dirs.Data() + "/n.csv", cfg, kunde);
    EXPECT_EQ(dlg.GetTitle(), "Export CSV");
    // Caption only: no close box, no system menu.
    EXPECT_TRUE(dlg.GetWindowStyleFlag() & wxCAPTION);
    EXPECT_FALSE(dlg.GetWindowStyleFlag() & wxCLOSE_BOX);
    EXPECT_FALSE(dlg.GetWindowStyleFlag() & wxSYSTEM_MENU);
    wxGauge* gauge = dlg.GetGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetName(), "gauge");
    EXPECT_EQ(gauge->GetRange(), 100);

    // Called with the dialog, done and total, the same three arguments the export job passes to
    // its progress callback.
    ExportCsvDlg::WrapperToObjExportCsvCallback(&dlg, 0, 250);
    EXPECT_EQ(gauge->GetRange(), 250);
    EXPECT_EQ(gauge->GetValue(), 0);
    ExportCsvDlg::WrapperToObjExportCsvCallback(&dlg, 120, 999); // later totals change nothing
    EXPECT_EQ(gauge->GetRange(), 250);
    EXPECT_EQ(gauge->GetValue(), 120);
    ExportCsvDlg::WrapperToObjExportCsvCallback(&dlg, 250, 250);
    EXPECT_EQ(gauge->GetValue(), 250);

    // A second dialog gets its own first report. A total of 0 there sets the range to 0, not 100.
    ExportCsvDlg empty(nullptr, indices, notizen, m_Dirs.Data() + "/n.csv", cfg, kunde);
    empty.ExportCsvCallback(0, 0);
    EXPECT_EQ(empty.GetGauge()->GetRange(), 0);
}

TEST_F(ExportCsvDlgTest, ShownDialogRunsTheNotesExportAndEndsItself)
{
    // Sets up the category texts that the notes export writes into its Kategorie column.
    InitNotizKategorieTxt();
    TCfgTorvel cfg;
    cfg.Basisordner = m_Dirs.Data();
    CConfigKunde kunde;
    // The export type comes from the customer settings, not from the dialog.
    kunde.ExportCsvCfg.SetExportCsvType(0);
    TNotizen notizen;
    TNotiz n(TDatumUhrzeit(TDatum(9, 2, 2023), TUhrzeit(8, 0, 0, 0)));
    n.m_Text = "Pumpe getauscht";
    notizen.AddNotiz(n);
    wxArrayInt indices;
    indices.push_back(0);

    const wxString file = m_Dirs.Data() + "/notizen.csv";
    ExportCsvDlg dlg(nullptr, indices, notizen, file, cfg, kunde);
    // Shown for real: its timer runs the job and ends it.
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    ASSERT_TRUE(wxFileName::FileExists(file));
    wxFile f(file);
    EXPECT_GT(f.Length(), 0);
    // A full gauge (value equal to range) shows the job's last report reached the dialog.
    EXPECT_EQ(dlg.GetGauge()->GetRange(), dlg.GetGauge()->GetValue());

    // A target in a missing folder: the job reports it, the dialog ends with Cancel.
    TMsgRecorder recorder;
    // The job's error message is answered with OK. Site 1.159 is where the notes export reports a
    // file it cannot create.
    recorder.Answer(wxOK);
    ExportCsvDlg failing(nullptr, indices, notizen, m_Dirs.Data() + "/fehlt/n.csv", cfg, kunde);
    EXPECT_EQ(failing.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(recorder.Sites(), std::vector<wxString>{"1.159"});
}

// Three seconds pass between any two looks at the clock, so every throttled yield happens.
std::int64_t g_Now = 0;
// Each call moves the shared clock on by 5000 and returns the new value, so any two readings
// differ by 5000.
std::int64_t SteppingClock()
{
    return g_Now += 5000;
}

// While its job lets the event loop run, the export window stays enabled (readable, not greyed
// out) and the window behind it takes no input.
TEST_F(ExportCsvDlgTest, ExportWindowStaysEnabledWhileItsJobYields)
{
    InitNotizKategorieTxt();
    TCfgTorvel cfg;
    cfg.Basisordner = m_Dirs.Data();
    CConfigKunde kunde;
    kunde.ExportCsvCfg.SetExportCsvType(0);
    TNotizen notizen;
    wxArrayInt indices;
    for (int i = 0; i < 400; ++i) {
        TNotiz n(TDatumUhrzeit(TDatum(1 + i % 28, 1 + i / 28 % 12, 2023), TUhrzeit(i % 24, 0, 0, 0)));
        n.m_Text = wxString::Format("Notiz %d", i);
        notizen.AddNotiz(n);
        indices.push_back(i);
    }
    // A shown frame as the dialog's parent, so the checks can see whether the modal dialog leaves
    // the window behind it enabled.
    auto* behind = new wxFrame(nullptr, wxID_ANY, "Torvel");
    behind->Show();
    int looks = 0, disabled = 0, behindEnabled = 0;
    {
        ExportCsvDlg dlg(behind, indices, notizen, m_Dirs.Data() + "/notizen.csv", cfg, kunde);
        // Steps on from the program's clock: a clock that went back would hold every yield.
        g_Now = g_UiYield.GetLastYield();
        CUiYield::SetClock(&SteppingClock);
        // Each look counts only while the dialog is shown. It tallies a disabled dialog and an
        // enabled frame behind it, and both tallies must stay 0.
        TLookInsideYields look([&] {
            if (!dlg.IsShown())
                return;
            ++looks;
            disabled += dlg.IsEnabled() ? 0 : 1;
            behindEnabled += behind->IsEnabled() ? 1 : 0;
        });
        EXPECT_EQ(dlg.ShowModal(), wxID_OK);
        // The clock is removed inside the dialog's scope, so the stepping clock does not stay
        // installed after this case.
        CUiYield::SetClock(nullptr);
    }
    // The frame is destroyed only after the dialog that used it as its parent has left scope.
    DestroyAndWait(behind);
    // At least three looks show that the job let the event loop run more than once.
    EXPECT_GE(looks, 3);
    EXPECT_EQ(disabled, 0) << "of " << looks;
    EXPECT_EQ(behindEnabled, 0) << "of " << looks;
}

} // namespace
