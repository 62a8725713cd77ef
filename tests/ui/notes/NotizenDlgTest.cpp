// The dialogs that stay open beside their owner and the note edit dialog under Xvfb: the queued
// end events with their return codes, the parent disabled and enabled again, the edit dialog's
// fields, its CAN node check and the note it gives back.
#include "ui/notes/ModelessDlg.h"
#include "ui/notes/NotizEditDlg.h"

#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include <vector>

namespace {

struct TEnde
{
    int typ; // 0 modeless, 1 window-modal
    int id;
    int code;
    wxObject* dlg;
};

// A frame that records the end events of its dialogs.
class CEmpfaenger : public wxFrame
{
public:
    CEmpfaenger() : wxFrame(nullptr, wxID_ANY, "owner")
    {
        Bind(EVT_MODELESS_DLG_CLOSED, [this](wxCommandEvent& e) {
            m_Enden.push_back({0, e.GetId(), e.GetInt(), e.GetEventObject()});
        });
        Bind(wxEVT_WINDOW_MODAL_DIALOG_CLOSED, [this](wxWindowModalDialogEvent& e) {
            m_Enden.push_back({1, e.GetId(), static_cast<wxDialog*>(e.GetEventObject())->GetReturnCode(),
                               e.GetEventObject()});
        });
        Show();
    }
    std::vector<TEnde> m_Enden;
};

// A dialog with the given buttons; a click handler that records whether an end event had
// arrived while it ran.
class CTestDlg : public CDialogWithModelessEventsToParent
{
public:
    CTestDlg(CEmpfaenger* parent, int id, bool bCancelButton) : m_pParent(parent)
    {
        Create(parent, id, "test");
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(new wxButton(this, wxID_OK, "OK"));
        if (bCancelButton)
            sizer->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
        SetSizerAndFit(sizer);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            m_EndenImKlick = m_pParent->m_Enden.size();
            e.Skip();
        });
    }
    CEmpfaenger* m_pParent;
    size_t m_EndenImKlick = 99;
};

class ModelessDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pOwner = new CEmpfaenger; }
    void TearDown() override { DestroyAndWait(m_pOwner); }
    CEmpfaenger* m_pOwner = nullptr;
};

TEST_F(ModelessDlgTest, ModelessEndsReachTheOwnerQueuedWithTheirCode)
{
    struct TFall
    {
        const char* name;
        bool bCancelButton;
        int action; // 0 OK, 1 Cancel, 2 close box
        int code;
    };
    const TFall faelle[] = {
        {"OK", true, 0, wxID_OK},
        {"Cancel", true, 1, wxID_CANCEL},
        {"close box", true, 2, wxID_CANCEL},
        // The toolkit turns the close box into a click on the only (affirmative) button.
        {"close box, OK only", false, 2, wxID_OK},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_pOwner->m_Enden.clear();
        auto* dlg = new CTestDlg(m_pOwner, 6101, f.bCancelButton);
        dlg->Show(true);
        // The toolkit finishes a show in the event loop; a window hidden before that would be
        // shown again. A shown window's first paint comes after that.
        ASSERT_TRUE(WaitRepainted(dlg));
        EXPECT_EQ(dlg->GetReturnCode(), wxID_NONE);
        if (f.action == 0)
            Click(*dlg, wxID_OK);
        else if (f.action == 1)
            Click(*dlg, wxID_CANCEL);
        else
            dlg->Close();
        EXPECT_FALSE(dlg->IsShown());
        EXPECT_TRUE(m_pOwner->m_Enden.empty()) << "delivered inside the dialog's own handler";
        PumpUntil([&] { return !m_pOwner->m_Enden.empty(); });
        ASSERT_EQ(m_pOwner->m_Enden.size(), 1u);
        EXPECT_EQ(m_pOwner->m_Enden[0].typ, 0);
        EXPECT_EQ(m_pOwner->m_Enden[0].id, 6101);
        EXPECT_EQ(m_pOwner->m_Enden[0].code, f.code);
        EXPECT_EQ(m_pOwner->m_Enden[0].dlg, dlg);
        if (f.action != 2) {
            EXPECT_EQ(dlg->m_EndenImKlick, 0u);
        }

        // Shown again, it runs anew; destroyed unasked it sends nothing.
        dlg->Show(true);
        EXPECT_EQ(dlg->GetReturnCode(), wxID_NONE);
        ASSERT_TRUE(WaitRepainted(dlg));
        DestroyAndWait(dlg);
        EXPECT_EQ(m_pOwner->m_Enden.size(), 1u);
    }
}

