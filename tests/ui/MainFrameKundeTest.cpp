// The main window's customer: opening, switching and creating customers with their locks, the
// read-only choice, the question before a store after a foreign change, damaged and newer files.

#include "MainFrameFixture.h"

#include "../customer/HelperProcess.h"
#include "app/AtomicFile.h"
#include "app/CfgFile.h"
#include "customer/KundenAdminDlg.h"
#include "customer/KundenDlg.h"
#include "customer/LckKunde.h"
#include "support/MsgRecorder.h"
#include "ui/MainFrameRules.h"
#include "ui/MainPage.h"

#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <vector>

namespace {

// The format number 99 stands far above the 3 of the foreign change below; the test expects
// message 1.010 when the program starts on it, 1.011 from the open command, and its bytes never
// rewritten.
const char kNeuerSetup[] = "<?xml version=\"1.0\"?>\n<Torvel_Setup format=\"99\"/>\n";

// Adds to the fixture what a user does in the customer dialogs and two checks on the results;
// files and locks are checked through SetupFile, LockFile and KundeDir.
class MainFrameKundeTest : public MainFrameFixture
{
protected:
    // Selects a customer in the open dialog as the user would, then OK.
    static void ChooseAndOk(wxDialog& dlg, const wxString& text)
    {
        // An ASSERT here only returns from this helper, so a missing choice or entry skips the OK
        // click rather than ending the test.
        auto* choice = dynamic_cast<wxChoice*>(dlg.FindWindow(ID_KUNDE_CHOICE));
        ASSERT_NE(choice, nullptr);
        // ChooseEntry's fatal failures would not stop this function by themselves; the wrapper
        // turns them into a return before the click.
        ASSERT_NO_FATAL_FAILURE(ChooseEntry(choice, text));
        Click(dlg, wxID_OK);
    }
    // Every "Kunde wählen" dialog the code shows picks that customer (or is cancelled for "").
    std::unique_ptr<TModalScript> ScriptOpenDlg(const wxString& kunde)
    {
        // The script goes on the heap so each block of a test holds it for exactly that block; the
        // name is captured by value because callers pass temporaries such as "K2".
        return std::make_unique<TModalScript>([kunde](wxDialog* dlg) {
            // Any other dialog fails the test and is answered with Cancel, so the command under
            // test can still finish.
            if (!dynamic_cast<CKundenOpenDlg*>(dlg)) {
                ADD_FAILURE() << "unexpected dialog";
                return wxID_CANCEL;
            }
            // An empty name cancels the choice, which the newer-setup test uses to make the start
            // fail after the dialog.
            if (kunde.empty())
                return wxID_CANCEL;
            // wxID_NONE leaves the dialog to end through the OK that DriveModal clicks after
            // choosing the entry.
            DriveModal(*dlg, [dlg, kunde] { ChooseAndOk(*dlg, kunde); });
            return wxID_NONE;
        });
    }
    bool MenuEnabled(int id) { return m_pFrame->GetMenuBar()->IsEnabled(id); }
    // Counts only files directly in dir named like "Setup.xml_<anything>.bak" for the prefix
    // "Setup.xml"; each damaged file is expected to leave exactly one.
    static int CountBackups(const wxString& dir, const wxString& prefix)
    {
        wxArrayString files;
        wxDir::GetAllFiles(dir, &files, prefix + "_*.bak", wxDIR_FILES);
        return static_cast<int>(files.size());
    }
};

TEST_F(MainFrameKundeTest, OpenCommandSwitchesCustomerAndLock)
{
    MakeKunde("K1");
    MakeKunde("K2");
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "K1";
    ASSERT_TRUE(Open());
    // This value lives only in memory; finding it in K1's Setup.xml after the switch shows the old
    // customer was stored before its lock went.
    m_pFrame->GetCfgKunde().SetupData.Logger = 163;
    {
        auto script = ScriptOpenDlg("K2");
        TMsgRecorder recorder;
        // Command returns after the dialog is done, so the script's count and the recorded
        // messages can be checked at once.
        Command(wxID_OPEN);
        EXPECT_EQ(script->Shown(), 1);
        EXPECT_TRUE(recorder.Sites().empty());
    }
    EXPECT_EQ(m_pFrame->GetKunde(), "K2");
    EXPECT_EQ(m_pFrame->GetTitle(), "Torvel [K2]");
    // The old customer was stored first and its lock let go; the new one is locked.
    CConfigKunde k1;
    ASSERT_EQ(k1.Load(SetupFile("K1")), 0);
    EXPECT_EQ(k1.SetupData.Logger, 163);
    EXPECT_FALSE(wxFileName::FileExists(LockFile("K1")));
    EXPECT_TRUE(wxFileName::FileExists(LockFile("K2")));
    // The frame now holds K2's own settings as loaded, not the 163 of K1 carried over.
    EXPECT_NE(m_pFrame->GetCfgKunde().SetupData.Logger, 163);

    // Choosing the open customer again does nothing.
    {
        auto script = ScriptOpenDlg("K2");
        TMsgRecorder recorder;
        Command(wxID_OPEN);
        EXPECT_EQ(script->Shown(), 1);
    }
    EXPECT_TRUE(wxFileName::FileExists(LockFile("K2")));
    EXPECT_EQ(m_pFrame->GetKunde(), "K2");
}

TEST_F(MainFrameKundeTest, CustomerLockedByAnotherProgramOpensReadOnlyOnRequest)
{
    MakeKunde("K1");
    // A separate process takes the lock, as another running copy of the program would; its reply
    // beginning with "0" is taken as success.
    THelperProcess other;
    ASSERT_TRUE(other.IsRunning());
    ASSERT_TRUE(other.Lock(SetupFile("K1"), "Kollege").StartsWith("0"));
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "K1";
    {
        // Refused: the program cannot go on with this customer.
        TMsgRecorder recorder;
        // Cancel to message 1.138 refuses read-only use, and Open reports failure.
        recorder.Answer(wxCANCEL);
        EXPECT_FALSE(Open());
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.138"}));
    }
    TMsgRecorder recorder;
    // OK to the same message opens the customer read-only: the title says so, the read-out and
    // note-adding items are disabled, the notes manager is not.
    recorder.Answer(wxOK);
    ASSERT_TRUE(Open());
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.138"}));
    EXPECT_FALSE(m_pFrame->IsKundeWriteable());
    EXPECT_EQ(m_pFrame->GetTitle(), wxString::FromUTF8("Torvel [K1] - Schreibgeschützt"));
    EXPECT_FALSE(MenuEnabled(ID_LOGGER_AUSLESEN));
    EXPECT_FALSE(MenuEnabled(ID_NOTIZ_ADD));
    EXPECT_TRUE(MenuEnabled(ID_NOTIZEN_VERW));
    // Nothing of a read-only customer is written, not even on close.
    m_pFrame->GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(1, 1, 2024, 0, 0, 0, 0)));
    EXPECT_TRUE(TryClose());
    EXPECT_FALSE(wxFileName::FileExists(SetupFile("K1")));
    EXPECT_FALSE(wxFileName::FileExists(KundeDir("K1") + "/Notes.log"));
}

