// The time-base and interruption dialogs of the read-out under Xvfb, and the window side of
// the read-out seam that shows them.
#include "readout/ReadOutUiGui.h"
#include "readout/ReadOutUnterbrechungDlg.h"
#include "readout/ReadOutZeitbasisDlg.h"

#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

namespace {

// Only the direct children of dlg that are wxStaticText are searched, so a label inside a nested
// panel is not found. A label matches only if its whole text, with line breaks turned into blanks,
// equals text exactly.
bool HasText(wxWindow* dlg, const wxString& text)
{
    for (wxWindow* child : dlg->GetChildren()) {
        auto* label = dynamic_cast<wxStaticText*>(child);
        if (!label)
            continue;
        wxString shown = label->GetLabel();
        // Wrapping puts a line break where a blank stood, so turning each "\n" back into " " gives
        // back the unwrapped sentence.
        shown.Replace("\n", " "); // wrapping breaks lines at blanks
        if (shown == text)
            return true;
    }
    return false;
}

// Each label is checked only when its button is found, so a dialog lacking OK or Cancel still
// passes. The "&" marks the mnemonic letter.
void ExpectButtons(wxWindow* dlg)
{
    if (wxButton* ok = FindCtrl<wxButton>(dlg, wxID_OK)) {
        EXPECT_EQ(ok->GetLabel(), "&OK");
    }
    if (wxButton* cancel = FindCtrl<wxButton>(dlg, wxID_CANCEL)) {
        EXPECT_EQ(cancel->GetLabel(), "&Abbrechen");
    }
}

// The time-base dialog opens in the connected state: the first radio button is set, both pickers
// are disabled, bConnected is true, and Datum is today, the same date the date picker shows.
TEST(ReadOutZeitbasisDlgTest, OpensConnectedWithThePickersOff)
{
    CReadOutZeitbasisDlg dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Zeitbasis festlegen");
    EXPECT_TRUE(HasText(&dlg,
                        "Um den aufgezeichneten Daten einen konkreten Zeitpunkt zuordnen zu können, sind "
                        "Informationen darüber erforderlich, ob der Logger mit dem Steuergerät verbunden ist "
                        "bzw. wann dieser vom Gerät getrennt wurde."));
    EXPECT_TRUE(HasText(&dlg, "Datum:"));
    EXPECT_TRUE(HasText(&dlg, "Uhrzeit:"));
    ExpectButtons(&dlg);
    wxRadioButton* verbunden = FindCtrl<wxRadioButton>(&dlg, 6191);
    wxRadioButton* getrennt = FindCtrl<wxRadioButton>(&dlg, 6192);
    ASSERT_TRUE(verbunden && getrennt);
    EXPECT_EQ(verbunden->GetLabel(), "Der Logger ist mit dem Gerät verbunden.");
    EXPECT_EQ(getrennt->GetLabel(), "Der Logger wurde vom Gerät getrennt:");
    EXPECT_TRUE(verbunden->GetValue());
    EXPECT_FALSE(getrennt->GetValue());
    wxDatePickerCtrl* datum = FindCtrl<wxDatePickerCtrl>(&dlg, 6193);
    wxTimePickerCtrl* zeit = FindCtrl<wxTimePickerCtrl>(&dlg, 6194);
    ASSERT_TRUE(datum && zeit);
    EXPECT_FALSE(datum->IsEnabled());
    EXPECT_FALSE(zeit->IsEnabled());
    EXPECT_TRUE(dlg.bConnected);
    EXPECT_EQ(dlg.Datum, TDatum(wxDateTime::Now()));
    EXPECT_EQ(TDatum(datum->GetValue()), dlg.Datum);
}

TEST(ReadOutZeitbasisDlgTest, DisconnectionAtEightOClock)
{
    CReadOutZeitbasisDlg dlg(nullptr);
    // The lambda drives the dialog while it is modal. rc is the code the dialog ended with, and
    // the dialog's fields are read after it has closed.
    const int rc = RunModal(dlg, [&dlg] {
        // Choosing the disconnected button is what enables both pickers, as the next lines check.
        ChooseRadio(&dlg, 6192);
        wxDatePickerCtrl* datum = FindCtrl<wxDatePickerCtrl>(&dlg, 6193);
        wxTimePickerCtrl* zeit = FindCtrl<wxTimePickerCtrl>(&dlg, 6194);
        ASSERT_TRUE(datum && zeit);
        EXPECT_TRUE(datum->IsEnabled());
        EXPECT_TRUE(zeit->IsEnabled());
        datum->SetValue(wxDateTime(5, wxDateTime::Mar, 2024));
        zeit->SetTime(8, 0, 0);
        // The picture is saved only after a repaint, so the artifact shows 5 March 2024 at 08:00.
        EXPECT_TRUE(WaitRepainted(&dlg));
        SaveWindowArtifact(&dlg, "ReadOutZeitbasisDlg");
        Click(dlg, wxID_OK);
    });
    EXPECT_EQ(rc, wxID_OK);
    // After OK the fields carry the choice: disconnected, 5.3.2024, 8:00:00.0.
    EXPECT_FALSE(dlg.bConnected);
    EXPECT_EQ(dlg.Datum, TDatum(5, 3, 2024));
    EXPECT_EQ(dlg.Zeit, TUhrzeit(8, 0, 0, 0));
}

// Switching to disconnected and back disables the date picker again and sets bConnected back
// before Cancel; the radio choice reaches the field at once, not only on OK.
TEST(ReadOutZeitbasisDlgTest, BackToConnectedAndCancel)
{
    CReadOutZeitbasisDlg dlg(nullptr);
    const int rc = RunModal(dlg, [&dlg] {
        ChooseRadio(&dlg, 6192);
        ChooseRadio(&dlg, 6191);
        if (wxWindow* datum = FindCtrl<wxWindow>(&dlg, 6193)) {
            EXPECT_FALSE(datum->IsEnabled());
        }
        EXPECT_TRUE(dlg.bConnected);
        Click(dlg, wxID_CANCEL);
    });
    EXPECT_EQ(rc, wxID_CANCEL);
}

// Builds the expected sentence for the interruption at kZeitp. The date goes through StrLocale, so
// the expected text follows the same locale format as the dialog. count is the number as text, and
// noun is the singular or plural form it needs.
wxString UnterbrechungText(const wxString& count, const char* noun)
{
    return "Wegen einer Unterbrechung der Aufzeichnung vor dem " + TDatum(5, 3, 2024).StrLocale() +
           " um 11:58:20 Uhr, ist eine ordnungsgemäße, zeitliche Zuordnung von " + count + " " + noun +
           " nicht möglich.";
}

// The interruption moment shared by every dialog test below; it must agree with the date and time
// written into UnterbrechungText.
const TDatumUhrzeit kZeitp(5, 3, 2024, 11, 58, 20, 0);

TEST(ReadOutUnterbrechungDlgTest, TextByCountAndStartState)
{
    struct
    {
        int count;
        const char* noun;
    } const cases[] = {{1, "Zeitpunkt"}, {2, "Zeitpunkten"}, {5, "Zeitpunkten"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CReadOutUnterbrechungDlg dlg(nullptr, kZeitp, c.count);
        const wxString text = UnterbrechungText(wxString::Format("%d", c.count), c.noun);
        // The text is checked both through GetText and as a label the dialog shows.
        EXPECT_EQ(dlg.GetText(), text);
        EXPECT_TRUE(HasText(&dlg, text));
        EXPECT_EQ(dlg.GetTitle(), "Unterbrechung der Datenaufzeichnung");
        EXPECT_TRUE(HasText(&dlg, "Minuten"));
        ExpectButtons(&dlg);
        wxRadioButton* verwerfen = FindCtrl<wxRadioButton>(&dlg, 6195);
        wxRadioButton* dauer = FindCtrl<wxRadioButton>(&dlg, 6196);
        wxTextCtrl* minuten = FindCtrl<wxTextCtrl>(&dlg, 6197);
        ASSERT_TRUE(verwerfen && dauer && minuten);
        EXPECT_EQ(verwerfen->GetLabel(), "Daten verwerfen (empfohlen)");
        EXPECT_EQ(dauer->GetLabel(), "Dauer der Unterbrechung:");
        EXPECT_TRUE(verwerfen->GetValue());
        EXPECT_FALSE(dauer->GetValue());
        // The field starts at 10 and is disabled while discarding is chosen, matching Minuten 10
        // and bVerwerfen true.
        EXPECT_EQ(minuten->GetValue(), "10");
        EXPECT_FALSE(minuten->IsEnabled());
        EXPECT_TRUE(dlg.bVerwerfen);
        EXPECT_EQ(dlg.Minuten, 10);
    }
}

// The minutes field takes 1 to 99999; anything else keeps the dialog open with the old value.
TEST(ReadOutUnterbrechungDlgTest, MinutesEntered)
{
    struct
    {
        const char* entry;
        bool closes;
        int minuten;
    } const cases[] = {
        {"30", true, 30},      {"1", true, 1},    {"99999", true, 99999}, {"0", false, 10},
        {"100000", false, 10}, {"-5", false, 10}, {"", false, 10},        {"abc", false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        CReadOutUnterbrechungDlg dlg(nullptr, kZeitp, 3);
        bool bOpenAfterOk = false;
        // A refused entry leaves the dialog open after OK, so the driver has to end it, and the
        // test then expects wxID_CANCEL. An accepted entry is ended by the OK click itself.
        const EModalEnd end = c.closes ? EModalEnd::ByAction : EModalEnd::ByDriver;
        const int rc = RunModal(
            dlg,
            [&dlg, &c, &bOpenAfterOk] {
                ChooseRadio(&dlg, 6196);
                wxTextCtrl* minuten = FindCtrl<wxTextCtrl>(&dlg, 6197);
                ASSERT_TRUE(minuten);
                EXPECT_TRUE(minuten->IsEnabled());
                minuten->SetValue(c.entry);
                // Only the "30" case saves a picture, so the artifact shows one accepted entry.
                if (c.entry == std::string("30")) {
                    EXPECT_TRUE(WaitRepainted(&dlg));
                    SaveWindowArtifact(&dlg, "ReadOutUnterbrechungDlg");
                }
                Click(dlg, wxID_OK);
                // Still modal right after the click means OK was refused.
                bOpenAfterOk = dlg.IsModal();
            },
            end);
        EXPECT_EQ(rc, c.closes ? wxID_OK : wxID_CANCEL);
        EXPECT_EQ(bOpenAfterOk, !c.closes);
        // bVerwerfen is false even when OK was refused, because choosing the duration button alone
        // sets it.
        EXPECT_FALSE(dlg.bVerwerfen);
        EXPECT_EQ(dlg.Minuten, c.minuten);
    }
}

// A bad entry in the field does not stand in the way of discarding.
TEST(ReadOutUnterbrechungDlgTest, DiscardWithABadEntryInTheField)
{
    // After "0" is entered, switching to discard disables the field. OK is then accepted without
    // checking the entry, and Minuten keeps 10.
    CReadOutUnterbrechungDlg dlg(nullptr, kZeitp, 3);
    const int rc = RunModal(dlg, [&dlg] {
        ChooseRadio(&dlg, 6196);
        if (wxTextCtrl* minuten = FindCtrl<wxTextCtrl>(&dlg, 6197))
            minuten->SetValue("0");
        ChooseRadio(&dlg, 6195);
        if (wxTextCtrl* minuten = FindCtrl<wxTextCtrl>(&dlg, 6197)) {
            EXPECT_FALSE(minuten->IsEnabled());
        }
        Click(dlg, wxID_OK);
    });
    EXPECT_EQ(rc, wxID_OK);
    EXPECT_TRUE(dlg.bVerwerfen);
    EXPECT_EQ(dlg.Minuten, 10);
}

// The user types minutes, then thinks about discarding and changes his mind: the minutes come
// back as he typed them. Pointer clicks and key presses go through the window system.
TEST(ReadOutUnterbrechungDlgTest, TypedMinutesSurviveChoosingDiscardAndBack)
{
    struct
    {
        const char* typed;
        bool closes;
        int minuten;
    } const cases[] = {{"45", true, 45}, {"", false, 10}}; // typed over, or cleared
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CReadOutUnterbrechungDlg dlg(nullptr, kZeitp, 3);
        wxString shownAfter;
        const int rc = RunModal(
            dlg,
            [&dlg, &c, &shownAfter] {
                // Input is simulated only once FocusSettled holds for the dialog.
                ASSERT_TRUE(PumpUntil([&dlg] { return FocusSettled(dlg); }));
                wxRadioButton* verwerfen = FindCtrl<wxRadioButton>(&dlg, 6195);
                wxRadioButton* dauer = FindCtrl<wxRadioButton>(&dlg, 6196);
                wxTextCtrl* minuten = FindCtrl<wxTextCtrl>(&dlg, 6197);
                ASSERT_TRUE(verwerfen && dauer && minuten);
                wxUIActionSimulator sim;
                // Moves the pointer, pumps events so the move is handled before the click, then
                // clicks. The x offset is half the height, not half the width, so the point lies
                // near the control's left end.
                auto click = [&sim](wxWindow* w) {
                    const wxRect r = w->GetScreenRect();
                    sim.MouseMove(r.GetLeft() + r.GetHeight() / 2, r.GetTop() + r.GetHeight() / 2);
                    PumpEvents(20);
                    sim.MouseClick();
                };
                click(dauer);
                ASSERT_TRUE(PumpUntil([minuten] { return minuten->IsEnabled(); }));
                click(minuten);
                ASSERT_TRUE(PumpUntil([minuten] { return minuten->HasFocus(); }));
                // Selecting all makes the typed text or the Backspace replace the whole "10"
                // instead of adding to it.
                minuten->SelectAll();
                if (*c.typed)
                    sim.Text(c.typed);
                else
                    sim.Char(WXK_BACK);
                // Waits until the field shows exactly the typed text, which is empty in the
                // cleared case.
                ASSERT_TRUE(PumpUntil([minuten, &c] { return minuten->GetValue() == c.typed; }));
                click(verwerfen);
                ASSERT_TRUE(PumpUntil([minuten] { return !minuten->IsEnabled(); }));
                click(dauer);
                ASSERT_TRUE(PumpUntil([minuten] { return minuten->IsEnabled(); }));
                // Read after switching back to the duration button: it must still be what was
                // typed, not reset to 10.
                shownAfter = minuten->GetValue();
                Click(dlg, wxID_OK);
            },
            c.closes ? EModalEnd::ByAction : EModalEnd::ByDriver);
        EXPECT_EQ(shownAfter, wxString(c.typed));
        EXPECT_EQ(rc, c.closes ? wxID_OK : wxID_CANCEL);
        EXPECT_FALSE(dlg.bVerwerfen);
        EXPECT_EQ(dlg.Minuten, c.minuten);
    }
}

// The window side shows the real dialogs and hands their answers back; Cancel is no answer.
TEST(ReadOutUiGuiTest, AsksThroughTheDialogs)
{
    // The script answers each dialog the window side shows. The interruption dialog gets 45
    // minutes and OK; any other dialog, here the time-base one, gets Cancel.
    CReadOutUiGui ui;
    TModalScript script([](wxDialog* dlg) {
        DriveModal(*dlg, [dlg] {
            if (dynamic_cast<CReadOutUnterbrechungDlg*>(dlg)) {
                ChooseRadio(dlg, 6196);
                if (wxTextCtrl* minuten = FindCtrl<wxTextCtrl>(dlg, 6197))
                    minuten->SetValue("45");
                Click(*dlg, wxID_OK);
            } else {
                Click(*dlg, wxID_CANCEL);
            }
        });
        return wxID_NONE;
    });
    TUnterbrechungAntwort unterbrechung;
    // OK gives true and fills the answer from the dialog's fields.
    EXPECT_TRUE(ui.AskUnterbrechung(nullptr, kZeitp, 2, unterbrechung));
    EXPECT_FALSE(unterbrechung.bVerwerfen);
    EXPECT_EQ(unterbrechung.Minuten, 45);

    TZeitbasisAntwort basis;
    basis.bConnected = false;
    // Cancel gives false and leaves the answer as it was passed in, so bConnected stays false even
    // though the dialog opens connected.
    EXPECT_FALSE(ui.AskZeitbasis(nullptr, basis));
    EXPECT_FALSE(basis.bConnected); // unchanged
    // Each of the two questions went through the script once.
    EXPECT_EQ(script.Shown(), 2);
}

// The busy-cursor object turns wxIsBusy on when created, Stop and Start switch it off and on, and
// destroying it at the end of the scope leaves it off.
TEST(ReadOutUiGuiTest, BusyCursor)
{
    CReadOutUiGui ui;
    EXPECT_FALSE(wxIsBusy());
    {
        auto busy = ui.CreateBusyCursor(nullptr);
        EXPECT_TRUE(wxIsBusy());
        busy->Stop();
        EXPECT_FALSE(wxIsBusy());
        busy->Start();
        EXPECT_TRUE(wxIsBusy());
    }
    EXPECT_FALSE(wxIsBusy());
}

} // namespace
