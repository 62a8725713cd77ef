// Escape and Return pressed on the X server's keyboard (XTest under Xvfb), as the toolkit's own
// key handling meets them: Escape closes a dialog by its Close or Cancel button, Return in a
// one-line field presses OK, Return in the note text starts a new line.

#include "app/AutostartCfgData.h"
#include "app/ConfigTorvel.h"
#include "customer/KundenAdminDlg.h"
#include "support/GuiTestUtil.h"
#include "support/TempDirs.h"
#include "logfile/Notizen.h"
#include "ui/notes/NotizEditDlg.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>

namespace {

// Gives `target` the keyboard focus inside its shown dialog and presses the keys; the caller
// waits for what they do.
void PressIn(wxWindow& dlg, wxWindow* target, const std::function<void(wxUIActionSimulator&)>& keys)
{
    ASSERT_TRUE(PumpUntil([&dlg] { return FocusSettled(dlg); })) << "focus";
    target->SetFocus();
    ASSERT_TRUE(PumpUntil([target] { return wxWindow::FindFocus() == target; })) << "focus on the field";
    wxUIActionSimulator sim;
    keys(sim);
}

class DialogKeysTest : public CTempDirTest
{
protected:
    void SetUp() override
    {
        if (g_NotizKategorieTxt.empty())
            InitNotizKategorieTxt();
    }
};

// "Kunden verwalten" has only Schließen: Escape is a click on it, in the list and on the button.
TEST_F(DialogKeysTest, EscapeClosesTheCustomerAdministration)
{
    TKundenVerwaltung kundenVerw;
    TAutostartCfgData autostart;
    for (bool bInList : {false, true}) {
        SCOPED_TRACE(bInList ? "focus in the list" : "focus on Schliessen");
        CKundenAdminDlg dlg(nullptr, m_Dirs.Data(), kundenVerw, autostart);
        EXPECT_EQ(RunModal(dlg, [&dlg, bInList] {
            wxWindow* target = bInList ? dlg.FindWindow(ID_KUNDENADMIN_LIST) : dlg.FindWindow(wxID_CLOSE);
            ASSERT_NE(target, nullptr);
            ASSERT_NO_FATAL_FAILURE(
                PressIn(dlg, target, [](wxUIActionSimulator& sim) { sim.Char(WXK_ESCAPE); }));
            EXPECT_TRUE(PumpUntil([&dlg] { return !dlg.IsModal(); })) << "still open";
        }),
                  wxID_CANCEL);
    }
}

// The note dialog: Return in a one-line field is OK, in the note text a new line; Escape is
// Cancel. The dialog runs modeless, as the main window shows it.
TEST_F(DialogKeysTest, ReturnAndEscapeInTheNoteDialog)
{
    const struct
    {
        const char* what;
        wxTextCtrl* (CNotizEditDlg::*field)() const;
        int key;
        int code; // the dialog's return code; wxID_NONE: still open
        const char* autor;
        const char* text;
    } cases[] = {
        {"Return in Autor: OK", &CNotizEditDlg::GetAutorCtrl, WXK_RETURN, wxID_OK, "Maier", ""},
        {"Return in CAN-Knoten: OK", &CNotizEditDlg::GetCanKnotenCtrl, WXK_RETURN, wxID_OK, "", ""},
        {"Return in the note text: a new line", &CNotizEditDlg::GetTextCtrl, WXK_RETURN, wxID_NONE, "",
         "Maier\n"},
        {"Escape in Autor: Cancel", &CNotizEditDlg::GetAutorCtrl, WXK_ESCAPE, wxID_CANCEL, "Maier", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dlg = new CNotizEditDlg(nullptr, 6101, TNotiz(TDatumUhrzeit(TDatum(wxDateTime::Today()), TUhrzeit())),
                                      true);
        dlg->Show();
        wxTextCtrl* field = (dlg->*c.field)();
        const bool bNumber = field == dlg->GetCanKnotenCtrl();
        PressIn(*dlg, field, [&](wxUIActionSimulator& sim) {
            sim.Text(bNumber ? "12" : "Maier");
            sim.Char(c.key);
        });
        if (c.code == wxID_NONE) {
            PumpUntil([dlg, &c] { return dlg->GetTextCtrl()->GetValue() == wxString(c.text); });
            EXPECT_TRUE(dlg->IsShown());
            EXPECT_EQ(dlg->GetTextCtrl()->GetValue(), wxString(c.text));
        } else {
            EXPECT_TRUE(PumpUntil([dlg] { return !dlg->IsShown(); })) << "still open";
            EXPECT_EQ(dlg->GetReturnCode(), c.code);
        }
        if (c.code == wxID_OK) {
            EXPECT_EQ(dlg->m_Notiz.m_Autor, wxString(c.autor));
            EXPECT_EQ(dlg->m_Notiz.m_CanKnoten, bNumber ? 12u : 0u);
        }
        DestroyAndWait(dlg);
    }
}

} // namespace
