// The basic settings on a real main window under Xvfb: the data folder chosen and taken over,
// refused when its old data may not be converted, and the web-portal access data tested
// against a loopback HTTPS portal and, once changed, announced to the portal and stored.

#include "ui/GrundeinstellungenDlg.h"

#include "comm/CurlEasy.h"
#include "comm/HttpPortWebPortal.h"
#include "customer/LogFileOldConvertDlg.h"
#include "httppeers/PortalPeer.h"
#include "support/MsgRecorder.h"
#include "ui/MainFrameFixture.h"
#include "ui/MainFrameRules.h"

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <string>

namespace {

const char* const g_Text401 =
    "Anmeldung beim Webportal fehlgeschlagen, da Benutzername oder Passwort falsch.\n"
    "Geben Sie bitte die Zugangsdaten in den Grundeinstellungen neu ein.";

wxTextCtrl* Text(wxWindow& dlg, int id) { return FindCtrl<wxTextCtrl>(&dlg, id); }

// Typed by the user: the field's text event is sent.
void Type(wxWindow& dlg, int id, const wxString& text)
{
    wxTextCtrl* ctrl = Text(dlg, id);
    ASSERT_NE(ctrl, nullptr);
    ctrl->SetValue(text);
}

class GrundeinstellungenTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        ASSERT_TRUE(MakeDirs(GetCfgPath()));
        ASSERT_TRUE(MakeDirs(m_Dirs.Path("work")));
        ASSERT_TRUE(MakeDirs(m_Dirs.Path("cookies")));
        m_pPeer = std::make_unique<CPortalPeer>(m_Dirs.Path("work").ToStdString(), g_PortalHost.ToStdString(),
                                                m_Dirs.Data().ToStdString());
        ASSERT_TRUE(m_pPeer->Start());
        m_pPeer->SetAccount("inst", "alt&geheim");
        CCurlEasy::SetCaFile(m_pPeer->CaFile());
        wxArrayString connectTo;
        connectTo.Add(m_pPeer->ConnectTo());
        CCurlEasy::SetConnectTo(connectTo);
        CHttpPortWebPortal::SetCookieFolder(m_Dirs.Path("cookies"));
        m_Data.m_CfgPortal.User = "inst";
        m_Data.m_CfgPortal.Password = "alt&geheim";
    }
    void TearDown() override
    {
        MainFrameFixture::TearDown();
        CHttpPortWebPortal::SetCookieFolder("");
        CCurlEasy::SetConnectTo(wxArrayString());
        CCurlEasy::SetCaFile("");
        m_pPeer.reset();
    }

    // Runs command 6021 and acts on the dialog it shows; `end` as for DriveModal.
    void RunCommand(const std::function<void(CGrundeinstellungenDlg&)>& act, EModalEnd end = EModalEnd::ByAction)
    {
        TModalScript script([&](wxDialog* dlg) {
            // The conversion runs by itself and ends its dialog.
            if (dynamic_cast<CLogFileOldConvertDlg*>(dlg)) {
                ++m_Conversions;
                return static_cast<int>(wxID_NONE);
            }
            auto* settings = dynamic_cast<CGrundeinstellungenDlg*>(dlg);
            if (!settings) {
                ADD_FAILURE() << "unexpected dialog " << dlg->GetTitle();
                return static_cast<int>(wxID_CANCEL);
            }
            DriveModal(*settings, [settings, &act] { act(*settings); }, end);
            return static_cast<int>(wxID_NONE);
        });
        const int conversionsBefore = m_Conversions;
        Command(ID_GRUNDEINSTELLUNGEN);
        EXPECT_EQ(script.Shown() - (m_Conversions - conversionsBefore), 1);
    }

    wxString CookieFile() const { return m_Dirs.Path("cookies") + "/cookie.txt"; }
    wxString PortalFile() const { return CfgFile("TorvelWpA.cfg"); }
    std::vector<THttpRequest> Logins() const { return m_pPeer->Requests("/portal/trvl.php"); }
    std::vector<THttpRequest> ProcessRequests() const { return m_pPeer->Requests("/portal/process.php"); }

    std::unique_ptr<CPortalPeer> m_pPeer;
    int m_Conversions = 0; // conversion dialogs shown
};

