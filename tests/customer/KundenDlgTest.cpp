// The customer dialogs under Xvfb: choosing, adding with a checked name and renaming. The
// dialogs run modally; each test acts on the shown dialog from the event loop and ends it.

#include "customer/KundenDlg.h"

#include "customer/Kunden.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// The exact message expected for every name the rule refuses, in the add dialog and in the rename
// dialog. A change to that wording must be made here too, or every invalid-name case fails.
const wxString kInvalidText = wxString::FromUTF8(
    "Die Kundenbezeichnung enthält unzulässige Zeichen.\n\nDie Zeichen / \\ ? * : | \" < > dürfen nicht "
    "verwendet werden.\nEin Leerzeichen oder Punkt am Anfang oder Ende ist ebenfalls nicht zulässig.");

// Finds a child of the dialog by id and casts it to the wanted control type. A wrong id or type
// yields nullptr. EXPECT_NE records the failure but lets the test go on, so the caller still gets
// nullptr back.
template <class T> T* Ctrl(wxDialog& dlg, int id)
{
    T* ctrl = dynamic_cast<T*>(dlg.FindWindow(id));
    EXPECT_NE(ctrl, nullptr) << "no control " << id;
    return ctrl;
}

// Selects an entry by its text as the user would, with the choice event.
void Choose(wxDialog& dlg, const wxString& text)
{
    ChooseEntry(Ctrl<wxChoice>(dlg, ID_KUNDE_CHOICE), text);
}

// wxCheckBox::SetValue raises no event, so the checkbox event is built and processed by hand.
// Without it the dialog would not enable the choice or update bCopySetup. SetInt carries the
// checked state, as a real click would.
void SetCheck(wxDialog& dlg, bool value)
{
    wxCheckBox* check = Ctrl<wxCheckBox>(dlg, ID_KUNDE_COPY);
    check->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, ID_KUNDE_COPY);
    event.SetEventObject(check);
    event.SetInt(value ? 1 : 0);
    check->GetEventHandler()->ProcessEvent(event);
}

// A from-to range with from equal to to gives an empty string. The tests use this to see that the
// dialog selected the whole refused name again.
wxString SelectedText(const wxTextCtrl* text)
{
    long from = 0;
    long to = 0;
    text->GetSelection(&from, &to);
    return text->GetRange(from, to);
}

// Each test gets a fresh temporary data folder with three customer folders. The mixed letter case
// of "Abc" and "zeta" lets the tests check matching that ignores case.
class KundenDlgTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        for (const char* kunde : {"Maier", "Abc", "zeta"})
            ASSERT_TRUE(MakeDirs(KundeDir(kunde)));
    }
    wxString Data() const { return m_Dirs.Data(); }
    wxString KundeDir(const wxString& kunde) const { return GetKundeDir(Data(), kunde); }
};

TEST_F(KundenDlgTest, OpenDialogListsOwnDataAndCustomersAndPreselects)
{
    struct Case
    {
        const char* preset;
        wxString shown;
    };
    // A preset that matches a folder in any letter case shows the folder's own spelling. An empty
    // preset, or one whose folder does not exist, shows the own-data entry.
    const Case cases[] = {
        {"Maier", "Maier"}, {"MAIER", "Maier"}, {"", GetEigeneDatenEntry()}, {"Weg", GetEigeneDatenEntry()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        CKundenOpenDlg dlg(nullptr, Data(), c.preset);
        EXPECT_EQ(dlg.GetTitle(), wxString::FromUTF8("Kunde wählen"));
        wxChoice* choice = Ctrl<wxChoice>(dlg, ID_KUNDE_CHOICE);
        // Four entries: the own-data entry first, then the three folders from SetUp.
        ASSERT_EQ(choice->GetCount(), 4u);
        EXPECT_EQ(choice->GetString(0), " eigene Daten");
        EXPECT_EQ(choice->GetStringSelection(), c.shown);
        EXPECT_EQ(Ctrl<wxButton>(dlg, wxID_OK)->GetLabel(), "&OK");
        EXPECT_EQ(Ctrl<wxButton>(dlg, wxID_CANCEL)->GetLabel(), "&Abbrechen");
    }
}

TEST_F(KundenDlgTest, OpenDialogReturnsTheCustomerShown)
{
    struct Case
    {
        const char* preset;
        const char* choose; // nullptr: the user leaves the choice alone
        const char* result;
    };
    // Choosing the own-data entry returns an empty customer. A preset left alone returns the
    // folder's spelling, not the preset's, so "maier" gives "Maier".
    const Case cases[] = {
        {"Maier", "Abc", "Abc"},
        {"Maier", " eigene Daten", ""},
        {"", "zeta", "zeta"},
        {"Maier", nullptr, "Maier"},
        {"maier", nullptr, "Maier"},
        // The preset's folder is gone and the choice shows the own data: that is what opens.
        {"Weg", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        CKundenOpenDlg dlg(nullptr, Data(), c.preset);
        // The lambda acts on the dialog from the event loop while it is modal. Clicking OK must
        // end the dialog for the modal run to return its code.
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               if (c.choose)
                                   Choose(dlg, c.choose);
                               Click(dlg, wxID_OK);
                           }),
                  wxID_OK);
        EXPECT_EQ(dlg.GetKunde(), c.result);
    }
}

