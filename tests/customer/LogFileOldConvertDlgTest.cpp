// The data-folder check with its question and the conversion dialog, under Xvfb. Every update
// of the dialog is followed by a yield; the tests replace the yield with a sampler that
// records what the dialog shows at that moment.

#include "customer/LogFileOldConvertDlg.h"

#include "HelperProcess.h"
#include "OldDataUtil.h"
#include "app/Components.h"
#include "customer/LckKunde.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct TSample
{
    wxString kunde;
    wxString status;
    wxString files;
    int filesGauge; // value of the file gauge
    int filesGaugeRange;
    int kundenGauge;
};

// Columns of the dialog's picture across a gauge (top to bottom, as RGB bytes): in the file
// gauge near its right end, and in the customer gauge near its left and its right end.
struct TGaugePixels
{
    std::string filesRight;
    std::string kundenLeft;
    std::string kundenRight;
};

std::vector<TSample> g_Samples;
std::int64_t g_Now = 0;
bool g_bWantShot = false; // of the first "2 von 2"
bool g_bShotTaken = false;
TGaugePixels g_ShotPixels;

wxString Label(const char* name)
{
    wxWindow* win = wxWindow::FindWindowByName(name);
    auto* text = dynamic_cast<wxStaticText*>(win);
    return text ? text->GetLabel() : wxString("<none>");
}

int GaugeValue(const char* name, bool bRange)
{
    auto* gauge = dynamic_cast<wxGauge*>(wxWindow::FindWindowByName(name));
    if (!gauge)
        return -1;
    return bRange ? gauge->GetRange() : gauge->GetValue();
}

// The picture's column at a fraction of a gauge's width, over the gauge's height; empty when
// the gauge is not in the picture.
std::string GaugeColumn(const wxImage& shot, wxWindow* dlg, const char* gauge, double fraction)
{
    wxWindow* win = wxWindow::FindWindowByName(gauge);
    if (!win)
        return std::string();
    const wxPoint origin = dlg->ScreenToClient(win->GetScreenPosition());
    const int x = origin.x + static_cast<int>(win->GetSize().x * fraction);
    if (x < 0 || x >= shot.GetWidth() || origin.y < 0 || origin.y + win->GetSize().y > shot.GetHeight())
        return std::string();
    std::string column;
    for (int y = origin.y; y < origin.y + win->GetSize().y; ++y)
        column += {static_cast<char>(shot.GetRed(x, y)), static_cast<char>(shot.GetGreen(x, y)),
                   static_cast<char>(shot.GetBlue(x, y))};
    return column;
}

bool SampleYield(wxWindow*, bool)
{
    g_Samples.push_back({Label("TxtKunde"), Label("TxtStatus"), Label("TxtFiles"),
                         GaugeValue("GaugeFiles", false), GaugeValue("GaugeFiles", true),
                         GaugeValue("GaugeKunden", false)});
    // The dialog paints its new values itself; the toolkit may want one more frame for that. A
    // gauge whose repaint was lost stays wrong however long this waits.
    if (g_bWantShot && !g_bShotTaken && g_Samples.back().files.StartsWith("2 von 2")) {
        if (wxWindow* win = wxWindow::FindWindowByName("TxtKunde")) {
            wxWindow* dlg = wxGetTopLevelParent(win);
            PumpUntil([dlg] {
                const wxImage shot = GetWindowShot(dlg);
                g_ShotPixels = {GaugeColumn(shot, dlg, "GaugeFiles", 0.95),
                                GaugeColumn(shot, dlg, "GaugeKunden", 0.05),
                                GaugeColumn(shot, dlg, "GaugeKunden", 0.95)};
                return !g_ShotPixels.kundenLeft.empty() &&
                       g_ShotPixels.filesRight == g_ShotPixels.kundenLeft &&
                       g_ShotPixels.kundenLeft != g_ShotPixels.kundenRight;
            });
            g_bShotTaken = SaveWindowArtifact(dlg, "convert-dialog");
        }
    }
    return true;
}

