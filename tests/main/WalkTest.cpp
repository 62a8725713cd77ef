// A new user's walk through the whole program under Xvfb, against the simulated serial logger
// on a pseudo-terminal. In this process, with the program's own start-up and main window: a
// fresh configuration, the data folder chosen, a customer created with the setup wizard, the
// logger read out, the values seen in the diagram and the statistics, a note added, the data
// exported as CSV, the autostart set up, the window closed. Then the real executable's
// `--auto --console` reads out the logger's new records and exports them, and the program
// opened again shows all of it. Each step leaves a screenshot in the artifact folder
// ("Walk_<nn>_<step>.png").

#include "TorvelProcess.h"

#include "main/StartupServices.h"
#include "main/Torvel.h"

#include "app/CfgPath.h"
#include "app/ConfigTorvel.h"
#include "app/Startup.h"
#include "comm/ComPort.h"
#include "comm/LgrVKordPxHub.h"
#include "customer/ConfigKunde.h"
#include "customer/KundenDlg.h"
#include "device/SetupData.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFileList.h"
#include "logfile/Notizen.h"
#include "peers/SimLogger.h"
#include "readout/autostart/AutostartCfgDlg.h"
#include "readout/csv/ExportCsvDlg.h"
#include "readout/csv/ExportCsvSelDlg.h"
#include "readout/ReadOutDlg.h"
#include "readout/ReadOutUi.h"
#include "readout/ReadOutUiGui.h"
#include "readout/ReadOutZeitbasisDlg.h"
#include "statistics/StatDiagrCanvas.h"
#include "statistics/StatDiagrData.h"
#include "statistics/StatProfilDlg.h"
#include "statistics/StatProfilMesswDnd.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"
#include "diagram/MesswDiagrCanvas.h"
#include "ui/GrundeinstellungenDlg.h"
#include "ui/MainFrame.h"
#include "ui/MainFrameRules.h"
#include "ui/MainPage.h"
#include "ui/MesswDiagrPanel.h"
#include "ui/notes/NotizEditDlg.h"
#include "ui/notes/NotizenDsplPanel.h"
#include "ui/notes/NotizenListCtrl.h"
#include "ui/setup/SetupTestUtil.h"
#include "ui/StatDiagrPanel.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/datectrl.h>
#include <wx/choicebk.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/translation.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrameMK210 = 59;
constexpr int kPort = 4; // "ttyUSB4", the simulated logger's pseudo-terminal
const char* const kKunde = "Sonnenhof";
const char* const kNotiz = "Pumpe getauscht, Anlage neu befüllt";
// The device's values in its records: sensor 1 (tenths of a degree) starts each day's records
// anew, heat meter 1 (tenths of a kWh) counts on over all records.
constexpr int kTempStart = 200, kTempStep = 10;
constexpr int kWaermeStart = 1000, kWaermeStep = 25;
constexpr int kMwTemp = 0, kMwWaerme = 19;
constexpr int kAnzRecords = 6; // per day, from 10:00 every 10 minutes

// The MK210 frame of the day's record k and the logger's record n: sensor 1 a temperature,
// heat meter 1 in use, the device clock at `tag` 10:00 plus k * 10 minutes.
std::vector<uint8_t> RecordFrame(const TDatum& tag, int k, uint32_t n)
{
    std::vector<uint8_t> f(kFrameMK210, 0);
    const int temp = 0x2000 | (kTempStart + kTempStep * k);
    f[0] = static_cast<uint8_t>(temp & 0xFF);
    f[1] = static_cast<uint8_t>(temp >> 8);
    f[34] = 1; // meter 1 in use
    const int kWh = kWaermeStart + kWaermeStep * static_cast<int>(n);
    f[37] = static_cast<uint8_t>(kWh & 0xFF);
    f[38] = static_cast<uint8_t>(kWh >> 8);
    const uint8_t rtc[] = {0,
                           static_cast<uint8_t>(10 * k % 60),
                           static_cast<uint8_t>(10 + 10 * k / 60),
                           static_cast<uint8_t>(tag.m_Tag),
                           static_cast<uint8_t>(tag.m_Monat),
                           static_cast<uint8_t>(tag.m_Jahr % 100)};
    std::copy(std::begin(rtc), std::end(rtc), f.begin() + 53);
    return f;
}

