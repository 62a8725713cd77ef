// The main window's CSV export commands under Xvfb: the period dialog, the save dialog through
// the message seam, the progress dialog, the file written and the remembered type and folder.

#include "MainFrameFixture.h"

#include "logfile/KundeDirs.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"
#include "readout/csv/ExportCsvDlg.h"
#include "readout/csv/ExportCsvSelDlg.h"
#include "support/MsgRecorder.h"
#include "ui/MainFrameRules.h"

#include <wx/datectrl.h>
#include <wx/ffile.h>

#include <string>
#include <vector>

namespace {

// Adds to the main-window fixture the day files, the byte reader and the dialog script that the
// export tests share, and counts the progress dialogs shown.
class MainFrameExportTest : public MainFrameFixture
{
protected:
    // The empty customer name stands for the own data.
    wxString CsvDir() const { return GetKundeCsvDir(m_Dirs.Data(), ""); }
    // Valid day files of the own data without any record.
    void WriteDays(const std::vector<TDatum>& tage)
    {
        // Each date gets a new day file that is committed empty. A failed ASSERT leaves only this
        // helper, so the test itself goes on.
        for (const TDatum& d : tage) {
            CLogFileWriter w;
            ASSERT_EQ(w.OpenNew(TLogFileName(GetKundeLogXDir(m_Dirs.Data(), ""), d)), 0);
            ASSERT_TRUE(w.Commit());
        }
    }
    static std::string ReadBytes(const wxString& path)
    {
        // The file is read in binary so that byte-order marks and separators come back unchanged.
        // A file that cannot be opened yields an empty string.
        wxFFile f(path, "rb");
        std::string bytes;
        if (!f.IsOpened())
            return bytes;
        char buf[4096];
        size_t n;
        while ((n = f.Read(buf, sizeof buf)) > 0)
            bytes.append(buf, n);
        return bytes;
    }
    // Drives the period dialog with `act` (which presses a button) and lets the progress dialog
    // run on its own; counts the progress dialogs.
    std::unique_ptr<TModalScript> Script(std::function<void(wxDialog&)> act)
    {
        // The progress dialog is only counted and left to end by itself; any other dialog, the
        // period dialog, is driven with `act`. Callers hold the returned pointer while they run
        // the commands.
        return std::make_unique<TModalScript>([this, act](wxDialog* dlg) {
            if (dynamic_cast<ExportCsvDlg*>(dlg)) {
                ++m_Progress;
                return wxID_NONE;
            }
            DriveModal(*dlg, [dlg, act] { act(*dlg); });
            return wxID_NONE;
        });
    }
    static void SetPicker(wxDialog& dlg, int id, const TDatum& d)
    {
        FindCtrl<wxDatePickerCtrl>(&dlg, id)->SetValue(d.GetWxDateTime());
    }

