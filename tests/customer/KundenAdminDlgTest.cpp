// The customer administration dialog under Xvfb: the list, the refusals for the open customer,
// rename, delete and convert with the settings that follow, and the lock of a customer that
// another running program holds.

#include "customer/KundenAdminDlg.h"

#include "HelperProcess.h"
#include "OldDataUtil.h"
#include "customer/KundenDlg.h"
#include "customer/LckKunde.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

namespace {

// Returns the dialog's list box looked up by its ID. The dynamic_cast gives null if that ID
// belongs to another kind of control, and every helper below dereferences the result without
// checking.
wxListBox* List(wxDialog& dlg)
{
    return dynamic_cast<wxListBox*>(dlg.FindWindow(ID_KUNDENADMIN_LIST));
}

// Selects an entry as the user would, with the list event.
void Select(wxDialog& dlg, const wxString& name)
{
    wxListBox* list = List(dlg);
    // The true argument makes the lookup case-sensitive, so the name must be written exactly as
    // the list shows it.
    const int index = list->FindString(name, true);
    // In a void helper, ASSERT_NE returns only from this helper. A missing name is reported, but
    // the calling test goes on running.
    ASSERT_NE(index, wxNOT_FOUND) << name;
    // SetSelection alone sends no wxEVT_LISTBOX. The event is therefore built and processed by
    // hand, so the dialog's handler enables its buttons just as it would for a click.
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, ID_KUNDENADMIN_LIST);
    event.SetEventObject(list);
    // The index is put into the event as wx does for a real selection, in case the handler reads
    // it from the event rather than from the list.
    event.SetInt(index);
    list->GetEventHandler()->ProcessEvent(event);
}

std::vector<wxString> Entries(wxDialog& dlg)
{
    // Copies the entries in display order, so the tests can compare the dialog's sorting against a
    // plain vector.
    std::vector<wxString> out;
    for (const wxString& s : List(dlg)->GetStrings())
        out.push_back(s);
    return out;
}

wxString Selected(wxDialog& dlg)
{
    // Yields an empty string when nothing is selected; the tests compare against "" for that case.
    return List(dlg)->GetStringSelection();
}

wxString Anzahl(wxDialog& dlg)
{
    // The count label, for example "Kunden: (3)" when three customer folders are listed.
    return dynamic_cast<wxStaticText*>(dlg.FindWindow(ID_KUNDENADMIN_ANZAHL))->GetLabel();
}

bool ActionsEnabled(wxDialog& dlg)
{
    // The rename button stands for all three actions. Delete and convert must match it; a mismatch
    // is reported, but the rename state is still returned.
    const bool rename = dlg.FindWindow(ID_KUNDENADMIN_RENAME)->IsEnabled();
    EXPECT_EQ(dlg.FindWindow(ID_KUNDENADMIN_DELETE)->IsEnabled(), rename);
    EXPECT_EQ(dlg.FindWindow(ID_KUNDENADMIN_CONVERT)->IsEnabled(), rename);
    return rename;
}

// Creates three customer folders in a fresh data directory and prepares the settings the dialog
// edits. One customer is open, another is the copy source and also sits in the autostart list, so
// the tests can see whether settings follow a rename or deletion.
class KundenAdminDlgTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        for (const char* k : {"Maier", "Huber", "Zeller"})
            ASSERT_TRUE(MakeDirs(Dir(k)));
        m_KundenVerw.Aktuell = "Maier";
        m_KundenVerw.bCopySetup = true;
        m_KundenVerw.CopyKunde = "Zeller";
        // The empty entry at index 0 does not match any customer. After a deletion it must remain,
        // which shows that only the matching entry is removed.
        m_Autostart.Kunden.Add("");
        m_Autostart.Kunden.Add("Zeller");
    }
    wxString Data() const { return m_Dirs.Data(); }
    // Maps a customer name to its folder below the data directory, using the same GetKundeDir as
    // the code under test.
    wxString Dir(const wxString& kunde) const { return GetKundeDir(Data(), kunde); }

    // Both settings objects go to the dialog, and the tests read them back after each action to
    // see what the dialog changed.
    TKundenVerwaltung m_KundenVerw;
    TAutostartCfgData m_Autostart;
};

} // namespace