TEST_F(MainFrameKundeTest, ForeignChangeIsAskedAboutBeforeTheStore)
{
    MakeKunde("K1");
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "K1";
    ASSERT_TRUE(Open());
    // Another program wrote Setup.xml meanwhile.
    const std::string fremd = "<?xml version=\"1.0\"?>\n<Torvel_Setup format=\"3\"/>\n";
    // Written after Open, so the file no longer matches what the program loaded.
    ASSERT_TRUE(WriteFileBytes(SetupFile("K1"), fremd));
    {
        TMsgRecorder recorder;
        // Cancel at question 1.141 keeps the window open, and even the program-wide Torvel.xml is
        // left unwritten.
        recorder.Answer(wxCANCEL);
        EXPECT_FALSE(TryClose());
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.141"}));
        EXPECT_FALSE(wxFileName::FileExists(CfgFile("Torvel.xml")));
    }
    {
        // No: closes without writing, and without taking the change over as ours.
        TMsgRecorder recorder;
        // No closes without storing the customer: Setup.xml keeps the foreign bytes, while
        // Torvel.xml is now written.
        recorder.Answer(wxNO);
        EXPECT_TRUE(TryClose());
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.141"}));
        EXPECT_EQ(ReadFileBytes(SetupFile("K1")), fremd);
        EXPECT_TRUE(wxFileName::FileExists(CfgFile("Torvel.xml")));
    }
    ASSERT_TRUE(Open());
    // One extra byte makes the file differ from what the reopen just loaded, so the change counts
    // as foreign again.
    ASSERT_TRUE(WriteFileBytes(SetupFile("K1"), fremd + " "));
    {
        // Yes overwrites, and the store after it needs no question.
        TMsgRecorder recorder;
        recorder.Answer(wxYES);
        m_pFrame->GetCfgKunde().SetupData.Logger = 163;
        // The first store asks once and Yes overwrites; the second store finds the file as this
        // program wrote it and asks nothing, so only one 1.141 is recorded.
        EXPECT_TRUE(m_pFrame->StoreCfgKunde());
        EXPECT_TRUE(m_pFrame->StoreCfgKunde());
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.141"}));
        CConfigKunde cfg;
        ASSERT_EQ(cfg.Load(SetupFile("K1")), 0);
        EXPECT_EQ(cfg.SetupData.Logger, 163);
    }
}