TEST_F(ModelessDlgTest, WindowModalDisablesTheOwnerUntilItHides)
{
    auto* dlg = new CTestDlg(m_pOwner, 6208, true);
    dlg->ShowWindowModal();
    // The toolkit finishes a show in the event loop; a window hidden before that would be
    // shown again. A shown window's first paint comes after that.
    ASSERT_TRUE(WaitRepainted(dlg));
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_TRUE(dlg->IsShownWindowModal());
    EXPECT_FALSE(m_pOwner->IsEnabled());
    Click(*dlg, wxID_OK);
    EXPECT_TRUE(m_pOwner->IsEnabled());
    EXPECT_FALSE(dlg->IsShownWindowModal());
    PumpUntil([&] { return !m_pOwner->m_Enden.empty(); });
    ASSERT_EQ(m_pOwner->m_Enden.size(), 1u);
    EXPECT_EQ(m_pOwner->m_Enden[0].typ, 1);
    EXPECT_EQ(m_pOwner->m_Enden[0].id, 6208);
    EXPECT_EQ(m_pOwner->m_Enden[0].code, wxID_OK);
    dlg->Destroy();

    // Hidden by its owner before it ended: the owner is enabled again, without an event.
    m_pOwner->m_Enden.clear();
    dlg = new CTestDlg(m_pOwner, 6207, true);
    dlg->ShowWindowModal();
    ASSERT_TRUE(WaitRepainted(dlg));
    EXPECT_FALSE(m_pOwner->IsEnabled());
    dlg->Destroy();
    EXPECT_TRUE(m_pOwner->IsEnabled());
    // An end queued by the hiding would be handled before the window is deleted.
    EXPECT_TRUE(WaitDeleted(dlg));
    EXPECT_TRUE(m_pOwner->m_Enden.empty());
}

class NotizEditDlgTest : public ModelessDlgTest
{
protected:
    void SetUp() override
    {
        InitNotizKategorieTxt();
        ModelessDlgTest::SetUp();
    }
    // The dialog shown modeless.
    CNotizEditDlg* Dlg(const TNotiz& notiz, bool bAdd = false)
    {
        auto* dlg = new CNotizEditDlg(m_pOwner, 6101, notiz, bAdd);
        dlg->Show(true);
        EXPECT_TRUE(WaitRepainted(dlg));
        return dlg;
    }
};

TEST_F(NotizEditDlgTest, FieldsStartFromTheNote)
{
    TNotiz notiz(TDatumUhrzeit(14, 12, 2026, 0, 0, 0, 0));
    CNotizEditDlg* add = Dlg(notiz, true);
    EXPECT_EQ(add->GetTitle(), wxString::FromUTF8("Notiz hinzufügen"));
    EXPECT_EQ(TDatum(add->GetDateCtrl()->GetValue()), TDatum(14, 12, 2026));
    int h = -1, m = -1, s = -1;
    add->GetTimeCtrl()->GetTime(&h, &m, &s);
    EXPECT_EQ(h * 3600 + m * 60 + s, 0);
    EXPECT_EQ(add->GetKategorieCtrl()->GetStringSelection(), g_NotizKategorieTxt[0]);
    EXPECT_EQ(add->GetKategorieCtrl()->GetCount(), 5u);
    EXPECT_EQ(add->GetCanKnotenCtrl()->GetValue(), "");
    EXPECT_EQ(add->GetAutorCtrl()->GetValue(), "");
    EXPECT_EQ(add->GetTextCtrl()->GetValue(), "");
    add->Destroy();

    TNotiz alt(TDatumUhrzeit(3, 4, 2025, 13, 14, 15, 0));
    alt.m_Kategorie = 3;
    alt.m_CanKnoten = 17;
    alt.m_Autor = "Ute";
    alt.m_Text = "eins\nzwei";
    CNotizEditDlg* edit = Dlg(alt);
    EXPECT_EQ(edit->GetTitle(), "Notiz bearbeiten");
    edit->GetTimeCtrl()->GetTime(&h, &m, &s);
    EXPECT_EQ(wxString::Format("%d:%d:%d", h, m, s), "13:14:15");
    EXPECT_EQ(edit->GetKategorieCtrl()->GetStringSelection(), g_NotizKategorieTxt[3]);
    EXPECT_EQ(edit->GetCanKnotenCtrl()->GetValue(), "17");
    EXPECT_EQ(edit->GetAutorCtrl()->GetValue(), "Ute");
    EXPECT_EQ(edit->GetTextCtrl()->GetValue(), "eins\nzwei");
    edit->Destroy();
}