// A sanitizer build's runtime wants to come first among the preloaded libraries; the mapping
// library comes before it, which is harmless. Options already set are kept.
std::string AsanOptions()
{
    const char* set = std::getenv("ASAN_OPTIONS");
    return (set && *set ? std::string(set) + ":" : std::string()) + "verify_asan_link_order=0";
}

// Tuesday (n = 1) or Wednesday (n = 2) of last week: days long past, and in one week, the week
// the statistics page shows first.
TDatum LastWeek(int n)
{
    const wxDateTime today = wxDateTime::Today();
    const int sinceMonday = (static_cast<int>(today.GetWeekDay()) + 6) % 7;
    return TDatum(today - wxDateSpan::Days(sinceMonday + 7 - n));
}

// Presses the wizard's "Weiter >" once the user could: Click sends the event to a disabled
// button too.
void Forward(wxDialog& wizard)
{
    wxWindow* button = wizard.FindWindow(wxID_FORWARD);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(PumpUntil([button] { return button->IsEnabled(); }));
    Click(wizard, wxID_FORWARD);
}

void Toggle(wxDialog& dlg, int id)
{
    auto* chk = FindCtrl<wxCheckBox>(&dlg, id);
    ASSERT_NE(chk, nullptr);
    chk->SetValue(!chk->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(chk);
    event.SetInt(chk->GetValue() ? 1 : 0);
    chk->GetEventHandler()->ProcessEvent(event);
}

class WalkTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        wxTranslations::Set(new wxTranslations);
        CLgrBaseVKordPxHub::SetSleepHook([](int) {});
        m_Lgr.Core().SetDataLine("Z", {kFrameMK210});
        std::string error;
        ASSERT_TRUE(m_Lgr.Start(&error)) << error;
        const wxString slave = m_Lgr.SlavePath();
        CComPort::SetDevicePathHook([slave](int n) {
            return n == kPort ? slave : wxString::Format("/nonexistent/ttyUSB%d", n);
        });
        m_Daten = m_Dirs.Path("Torvel-Daten");
        ASSERT_TRUE(MakeDirs(m_Daten));
    }
    void TearDown() override
    {
        CloseProgram();
        CComPort::SetDevicePathHook(nullptr);
        CLgrBaseVKordPxHub::SetSleepHook(nullptr);
        wxTranslations::Set(nullptr);
    }

    // Starts the program in this process as its executable would in window mode; the main
    // window or null.
    CMainFrame* StartProgram()
    {
        wxAppConsole* previous = wxAppConsole::GetInstance();
        m_pApp = std::make_unique<CTorvelApp>();
        wxAppConsole::SetInstance(previous);
        m_pServices = std::make_unique<CAppStartupServices>(*m_pApp);
        CStartup startup(*m_pApp, *m_pServices, TORVEL_EXE_DIR);
        EXPECT_TRUE(startup.Run()) << "exit status " << startup.GetExitStatus();
        CMainFrame* frame = m_pApp->m_pMainFrame;
        if (frame) {
            frame->SetSize(1100, 760);
            EXPECT_TRUE(WaitRepainted(frame)) << "the main window was never shown";
        }
        return frame;
    }
    // Closes the main window as the user does (its close sequence stores everything) and ends
    // the program's objects.
    bool CloseProgram()
    {
        if (!m_pApp)
            return true;
        bool closed = true;
        if (CMainFrame* frame = m_pApp->m_pMainFrame) {
            closed = frame->Close();
            if (closed)
                PumpUntil([this] { return m_pApp->m_pMainFrame == nullptr; });
            closed = closed && m_pApp->m_pMainFrame == nullptr;
            if (m_pApp->m_pMainFrame)
                DestroyAndWait(m_pApp->m_pMainFrame);
        }
        // Ending the application object leaves the toolkit without one: the test's own
        // comes back.
        wxAppConsole* previous = wxAppConsole::GetInstance();
        m_pServices.reset();
        m_pApp.reset();
        wxAppConsole::SetInstance(previous);
        PumpEvents(10);
        return closed;
    }

    CMainFrame* Frame() const { return m_pApp ? m_pApp->m_pMainFrame : nullptr; }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(Frame());
        Frame()->GetEventHandler()->ProcessEvent(event);
    }
    CMesswDiagrPanel* ShowDiagram()
    {
        Frame()->GetNotebook()->SetSelection(0);
        auto* page = dynamic_cast<CMesswDiagrPanel*>(Frame()->GetNotebook()->GetPage(0));
        EXPECT_NE(page, nullptr);
        if (page) {
            page->DoRefresh();
            PumpUntil([page] { return page->GetCanvas()->Geom().l.W > 0; });
            EXPECT_TRUE(WaitRepainted(page));
        }
        return page;
    }
    CStatDiagrPanel* ShowStatistics()
    {
        Frame()->GetNotebook()->SetSelection(1);
        auto* page = dynamic_cast<CStatDiagrPanel*>(Frame()->GetNotebook()->GetPage(1));
        EXPECT_NE(page, nullptr);
        if (page) {
            page->DoRefresh();
            PumpUntil([page] { return page->GetCanvas()->GetPlotRect().width > 0; });
            EXPECT_TRUE(WaitRepainted(page));
        }
        return page;
    }
    void Shot(wxWindow* window, const char* name)
    {
        EXPECT_TRUE(WaitRepainted(window)) << name; // what the step changed is painted
        EXPECT_TRUE(SaveWindowArtifact(window, wxString::Format("Walk_%02d_%s", ++m_Shot, name))) << name;
    }

    // The logger's records of a day, counted on from the records it already held; the heat
    // meter counts on from the day before.
    void LoggerRecords(const TDatum& tag)
    {
        for (int k = 0; k < kAnzRecords; ++k) {
            m_Lgr.Core().AppendRecord({RecordFrame(tag, k, m_Counter)}, m_Counter);
            ++m_Counter;
        }
    }
    wxString KundeDir() const { return GetKundeDir(m_Daten, kKunde); }
    int LogDays() const { return TLogFileList(GetKundeLogXDir(m_Daten, kKunde), nullptr, nullptr).GetCount(); }
    wxArrayString CsvFiles() const
    {
        wxArrayString files;
        if (wxDirExists(GetKundeCsvDir(m_Daten, kKunde)))
            wxDir::GetAllFiles(GetKundeCsvDir(m_Daten, kKunde), &files, "*.csv", wxDIR_FILES);
        files.Sort();
        return files;
    }

    // The newest day of the diagram holds the day's records with the logger's values.
    void ExpectDiagramDay(CMesswDiagrPanel* page, const TDatum& tag)
    {
        const CMesswDiagrView& view = page->GetCanvas()->View();
        EXPECT_EQ(view.GetDsplTag1(), tag);
        const TGraphsData* data = view.GetGraphsData();
        ASSERT_NE(data, nullptr);
        ASSERT_GT(data->AnzAnalog(), 0);
        EXPECT_EQ(data->Analog(0).m_Mw, kMwTemp);
        const int i = data->MesswTage().FindTag(tag);
        ASSERT_GE(i, 0);
        const TMesswTag& day = data->MesswTage().Tag(i);
        ASSERT_EQ(day.AnzZeitp(), kAnzRecords);
        for (int k = 0; k < kAnzRecords; ++k) {
            EXPECT_EQ(day.Zeitp(k).m_Zeit, TUhrzeit(10 + 10 * k / 60, 10 * k % 60, 0, 0)) << k;
            EXPECT_EQ(day.Zeitp(k).m_Analog[0].m_Wert, kTempStart + kTempStep * k) << k;
        }
    }
    // The statistics' time point of that day: the heat of the day (last minus first meter
    // reading of the day's records).
    void ExpectStatDay(CStatDiagrPanel* page, const TDatum& tag)
    {
        const TStatDiagrData* data = page->GetCanvas()->GetData();
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->GetAnzGraphs(), 1);
        const TStatZeitpList& list = data->m_ZeitpList;
        for (int i = 0; i < list.GetAnzZeitp(); ++i) {
            if (list.Zeitp(i).m_DatumVon == tag) {
                EXPECT_EQ(list.Zeitp(i).m_Messw[0].m_Wert, kWaermeStep * (kAnzRecords - 1));
                return;
            }
        }
        ADD_FAILURE() << "no time point for " << tag.StrIso();
    }

    SimSerialLogger m_Lgr;
    uint32_t m_Counter = 0;
    wxString m_Daten;
    std::unique_ptr<CTorvelApp> m_pApp;
    std::unique_ptr<CAppStartupServices> m_pServices;
    CReadOutUiGui m_ReadOutUi;
    int m_Shot = 0;
    int m_LegendWidth = -1; // of the diagram in the first session
};

