// The main window's new-customer and setup commands running the real setup wizard: a new
// customer set up for each logger type and connection, and a cancelled wizard that leaves the
// customer's configuration as it was.
#include "MainFrameFixture.h"
#include "ui/setup/SetupTestUtil.h"

#include "comm/Logger.h"
#include "customer/ConfigKunde.h"
#include "customer/KundenDlg.h"
#include "support/MsgRecorder.h"
#include "ui/MainFrameRules.h"

#include <wx/choicebk.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

// The fixture adds a script that walks through the two dialogs of the new-customer command.
class MainFrameSetupTest : public MainFrameFixture
{
protected:
    // Every dialog of the new-customer command: the name dialog gets `kunde`, the wizard `act`.
    std::unique_ptr<TModalScript> ScriptNeu(const wxString& kunde, std::function<void(CSetupDlg&)> act)
    {
        // The script runs for each modal dialog the command opens. It tells the name dialog from
        // the wizard by dynamic_cast and reports any other dialog as a failure.
        return std::make_unique<TModalScript>([kunde, act](wxDialog* dlg) {
            if (dynamic_cast<CKundenAddDlg*>(dlg)) {
                // kunde and act are captured by value because the lambda is kept in the returned
                // script and runs after ScriptNeu has returned.
                DriveModal(*dlg, [dlg, kunde] {
                    auto* name = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(ID_KUNDE_NAME));
                    // An ASSERT inside the lambda returns only from the lambda, so a missing name
                    // field skips SetValue and Click rather than ending the test.
                    ASSERT_NE(name, nullptr);
                    name->SetValue(kunde);
                    Click(*dlg, wxID_OK);
                });
                return wxID_NONE;
            }
            auto* wizard = dynamic_cast<CSetupDlg*>(dlg);
            if (!wizard) {
                ADD_FAILURE() << "unexpected dialog";
                return wxID_CANCEL;
            }
            DriveModal(*dlg, [wizard, act] { act(*wizard); });
            return wxID_NONE;
        });
    }
};

// Picks the connection page with that label as the user would.
void ChooseItf(CSetupDlg& dlg, const wxString& label)
{
    auto* book = dynamic_cast<wxChoicebook*>(dlg.FindWindow(ID_SETUP_ITF_BOOK));
    ASSERT_NE(book, nullptr);
    // The page label must match exactly, so the labels in the test cases must be the German texts
    // character for character.
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        if (book->GetPageText(i) == label) {
            book->SetSelection(i);
            return;
        }
    }
    // This line runs only when no page label matched. FAIL leaves this helper, not the test that
    // called it.
    FAIL() << "no page " << label;
}

void SetText(CSetupDlg& dlg, int id, const wxString& text)
{
    auto* t = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(id));
    // The id is streamed into the message so a failure names the missing field.
    ASSERT_NE(t, nullptr) << id;
    t->SetValue(text);
}