TEST_F(KundenAdminDlgTest, OpenCustomerIsSelectedAndRefused)
{
    // The customer named in Aktuell is preselected, yet all three buttons stay enabled. The
    // refusal for the open customer comes only when a button is clicked.
    CKundenAdminDlg dlg(nullptr, Data(), m_KundenVerw, m_Autostart);
    EXPECT_EQ(dlg.GetTitle(), "Kunden verwalten");
    EXPECT_EQ(Entries(dlg), (std::vector<wxString>{"Huber", "Maier", "Zeller"}));
    EXPECT_EQ(Selected(dlg), "Maier");
    EXPECT_EQ(Anzahl(dlg), "Kunden: (3)");
    EXPECT_TRUE(ActionsEnabled(dlg));

    // Pairs each action button with the message site and text that must appear when it is used on
    // the open customer.
    struct TCase
    {
        int button;
        const char* site;
        const char* text;
    };
    const TCase cases[] = {
        {ID_KUNDENADMIN_RENAME, "1.048", "Das Umbenennen des geöffneten Kunden ist nicht möglich."},
        {ID_KUNDENADMIN_CONVERT, "1.092", "Das Konvertieren ist für den geöffneten Kunden nicht möglich."},
        {ID_KUNDENADMIN_DELETE, "1.050", "Das Löschen des geöffneten Kunden ist nicht möglich."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.site);
        // A new recorder for each case, so Sites() holds only the messages from this one click.
        TMsgRecorder msgs;
        msgs.Answer(wxOK);
        Click(dlg, c.button);
        ASSERT_EQ(msgs.Sites(), std::vector<wxString>{c.site});
        // The expected texts contain umlauts, so they are converted from UTF-8 explicitly before
        // the comparison.
        EXPECT_EQ(msgs.Messages()[0].text, wxString::FromUTF8(c.text));
    }
    // After the three refusals, the open customer's folder and the list of three entries must be
    // unchanged.
    EXPECT_TRUE(wxFileName::DirExists(Dir("Maier")));
    EXPECT_EQ(Entries(dlg).size(), 3u);

    // Shows the dialog, waits for it to be painted and saves an image of it under "kunden-admin",
    // then hides it again.
    dlg.Show();
    EXPECT_TRUE(WaitRepainted(&dlg));
    EXPECT_TRUE(SaveWindowArtifact(&dlg, "kunden-admin"));
    dlg.Hide();
}

TEST_F(KundenAdminDlgTest, WithTheOwnDataOpenNothingIsSelected)
{
    m_KundenVerw.Aktuell = "";
    CKundenAdminDlg dlg(nullptr, Data(), m_KundenVerw, m_Autostart);
    // When no customer is open there is nothing to preselect, and the actions stay disabled until
    // an entry is chosen.
    EXPECT_EQ(Selected(dlg), "");
    EXPECT_FALSE(ActionsEnabled(dlg));
    Select(dlg, "Huber");
    EXPECT_TRUE(ActionsEnabled(dlg));

    // A differently written Aktuell still finds its entry.
    m_KundenVerw.Aktuell = "zeller";
    // A second dialog is built so that the changed Aktuell is read when the dialog is made.
    CKundenAdminDlg other(nullptr, Data(), m_KundenVerw, m_Autostart);
    EXPECT_EQ(Selected(other), "Zeller");
}