TEST_F(WalkTest, NewUserSetsUpReadsOutAndTheAutostartCarriesOn)
{
    TReadOutUiScope readOutUi(&m_ReadOutUi);
    // Any message the steps below do not expect (each step has its own recorder).
    TMsgRecorder stray;
    const TDatum tag1 = LastWeek(1);
    const TDatum tag2 = LastWeek(2);
    LoggerRecords(tag1);

    // --- a fresh configuration: the program starts on its default data folder ----------------
    ASSERT_FALSE(wxFileName::FileExists(GetCfgPath() + "/Torvel.xml"));
    {
        TMsgRecorder msgs;
        ASSERT_NE(StartProgram(), nullptr);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{});
    }
    EXPECT_EQ(Frame()->GetKunde(), "");
    EXPECT_NE(m_pApp->m_CfgTorvel.Basisordner, m_Daten);
    Shot(Frame(), "Start");

    // --- the data folder chosen in the basic settings ---------------------------------------
    {
        TMsgRecorder msgs;
        msgs.AnswerPath(m_Daten);
        TModalScript script([this](wxDialog* dlg) {
            auto* settings = dynamic_cast<CGrundeinstellungenDlg*>(dlg);
            if (!settings) {
                ADD_FAILURE() << "unexpected dialog " << dlg->GetTitle();
                return static_cast<int>(wxID_CANCEL);
            }
            DriveModal(*settings, [this, settings] {
                Click(*settings, CGrundeinstellungenDlg::ID_DATENPFAD);
                EXPECT_EQ(settings->GetDatenpfadCtrl()->GetValue(), m_Daten);
                Shot(settings, "Datenordner");
                Click(*settings, wxID_OK);
            });
            return static_cast<int>(wxID_NONE);
        });
        Command(ID_GRUNDEINSTELLUNGEN);
        EXPECT_EQ(script.Shown(), 1);
        EXPECT_EQ(msgs.DialogCount(), 1);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{});
    }
    EXPECT_EQ(m_pApp->m_CfgTorvel.Basisordner, m_Daten);
    ASSERT_FALSE(HasFatalFailure());

    // --- a new customer with the setup wizard, which reads the devices from the logger --------
    {
        TMsgRecorder msgs;
        TModalScript script([this](wxDialog* dlg) {
            if (dynamic_cast<CKundenAddDlg*>(dlg)) {
                DriveModal(*dlg, [this, dlg] {
                    auto* name = FindCtrl<wxTextCtrl>(dlg, ID_KUNDE_NAME);
                    ASSERT_NE(name, nullptr);
                    name->SetValue(kKunde);
                    Shot(dlg, "NeuerKunde");
                    Click(*dlg, wxID_OK);
                });
                return static_cast<int>(wxID_NONE);
            }
            auto* wizard = dynamic_cast<CSetupDlg*>(dlg);
            if (!wizard) {
                ADD_FAILURE() << "unexpected dialog " << dlg->GetTitle();
                return static_cast<int>(wxID_CANCEL);
            }
            DriveModal(*wizard, [this, wizard] {
                CSetupPage_LoggerVerbindung* verbindung = PageVerbindung(*wizard);
                ASSERT_NE(verbindung, nullptr);
                Choose(verbindung, ID_SETUP_LOGGER, "V-KORD");
                auto* book = FindCtrl<wxChoicebook>(wizard, ID_SETUP_ITF_BOOK);
                ASSERT_NE(book, nullptr);
                for (size_t i = 0; i < book->GetPageCount(); ++i)
                    if (book->GetPageText(i) == "Serielle Schnittstelle (USB)")
                        book->SetSelection(i);
                Choose(verbindung, ID_SETUP_COM_PORT, CComPort::GetPortName(kPort));
                Shot(wizard, "Setup_Verbindung");
                Forward(*wizard);
                CSetupPage_Datenlogging* logging = PageLogging(*wizard);
                ASSERT_NE(logging, nullptr);
                Click(*logging, ID_SETUP_READ_CFG);
                EXPECT_EQ(wizard->m_SetupData.AnzDev, 1);
                EXPECT_EQ(wizard->m_SetupData.DevID[0], DEVTYP_MK210);
                // The logger's criterion: an interval of one minute (its byte 131).
                EXPECT_EQ(wizard->m_SetupData.AbspKrit, ABSP_INTERVALL);
                EXPECT_EQ(wizard->m_SetupData.AbspWert, 60);
                EXPECT_EQ(Selected(logging, ID_SETUP_INTERVALL), "1 Minute");
                Shot(wizard, "Setup_Datenlogging");
                Forward(*wizard);
                Shot(wizard, "Setup_Bezeichnungen");
                Forward(*wizard);
            });
            return static_cast<int>(wxID_NONE);
        });
        Command(wxID_NEW);
        EXPECT_EQ(script.Shown(), 2);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{});
    }
    ASSERT_EQ(Frame()->GetKunde(), kKunde);
    {
        const TSetupData& s = Frame()->GetCfgKunde().SetupData;
        EXPECT_EQ(s.Logger, LOGGER_VKORD);
        EXPECT_EQ(s.Schnittstelle, SST_SERIELL);
        EXPECT_EQ(s.UsbCom, kPort);
        EXPECT_EQ(s.AnzDev, 1);
        EXPECT_EQ(s.DevID[0], DEVTYP_MK210);
    }
    EXPECT_TRUE(wxDirExists(KundeDir()));
    ASSERT_FALSE(HasFatalFailure());

    // --- the logger read out ----------------------------------------------------------------
    {
        TMsgRecorder msgs;
        wxString status;
        std::unique_ptr<TPoller> poller;
        TModalScript script([&](wxDialog* dlg) {
            if (dynamic_cast<CReadOutZeitbasisDlg*>(dlg))
                return static_cast<int>(wxID_OK); // the logger is still connected
            auto* rd = dynamic_cast<CReadOutDlg*>(dlg);
            if (!rd) {
                ADD_FAILURE() << "unexpected dialog " << dlg->GetTitle();
                return static_cast<int>(wxID_CANCEL);
            }
            wxButton* close = FindCtrl<wxButton>(rd, CReadOutDlg::ID_SCHLIESSEN);
            if (!close)
                return static_cast<int>(wxID_CANCEL);
            poller = std::make_unique<TPoller>(
                rd, [close] { return close->IsEnabled(); },
                [&, rd] {
                    status = rd->GetStatusCtrl()->GetLabel();
                    EXPECT_EQ(rd->GetGauge()->GetValue(), rd->GetGauge()->GetRange());
                    Shot(rd, "Auslesen");
                    Click(*rd, CReadOutDlg::ID_SCHLIESSEN);
                });
            return static_cast<int>(wxID_NONE);
        });
        Command(ID_LOGGER_AUSLESEN);
        poller.reset();
        EXPECT_EQ(status, "Auslesen des Loggers erfolgreich beendet!");
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{});
    }
    EXPECT_EQ(LogDays(), 1);
    EXPECT_EQ(m_Lgr.Core().Calls(0xAF), 1); // the logger's memory cleared after the read-out

    // --- the values in the measured-value diagram --------------------------------------------
    {
        CMesswDiagrPanel* page = ShowDiagram();
        ASSERT_NE(page, nullptr);
        ExpectDiagramDay(page, tag1);
        m_LegendWidth = page->GetCanvas()->Geom().legendWidth;
        EXPECT_GT(m_LegendWidth, 0);
        Shot(Frame(), "Messwertdiagramm");
    }

    // --- the statistics: a profile with the heat meter, then the day's heat -------------------
    {
        CStatDiagrPanel* page = ShowStatistics();
        ASSERT_NE(page, nullptr);
        CConfigKunde& cfg = Frame()->GetCfgKunde();
        TModalScript script([this](wxDialog* dlg) {
            auto* profil = dynamic_cast<CStatProfilDlg*>(dlg);
            if (!profil) {
                ADD_FAILURE() << "unexpected dialog " << dlg->GetTitle();
                return static_cast<int>(wxID_CANCEL);
            }
            DriveModal(*profil, [this, profil] {
                wxTreeCtrl* tree = profil->GetTreeMessw();
                std::vector<wxTreeItemId> todo{tree->GetRootItem()};
                bool found = false;
                while (!todo.empty() && !found) {
                    const wxTreeItemId id = todo.back();
                    todo.pop_back();
                    const auto* d = dynamic_cast<TStatProfilMesswTreeItemData*>(tree->GetItemData(id));
                    if (d && d->m_Dev == 0 && d->m_Mw == kMwWaerme) {
                        tree->SelectItem(id);
                        found = true;
                    }
                    wxTreeItemIdValue cookie;
                    for (wxTreeItemId c = tree->GetFirstChild(id, cookie); c.IsOk(); c = tree->GetNextChild(id, cookie))
                        todo.push_back(c);
                }
                ASSERT_TRUE(found) << "no heat meter in the value tree";
                Click(*profil, ID_STATPROFIL_HINZUFUEGEN);
                Shot(profil, "Statistikprofil");
                Click(*profil, wxID_OK);
            });
            return static_cast<int>(wxID_NONE);
        });
        // The page's profile tool, as the user clicks it.
        wxToolBar* tb = page->GetToolBar();
        ASSERT_NE(tb, nullptr);
        wxCommandEvent ev(wxEVT_TOOL, ID_STAT_PROFILE_VERW);
        ev.SetEventObject(tb);
        tb->GetEventHandler()->ProcessEvent(ev);
        ASSERT_EQ(cfg.StatProfile.GetAktuellProfil().Graphs.size(), 1u);
        PumpUntil([page] {
            const TStatDiagrData* data = page->GetCanvas()->GetData();
            return data && data->GetAnzGraphs() == 1;
        });
        ExpectStatDay(page, tag1);
        Shot(Frame(), "Statistik");
    }

    // --- a note -------------------------------------------------------------------------------
    {
        TMsgRecorder msgs;
        Command(ID_NOTIZ_ADD);
        CNotizEditDlg* dlg = Frame()->GetNotizAddDlg();
        ASSERT_NE(dlg, nullptr);
        dlg->GetDateCtrl()->SetValue(tag1.GetWxDateTime());
        dlg->GetTextCtrl()->ChangeValue(wxString::FromUTF8(kNotiz));
        Shot(dlg, "Notiz");
        Click(*dlg, wxID_OK);
        EXPECT_TRUE(PumpUntil([this] { return Frame()->GetNotizAddDlg() == nullptr; }));
        ASSERT_EQ(Frame()->GetNotizen().GetAnzNotizen(), 1u);
        EXPECT_EQ(Frame()->GetNotizen().GetNotiz(0).m_Text, wxString::FromUTF8(kNotiz));
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{});
        Shot(Frame(), "Notiz_im_Diagramm");
    }

    // --- the data exported as CSV -------------------------------------------------------------
    const wxString csv1 = GetKundeCsvDir(m_Daten, kKunde) + "/Sonnenhof.csv";
    {
        TMsgRecorder msgs;
        msgs.AnswerPath(csv1, 0);
        int progress = 0;
        TModalScript script([this, &progress](wxDialog* dlg) {
            if (dynamic_cast<ExportCsvDlg*>(dlg)) {
                ++progress;
                return static_cast<int>(wxID_NONE); // runs and ends by itself
            }
            DriveModal(*dlg, [this, dlg] {
                Shot(dlg, "Export");
                Click(*dlg, wxID_OK);
            });
            return static_cast<int>(wxID_NONE);
        });
        Command(ID_EXPORT_DATEN);
        EXPECT_EQ(progress, 1);
        EXPECT_EQ(msgs.DialogCount(), 1);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{});
    }
    {
        // Six lines of the day; the last record's sensor 1 at 25 degrees (the decimal sign
        // follows the locale).
        const std::string text = ReadFileBytes(csv1);
        const std::string day = tag1.StrIso().ToStdString() + ";";
        EXPECT_NE(text.find(day + "10:00:00;20"), std::string::npos) << text;
        EXPECT_NE(text.find(day + "10:50:00;25"), std::string::npos) << text;
        EXPECT_EQ(text.find(tag2.StrIso().ToStdString()), std::string::npos) << text;
    }

    // --- the autostart: read out and export this customer ------------------------------------
    {
        TMsgRecorder msgs;
        TModalScript script([this](wxDialog* dlg) {
            DriveModal(*dlg, [this, dlg] {
                Toggle(*dlg, CAutostartCfgDlg::ID_CHK_LOGGER_AUSLESEN);
                auto* kunden = FindCtrl<wxCheckListBox>(dlg, CAutostartCfgDlg::ID_KUNDEN);
                ASSERT_NE(kunden, nullptr);
                const int i = kunden->FindString(kKunde, true);
                ASSERT_NE(i, wxNOT_FOUND);
                kunden->Check(static_cast<unsigned>(i));
                Toggle(*dlg, CAutostartCfgDlg::ID_CHK_EXPORT_CSV);
                Shot(dlg, "Autostart");
                Click(*dlg, wxID_OK);
            });
            return static_cast<int>(wxID_NONE);
        });
        Command(ID_AUTOSTART);
        EXPECT_EQ(script.Shown(), 1);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{});
        const TAutostartCfgData& a = m_pApp->m_CfgTorvel.AutostartCfgData;
        EXPECT_TRUE(a.bLoggerAuslesen);
        EXPECT_TRUE(a.bExportCsv);
        EXPECT_NE(a.Kunden.Index(kKunde), wxNOT_FOUND);
    }

    // --- closed: everything on disk ----------------------------------------------------------
    {
        TMsgRecorder msgs;
        EXPECT_TRUE(CloseProgram());
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{});
    }
    {
        TCfgTorvel cfg;
        ASSERT_EQ(cfg.Load(GetCfgPath() + "/Torvel.xml"), 0);
        EXPECT_EQ(cfg.Basisordner, m_Daten);
        EXPECT_EQ(cfg.KundenVerwaltung.Aktuell, kKunde);
        EXPECT_TRUE(cfg.AutostartCfgData.bLoggerAuslesen);
        CConfigKunde kunde;
        ASSERT_EQ(kunde.Load(KundeDir() + "/Setup.xml"), 0);
        EXPECT_EQ(kunde.SetupData.DevID[0], DEVTYP_MK210);
        EXPECT_EQ(kunde.StatProfile.GetAktuellProfil().Graphs.size(), 1u);
        EXPECT_NE(ReadFileBytes(KundeDir() + "/Notes.log").find(kNotiz), std::string::npos);
    }
    ASSERT_FALSE(HasFatalFailure());

    // --- `torvel --auto --console` reads out the new records and exports them -----------------
    LoggerRecords(tag2);
    {
        TProcessOptions options;
        options.args = {"--auto", "--console"};
        options.unsetEnv = {"DISPLAY"};
        options.setEnv = {{"LD_PRELOAD", TORVEL_TTYMAP_LIB},
                          {"TORVEL_TEST_TTY_FROM", ("/dev/" + CComPort::GetPortName(kPort)).ToStdString()},
                          {"TORVEL_TEST_TTY_TO", m_Lgr.SlavePath()},
                          {"ASAN_OPTIONS", AsanOptions()}};
        options.timeoutMs = 30000;
        const TProcessResult r = RunTorvel(options);
        ASSERT_TRUE(r.bExited) << r.err;
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find(std::string("Kunde (1 von 1): ") + kKunde), std::string::npos) << r.out;
        const std::string protocol = ReadFileBytes(m_Daten + "/Autostarts.txt");
        EXPECT_NE(protocol.find(" [erfolgreich]\n"), std::string::npos) << protocol;
    }
    EXPECT_EQ(LogDays(), 2);
    EXPECT_EQ(m_Lgr.Core().Calls(0xAF), 2);
    const wxArrayString csvFiles = CsvFiles();
    ASSERT_EQ(csvFiles.size(), 2u) << "the walk's export and the autostart's";
    for (const wxString& f : csvFiles) {
        if (f == csv1)
            continue;
        EXPECT_TRUE(wxFileName(f).GetFullName().StartsWith("AE")) << f;
        const std::string text = ReadFileBytes(f);
        EXPECT_NE(text.find(tag2.StrIso().ToStdString() + ";10:50:00;25"), std::string::npos) << text;
    }

    // --- opened again: the new day, its statistics and the note are there --------------------
    {
        TMsgRecorder msgs;
        ASSERT_NE(StartProgram(), nullptr);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{});
    }
    EXPECT_EQ(Frame()->GetKunde(), kKunde);
    EXPECT_EQ(m_pApp->m_CfgTorvel.Basisordner, m_Daten);
    ASSERT_EQ(Frame()->GetNotizen().GetAnzNotizen(), 1u);
    EXPECT_EQ(Frame()->GetNotizen().GetNotiz(0).m_Text, wxString::FromUTF8(kNotiz));
    {
        CMesswDiagrPanel* page = ShowDiagram();
        ASSERT_NE(page, nullptr);
        ExpectDiagramDay(page, tag2);
        // The legend has room for the graphs' names, as in the first session.
        EXPECT_EQ(page->GetCanvas()->Geom().legendWidth, m_LegendWidth);
        Shot(Frame(), "Wieder_Messwertdiagramm");
    }
    {
        CStatDiagrPanel* page = ShowStatistics();
        ASSERT_NE(page, nullptr);
        ExpectStatDay(page, tag1);
        ExpectStatDay(page, tag2);
        EXPECT_EQ(page->GetNotizenPanel()->GetList()->GetAnzNotizen(), 1);
        Shot(Frame(), "Wieder_Statistik");
    }
    TMsgRecorder msgs;
    EXPECT_TRUE(CloseProgram());
    EXPECT_EQ(msgs.Sites(), std::vector<wxString>{});
    EXPECT_EQ(stray.Sites(), std::vector<wxString>{});
}

} // namespace