bool SampleYieldFor(wxWindow*, long)
{
    return true;
}

const TUiYieldBackend g_Sampler{&SampleYield, &SampleYieldFor};

// Three seconds pass between any two looks at the clock, so every throttled yield happens.
std::int64_t SteppingClock()
{
    return g_Now += 5000;
}

class LogFileOldConvertDlgTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeDirs(Data()));
        g_Samples.clear();
        g_bWantShot = false;
        g_bShotTaken = false;
        g_ShotPixels = TGaugePixels();
        CUiYield::SetClock(&SteppingClock);
        SetUiYieldBackend(&g_Sampler);
    }
    void TearDown() override
    {
        SetUiYieldBackend(nullptr);
        CUiYield::SetClock(nullptr);
    }
    wxString Data() const { return m_Dirs.Data(); }

    // The customer "Maier" of the March/April example: one MK210, old files for March and
    // April 2010, daily files up to 15 March 2010 10:00.
    void MakeMaier()
    {
        MakeKunde(Data(), "Maier", {DEVTYP_MK210});
        const wxString old = GetKundeLogDir(Data(), "Maier", 0);
        WriteOldMonth(old, DEVTYP_MK210, 2010, 3, {{15, 9, 0, 0, 1}, {15, 11, 0, 0, 1}, {20, 12, 0, 0, 0}});
        WriteOldMonth(old, DEVTYP_MK210, 2010, 4, {{1, 8, 0, 0, 1}});
        WriteStoredDay(Data(), "Maier", TDatum(15, 3, 2010), DEVTYP_MK210, {TUhrzeit(10, 0, 0, 0)});
    }
};

const wxString kQuestion = wxString::FromUTF8(
    "Torvel nutzt ein neues Datenformat.\n\nUm fortfahren zu können, müssen bereits vorhandene Daten in das "
    "neue Datenformat konvertiert werden.\nDieser Vorgang kann einige Minuten dauern.");

} // namespace