TEST_F(GrundeinstellungenTest, ShowsTheSettingsWithTheMarkHiddenAndThePasswordHidden)
{
    ASSERT_TRUE(Open());
    CGrundeinstellungenDlg dlg(m_pFrame, m_Dirs.Data(), m_Data.m_CfgPortal);
    RunModal(
        dlg,
        [&] {
            EXPECT_EQ(dlg.GetTitle(), "Grundeinstellungen");
            EXPECT_EQ(dlg.GetDatenpfadCtrl()->GetValue(), m_Dirs.Data());
            EXPECT_FALSE(dlg.GetDatenpfadCtrl()->IsEditable());
            EXPECT_EQ(Text(dlg, CGrundeinstellungenDlg::ID_USER)->GetValue(), "inst");
            wxTextCtrl* password = Text(dlg, CGrundeinstellungenDlg::ID_PASSWORD);
            EXPECT_EQ(password->GetValue(), "alt&geheim");
            EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD));
            EXPECT_FALSE(dlg.GetTestOkBitmap()->IsShown());
            // The test button follows the password in the tab order.
            EXPECT_EQ(password->GetNextSibling(), dlg.FindWindow(CGrundeinstellungenDlg::ID_TEST_LOGIN));
            auto* ok = FindCtrl<wxButton>(&dlg, wxID_OK);
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(dlg.GetDefaultItem(), ok);
            EXPECT_EQ(FindCtrl<wxButton>(&dlg, CGrundeinstellungenDlg::ID_DATENPFAD)->GetLabel(),
                      wxString::FromUTF8("Ändern..."));
            EXPECT_EQ(dlg.GetTestOkBitmap()->GetBitmap().GetSize(), wxSize(20, 20));
            dlg.GetTestOkBitmap()->Show();
            EXPECT_TRUE(WaitRepainted(&dlg));
            SaveWindowArtifact(&dlg, "GrundeinstellungenDlg");
        },
        EModalEnd::ByDriver);
    EXPECT_FALSE(dlg.IsDatenpfadChanged());
}

// Each case types the access data, presses "Testen" and looks at the mark and the message.
TEST_F(GrundeinstellungenTest, LoginTestUsesTheTypedDataAndShowsItsOutcome)
{
    ASSERT_TRUE(Open());
    const struct
    {
        const char* user;
        const char* password;
        bool bGood;
    } cases[] = {
        {"inst", "alt&geheim", true},
        {"inst", "falsch", false},
        {"", "", false}, // empty fields are still sent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        const std::size_t loginsBefore = Logins().size();
        TMsgRecorder recorder;
        if (!c.bGood)
            recorder.Answer(wxOK);
        CGrundeinstellungenDlg dlg(m_pFrame, m_Dirs.Data(), TCfgPortal());
        RunModal(
            dlg,
            [&] {
                Type(dlg, CGrundeinstellungenDlg::ID_USER, c.user);
                Type(dlg, CGrundeinstellungenDlg::ID_PASSWORD, c.password);
                Click(dlg, CGrundeinstellungenDlg::ID_TEST_LOGIN);
                EXPECT_EQ(dlg.GetTestOkBitmap()->IsShown(), c.bGood);
                if (c.bGood) {
                    // Typing one character takes the mark away again.
                    Type(dlg, CGrundeinstellungenDlg::ID_PASSWORD, wxString(c.password) + "x");
                    EXPECT_FALSE(dlg.GetTestOkBitmap()->IsShown());
                }
            },
            EModalEnd::ByDriver);
        const auto logins = Logins();
        ASSERT_EQ(logins.size(), loginsBefore + 1);
        const auto form = CPortalPeer::DecodeForm(logins.back().body);
        EXPECT_EQ(form.at("username"), c.user);
        EXPECT_EQ(form.at("passwort"), c.password);
        EXPECT_EQ(form.count("remember"), 0u);
        if (c.bGood) {
            EXPECT_TRUE(recorder.Messages().empty());
        } else {
            ASSERT_EQ(recorder.Sites(), std::vector<wxString>{"1.119"});
            EXPECT_EQ(recorder.Messages()[0].text, wxString::FromUTF8(g_Text401));
            EXPECT_EQ(recorder.Messages()[0].parent, &dlg);
        }
    }
    // Nothing of a test is stored or announced.
    EXPECT_TRUE(ProcessRequests().empty());
    EXPECT_FALSE(wxFileName::FileExists(PortalFile()));
    EXPECT_EQ(m_Data.m_CfgPortal.User, "inst");
}

// The new folder holds a folder of customers, which may hold old data: the user agrees to the
// conversion, and the frame then works in the new folder with the same customer.
TEST_F(GrundeinstellungenTest, NewDataFolderIsConvertedAndTakenOverOnOK)
{
    MakeKunde("K1");
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "K1";
    ASSERT_TRUE(Open());
    const wxString neu = m_Dirs.Path("data2");
    ASSERT_TRUE(MakeDirs(neu + "/Quorvan/K1"));
    // Folders of an earlier program version: settings, but no data in the new format yet.
    ASSERT_TRUE(m_pFrame->GetCfgKunde().StoreAs(neu + "/Setup.xml"));
    ASSERT_TRUE(m_pFrame->GetCfgKunde().StoreAs(neu + "/Quorvan/K1/Setup.xml"));
    TMsgRecorder recorder;
    recorder.AnswerPath(neu).Answer(wxOK);
    RunCommand([&](CGrundeinstellungenDlg& dlg) {
        Click(dlg, CGrundeinstellungenDlg::ID_DATENPFAD);
        EXPECT_EQ(dlg.GetDatenpfadCtrl()->GetValue(), neu);
        // Not taken over before OK.
        EXPECT_EQ(m_Data.m_CfgTorvel.Basisordner, m_Dirs.Data());
        Click(dlg, wxID_OK);
    });
    EXPECT_EQ(recorder.DialogCount(), 1);
    EXPECT_EQ(recorder.Sites(), std::vector<wxString>{"1.095"});
    EXPECT_EQ(m_Conversions, 1);
    EXPECT_TRUE(wxFileName::DirExists(neu + "/LogX"));
    EXPECT_EQ(m_Data.m_CfgTorvel.Basisordner, neu);
    EXPECT_EQ(m_pFrame->GetKunde(), "K1");
    EXPECT_TRUE(wxFileName::FileExists(neu + "/Quorvan/K1/.~$Setup.xml.lck"));
    EXPECT_FALSE(wxFileName::FileExists(LockFile("K1")));
    // The access data were left alone.
    EXPECT_TRUE(ProcessRequests().empty());
    EXPECT_FALSE(wxFileName::FileExists(PortalFile()));
}

