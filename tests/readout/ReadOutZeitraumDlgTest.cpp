// The period dialog of an HTTP logger's logged files under Xvfb: what it shows, how the
// pickers change the chosen files and their size, and what OK and Cancel leave in the lists.
#include "readout/ReadOutUiGui.h"
#include "readout/ReadOutZeitraumDlg.h"

#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dateevt.h>
#include <wx/datectrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

namespace {

// Sets a picker as the user would: the value, then the change event.
void SetDate(wxWindow* dlg, int id, const wxDateTime& date)
{
    // Without a picker of that id the call does nothing, so a later expectation on the size text
    // or the lists reports the gap instead of a null dereference here.
    wxDatePickerCtrl* picker = FindCtrl<wxDatePickerCtrl>(dlg, id);
    if (!picker)
        return;
    picker->SetValue(date);
    // SetValue alone sends no change event, so the dialog's handler, which the size text and the
    // chosen files depend on in the tests below, only runs through this explicit event.
    wxDateEvent event(picker, date, wxEVT_DATE_CHANGED);
    picker->GetEventHandler()->ProcessEvent(event);
}

// Collects the labels of the dialog's direct static-text children, with line breaks turned into
// spaces so that a wrapped text compares as one line.
std::vector<wxString> Texts(wxWindow* dlg)
{
    std::vector<wxString> texts;
    for (wxWindow* child : dlg->GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            wxString shown = label->GetLabel();
            shown.Replace("\n", " ");
            texts.push_back(shown);
        }
    }
    return texts;
}

bool HasText(wxWindow* dlg, const wxString& text)
{
    for (const wxString& t : Texts(dlg)) {
        if (t == text)
            return true;
    }
    return false;
}

// The size label is looked up by wxID_STATIC; "?" when no static text has that id, so a failed
// lookup shows in the expectation's message.
wxString SizeText(wxWindow* dlg)
{
    auto* label = dynamic_cast<wxStaticText*>(dlg->FindWindow(wxID_STATIC));
    return label ? label->GetLabel() : wxString("?");
}

// Files started 20, 10, 5 and 2 days ago and today, of 1, 2, 4, 8 and 16 kB.
class ZeitraumDlgTest : public ::testing::Test
{
protected:
    // Names are added oldest first into a sorted array; the file names carry the date, so their
    // sort order is also their time order. Sizes double from 1000, so all five files make 31000
    // bytes.
    void SetUp() override
    {
        m_Names = wxArrayString(true);
        int size = 1000;
        for (int days : {20, 10, 5, 2, 0}) {
            // Six hours past midnight keeps each start well inside its calendar day, so the day
            // the dialog compares is the intended one.
            const wxDateTime t = wxDateTime::Today() - wxDateSpan::Days(days) + wxTimeSpan::Hours(6);
            m_Names.Add(GetLoggedFileName(TDatumUhrzeit(t)));
            m_Sizes.Add(size);
            size *= 2;
        }
    }
    // Midnight of the given day, the form the pickers hold.
    static wxDateTime DaysAgo(int days) { return wxDateTime::Today() - wxDateSpan::Days(days); }

    wxArrayString m_Names;
    wxArrayInt m_Sizes;
};

TEST_F(ZeitraumDlgTest, OpensWithAllFilesAndTheLastWeekOffered)
{
    CReadOutZeitraumDlg dlg(nullptr, &m_Names, &m_Sizes);
    EXPECT_EQ(dlg.GetTitle(), "Zeitraum festlegen");
    const wxString text = wxString::Format(
        "Es sind geloggte Daten aus dem Zeitraum %s bis %s am Datenlogger verfügbar. Falls nicht alle geloggten "
        "Daten benötigt werden, kann das Auslesen der Daten auf einen bestimmten Zeitraum beschränkt werden, um die "
        "Dauer der Übertragung und Verarbeitung der Daten zu verkürzen. Achtung: Daten vor dem ausgewählten "
        "Zeitraum sind in Folge nicht mehr zugänglich!",
        TDatum(DaysAgo(20)).StrLocale(), TDatum(DaysAgo(0)).StrLocale());
    EXPECT_TRUE(HasText(&dlg, text)) << testing::PrintToString(Texts(&dlg));
    EXPECT_TRUE(HasText(&dlg, "von:"));
    EXPECT_TRUE(HasText(&dlg, "bis:"));
    wxRadioButton* alle = FindCtrl<wxRadioButton>(&dlg, 6198);
    wxRadioButton* zeitraum = FindCtrl<wxRadioButton>(&dlg, 6199);
    ASSERT_TRUE(alle && zeitraum);
    EXPECT_EQ(alle->GetLabel(), "Alle verfügbaren Daten auslesen. (31 kB)");
    EXPECT_EQ(zeitraum->GetLabel(), "Verfügbare Daten aus folgendem Zeitraum auslesen:");
    EXPECT_TRUE(alle->GetValue());
    wxDatePickerCtrl* von = FindCtrl<wxDatePickerCtrl>(&dlg, 6200);
    wxDatePickerCtrl* bis = FindCtrl<wxDatePickerCtrl>(&dlg, 6201);
    ASSERT_TRUE(von && bis);
    EXPECT_FALSE(von->IsEnabled());
    EXPECT_FALSE(bis->IsEnabled());
    // The offered period starts 7 days ago and ends today, so the file of 10 days ago is outside
    // it.
    EXPECT_EQ(TDatum(von->GetValue()), TDatum(DaysAgo(7)));
    EXPECT_EQ(TDatum(bis->GetValue()), TDatum(DaysAgo(0)));
    // The last week holds the files of 5 and 2 days ago and of today.
    EXPECT_EQ(SizeText(&dlg), "(28 kB)");
    // Indexes into the lists: files 2 to 4 give 4000 + 8000 + 16000 = 28000 bytes, the "28 kB"
    // above.
    EXPECT_EQ(dlg.GetAuswahl().GetFirst(), 2);
    EXPECT_EQ(dlg.GetAuswahl().GetLast(), 4);
    // Buttons are checked only where found, so a platform without a control of that id does not
    // fail here.
    if (wxButton* ok = FindCtrl<wxButton>(&dlg, wxID_OK)) {
        EXPECT_EQ(ok->GetLabel(), "&OK");
    }
    if (wxButton* cancel = FindCtrl<wxButton>(&dlg, wxID_CANCEL)) {
        EXPECT_EQ(cancel->GetLabel(), "&Abbrechen");
    }
}