TEST_F(MainFrameSetupTest, NewCustomerSetUpForEachLoggerTypeAndConnection)
{
    // Each case gives a customer name, the logger and connection labels to pick, what to fill on
    // the connection page, and the checks to run on the resulting setup record.
    const struct
    {
        const char* kunde;
        const char* logger;
        const char* itf;
        std::function<void(CSetupDlg&)> fill;
        std::function<void(const TSetupData&)> check;
    } cases[] = {
        {"Seriell", "V-KORD", "Serielle Schnittstelle (USB)",
         [](CSetupDlg& d) {
             Choose(PageVerbindung(d), ID_SETUP_COM_PORT, "ttyUSB3");
             Choose(PageVerbindung(d), ID_SETUP_LOG_RESET, "manuell");
         },
         [](const TSetupData& s) {
             EXPECT_EQ(s.Schnittstelle, SST_SERIELL);
             // The port "ttyUSB3" is expected to be stored as the number 3, and "ttyUSB1" in the
             // next case as 1.
             EXPECT_EQ(s.UsbCom, 3);
             // The reset choice "manuell" is expected to store 1; "niemals" in the KWX case stores
             // 2.
             EXPECT_EQ(s.LogReset, 1);
             // fill sets no logging mode, so LOGQ_DL is the mode the wizard ends with on its own.
             EXPECT_EQ(s.LogMode, LOGQ_DL);
         }},
        {"HubSeriell", "PX-HUB", "Serielle Schnittstelle (USB)",
         [](CSetupDlg& d) { Choose(PageVerbindung(d), ID_SETUP_COM_PORT, "ttyUSB1"); },
         [](const TSetupData& s) {
             EXPECT_EQ(s.Schnittstelle, SST_SERIELL);
             EXPECT_EQ(s.UsbCom, 1);
         }},
        {"HubLan", "PX-HUB", "Ethernet (LAN, Internet)",
         [](CSetupDlg& d) {
             SetText(d, ID_SETUP_IP, "10.0.0.5");
             SetText(d, ID_SETUP_PORT, "40001");
         },
         [](const TSetupData& s) {
             EXPECT_EQ(s.Schnittstelle, SST_TCP);
             EXPECT_EQ(s.IP, "10.0.0.5");
             // For PX-HUB over LAN the port field lands in Port. For KWX below, the same field
             // lands in HttpPort.
             EXPECT_EQ(s.Port, 40001);
         }},
        {"KwxLan", "KWX", "Ethernet (LAN, Internet)",
         [](CSetupDlg& d) {
             SetText(d, ID_SETUP_IP, "kwx.local");
             SetText(d, ID_SETUP_PORT, "8080");
             Choose(PageVerbindung(d), ID_SETUP_LOG_RESET, "niemals");
         },
         [](const TSetupData& s) {
             EXPECT_EQ(s.Schnittstelle, SST_TCP);
             EXPECT_EQ(s.IP, "kwx.local");
             EXPECT_EQ(s.HttpPort, 8080);
             EXPECT_EQ(s.LogReset, 2);
         }},
        {"KwxPortal", "KWX", "Webportal", [](CSetupDlg& d) { SetText(d, ID_SETUP_SERNO, "KWX123456"); },
         [](const TSetupData& s) {
             EXPECT_EQ(s.Schnittstelle, SST_PORTAL);
             EXPECT_EQ(s.LgrSerNo, "KWX123456");
         }},
        {"KwxKarte", "KWX", "Lokaler Datenträger (SD-Karte)",
         [](CSetupDlg& d) { Click(*PageVerbindung(d), ID_SETUP_SD_BROWSE); },
         [](const TSetupData& s) {
             EXPECT_EQ(s.Schnittstelle, SST_SDCARD);
             EXPECT_EQ(s.SdCardPath, "/media/karte");
         }},
        {"Karte", "SD-Karte", "Lokaler Datenträger (SD-Karte)",
         [](CSetupDlg& d) { Click(*PageVerbindung(d), ID_SETUP_SD_BROWSE); },
         [](const TSetupData& s) {
             EXPECT_EQ(s.Schnittstelle, SST_SDCARD);
             EXPECT_EQ(s.SdCardPath, "/media/karte");
         }},
    };
    // One open frame serves all cases. Each new-customer command switches it to the new customer.
    ASSERT_TRUE(Open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kunde);
        TMsgRecorder rec;
        rec.AnswerPath("/media/karte");
        // The wizard script picks the logger and connection and fills the case's fields. It then
        // steps forward three times: past the connection page, past the logging page set to two
        // devices, and past the names page after naming the second device.
        auto script = ScriptNeu(c.kunde, [&c](CSetupDlg& d) {
            Choose(PageVerbindung(d), ID_SETUP_LOGGER, c.logger);
            ChooseItf(d, c.itf);
            c.fill(d);
            Click(d, wxID_FORWARD);
            Choose(PageLogging(d), ID_SETUP_ANZ_DEV, "2");
            Click(d, wxID_FORWARD);
            // Grid property names count from 1, so "DevBez2" is the second device. It is read back
            // below as Dev(1), whose index is zero-based.
            PageNamen(d)->GetGrid()->SetPropertyValue("DevBez2", "Zweites");
            Click(d, wxID_FORWARD);
        });
        Command(wxID_NEW);
        // Two dialogs were shown: the name dialog, then the wizard.
        EXPECT_EQ(script->Shown(), 2);
        EXPECT_EQ(m_pFrame->GetKunde(), c.kunde);
        const TSetupData& s = m_pFrame->GetCfgKunde().SetupData;
        // GetStdBez turns the stored logger number back into its label, which proves the type
        // chosen in the wizard was the one stored.
        EXPECT_EQ(CLogger::GetStdBez(s.Logger), c.logger);
        EXPECT_EQ(s.AnzDev, 2);
        c.check(s);
        EXPECT_EQ(m_pFrame->GetCfgKunde().BezData.Dev(1).DevBez, "Zweites");

        // The customer's Setup.xml holds the wizard's record and names as soon as the wizard
        // finished, while the window is still open.
        CConfigKunde gespeichert;
        // Load returns 0 on success, as every other Load check in these tests expects.
        ASSERT_EQ(gespeichert.Load(SetupFile(c.kunde)), 0);
        EXPECT_EQ(gespeichert.SetupData.Logger, s.Logger);
        EXPECT_EQ(gespeichert.SetupData.AnzDev, 2);
        // The same per-case checks run on the file, so the record in memory and the one on disk
        // must agree.
        c.check(gespeichert.SetupData);
        EXPECT_EQ(gespeichert.BezData.Dev(1).DevBez, "Zweites");
        // No message box may appear anywhere in the command.
        EXPECT_TRUE(rec.Sites().empty());
    }
}