TEST_F(KundenDlgTest, AddDialogControlsFollowTheUser)
{
    TKundenVerwaltung kv;
    // Aktuell is set beforehand so the last check can show that typing a name does not change it.
    kv.Aktuell = "Maier";
    CKundenAddDlg dlg(nullptr, Data(), kv);
    EXPECT_EQ(dlg.GetTitle(), wxString::FromUTF8("Kunde hinzufügen"));
    wxCheckBox* check = Ctrl<wxCheckBox>(dlg, ID_KUNDE_COPY);
    wxChoice* choice = Ctrl<wxChoice>(dlg, ID_KUNDE_CHOICE);
    wxButton* ok = Ctrl<wxButton>(dlg, wxID_OK);
    wxTextCtrl* name = Ctrl<wxTextCtrl>(dlg, ID_KUNDE_NAME);
    EXPECT_FALSE(check->GetValue());
    EXPECT_FALSE(choice->IsEnabled());
    // With CopyKunde empty, the disabled choice shows the own-data entry.
    EXPECT_EQ(choice->GetStringSelection(), GetEigeneDatenEntry()); // CopyKunde empty
    // OK starts disabled because the name field is empty.
    EXPECT_FALSE(ok->IsEnabled());

    SetCheck(dlg, true);
    EXPECT_TRUE(choice->IsEnabled());
    EXPECT_TRUE(dlg.GetKundenVerw().bCopySetup);
    // Choosing a source writes CopyKunde straight away, before OK is pressed.
    Choose(dlg, "zeta");
    EXPECT_EQ(dlg.GetKundenVerw().CopyKunde, "zeta");
    SetCheck(dlg, false);
    EXPECT_FALSE(choice->IsEnabled());

    // SetValue raises the text event, so the OK button follows the field: one character enables
    // it, and clearing the field disables it again.
    name->SetValue("N");
    EXPECT_TRUE(ok->IsEnabled());
    name->SetValue("");
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_EQ(dlg.GetKundenVerw().Aktuell, "Maier");
}

TEST_F(KundenDlgTest, AddDialogPresetsTheSourceCustomer)
{
    TKundenVerwaltung kv;
    kv.bCopySetup = true;
    // "ABC" matches the folder "Abc" without letter case. A true bCopySetup opens the dialog with
    // the box checked and the choice enabled.
    kv.CopyKunde = "ABC";
    CKundenAddDlg dlg(nullptr, Data(), kv);
    EXPECT_TRUE(Ctrl<wxCheckBox>(dlg, ID_KUNDE_COPY)->GetValue());
    EXPECT_TRUE(Ctrl<wxChoice>(dlg, ID_KUNDE_CHOICE)->IsEnabled());
    EXPECT_EQ(Ctrl<wxChoice>(dlg, ID_KUNDE_CHOICE)->GetStringSelection(), "Abc");
}