TEST_F(ZeitraumDlgTest, PeriodChosenAndAcceptedCutsTheLists)
{
    CReadOutZeitraumDlg dlg(nullptr, &m_Names, &m_Sizes);
    // The script runs while the dialog is shown modally; the returned code is the one the closing
    // click gives.
    const int rc = RunModal(dlg, [&dlg] {
        ChooseRadio(&dlg, 6199);
        EXPECT_TRUE(FindCtrl<wxDatePickerCtrl>(&dlg, 6200)->IsEnabled());
        EXPECT_TRUE(FindCtrl<wxDatePickerCtrl>(&dlg, 6201)->IsEnabled());
        SetDate(&dlg, 6200, DaysAgo(10));
        SetDate(&dlg, 6201, DaysAgo(3));
        // From 10 to 3 days ago the files of 10 and 5 days ago are chosen: 2000 + 4000 = 6000
        // bytes.
        EXPECT_EQ(SizeText(&dlg), "(6 kB)");
        // A from day after the to day chooses nothing.
        SetDate(&dlg, 6200, DaysAgo(2));
        EXPECT_EQ(SizeText(&dlg), "(0 kB)");
        // Back to 10 days ago, so that OK cuts the lists to the two files checked below.
        SetDate(&dlg, 6200, DaysAgo(10));
        // The artifact is saved only after a repaint, so the image shows the last picker values.
        EXPECT_TRUE(WaitRepainted(&dlg));
        SaveWindowArtifact(&dlg, "ReadOutZeitraumDlg");
        Click(dlg, wxID_OK);
    });
    EXPECT_EQ(rc, wxID_OK);
    ASSERT_EQ(m_Names.GetCount(), 2u);
    ASSERT_EQ(m_Sizes.GetCount(), 2u);
    EXPECT_EQ(GetLoggedFileZeitp(m_Names[0]).m_Datum, TDatum(DaysAgo(10)));
    EXPECT_EQ(m_Sizes[0], 2000);
    EXPECT_EQ(m_Sizes[1], 4000);
}

// A period chosen and then "all" again, or Cancel, leaves the lists whole.
TEST_F(ZeitraumDlgTest, AllFilesOrCancelKeepTheLists)
{
    // Goes through the real window side, whose AskZeitraum shows the dialog; the script handles
    // each dialog it opens.
    CReadOutUiGui ui;
    int round = 0;
    TModalScript script([&round](wxDialog* dlg) {
        DriveModal(*dlg, [dlg, &round] {
            ChooseRadio(dlg, 6199);
            SetDate(dlg, 6200, DaysAgo(1));
            // Round one picks a period, which would keep only today's file, then returns to all
            // and accepts; round two cancels with that period still set. Neither call may change
            // the lists.
            if (round++ == 0) {
                ChooseRadio(dlg, 6198);
                EXPECT_FALSE(FindCtrl<wxDatePickerCtrl>(dlg, 6200)->IsEnabled());
                Click(*dlg, wxID_OK);
            } else {
                Click(*dlg, wxID_CANCEL);
            }
        });
        return wxID_NONE;
    });
    EXPECT_TRUE(ui.AskZeitraum(nullptr, &m_Names, &m_Sizes));
    EXPECT_EQ(m_Names.GetCount(), 5u);
    EXPECT_FALSE(ui.AskZeitraum(nullptr, &m_Names, &m_Sizes));
    EXPECT_EQ(m_Names.GetCount(), 5u);
    EXPECT_EQ(m_Sizes.GetCount(), 5u);
    // One dialog per AskZeitraum call.
    EXPECT_EQ(script.Shown(), 2);
}

} // namespace