TEST_F(MainFrameKundeTest, DamagedFilesOpenWithDefaultsAfterABackup)
{
    MakeKunde("K1");
    ASSERT_TRUE(WriteFileBytes(SetupFile("K1"), "<kaputt"));
    ASSERT_TRUE(WriteFileBytes(KundeDir("K1") + "/Notes.log", "kaputt"));
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "K1";
    TMsgRecorder recorder;
    // One OK for each message in the order they come: 1.009 for Setup.xml, then 1.153 for
    // Notes.log.
    recorder.Answer(wxOK).Answer(wxOK);
    ASSERT_TRUE(Open());
    ASSERT_EQ(recorder.Sites(), (std::vector<wxString>{"1.009", "1.153"}));
    EXPECT_EQ(recorder.Messages()[1].text,
              wxString::FromUTF8("Fehlerhafte Notizendatei.\nDie Notizen konnten nicht geladen werden."));
    // Each damaged file leaves exactly one backup beside it, and K1 is still opened.
    EXPECT_EQ(CountBackups(KundeDir("K1"), "Setup.xml"), 1);
    EXPECT_EQ(CountBackups(KundeDir("K1"), "Notes.log"), 1);
    EXPECT_EQ(m_pFrame->GetKunde(), "K1");
    // The damaged file stays until the next store replaces it.
    EXPECT_EQ(ReadFileBytes(SetupFile("K1")), "<kaputt");
}

TEST_F(MainFrameKundeTest, NewerSetupAtStartOffersAnotherCustomer)
{
    MakeKunde("Neu");
    MakeKunde("K2");
    ASSERT_TRUE(WriteFileBytes(SetupFile("Neu"), kNeuerSetup));
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "Neu";
    {
        TMsgRecorder recorder;
        recorder.Answer(wxNO);
        EXPECT_FALSE(Open());
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.010"}));
    }
    {
        // Yes leads to the choice dialog; cancelling it leaves the program without a customer, so
        // Open fails.
        auto script = ScriptOpenDlg("");
        TMsgRecorder recorder;
        recorder.Answer(wxYES);
        EXPECT_FALSE(Open());
        EXPECT_EQ(script->Shown(), 1);
    }
    {
        auto script = ScriptOpenDlg("K2");
        TMsgRecorder recorder;
        recorder.Answer(wxYES);
        // Yes and a choice of K2 start on K2; Neu is never locked.
        ASSERT_TRUE(Open());
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.010"}));
        EXPECT_EQ(m_pFrame->GetKunde(), "K2");
        EXPECT_FALSE(wxFileName::FileExists(LockFile("Neu")));
        EXPECT_TRUE(wxFileName::FileExists(LockFile("K2")));
    }
    // The same file met by the open command: 1.011, the open customer stays.
    {
        auto script = ScriptOpenDlg("Neu");
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        // The open command meets the same file with 1.011 and OK, and keeps K2 open with its lock.
        Command(wxID_OPEN);
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.011"}));
        EXPECT_EQ(m_pFrame->GetKunde(), "K2");
        EXPECT_TRUE(wxFileName::FileExists(LockFile("K2")));
        EXPECT_FALSE(wxFileName::FileExists(LockFile("Neu")));
    }
    // Never overwritten by this program.
    EXPECT_EQ(ReadFileBytes(SetupFile("Neu")), kNeuerSetup);
}