TEST_F(KundenDlgTest, AddDialogRefusesBadAndTakenNames)
{
    // Names that could leave the customers folder are refused like every other invalid name.
    struct Case
    {
        const char* name;
        const char* site;
        wxString text;
    };
    // Invalid names expect the message at 1.043. Taken names expect 1.044, matched without letter
    // case against "Maier" and "Abc", and the message quotes the name as typed.
    const Case cases[] = {
        {" Neu", "1.043", kInvalidText},
        {"Neu ", "1.043", kInvalidText},
        {"a/b", "1.043", kInvalidText},
        {"a\\b", "1.043", kInvalidText},
        {".", "1.043", kInvalidText},
        {"..", "1.043", kInvalidText},
        {"../x", "1.043", kInvalidText},
        {"x:y", "1.043", kInvalidText},
        {"MAIER", "1.044", "Der Kunde \"MAIER\" existiert bereits."},
        {"abc", "1.044", "Der Kunde \"abc\" existiert bereits."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKundenVerwaltung kv;
        CKundenAddDlg dlg(nullptr, Data(), kv);
        TMsgRecorder recorder;
        // One OK answer is scripted for the single message box that each refused name should bring
        // up.
        recorder.Answer(wxOK);
        wxTextCtrl* name = Ctrl<wxTextCtrl>(dlg, ID_KUNDE_NAME);
        bool stayedOpen = false;
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               name->SetValue(wxString::FromUTF8(c.name));
                               Click(dlg, wxID_OK);
                               // IsModal is read right after the click: a dialog that is still
                               // modal has refused OK.
                               stayedOpen = dlg.IsModal();
                               EXPECT_EQ(SelectedText(name), wxString::FromUTF8(c.name));
                               Click(dlg, wxID_CANCEL);
                           }),
                  wxID_CANCEL);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(recorder.Sites(), std::vector<wxString>{c.site});
        EXPECT_EQ(recorder.Messages()[0].text, c.text);
        EXPECT_EQ(recorder.Messages()[0].style, wxOK | wxICON_EXCLAMATION);
        // A refused name leaves Aktuell empty. Only an accepted name is written there.
        EXPECT_EQ(dlg.GetKundenVerw().Aktuell, "");
    }
    // Three folders are still there from SetUp. "../x" would have made a folder directly in the
    // data folder, and that is checked next.
    EXPECT_EQ(CKundenList(Data()).GetKunden().size(), 3u); // nothing was created
    EXPECT_FALSE(wxDirExists(Data() + "/x"));
}

TEST_F(KundenDlgTest, AddDialogCreatesTheFolderAndTheCustomersFolder)
{
    // The true round runs first, because the false round removes the customers folder for good. In
    // that round the dialog must create the customers folder as well as the customer folder.
    for (bool customersFolder : {true, false}) {
        SCOPED_TRACE(customersFolder);
        if (!customersFolder) {
            ASSERT_TRUE(wxFileName::Rmdir(GetKundenDir(Data()), wxPATH_RMDIR_RECURSIVE));
        }
        TKundenVerwaltung kv;
        kv.Aktuell = "Maier";
        kv.bCopySetup = true;
        kv.CopyKunde = "Maier";
        CKundenAddDlg dlg(nullptr, Data(), kv);
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               Ctrl<wxTextCtrl>(dlg, ID_KUNDE_NAME)->SetValue(wxString::FromUTF8("Müller 2"));
                               Click(dlg, wxID_OK);
                           }),
                  wxID_OK);
        EXPECT_TRUE(wxDirExists(KundeDir(wxString::FromUTF8("Müller 2"))));
        const TKundenVerwaltung& result = dlg.GetKundenVerw();
        EXPECT_EQ(result.Aktuell, wxString::FromUTF8("Müller 2"));
        EXPECT_TRUE(result.bCopySetup);
        // The source shown: Maier while it exists, the own data once its folder is gone.
        EXPECT_EQ(result.CopyKunde, customersFolder ? "Maier" : "");
        wxArrayString files;
        // No file is copied into the new folder even though bCopySetup is set.
        EXPECT_EQ(wxDir::GetAllFiles(KundeDir(wxString::FromUTF8("Müller 2")), &files), 0u);
        wxFileName::Rmdir(KundeDir(wxString::FromUTF8("Müller 2")));
    }
}