TEST_F(KundenAdminDlgTest, DeleteRemovesTheFolderAndFollowsInTheSettings)
{
    // Putting a file in the folder means the deletion must remove content as well, not just an
    // empty folder.
    ASSERT_TRUE(WriteFileBytes(Dir("Zeller") + "/Setup.xml", "x"));
    CKundenAdminDlg dlg(nullptr, Data(), m_KundenVerw, m_Autostart);

    // No (also the default) deletes nothing.
    {
        TMsgRecorder msgs;
        msgs.Answer(wxNO);
        Select(dlg, "Zeller");
        Click(dlg, ID_KUNDENADMIN_DELETE);
        ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.051"});
        EXPECT_EQ(msgs.Messages()[0].text, "Kunde \"Zeller\" und alle zugehörigen Daten wirklich löschen?");
        // The confirmation must make No the default button, so a plain Enter keeps the customer.
        EXPECT_TRUE(msgs.Messages()[0].style & wxNO_DEFAULT);
        EXPECT_TRUE(wxFileName::DirExists(Dir("Zeller")));
    }

    // Deleting the last entry selects the new last one.
    TMsgRecorder msgs;
    msgs.Answer(wxYES);
    // The selection from the first block still applies, because answering No changed nothing.
    Click(dlg, ID_KUNDENADMIN_DELETE);
    EXPECT_FALSE(wxFileName::DirExists(Dir("Zeller")));
    EXPECT_EQ(Entries(dlg), (std::vector<wxString>{"Huber", "Maier"}));
    // The deleted entry was the last in the list, so the selection moves to the entry that is now
    // last.
    EXPECT_EQ(Selected(dlg), "Maier");
    EXPECT_EQ(Anzahl(dlg), "Kunden: (2)");
    // The deleted customer was the copy source, so copying is switched off and the source name is
    // cleared.
    EXPECT_FALSE(m_KundenVerw.bCopySetup);
    EXPECT_EQ(m_KundenVerw.CopyKunde, "");
    ASSERT_EQ(m_Autostart.Kunden.size(), 1u);
    // Only the deleted customer's autostart entry is gone; the empty entry is kept.
    EXPECT_EQ(m_Autostart.Kunden[0], "");
}

TEST_F(KundenAdminDlgTest, DeletingTheOnlyEntryLeavesAnEmptyList)
{
    // Aktuell is cleared so the one remaining customer is not refused as the open one.
    m_KundenVerw.Aktuell = "";
    for (const char* k : {"Maier", "Huber"})
        ASSERT_TRUE(wxFileName::Rmdir(Dir(k)));
    CKundenAdminDlg dlg(nullptr, Data(), m_KundenVerw, m_Autostart);
    Select(dlg, "Zeller");
    TMsgRecorder msgs;
    msgs.Answer(wxYES);
    Click(dlg, ID_KUNDENADMIN_DELETE);
    EXPECT_TRUE(Entries(dlg).empty());
    EXPECT_EQ(Anzahl(dlg), "Kunden: (0)");
    // With no entries left nothing can be selected, so all three actions are disabled.
    EXPECT_FALSE(ActionsEnabled(dlg));
}

TEST_F(KundenAdminDlgTest, RenameMovesTheFolderAndFollowsInTheSettings)
{
    ASSERT_TRUE(WriteFileBytes(Dir("Zeller") + "/Setup.xml", "setup"));
    CKundenAdminDlg dlg(nullptr, Data(), m_KundenVerw, m_Autostart);
    Select(dlg, "Zeller");

    // The script runs for the modal rename dialog. While that dialog is modal, it types the new
    // name into the ID_KUNDE_NEU field and presses OK.
    TModalScript script([](wxDialog* shown) {
        DriveModal(*shown, [shown] {
            auto* neu = dynamic_cast<wxTextCtrl*>(shown->FindWindow(ID_KUNDE_NEU));
            ASSERT_NE(neu, nullptr);
            neu->SetValue("Abel");
            Click(*shown, wxID_OK);
        });
        return wxID_NONE;
    });
    TMsgRecorder msgs;
    Click(dlg, ID_KUNDENADMIN_RENAME);
    EXPECT_EQ(script.Shown(), 1);
    // A successful rename shows the rename dialog once and no message box at all.
    EXPECT_TRUE(msgs.Sites().empty());

    EXPECT_FALSE(wxFileName::DirExists(Dir("Zeller")));
    EXPECT_EQ(ReadFileBytes(Dir("Abel") + "/Setup.xml"), "setup");
    // The lock taken for the rename leaves nothing behind in the renamed folder.
    EXPECT_FALSE(wxFileName::Exists(Dir("Abel") + "/.~$Setup.xml.lck"));
    // The renamed entry takes its sorted place at the top of the list and stays selected.
    EXPECT_EQ(Entries(dlg), (std::vector<wxString>{"Abel", "Huber", "Maier"}));
    EXPECT_EQ(Selected(dlg), "Abel");
    // The copy source and the autostart entry both follow the new name, and copying stays switched
    // on.
    EXPECT_EQ(m_KundenVerw.CopyKunde, "Abel");
    EXPECT_TRUE(m_KundenVerw.bCopySetup);
    ASSERT_EQ(m_Autostart.Kunden.size(), 2u);
    EXPECT_EQ(m_Autostart.Kunden[1], "Abel");
}