TEST_F(MainFrameSetupTest, CancelledSetupKeepsTheConfigurationAndFinishedOneTakesIt)
{
    ASSERT_TRUE(Open());
    CConfigKunde& cfg = m_pFrame->GetCfgKunde();
    // This seeds a PX-HUB-over-TCP setup with a named first device, which the cancelled run must
    // leave untouched.
    cfg.SetupData.Logger = LOGGER_PXHUB;
    cfg.SetupData.Schnittstelle = SST_TCP;
    cfg.SetupData.LogMode = LOGQ_DL;
    cfg.SetupData.DevID[0] = DEVTYP_MK105;
    cfg.BezData.Dev(0).DevBez = "Alt";
    TMsgRecorder rec;
    // Runs the setup to the names page with the serial logger and the first device named "Neu",
    // then finishes it (bFinish) or goes back one page and cancels.
    auto runSetup = [this](bool bFinish) {
        // Only the wizard is expected here. Any other dialog is cancelled without being operated.
        TModalScript script([bFinish](wxDialog* dlg) {
            auto* wizard = dynamic_cast<CSetupDlg*>(dlg);
            if (!wizard)
                return wxID_CANCEL;
            DriveModal(*dlg, [wizard, bFinish] {
                Choose(PageVerbindung(*wizard), ID_SETUP_LOGGER, "V-KORD");
                Click(*wizard, wxID_FORWARD);
                // The two forward clicks pass the connection and logging pages to reach the names
                // page.
                Click(*wizard, wxID_FORWARD);
                PageNamen(*wizard)->GetGrid()->SetPropertyValue("DevBez1", "Neu");
                if (bFinish) {
                    Click(*wizard, wxID_FORWARD);
                } else {
                    // Going back before cancelling checks that an edit on a page already left is
                    // also thrown away.
                    Click(*wizard, wxID_BACKWARD);
                    Click(*wizard, wxID_CANCEL);
                }
            });
            return wxID_NONE;
        });
        Command(ID_SETUP);
        // Only the wizard opens, with no name dialog, because the setup command works on the
        // customer already open.
        EXPECT_EQ(script.Shown(), 1);
    };
    runSetup(false);
    EXPECT_EQ(cfg.SetupData.Logger, LOGGER_PXHUB);
    EXPECT_EQ(cfg.SetupData.Schnittstelle, SST_TCP);
    EXPECT_EQ(cfg.BezData.Dev(0).DevBez, "Alt");
    // The own data is addressed by the empty customer name, and its Setup.xml must still not
    // exist.
    EXPECT_FALSE(wxFileName::FileExists(SetupFile(""))) << "a cancelled wizard writes nothing";

    runSetup(true);
    // cfg is a reference into the frame, so these reads see what the frame holds after the wizard.
    EXPECT_EQ(cfg.SetupData.Logger, LOGGER_VKORD);
    EXPECT_EQ(cfg.SetupData.Schnittstelle, SST_SERIELL);
    EXPECT_EQ(cfg.BezData.Dev(0).DevBez, "Neu");
    // Stored at once: a crash, or an autostart run started meanwhile, finds the new setup.
    CConfigKunde gespeichert;
    ASSERT_EQ(gespeichert.Load(SetupFile("")), 0);
    EXPECT_EQ(gespeichert.SetupData.Logger, LOGGER_VKORD);
    EXPECT_EQ(gespeichert.SetupData.Schnittstelle, SST_SERIELL);
    EXPECT_EQ(gespeichert.BezData.Dev(0).DevBez, "Neu");
    // The serial logger has the current-values page; the frame followed the new setup.
    EXPECT_EQ(m_pFrame->GetNotebook()->GetPageCount(), 3u);
    EXPECT_TRUE(rec.Sites().empty());
}

} // namespace