TEST_F(MainFrameKundeTest, NewCustomerIsCreatedStoredAndLocked)
{
    MakeKunde("Alt");
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "Alt";
    ASSERT_TRUE(Open());
    m_pFrame->GetCfgKunde().SetupData.Logger = 163;
    TModalScript script([](wxDialog* dlg) {
        // Every other dialog, here the setup wizard that follows the name dialog, gets Cancel;
        // Shown() counts both.
        if (!dynamic_cast<CKundenAddDlg*>(dlg))
            return wxID_CANCEL;
        DriveModal(*dlg, [dlg] {
            auto* name = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(ID_KUNDE_NAME));
            ASSERT_NE(name, nullptr);
            name->SetValue("Frisch");
            Click(*dlg, wxID_OK);
        });
        return wxID_NONE;
    });
    TMsgRecorder recorder;
    Command(wxID_NEW);
    // The name dialog, then the setup wizard, which the script cancels.
    EXPECT_EQ(script.Shown(), 2);
    EXPECT_TRUE(recorder.Sites().empty());
    EXPECT_EQ(m_pFrame->GetKunde(), "Frisch");
    EXPECT_EQ(m_pFrame->GetTitle(), "Torvel [Frisch]");
    EXPECT_TRUE(m_pFrame->IsKundeWriteable());
    // The new customer starts from the defaults, written at once under its own lock.
    CConfigKunde neu;
    ASSERT_EQ(neu.Load(SetupFile("Frisch")), 0);
    // The 163 of the customer left behind is not carried into the new one.
    EXPECT_NE(neu.SetupData.Logger, 163);
    EXPECT_TRUE(wxFileName::FileExists(LockFile("Frisch")));
    EXPECT_FALSE(wxFileName::FileExists(LockFile("Alt")));
    CConfigKunde alt;
    ASSERT_EQ(alt.Load(SetupFile("Alt")), 0);
    // The old customer was stored with its 163 before the switch.
    EXPECT_EQ(alt.SetupData.Logger, 163);
}

TEST_F(MainFrameKundeTest, NewCustomerTakesTheSetupOfAnotherOneOverUnlessItIsTooLarge)
{
    MakeKunde("Alt");
    MakeKunde("Vorlage");
    MakeKunde("Gross");
    CConfigKunde quelle;
    quelle.SetupData.Logger = 163;
    ASSERT_TRUE(quelle.StoreAs(SetupFile("Vorlage")));
    const std::string vorlage = ReadFileBytes(SetupFile("Vorlage"));
    // No Setup.xml is this large; the copy must not read it whole into memory.
    ASSERT_TRUE(WriteFileBytes(SetupFile("Gross"), std::string(kMaxCfgFileBytes + 1, ' ')));
    const struct
    {
        const char* kunde;
        const char* copyFrom;
        std::vector<wxString> sites;
        bool bCopied;
    } cases[] = {
        {"Kopie", "Vorlage", {}, true},
        {"Leer", "Gross", {"1.016"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kunde);
        // Each case starts from Alt again and sets the copy source anew, since the previous case
        // switched to its own new customer before closing.
        m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "Alt";
        m_Data.m_CfgTorvel.KundenVerwaltung.bCopySetup = true;
        m_Data.m_CfgTorvel.KundenVerwaltung.CopyKunde = c.copyFrom;
        ASSERT_TRUE(Open());
        // A wxString copy of the name for the lambda to capture by value.
        const wxString kunde = c.kunde;
        TModalScript script([kunde](wxDialog* dlg) {
            if (!dynamic_cast<CKundenAddDlg*>(dlg))
                return wxID_CANCEL;
            DriveModal(*dlg, [dlg, kunde] {
                auto* name = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(ID_KUNDE_NAME));
                ASSERT_NE(name, nullptr);
                name->SetValue(kunde);
                Click(*dlg, wxID_OK);
            });
            return wxID_NONE;
        });
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        Command(wxID_NEW);
        // Kopie expects no message; Leer expects 1.016 answered with OK, and the new customer is
        // still created and opened.
        EXPECT_EQ(recorder.Sites(), c.sites);
        EXPECT_EQ(m_pFrame->GetKunde(), c.kunde);
        if (c.bCopied) {
            EXPECT_EQ(ReadFileBytes(SetupFile(c.kunde)), vorlage);
        }
        CConfigKunde cfg;
        ASSERT_EQ(cfg.Load(SetupFile(c.kunde)), 0);
        // 163 only reaches the new customer through the copy: Kopie has it, Leer starts without
        // it.
        EXPECT_EQ(cfg.SetupData.Logger == 163, c.bCopied);
        CloseFrame();
    }
}