// A rename the operating system refuses changes neither the list nor the settings.
TEST_F(KundenAdminDlgTest, FailedRenameChangesNothing)
{
    ASSERT_TRUE(WriteFileBytes(Dir("Zeller") + "/Setup.xml", "setup"));
    CKundenAdminDlg dlg(nullptr, Data(), m_KundenVerw, m_Autostart);
    Select(dlg, "Zeller");

    // A plain file of the new name is no customer, so the rename dialog accepts the name, but
    // the folder cannot be moved onto it.
    const wxString blocker = Dir("Abel");
    TModalScript script([blocker](wxDialog* shown) {
        DriveModal(*shown, [shown, blocker] {
            auto* neu = dynamic_cast<wxTextCtrl*>(shown->FindWindow(ID_KUNDE_NEU));
            ASSERT_NE(neu, nullptr);
            neu->SetValue("Abel");
            // The blocking file is created while the rename dialog is up, just before OK. It is
            // therefore in place when the folder move is attempted.
            ASSERT_TRUE(WriteFileBytes(blocker, "kein Kunde"));
            Click(*shown, wxID_OK);
        });
        return wxID_NONE;
    });
    TMsgRecorder msgs;
    // OK answers the error message about the failed move.
    msgs.Answer(wxOK);
    Click(dlg, ID_KUNDENADMIN_RENAME);
    EXPECT_EQ(script.Shown(), 1);
    ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.049"});
    EXPECT_EQ(msgs.Messages()[0].text,
              "Fehler beim Umbenennen des Kundenordners.\nDer Name des Kunden konnte nicht geändert werden.");

    // The folder keeps its content, and the blocking file is not overwritten.
    EXPECT_EQ(ReadFileBytes(Dir("Zeller") + "/Setup.xml"), "setup");
    EXPECT_EQ(ReadFileBytes(blocker), "kein Kunde");
    EXPECT_FALSE(wxFileName::Exists(Dir("Zeller") + "/.~$Setup.xml.lck")) << "the lock is released";
    // The list, selection, count and both settings are all exactly as they were before the rename.
    EXPECT_EQ(Entries(dlg), (std::vector<wxString>{"Huber", "Maier", "Zeller"}));
    EXPECT_EQ(Selected(dlg), "Zeller");
    EXPECT_EQ(Anzahl(dlg), "Kunden: (3)");
    EXPECT_EQ(m_KundenVerw.CopyKunde, "Zeller");
    EXPECT_TRUE(m_KundenVerw.bCopySetup);
    ASSERT_EQ(m_Autostart.Kunden.size(), 2u);
    EXPECT_EQ(m_Autostart.Kunden[1], "Zeller");
}

TEST_F(KundenAdminDlgTest, ConvertRunsTheDialogForTheOneCustomer)
{
    MakeKunde(Data(), "Huber", {DEVTYP_MK210});
    // Writes an old-format month for March 2010 whose one record falls on the 15th, the day that
    // must appear once converted.
    WriteOldMonth(GetKundeLogDir(Data(), "Huber", 0), DEVTYP_MK210, 2010, 3, {{15, 9, 0, 0, 1}});
    MakeKunde(Data(), "Zeller", {DEVTYP_MK210});
    WriteOldMonth(GetKundeLogDir(Data(), "Zeller", 0), DEVTYP_MK210, 2010, 3, {{15, 9, 0, 0, 1}});
    CKundenAdminDlg dlg(nullptr, Data(), m_KundenVerw, m_Autostart);
    Select(dlg, "Huber");

    std::vector<wxString> titles;
    // The script only records the title of each modal dialog it sees.
    TModalScript script([&](wxDialog* shown) {
        titles.push_back(shown->GetTitle());
        return wxID_NONE;
    });
    {
        TMsgRecorder msgs;
        msgs.Answer(wxCANCEL);
        Click(dlg, ID_KUNDENADMIN_CONVERT);
        ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.093"});
        EXPECT_EQ(msgs.Messages()[0].text, "Daten im älteren Format werden für den Kunden \"Huber\" in das "
                                           "aktuelle Datenformat konvertiert.");
        // Cancel on the notice ends the action before the conversion dialog appears.
        EXPECT_TRUE(titles.empty());
    }
    TMsgRecorder msgs;
    msgs.Answer(wxOK);
    Click(dlg, ID_KUNDENADMIN_CONVERT);
    EXPECT_EQ(titles, std::vector<wxString>{"Torvel - Datenkonvertierung"});
    EXPECT_EQ(StoredDays(Data(), "Huber"), std::vector<wxString>{"2010-03-15"});
    // The other customer also holds old data, which stays unconverted, so only the selected
    // customer was converted.
    EXPECT_TRUE(StoredDays(Data(), "Zeller").empty());
    // The lock taken for the conversion is gone again.
    EXPECT_FALSE(wxFileName::Exists(Dir("Huber") + "/.~$Setup.xml.lck"));
}