    // Progress dialogs seen, one for each export that ran.
    int m_Progress = 0;
};

TEST_F(MainFrameExportTest, DataExportRemembersTypeAndFolder)
{
    // The days fall on 28 April, 3 May and 17 May. The proposed name E2024-05-01_2024-05-17 shows
    // a period from the first of the last day's month to that day, which leaves the April day out.
    WriteDays({TDatum(28, 4, 2024), TDatum(3, 5, 2024), TDatum(17, 5, 2024)});
    TMsgRecorder recorder;
    ASSERT_TRUE(Open());
    const wxString elsewhere = m_Dirs.Data() + "/anderswo";
    ASSERT_TRUE(MakeDirs(elsewhere));
    auto script = Script([](wxDialog& dlg) { Click(dlg, wxID_OK); });

    // First export: into another folder as Unicode.
    recorder.AnswerPath(elsewhere + "/mai.csv", 1);
    Command(ID_EXPORT_DATEN);
    ASSERT_EQ(recorder.FileRequests().size(), 1u);
    const TFileRequest& first = recorder.FileRequests()[0];
    EXPECT_EQ(first.defaultFile, "E2024-05-01_2024-05-17");
    EXPECT_EQ(first.defaultDir, CsvDir());
    EXPECT_TRUE(wxFileName::DirExists(CsvDir())); // made for the dialog
    EXPECT_EQ(first.message, "Speichern unter");
    EXPECT_EQ(first.wildcard,
              wxString::FromUTF8("CSV (Semikolon-getrennt) (*.csv)|*.csv|CSV Unicode (Tabulator-getrennt) (*.csv)|*.csv"));
    EXPECT_TRUE(first.bSave);
    EXPECT_TRUE(first.bOverwritePrompt);
    EXPECT_EQ(first.parent, m_pFrame);
    // The first save dialog opens with filter 0.
    EXPECT_EQ(recorder.FileFilters()[0], 0);
    EXPECT_EQ(m_Progress, 1);
    const std::string unicode = ReadBytes(elsewhere + "/mai.csv");
    ASSERT_GE(unicode.size(), 4u);
    // FF FE 00 00 is the UTF-32 little-endian byte-order mark.
    EXPECT_EQ(unicode.substr(0, 4), std::string("\xFF\xFE\x00\x00", 4)); // type 1
    EXPECT_EQ(m_pFrame->GetCfgKunde().ExportCsvCfg.GetExportCsvType(), 1);
    EXPECT_EQ(m_pFrame->GetCfgKunde().ExportCsvCfg.Zielpfad, elsewhere);

    // Second export starts there with the Unicode filter; saved into the CSV folder as type 0.
    recorder.AnswerPath(CsvDir() + "/E.csv", 0);
    Command(ID_EXPORT_DATEN);
    ASSERT_EQ(recorder.FileRequests().size(), 2u);
    // The folder and the type of the first export are remembered and offered the next time.
    EXPECT_EQ(recorder.FileRequests()[1].defaultDir, elsewhere);
    EXPECT_EQ(recorder.FileFilters()[1], 1);
    EXPECT_EQ(m_Progress, 2);
    EXPECT_NE(ReadBytes(CsvDir() + "/E.csv").find("Datum;Uhrzeit"), std::string::npos);
    EXPECT_EQ(m_pFrame->GetCfgKunde().ExportCsvCfg.GetExportCsvType(), 0);
    // Saving into the CSV folder itself leaves the remembered folder empty.
    EXPECT_TRUE(m_pFrame->GetCfgKunde().ExportCsvCfg.Zielpfad.empty());

    // Cancelled save dialog: settings unchanged, no export.
    m_pFrame->GetCfgKunde().ExportCsvCfg.Zielpfad = elsewhere;
    // An empty path is a cancelled save dialog: no progress dialog follows, and the folder set by
    // hand stays.
    recorder.AnswerPath(wxString(), 1);
    Command(ID_EXPORT_DATEN);
    EXPECT_EQ(m_Progress, 2);
    EXPECT_EQ(m_pFrame->GetCfgKunde().ExportCsvCfg.GetExportCsvType(), 0);
    EXPECT_EQ(m_pFrame->GetCfgKunde().ExportCsvCfg.Zielpfad, elsewhere);
    EXPECT_TRUE(recorder.Sites().empty());
    EXPECT_EQ(recorder.UnusedAnswers(), 0u);
}

TEST_F(MainFrameExportTest, OneDayProposesOneDate)
{
    WriteDays({TDatum(3, 5, 2024)});
    TMsgRecorder recorder;
    ASSERT_TRUE(Open());
    auto script = Script([](wxDialog& dlg) {
        // The period runs from 3 May to 3 May, so the proposed name holds one date. The empty
        // answer then cancels, and nothing is exported.
        SetPicker(dlg, ID_EXPORT_CSV_VON, TDatum(3, 5, 2024));
        Click(dlg, wxID_OK);
    });
    recorder.AnswerPath(wxString());
    Command(ID_EXPORT_DATEN);
    ASSERT_EQ(recorder.FileRequests().size(), 1u);
    EXPECT_EQ(recorder.FileRequests()[0].defaultFile, "E2024-05-03");
    EXPECT_EQ(m_Progress, 0);
}

TEST_F(MainFrameExportTest, NothingToExport)
{
    TMsgRecorder recorder;
    ASSERT_TRUE(Open());
    // Without any days or notes, neither command shows a dialog; each only shows a message, which
    // is answered with OK.
    auto script = Script([](wxDialog&) { ADD_FAILURE() << "no dialog expected"; });
    recorder.Answer(wxOK).Answer(wxOK);
    Command(ID_EXPORT_DATEN);
    Command(ID_EXPORT_NOTIZEN);
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.042", "1.160"}));
    EXPECT_EQ(recorder.Messages()[0].text, wxString::FromUTF8("Keine Daten zum Exportieren vorhanden."));
    EXPECT_EQ(recorder.Messages()[1].text, wxString::FromUTF8("Keine Notizen vorhanden."));
    EXPECT_EQ(recorder.Messages()[0].parent, m_pFrame);
    EXPECT_EQ(recorder.Messages()[0].style, wxOK | wxICON_EXCLAMATION);
}

TEST_F(MainFrameExportTest, EmptyPeriods)
{
    WriteDays({TDatum(3, 5, 2024), TDatum(17, 5, 2024)});
    TMsgRecorder recorder;
    ASSERT_TRUE(Open());
    // Days and a note exist, so the messages come from the chosen periods and not from empty data
    // as in NothingToExport.
    m_pFrame->GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(TDatum(3, 5, 2024), TUhrzeit(9, 0, 0, 0))));
    // A gap without days or notes, then a reversed period.
    std::vector<std::pair<TDatum, TDatum>> periods = {{TDatum(4, 5, 2024), TDatum(16, 5, 2024)},
                                                      {TDatum(17, 5, 2024), TDatum(3, 5, 2024)}};
    // Each period gets the same two messages and no save or progress dialog: the gap from 4 to 16
    // May as well as the reversed period from 17 May to 3 May.
    for (const auto& p : periods) {
        auto script = Script([p](wxDialog& dlg) {
            SetPicker(dlg, ID_EXPORT_CSV_VON, p.first);
            SetPicker(dlg, ID_EXPORT_CSV_BIS, p.second);
            Click(dlg, wxID_OK);
        });
        // One OK answer for each command's message.
        recorder.Answer(wxOK).Answer(wxOK);
        Command(ID_EXPORT_DATEN);
        Command(ID_EXPORT_NOTIZEN);
    }
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.103", "1.161", "1.103", "1.161"}));
    EXPECT_EQ(recorder.Messages()[0].text, wxString::FromUTF8("Keine Daten im ausgewählten Zeitraum vorhanden."));
    EXPECT_EQ(recorder.Messages()[1].text, wxString::FromUTF8("Keine Notizen im ausgewählten Zeitraum vorhanden."));
    EXPECT_EQ(recorder.DialogCount(), 0);
    EXPECT_EQ(m_Progress, 0);
}