TEST_F(GrundeinstellungenTest, DeclinedConversionKeepsTheDialogOpenAndCancelKeepsTheFolder)
{
    ASSERT_TRUE(Open());
    const wxString neu = m_Dirs.Path("alt");
    ASSERT_TRUE(MakeDirs(neu + "/Log")); // old monthly data of the own customer
    TMsgRecorder recorder;
    recorder.AnswerPath(neu).Answer(wxCANCEL).Answer(wxCANCEL);
    RunCommand(
        [&](CGrundeinstellungenDlg& dlg) {
            Click(dlg, CGrundeinstellungenDlg::ID_DATENPFAD);
            Click(dlg, wxID_OK);
            EXPECT_TRUE(dlg.IsModal());
            EXPECT_EQ(dlg.GetDatenpfadCtrl()->GetValue(), neu);
            // A second OK asks again.
            Click(dlg, wxID_OK);
            EXPECT_TRUE(dlg.IsModal());
            EXPECT_FALSE(dlg.IsDatenpfadChanged());
        },
        EModalEnd::ByDriver);
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.095", "1.095"}));
    EXPECT_EQ(m_Data.m_CfgTorvel.Basisordner, m_Dirs.Data());
    EXPECT_TRUE(wxFileName::FileExists(LockFile("")));
    EXPECT_FALSE(wxFileName::DirExists(neu + "/LogX"));
}

TEST_F(GrundeinstellungenTest, ChangedAccessDataAreAnnouncedStoredAndEndTheOldSession)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(CHttpPortWebPortal::Login("inst", "alt&geheim", true, nullptr));
    ASSERT_TRUE(wxFileName::FileExists(CookieFile()));

    // Unchanged texts: nothing is sent, nothing written, the session stays.
    RunCommand([&](CGrundeinstellungenDlg& dlg) { Click(dlg, wxID_OK); });
    EXPECT_TRUE(ProcessRequests().empty());
    EXPECT_FALSE(wxFileName::FileExists(PortalFile()));
    EXPECT_TRUE(wxFileName::FileExists(CookieFile()));

    // Only the password changes: both texts are stored.
    RunCommand([&](CGrundeinstellungenDlg& dlg) {
        Type(dlg, CGrundeinstellungenDlg::ID_PASSWORD, wxString::FromUTF8("neu geheim ä"));
        Click(dlg, wxID_OK);
    });
    const auto process = ProcessRequests();
    ASSERT_EQ(process.size(), 1u);
    // Sent with the previous login's session.
    EXPECT_NE(process[0].Header("Cookie").find("trvlsess="), std::string::npos);
    EXPECT_FALSE(wxFileName::FileExists(CookieFile()));
    EXPECT_EQ(m_Data.m_CfgPortal.User, "inst");
    EXPECT_EQ(m_Data.m_CfgPortal.Password, wxString::FromUTF8("neu geheim ä"));
    TCfgPortal stored;
    ASSERT_EQ(stored.Load(PortalFile()), 0);
    EXPECT_EQ(stored, m_Data.m_CfgPortal);
    // Enciphered: the password is nowhere in the file in the clear.
    const std::string bytes = ReadFileBytes(PortalFile());
    EXPECT_EQ(bytes.find("neu geheim"), std::string::npos);
    EXPECT_EQ(bytes.find("n\0e\0u\0", 0, 6), std::string::npos);
    EXPECT_EQ(m_pFrame->GetKunde(), "");
}

TEST_F(GrundeinstellungenTest, AccessDataThatCannotBeStoredStayInUse)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(MakeDirs(PortalFile())); // a folder where the file belongs
    TMsgRecorder recorder;
    recorder.Answer(wxOK);
    RunCommand([&](CGrundeinstellungenDlg& dlg) {
        Type(dlg, CGrundeinstellungenDlg::ID_USER, "neu");
        Click(dlg, wxID_OK);
    });
    ASSERT_EQ(recorder.Sites(), std::vector<wxString>{"1.118"});
    EXPECT_EQ(recorder.Messages()[0].text, "Fehler beim Speichern der Webportal-Zugangsdaten.");
    EXPECT_EQ(recorder.Messages()[0].parent, m_pFrame);
    EXPECT_EQ(m_Data.m_CfgPortal.User, "neu");
    EXPECT_EQ(ProcessRequests().size(), 1u);
}

} // namespace