TEST_F(KundenDlgTest, AddDialogReportsAFolderThatCannotBeCreated)
{
    struct Case
    {
        const char* name;
        std::function<void(const wxString&)> prepare;
        bool secondLine;
    };
    const wxString first = "Fehler beim Erzeugen des Kundenordners.";
    const wxString second =
        "\nFehlende Schreibrechte auf den Datenordner von Torvel bzw. dessen Unterordner.";
    // prepare gets the name but does not use it. The second case removes the customers folder,
    // including the first case's file, so the order matters.
    const Case cases[] = {
        // A file where the folder should be: the customers folder itself is fine.
        {"Datei", [this](const wxString&) { ASSERT_TRUE(WriteFileBytes(KundeDir("Datei"), "x")); }, false},
        // A file in place of the customers folder.
        {"Neu",
         [this](const wxString&) {
             ASSERT_TRUE(wxFileName::Rmdir(GetKundenDir(Data()), wxPATH_RMDIR_RECURSIVE));
             ASSERT_TRUE(WriteFileBytes(GetKundenDir(Data()), "x"));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(c.name);
        // A default TKundenVerwaltung, so Aktuell starts empty and must still be empty after the
        // failure.
        CKundenAddDlg dlg(nullptr, Data(), TKundenVerwaltung());
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        bool stayedOpen = false;
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               Ctrl<wxTextCtrl>(dlg, ID_KUNDE_NAME)->SetValue(c.name);
                               Click(dlg, wxID_OK);
                               stayedOpen = dlg.IsModal();
                               Click(dlg, wxID_CANCEL);
                           }),
                  wxID_CANCEL);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(recorder.Sites(), std::vector<wxString>{"1.045"});
        // Both failures use the message at 1.045. The line about write rights is added only when
        // the customers folder itself could not be made.
        EXPECT_EQ(recorder.Messages()[0].text, c.secondLine ? first + second : first);
        EXPECT_EQ(dlg.GetKundenVerw().Aktuell, "");
    }
}

TEST_F(KundenDlgTest, RenameDialogStartsWithTheOldNameSelected)
{
    // The old name is shown read-only. The new-name field starts with the same name, fully
    // selected, so typing replaces it.
    CKundenRenameDlg dlg(nullptr, Data(), "Maier");
    EXPECT_EQ(dlg.GetTitle(), "Kunde umbenennen");
    wxTextCtrl* alt = Ctrl<wxTextCtrl>(dlg, ID_KUNDE_ALT);
    wxTextCtrl* neu = Ctrl<wxTextCtrl>(dlg, ID_KUNDE_NEU);
    wxButton* ok = Ctrl<wxButton>(dlg, wxID_OK);
    EXPECT_EQ(alt->GetValue(), "Maier");
    EXPECT_FALSE(alt->IsEditable());
    EXPECT_EQ(neu->GetValue(), "Maier");
    EXPECT_EQ(SelectedText(neu), "Maier");
    // OK stays disabled until the new name differs from the old one by more than letter case, and
    // it is not empty.
    EXPECT_FALSE(ok->IsEnabled());

    struct Step
    {
        const char* text;
        bool enabled;
    };
    // A change of letter case only is no rename.
    const Step steps[] = {
        {"MAIER", false}, {"maier", false}, {"Maierx", true}, {"", false}, {"Maier", false}};
    for (const Step& s : steps) {
        neu->SetValue(s.text);
        EXPECT_EQ(ok->IsEnabled(), s.enabled) << s.text;
    }
}