TEST_F(MainFrameExportTest, NotesExport)
{
    InitNotizKategorieTxt();
    TMsgRecorder recorder;
    ASSERT_TRUE(Open());
    TNotiz n(TDatumUhrzeit(TDatum(3, 5, 2024), TUhrzeit(9, 0, 0, 0)));
    n.m_Text = "Pumpe getauscht";
    m_pFrame->GetNotizen().AddNotiz(n);
    n.m_Zeitp.m_Datum = TDatum(7, 5, 2024);
    n.m_Text = "Fuehler geprueft";
    m_pFrame->GetNotizen().AddNotiz(n);
    auto script = Script([](wxDialog& dlg) { Click(dlg, wxID_OK); });

    recorder.AnswerPath(CsvDir() + "/notizen.csv");
    Command(ID_EXPORT_NOTIZEN);
    ASSERT_EQ(recorder.FileRequests().size(), 1u);
    // The proposed name spans the first and the last note, 3 to 7 May.
    EXPECT_EQ(recorder.FileRequests()[0].defaultFile, "Notizen_2024-05-03_2024-05-07");
    EXPECT_EQ(m_Progress, 1);
    const std::string bytes = ReadBytes(CsvDir() + "/notizen.csv");
    EXPECT_NE(bytes.find("Pumpe getauscht"), std::string::npos);
    EXPECT_NE(bytes.find("Fuehler geprueft"), std::string::npos);
    EXPECT_TRUE(recorder.Sites().empty());
}

} // namespace