TEST_F(MainFrameKundeTest, NewCustomerThatCannotBeWrittenKeepsTheOldOne)
{
    MakeKunde("Alt");
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "Alt";
    ASSERT_TRUE(Open());
    m_pFrame->GetCfgKunde().SetupData.Logger = 163;
    m_pFrame->GetNotizen().AddNotiz(TNotiz(TDatumUhrzeit(1, 1, 2024, 0, 0, 0, 0)));
    // Stored before the fault is armed, so Alt's files already hold the 163 and the note.
    ASSERT_TRUE(m_pFrame->StoreCfgKunde());
    TModalScript script([](wxDialog* dlg) {
        if (!dynamic_cast<CKundenAddDlg*>(dlg))
            return wxID_CANCEL;
        DriveModal(*dlg, [dlg] {
            auto* name = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(ID_KUNDE_NAME));
            ASSERT_NE(name, nullptr);
            name->SetValue("Zu");
            Click(*dlg, wxID_OK);
            // The folder exists now; from here on no whole file can be written, as on a full disk.
            SetAtomicFaultHook([](EAtomicStep step) { return step == EAtomicStep::Create; });
        });
        return wxID_NONE;
    });
    TMsgRecorder recorder;
    // Cancel answers 1.013, the only message expected.
    recorder.Answer(wxCANCEL);
    Command(wxID_NEW);
    // Disarmed right after the command, so the checks and the fixture's later stores write
    // normally.
    SetAtomicFaultHook(nullptr);
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.013"}));
    // The failed new customer leaves the old one in place with its settings, its note, its lock
    // and its title.
    EXPECT_EQ(m_pFrame->GetKunde(), "Alt");
    EXPECT_EQ(m_pFrame->GetCfgKunde().SetupData.Logger, 163);
    EXPECT_EQ(m_pFrame->GetNotizen().GetAnzNotizen(), 1u);
    EXPECT_TRUE(wxFileName::FileExists(LockFile("Alt")));
    EXPECT_FALSE(wxFileName::FileExists(LockFile("Zu")));
    EXPECT_FALSE(wxFileName::FileExists(SetupFile("Zu")));
    EXPECT_EQ(m_pFrame->GetTitle(), "Torvel [Alt]");
}

TEST_F(MainFrameKundeTest, CustomersDialogResultsGoBackIntoTheSettings)
{
    MakeKunde("K1");
    ASSERT_TRUE(Open());
    // Set in memory before the dialog; it must still be set after the dialog is cancelled.
    m_Data.m_CfgTorvel.AutostartCfgData.bLoggerAuslesen = true;
    TModalScript script([](wxDialog* dlg) {
        EXPECT_NE(dynamic_cast<CKundenAdminDlg*>(dlg), nullptr);
        return wxID_CANCEL;
    });
    Command(ID_KUNDEN_VERW);
    EXPECT_EQ(script.Shown(), 1);
    EXPECT_TRUE(m_Data.m_CfgTorvel.AutostartCfgData.bLoggerAuslesen);
    // No current customer was named before Open, and the cancelled dialog picks none.
    EXPECT_EQ(m_pFrame->GetKunde(), "");
}

TEST_F(MainFrameKundeTest, NewDataFolderWithoutTheCustomerOpensItsOwnData)
{
    MakeKunde("K1");
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "K1";
    ASSERT_TRUE(Open());
    const wxString neu = m_Dirs.Path("data2");
    ASSERT_TRUE(MakeDirs(neu));
    TMsgRecorder recorder;
    // data2 holds no K1, so the frame goes on without a customer in the new folder.
    EXPECT_TRUE(m_pFrame->ChangeDatenpfad(neu));
    EXPECT_EQ(m_Data.m_CfgTorvel.Basisordner, neu);
    EXPECT_EQ(m_pFrame->GetKunde(), "");
    // Without a customer the lock sits at the new folder's own Setup.xml as .~$Setup.xml.lck,
    // while K1's lock is gone and its settings stored.
    EXPECT_TRUE(wxFileName::FileExists(neu + "/.~$Setup.xml.lck"));
    EXPECT_FALSE(wxFileName::FileExists(LockFile("K1")));
    EXPECT_TRUE(wxFileName::FileExists(SetupFile("K1")));
    // The same folder again keeps everything as it is, the lock included.
    EXPECT_TRUE(m_pFrame->ChangeDatenpfad(neu + "/"));
    EXPECT_TRUE(wxFileName::FileExists(neu + "/.~$Setup.xml.lck"));
}

} // namespace