TEST_F(KundenDlgTest, RenameDialogChecksTheNewName)
{
    struct Case
    {
        const char* name;
        const char* site; // nullptr: accepted
        wxString text;
    };
    // Invalid names give 1.046, including a trailing dot and a path with "..". "ZETA" gives 1.047
    // because it matches "zeta" without letter case. "Neu" is accepted with no message.
    const Case cases[] = {
        {"..", "1.046", kInvalidText},
        {"a/..", "1.046", kInvalidText},
        {"Neu.", "1.046", kInvalidText},
        {"ZETA", "1.047", "Der Kunde \"ZETA\" existiert bereits."},
        {"Neu", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKundenRenameDlg dlg(nullptr, Data(), "Maier");
        TMsgRecorder recorder;
        // Only refused names script an answer. The accepted case expects the recorder to stay
        // empty.
        if (c.site)
            recorder.Answer(wxOK);
        wxTextCtrl* neu = Ctrl<wxTextCtrl>(dlg, ID_KUNDE_NEU);
        const int result = RunModal(dlg, [&] {
            neu->SetValue(c.name);
            Click(dlg, wxID_OK);
            // Cancel is clicked only if OK left the dialog open; an accepted name has already
            // ended it.
            if (dlg.IsModal()) {
                EXPECT_EQ(SelectedText(neu), c.name);
                Click(dlg, wxID_CANCEL);
            }
        });
        if (c.site) {
            EXPECT_EQ(result, wxID_CANCEL);
            ASSERT_EQ(recorder.Sites(), std::vector<wxString>{c.site});
            EXPECT_EQ(recorder.Messages()[0].text, c.text);
            // A refused rename leaves GetNeuerName empty even though the field holds the typed
            // name.
            EXPECT_TRUE(dlg.GetNeuerName().empty());
        } else {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_TRUE(recorder.Sites().empty());
            EXPECT_EQ(dlg.GetNeuerName(), "Neu");
        }
        EXPECT_TRUE(wxDirExists(KundeDir("Maier"))); // the dialog renames nothing itself
    }
}

// After a refused name the user types the correction straight away: the name field has the
// keyboard focus again, wherever it was when OK was pressed. The rename dialog opens with the
// focus in the new-name field.
TEST_F(KundenDlgTest, RefusedNameTakesTheFocusBack)
{
    struct Case
    {
        const char* what;
        std::function<wxDialog*()> make;
        int field;
        const char* name;
    };
    TKundenVerwaltung kv;
    // Each case builds a fresh dialog owned by the unique_ptr. The add cases share kv by
    // reference.
    const Case cases[] = {
        {"add, invalid", [&] { return new CKundenAddDlg(nullptr, Data(), kv); }, ID_KUNDE_NAME, "a/b"},
        {"add, taken", [&] { return new CKundenAddDlg(nullptr, Data(), kv); }, ID_KUNDE_NAME, "MAIER"},
        {"rename, invalid", [&] { return new CKundenRenameDlg(nullptr, Data(), "Maier"); }, ID_KUNDE_NEU,
         "x:y"},
        {"rename, taken", [&] { return new CKundenRenameDlg(nullptr, Data(), "Maier"); }, ID_KUNDE_NEU,
         "ZETA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<wxDialog> dlg(c.make());
        wxTextCtrl* field = Ctrl<wxTextCtrl>(*dlg, c.field);
        wxButton* ok = Ctrl<wxButton>(*dlg, wxID_OK);
        TMsgRecorder recorder;
        recorder.Answer(wxOK);
        wxWindow* focusAtStart = nullptr;
        wxWindow* focusAfter = nullptr;
        RunModal(*dlg, [&] {
            // Focus changes reach the X server with a delay, so events are pumped until the focus
            // has settled before it is read.
            PumpUntil([&] { return FocusSettled(*dlg); });
            focusAtStart = wxWindow::FindFocus();
            field->SetValue(c.name);
            // Focus is moved to OK first, so the test proves that the dialog moved it back, not
            // that it never left the field.
            ok->SetFocus();
            PumpUntil([&] { return wxWindow::FindFocus() == ok; });
            Click(*dlg, wxID_OK);
            PumpUntil([&] { return wxWindow::FindFocus() == field; });
            focusAfter = wxWindow::FindFocus();
            Click(*dlg, wxID_CANCEL);
        });
        ASSERT_EQ(recorder.Sites().size(), 1u);
        // Only the rename dialog's starting focus is asserted. The add dialog's is read but not
        // checked.
        if (c.field == ID_KUNDE_NEU) {
            EXPECT_EQ(focusAtStart, field);
        }
        EXPECT_EQ(focusAfter, field);
        EXPECT_EQ(SelectedText(field), c.name);
    }
}

TEST_F(KundenDlgTest, Screenshots)
{
    TKundenVerwaltung kv;
    // bCopySetup is set so the add dialog's shot shows the checked box and the enabled choice.
    kv.bCopySetup = true;
    CKundenAddDlg add(nullptr, Data(), kv);
    CKundenOpenDlg open(nullptr, Data(), "Abc");
    CKundenRenameDlg rename(nullptr, Data(), "Maier");
    const std::pair<wxDialog*, const char*> shots[] = {{&add, "add"}, {&open, "open"}, {&rename, "rename"}};
    for (const auto& shot : shots) {
        // Each dialog is shown without modal mode, saved under "KundenDlg_" plus its short name
        // once it has repainted, and hidden before the next one.
        shot.first->Show();
        EXPECT_TRUE(WaitRepainted(shot.first));
        EXPECT_TRUE(SaveWindowArtifact(shot.first, wxString("KundenDlg_") + shot.second));
        shot.first->Hide();
    }
}

} // namespace