TEST(LogFileOldConvertText, FilesTextChoosesItsFormByTheTotal)
{
    struct TCase
    {
        int done;
        int total;
        const char* text;
    };
    const TCase cases[] = {
        {0, 1, "0 von 1 Datei konvertiert"},
        {1, 1, "1 von 1 Datei konvertiert"},
        {1, 2, "1 von 2 Dateien konvertiert"},
        {0, 0, "0 von 0 Dateien konvertiert"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GetFilesText(c.done, c.total), c.text);
}

TEST_F(LogFileOldConvertDlgTest, AllCustomersAreConvertedAfterTheQuestionAndProblemsReported)
{
    MakeKunde(Data(), "", {DEVTYP_MK210}); // own data: a setup but no old files
    MakeMaier();
    ASSERT_TRUE(MakeDirs(GetKundeDir(Data(), "OhneSetup")));

    TMsgRecorder msgs;
    msgs.Answer(wxOK).Answer(wxOK);
    g_bWantShot = true;
    wxString title;
    long style = 0;
    TModalScript script([&](wxDialog* dlg) {
        title = dlg->GetTitle();
        style = dlg->GetWindowStyle();
        return wxID_NONE;
    });
    EXPECT_TRUE(TLogFileOldConvert(nullptr, Data(), false).CheckAndConvert());

    EXPECT_EQ(script.Shown(), 1);
    EXPECT_EQ(title, "Torvel - Datenkonvertierung");
    EXPECT_FALSE(style & wxCLOSE_BOX);
    ASSERT_EQ(msgs.Sites(), (std::vector<wxString>{"1.095", "1.094"}));
    EXPECT_EQ(msgs.Messages()[0].text, kQuestion);
    EXPECT_EQ(msgs.Messages()[0].style & (wxOK | wxCANCEL | wxICON_EXCLAMATION),
              wxOK | wxCANCEL | wxICON_EXCLAMATION);
    EXPECT_EQ(
        msgs.Messages()[1].text,
        "Es konnten nicht alle Daten konvertiert werden.\n\nOhneSetup:\n- Fehler beim Laden der Setupdatei.");
    EXPECT_NE(msgs.Messages()[1].parent, nullptr);

    EXPECT_TRUE(wxFileName::DirExists(GetKundeLogXDir(Data(), "")));
    EXPECT_EQ(StoredDays(Data(), "Maier").size(), 3u);
    EXPECT_EQ(StoredDays(Data(), ""), std::vector<wxString>{});

    // What the dialog showed: the own data stays on its first status, Maier's line ends at
    // 2 von 2, and the dialog ends on its closing status.
    ASSERT_FALSE(g_Samples.empty());
    const TSample& first = g_Samples.front();
    EXPECT_EQ(first.kunde, "Kunde (1 von 3):  eigene Daten");
    EXPECT_EQ(first.status, "Initialisieren...");
    EXPECT_EQ(first.files, "");
    wxString lastMaierFiles;
    for (const TSample& s : g_Samples) {
        if (s.kunde.StartsWith("Kunde (1 von 3)")) {
            EXPECT_EQ(s.status, "Initialisieren...");
        }
        if (s.kunde == "Kunde (2 von 3): Maier" && !s.files.empty()) {
            EXPECT_EQ(s.status, "Daten konvertieren...");
            lastMaierFiles = s.files;
            EXPECT_EQ(s.filesGaugeRange, 124);
            EXPECT_EQ(s.kundenGauge, 1);
            if (s.files.StartsWith("2 von 2")) {
                EXPECT_EQ(s.filesGauge, 124);
            }
        }
    }
    EXPECT_EQ(lastMaierFiles, "2 von 2 Dateien konvertiert");
    // What the user sees at that moment: the full file gauge is filled to its right end, the
    // customer gauge at 1 of 3 at its left end only.
    ASSERT_TRUE(g_bShotTaken);
    ASSERT_FALSE(g_ShotPixels.kundenLeft.empty() || g_ShotPixels.kundenRight.empty() ||
                 g_ShotPixels.filesRight.empty());
    EXPECT_NE(g_ShotPixels.kundenLeft, g_ShotPixels.kundenRight) << "the customer gauge shows no progress";
    EXPECT_EQ(g_ShotPixels.filesRight, g_ShotPixels.kundenLeft) << "the file gauge is not drawn full";
    EXPECT_EQ(g_Samples.back().kunde, "Kunde (3 von 3): OhneSetup");
    EXPECT_EQ(g_Samples.back().status, "Konvertierung beendet.");
    EXPECT_EQ(g_Samples.back().files, "");
    EXPECT_EQ(g_Samples.back().kundenGauge, 3);
    EXPECT_EQ(g_Samples.back().filesGauge, g_Samples.back().filesGaugeRange);
}

TEST_F(LogFileOldConvertDlgTest, CheckOfTheDataFolder)
{
    struct TCase
    {
        const char* name;
        const char* folder; // made below the data folder before the check; "" for none
        bool autostart;
        int answer; // to message 1.095; 0 when none may come
        bool result;
        bool logX; // the own LogX exists afterwards
    };
    const TCase cases[] = {
        {"converted before", "LogX", false, 0, true, true},
        {"empty data folder", "", false, 0, true, true},
        {"empty data folder, autostart", "", true, 0, true, true},
        {"customers folder, autostart", "Quorvan", true, 0, false, false},
        {"customers folder, cancelled", "Quorvan", false, wxCANCEL, false, false},
        {"old own folder, cancelled", "Log", false, wxCANCEL, false, false},
        {"old own folder 1, agreed", "Log1", false, wxOK, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTempDirs dirs;
        ASSERT_TRUE(MakeDirs(dirs.Data() + "/" + c.folder));
        if (wxString(c.folder) == "LogX") {
            ASSERT_TRUE(MakeDirs(dirs.Data() + "/Quorvan"));
        }
        // The own data's setup, so that the conversion has nothing to report.
        MakeKunde(dirs.Data(), "", {DEVTYP_MK210});
        TMsgRecorder msgs;
        if (c.answer)
            msgs.Answer(c.answer);
        int shown = 0;
        TModalScript script([&](wxDialog*) {
            ++shown;
            return wxID_NONE;
        });
        EXPECT_EQ(TLogFileOldConvert(nullptr, dirs.Data(), c.autostart).CheckAndConvert(), c.result);
        EXPECT_EQ(msgs.Sites(), c.answer ? std::vector<wxString>{"1.095"} : std::vector<wxString>{});
        EXPECT_EQ(shown, c.answer == wxOK ? 1 : 0);
        EXPECT_EQ(wxFileName::DirExists(dirs.Data() + "/LogX"), c.logX);
    }
}

// The own data cannot be converted later from the customer administration, so when another
// running program holds its lock the data folder must stay unconverted and ask again.
TEST_F(LogFileOldConvertDlgTest, OwnDataHeldByAnotherProgramIsOfferedAgainAtTheNextStart)
{
    MakeKunde(Data(), "", {DEVTYP_MK210});
    ASSERT_TRUE(MakeDirs(Data() + "/Log"));
    THelperProcess other;
    ASSERT_TRUE(other.IsRunning());
    const wxString setup = wxFileName(GetKundeDir(Data(), ""), "Setup.xml").GetFullPath();
    ASSERT_TRUE(other.Lock(setup, "Hans").StartsWith("0\t"));

    {
        TMsgRecorder msgs;
        msgs.Answer(wxOK).Answer(wxOK);
        EXPECT_TRUE(TLogFileOldConvert(nullptr, Data(), false).CheckAndConvert());
        ASSERT_EQ(msgs.Sites(), (std::vector<wxString>{"1.095", "1.094"}));
        EXPECT_NE(msgs.Messages()[1].text.Find("Hans"), wxNOT_FOUND);
        EXPECT_FALSE(wxFileName::DirExists(GetKundeLogXDir(Data(), "")));
    }

    ASSERT_EQ(other.Send("unlock"), "ok");
    TMsgRecorder msgs;
    msgs.Answer(wxOK);
    EXPECT_TRUE(TLogFileOldConvert(nullptr, Data(), false).CheckAndConvert());
    EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.095"});
    EXPECT_TRUE(wxFileName::DirExists(GetKundeLogXDir(Data(), "")));
}

// The administration converts one customer while it holds that customer's lock; the dialog
// must neither take nor drop that lock.
TEST_F(LogFileOldConvertDlgTest, OneCustomerUnderTheCallersLock)
{
    MakeMaier();
    MakeKunde(Data(), "Anderer", {DEVTYP_MK210});
    WriteOldMonth(GetKundeLogDir(Data(), "Anderer", 0), DEVTYP_MK210, 2010, 5, {{1, 8, 0, 0, 1}});

    CLckKunde lock;
    ASSERT_TRUE(lock.Lock(Data(), "Maier", false));
    TMsgRecorder msgs;
    const wxString kunde = "Maier";
    {
        CLogFileOldConvertDlg dlg(nullptr, Data(), &kunde);
        EXPECT_EQ(dlg.ShowModal(), wxID_OK);
        EXPECT_EQ(dlg.GetReport(), "");
    }
    EXPECT_TRUE(msgs.Sites().empty());
    EXPECT_EQ(StoredDays(Data(), "Maier").size(), 3u);
    EXPECT_TRUE(StoredDays(Data(), "Anderer").empty());
    EXPECT_TRUE(lock.Validate());
    EXPECT_TRUE(
        wxFileName::FileExists(lock.GetFileLock() ? GetKundeDir(Data(), "Maier") + "/.~$Setup.xml.lck" : ""));
    ASSERT_FALSE(g_Samples.empty());
    EXPECT_EQ(g_Samples.front().kunde, "Kunde (1 von 1): Maier");
}