TEST_F(KundenAdminDlgTest, CustomerHeldByAnotherProgramIsRefusedWithTheLockText)
{
    MakeKunde(Data(), "Huber", {DEVTYP_MK210});
    WriteOldMonth(GetKundeLogDir(Data(), "Huber", 0), DEVTYP_MK210, 2010, 3, {{15, 9, 0, 0, 1}});
    m_Autostart.Kunden.Add("Huber");
    // A separate running process takes the lock, so the dialog has to detect a lock held outside
    // its own program.
    THelperProcess other;
    ASSERT_TRUE(other.IsRunning());
    // Locks the customer's Setup.xml for the user "Hans". The test requires the helper's reply to
    // start with "0\t".
    ASSERT_TRUE(other.Lock(Dir("Huber") + "/Setup.xml", "Hans").StartsWith("0\t"));

    CKundenAdminDlg dlg(nullptr, Data(), m_KundenVerw, m_Autostart);
    Select(dlg, "Huber");
    int shown = 0;
    // Counts every modal dialog and cancels it. The count must stay zero, because each action is
    // refused before any dialog opens.
    TModalScript script([&](wxDialog*) {
        ++shown;
        return wxID_CANCEL;
    });
    // Each of the three buttons must show the same lock message naming the holder.
    for (int button : {ID_KUNDENADMIN_RENAME, ID_KUNDENADMIN_CONVERT, ID_KUNDENADMIN_DELETE}) {
        SCOPED_TRACE(button);
        TMsgRecorder msgs;
        msgs.Answer(wxOK);
        Click(dlg, button);
        ASSERT_EQ(msgs.Sites(), std::vector<wxString>{"1.139"});
        EXPECT_EQ(msgs.Messages()[0].text, "Kunde 'Huber' ist zum Bearbeiten durch 'Hans' gesperrt.");
    }
    EXPECT_EQ(shown, 0);
    // The refused actions leave the folder in place, store no converted days and keep all three
    // entries.
    EXPECT_TRUE(wxFileName::DirExists(Dir("Huber")));
    EXPECT_TRUE(StoredDays(Data(), "Huber").empty());
    EXPECT_EQ(Entries(dlg).size(), 3u);
    EXPECT_EQ(m_Autostart.Kunden.Index("Huber"), 1);
}

// A key pressed right after opening goes to Schließen, never to an action on the selected
// customer.
TEST_F(KundenAdminDlgTest, CloseButtonHasTheFocusWhenOpened)
{
    CKundenAdminDlg dlg(nullptr, Data(), m_KundenVerw, m_Autostart);
    wxWindow* focus = nullptr;
    // The driver lambda runs while the dialog is modal, and EModalEnd::ByDriver has the helper
    // close the dialog once the driver returns.
    RunModal(
        dlg,
        [&] {
            // Events are pumped until FocusSettled holds, so the focus read afterwards belongs to
            // the open dialog.
            PumpUntil([&] { return FocusSettled(dlg); });
            focus = wxWindow::FindFocus();
        },
        EModalEnd::ByDriver);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetId(), wxID_CLOSE);
}