TEST_F(NotizEditDlgTest, OkGivesTheChangedNoteWithAllItsLines)
{
    CNotizEditDlg* dlg = Dlg(TNotiz(TDatumUhrzeit(3, 4, 2025, 13, 14, 15, 0)));
    dlg->GetDateCtrl()->SetValue(TDatum(5, 6, 2026).GetWxDateTime());
    dlg->GetTimeCtrl()->SetTime(7, 8, 9);
    dlg->GetKategorieCtrl()->SetSelection(2);
    dlg->GetCanKnotenCtrl()->ChangeValue("62");
    dlg->GetAutorCtrl()->ChangeValue("Jo");
    dlg->GetTextCtrl()->ChangeValue("Zeile 1\nZeile 2\n");
    Click(*dlg, wxID_OK);
    PumpUntil([&] { return !m_pOwner->m_Enden.empty(); });
    ASSERT_EQ(m_pOwner->m_Enden.size(), 1u);
    EXPECT_EQ(m_pOwner->m_Enden[0].code, wxID_OK);
    const TNotiz& n = dlg->m_Notiz;
    EXPECT_TRUE(n.m_Zeitp == TDatumUhrzeit(5, 6, 2026, 7, 8, 9, 0));
    EXPECT_EQ(n.m_Kategorie, 2u);
    EXPECT_EQ(n.m_CanKnoten, 62u);
    EXPECT_EQ(n.m_Autor, "Jo");
    EXPECT_EQ(n.m_Text, "Zeile 1\nZeile 2\n");
    dlg->Destroy();
}

TEST_F(NotizEditDlgTest, CanNodeOutsideItsRangeKeepsTheDialogOpen)
{
    struct TFall
    {
        const char* text;
        bool bEndet;
        unsigned knoten;
    };
    const TFall faelle[] = {{"", true, 0}, {"0", true, 0}, {"1", true, 1}, {"62", true, 62},
                            {"63", false, 0}, {"-1", false, 0}, {"x", false, 0}};
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.text);
        m_pOwner->m_Enden.clear();
        TNotiz notiz(TDatumUhrzeit(1, 1, 2026, 0, 0, 0, 0));
        notiz.m_CanKnoten = 9;
        CNotizEditDlg* dlg = Dlg(notiz);
        dlg->GetCanKnotenCtrl()->ChangeValue(wxString::FromUTF8(f.text));
        Click(*dlg, wxID_OK);
        EXPECT_EQ(dlg->IsShown(), !f.bEndet);
        if (f.bEndet) {
            EXPECT_EQ(dlg->m_Notiz.m_CanKnoten, f.knoten);
            PumpUntil([&] { return !m_pOwner->m_Enden.empty(); });
            EXPECT_EQ(m_pOwner->m_Enden.size(), 1u);
        } else {
            // Still open: Cancel ends it, and the owner sees Cancel.
            Click(*dlg, wxID_CANCEL);
            PumpUntil([&] { return !m_pOwner->m_Enden.empty(); });
            ASSERT_EQ(m_pOwner->m_Enden.size(), 1u);
            EXPECT_EQ(m_pOwner->m_Enden[0].code, wxID_CANCEL);
        }
        DestroyAndWait(dlg);
    }
}

} // namespace
