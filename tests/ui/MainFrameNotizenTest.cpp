// The notes commands of the real main window under Xvfb: the modeless add-note dialog and the
// notes management dialog with their queued ends, adding, editing and deleting notes, a
// read-only customer, a customer change with dialogs open, and Notes.log written on close.
#include "MainFrameFixture.h"

#include "../customer/HelperProcess.h"
#include "support/MsgRecorder.h"
#include "ui/MainFrameRules.h"
#include "ui/MainPage.h"
#include "ui/notes/NotizEditDlg.h"
#include "ui/notes/NotizenListCtrl.h"
#include "ui/notes/NotizenVerwDlg.h"

#include <wx/datectrl.h>
#include <wx/dir.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/toolbar.h>

#include <functional>

namespace {

TNotiz Notiz(int tag, int std, const wxString& text)
{
    TNotiz n(TDatumUhrzeit(tag, 3, 2026, std, 0, 0, 0));
    n.m_Text = text;
    return n;
}

// Answers every message with `answer`, after running `during` (what happens elsewhere while
// a question is open).
class CMsgDuring : public IMsgHandler
{
public:
    CMsgDuring(int answer, std::function<void()> during) : m_Answer(answer), m_During(std::move(during)) {}
    int ShowMessage(const TMsgRequest& request) override
    {
        m_Sites.push_back(request.site);
        if (m_During)
            m_During();
        return m_Answer;
    }
    wxString ChooseFile(const TFileRequest&) override { return wxString(); }
    wxString ChooseDir(const TDirRequest&) override { return wxString(); }
    std::vector<wxString> m_Sites;

private:
    int m_Answer;
    std::function<void()> m_During;
};

class MainFrameNotizenTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        InitNotizKategorieTxt();
    }
    bool MenuEnabled(int id) { return m_pFrame->GetMenuBar()->IsEnabled(id); }
    bool ToolEnabled(int id) { return m_pFrame->GetToolBar()->GetToolEnabled(id); }
    TNotizen& Notizen() { return m_pFrame->GetNotizen(); }
    CNotizenVerwDlg* OpenVerw(int index = -1)
    {
        m_pFrame->ShowNotizenVerwDlg(index);
        CNotizenVerwDlg* dlg = m_pFrame->GetNotizenVerwDlg();
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    // Ends a dialog by a button and waits until the frame has taken its end.
    void EndBy(wxDialog* dlg, int button, const std::function<bool()>& taken)
    {
        Click(*dlg, button);
        EXPECT_TRUE(PumpUntil(taken));
    }
    // Tools of the management dialog as its idle update sets them.
    static bool DlgTool(CNotizenVerwDlg* dlg, int id)
    {
        dlg->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return dlg->GetToolBar()->GetToolEnabled(id);
    }
};

TEST_F(MainFrameNotizenTest, MenuAddsANoteThroughTheModelessDialog)
{
    ASSERT_TRUE(Open());
    Command(ID_NOTIZ_ADD);
    CNotizEditDlg* dlg = m_pFrame->GetNotizAddDlg();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetId(), 6101);
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_FALSE(dlg->IsModal());
    EXPECT_EQ(TDatum(dlg->GetDateCtrl()->GetValue()), TDatum(wxDateTime::Today()));
    // Only one add dialog; while it is open the management dialog is off.
    EXPECT_FALSE(MenuEnabled(ID_NOTIZEN_VERW));
    EXPECT_FALSE(ToolEnabled(ID_NOTIZEN_VERW));
    m_pFrame->ShowNotizAddDlg(TDatumUhrzeit(1, 1, 2020, 5, 0, 0, 0));
    EXPECT_EQ(m_pFrame->GetNotizAddDlg(), dlg);
    EXPECT_EQ(TDatum(dlg->GetDateCtrl()->GetValue()), TDatum(wxDateTime::Today()));
    m_pFrame->ShowNotizenVerwDlg(-1);
    EXPECT_EQ(m_pFrame->GetNotizenVerwDlg(), nullptr);

    dlg->GetTextCtrl()->ChangeValue("neu");
    EndBy(dlg, wxID_OK, [&] { return m_pFrame->GetNotizAddDlg() == nullptr; });
    ASSERT_EQ(Notizen().GetAnzNotizen(), 1u);
    EXPECT_EQ(Notizen().GetNotiz(0).m_Text, "neu");
    EXPECT_TRUE(Notizen().GetNotiz(0).m_Zeitp == TDatumUhrzeit(TDatum(wxDateTime::Today()), TUhrzeit()));
    EXPECT_TRUE(MenuEnabled(ID_NOTIZEN_VERW));

    // Cancel and the close box add nothing.
    for (int way = 0; way < 2; ++way) {
        m_pFrame->ShowNotizAddDlg(TDatumUhrzeit(2, 3, 2026, 10, 0, 0, 0));
        dlg = m_pFrame->GetNotizAddDlg();
        ASSERT_NE(dlg, nullptr);
        dlg->GetTextCtrl()->ChangeValue("verworfen");
        if (way == 0)
            Click(*dlg, wxID_CANCEL);
        else
            dlg->Close();
        EXPECT_TRUE(PumpUntil([&] { return m_pFrame->GetNotizAddDlg() == nullptr; }));
        EXPECT_EQ(Notizen().GetAnzNotizen(), 1u);
    }
}

TEST_F(MainFrameNotizenTest, NotesAreWrittenToNotesLogWhenTheWindowCloses)
{
    ASSERT_TRUE(Open());
    m_pFrame->ShowNotizAddDlg(TDatumUhrzeit(2, 3, 2026, 10, 11, 12, 0));
    CNotizEditDlg* dlg = m_pFrame->GetNotizAddDlg();
    ASSERT_NE(dlg, nullptr);
    int h = 0, m = 0, s = 0;
    dlg->GetTimeCtrl()->GetTime(&h, &m, &s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 101112);
    dlg->GetTextCtrl()->ChangeValue(wxString::FromUTF8("Pumpe getauscht\nalte Pumpe defekt"));
    EndBy(dlg, wxID_OK, [&] { return m_pFrame->GetNotizAddDlg() == nullptr; });
    ASSERT_TRUE(TryClose());

    TNotizen gelesen;
    ASSERT_EQ(gelesen.Load(KundeDir("") + "/Notes.log"), NOTIZEN_LOAD_OK);
    ASSERT_EQ(gelesen.GetAnzNotizen(), 1u);
    EXPECT_TRUE(gelesen.GetNotiz(0).m_Zeitp == TDatumUhrzeit(2, 3, 2026, 10, 11, 12, 0));
    EXPECT_EQ(gelesen.GetNotiz(0).m_Text, wxString::FromUTF8("Pumpe getauscht\nalte Pumpe defekt"));
    wxArrayString rest;
    wxDir::GetAllFiles(KundeDir(""), &rest, "*.tmp*", wxDIR_FILES);
    EXPECT_TRUE(rest.empty());
}

TEST_F(MainFrameNotizenTest, ManagementDialogEditsAndDeletesNotes)
{
    ASSERT_TRUE(Open());
    for (int tag = 1; tag <= 3; ++tag)
        Notizen().AddNotiz(Notiz(tag, 12, wxString::Format("N%d\nmehr", tag)));
    CNotizenVerwDlg* dlg = OpenVerw(1);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetId(), 6102);
    EXPECT_FALSE(MenuEnabled(ID_NOTIZ_ADD));
    EXPECT_EQ(dlg->GetList()->GetItemCount(), 3);
    EXPECT_EQ(dlg->GetList()->GetSelNotiz(), 1);
    EXPECT_EQ(dlg->GetTextCtrl()->GetValue(), "N2\nmehr");
    EXPECT_TRUE(DlgTool(dlg, CNotizenVerwDlg::ID_NOTIZ_EDIT));

    // Edit the selected note to a time after all others: it moves and stays selected.
    wxCommandEvent edit(wxEVT_MENU, CNotizenVerwDlg::ID_NOTIZ_EDIT);
    dlg->GetEventHandler()->ProcessEvent(edit);
    CNotizEditDlg* ed = dlg->GetNotizEditDlg();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->GetId(), 6208);
    EXPECT_FALSE(dlg->IsEnabled());
    ed->GetDateCtrl()->SetValue(TDatum(9, 3, 2026).GetWxDateTime());
    ed->GetTextCtrl()->ChangeValue("spaeter");
    EndBy(ed, wxID_OK, [&] { return dlg->GetNotizEditDlg() == nullptr; });
    EXPECT_TRUE(dlg->IsEnabled());
    ASSERT_EQ(Notizen().GetAnzNotizen(), 3u);
    EXPECT_EQ(Notizen().GetNotiz(2).m_Text, "spaeter");
    EXPECT_EQ(dlg->GetList()->GetSelNotiz(), 2);
    EXPECT_EQ(dlg->GetList()->GetItemText(0, 4), "spaeter");
    EXPECT_EQ(dlg->GetTextCtrl()->GetValue(), "spaeter");

    // Delete: No keeps the note, Yes removes it and selects the next older one.
    {
        TMsgRecorder recorder;
        recorder.Answer(wxNO).Answer(wxYES);
        wxCommandEvent del(wxEVT_MENU, CNotizenVerwDlg::ID_NOTIZ_DELETE);
        dlg->GetEventHandler()->ProcessEvent(del);
        EXPECT_EQ(Notizen().GetAnzNotizen(), 3u);
        dlg->GetEventHandler()->ProcessEvent(del);
        EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.158", "1.158"}));
        EXPECT_EQ(recorder.Messages()[0].text, wxString::FromUTF8("Notiz wirklich löschen?"));
        EXPECT_EQ(recorder.Messages()[0].parent, dlg);
    }
    ASSERT_EQ(Notizen().GetAnzNotizen(), 2u);
    EXPECT_EQ(Notizen().GetNotiz(1).m_Text, "N3\nmehr");
    EXPECT_TRUE(PumpUntil([&] { return dlg->GetList()->GetSelNotiz() == 1; }));
    EXPECT_EQ(dlg->GetTextCtrl()->GetValue(), "N3\nmehr");

    // Schließen: the frame takes the queued end and destroys the dialog; its placement is kept.
    EndBy(dlg, wxID_CLOSE, [&] { return m_pFrame->GetNotizenVerwDlg() == nullptr; });
    EXPECT_GT(m_pFrame->GetCfgWindow().NotizenVerwDlg.width, 0);
    EXPECT_TRUE(MenuEnabled(ID_NOTIZ_ADD));
}

// Notes added from the main window while the management dialog is busy shift the indices:
// the edit dialog still replaces, and the question still deletes, the note they were opened for.
TEST_F(MainFrameNotizenTest, EditAndDeleteKeepToTheirNoteWhenNotesAreAddedMeanwhile)
{
    ASSERT_TRUE(Open());
    for (int tag = 2; tag <= 4; ++tag)
        Notizen().AddNotiz(Notiz(tag, 12, wxString::Format("N%d", tag)));
    CNotizenVerwDlg* dlg = OpenVerw(1); // N3
    ASSERT_NE(dlg, nullptr);
    wxCommandEvent edit(wxEVT_MENU, CNotizenVerwDlg::ID_NOTIZ_EDIT);
    dlg->GetEventHandler()->ProcessEvent(edit);
    CNotizEditDlg* ed = dlg->GetNotizEditDlg();
    ASSERT_NE(ed, nullptr);

    // Shift+N in the diagram: a note before all others, through the frame's add dialog.
    m_pFrame->ShowNotizAddDlg(TDatumUhrzeit(1, 3, 2026, 8, 0, 0, 0));
    CNotizEditDlg* add = m_pFrame->GetNotizAddDlg();
    ASSERT_NE(add, nullptr);
    add->GetTextCtrl()->ChangeValue("N1");
    EndBy(add, wxID_OK, [&] { return m_pFrame->GetNotizAddDlg() == nullptr; });
    ASSERT_EQ(Notizen().GetNotiz(0).m_Text, "N1");
    // The list follows and keeps N3 selected.
    EXPECT_EQ(dlg->GetList()->GetItemCount(), 4);
    EXPECT_EQ(dlg->GetList()->GetSelNotiz(), 2);

    ed->GetTextCtrl()->ChangeValue("N3 neu");
    EndBy(ed, wxID_OK, [&] { return dlg->GetNotizEditDlg() == nullptr; });
    std::vector<wxString> texte;
    for (unsigned i = 0; i < Notizen().GetAnzNotizen(); ++i)
        texte.push_back(Notizen().GetNotiz(i).m_Text);
    EXPECT_EQ(texte, (std::vector<wxString>{"N1", "N2", "N3 neu", "N4"}));

    // A note added (from the main window's add dialog) while the delete question is open.
    dlg->SelectNotiz(3); // N4
    CMsgDuring during(wxYES, [&] {
        Notizen().AddNotiz(Notiz(1, 6, "N0"));
        m_pFrame->RefreshControls(REFRESH_NOTIZEN);
    });
    TMsgHandlerScope scope(&during);
    wxCommandEvent del(wxEVT_MENU, CNotizenVerwDlg::ID_NOTIZ_DELETE);
    dlg->GetEventHandler()->ProcessEvent(del);
    texte.clear();
    for (unsigned i = 0; i < Notizen().GetAnzNotizen(); ++i)
        texte.push_back(Notizen().GetNotiz(i).m_Text);
    EXPECT_EQ(texte, (std::vector<wxString>{"N0", "N1", "N2", "N3 neu"}));
}

TEST_F(MainFrameNotizenTest, ReadOnlyCustomerRefusesNewNotesAndShowsTheDialogReadOnly)
{
    MakeKunde("K1");
    THelperProcess other;
    ASSERT_TRUE(other.IsRunning());
    ASSERT_TRUE(other.Lock(SetupFile("K1"), "Kollege").StartsWith("0"));
    m_Data.m_CfgTorvel.KundenVerwaltung.Aktuell = "K1";
    TMsgRecorder recorder;
    recorder.Answer(wxOK); // open read-only
    ASSERT_TRUE(Open());
    ASSERT_FALSE(m_pFrame->IsKundeWriteable());
    Notizen().AddNotiz(Notiz(1, 1, "alt"));

    // The diagram's key reaches the frame directly; the menu's command too.
    recorder.Answer(wxOK).Answer(wxOK);
    m_pFrame->ShowNotizAddDlg(TDatumUhrzeit(1, 3, 2026, 8, 0, 0, 0));
    Command(ID_NOTIZ_ADD);
    EXPECT_EQ(m_pFrame->GetNotizAddDlg(), nullptr);
    EXPECT_EQ(recorder.Sites(), (std::vector<wxString>{"1.138", "1.120", "1.120"}));

    CNotizenVerwDlg* dlg = OpenVerw();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->IsReadOnly());
    EXPECT_EQ(dlg->GetList()->GetSelNotiz(), 0);
    EXPECT_EQ(dlg->GetTextCtrl()->GetValue(), "alt");
    for (int id : {CNotizenVerwDlg::ID_NOTIZ_ADD, CNotizenVerwDlg::ID_NOTIZ_DELETE, CNotizenVerwDlg::ID_NOTIZ_EDIT})
        EXPECT_FALSE(DlgTool(dlg, id)) << id;
    // Double click and the Delete key do nothing.
    wxListEvent act(wxEVT_LIST_ITEM_ACTIVATED, CNotizenVerwDlg::ID_NOTIZEN_LIST);
    act.SetEventObject(dlg->GetList());
    dlg->GetList()->GetEventHandler()->ProcessEvent(act);
    EXPECT_EQ(dlg->GetNotizEditDlg(), nullptr);
    wxListEvent key(wxEVT_LIST_KEY_DOWN, CNotizenVerwDlg::ID_NOTIZEN_LIST);
    key.SetEventObject(dlg->GetList());
    key.m_code = WXK_DELETE;
    dlg->GetList()->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(Notizen().GetAnzNotizen(), 1u);
    EXPECT_EQ(recorder.UnusedAnswers(), 0u);
}

TEST_F(MainFrameNotizenTest, AnotherCustomerClosesOpenNoteDialogsWithoutTakingTheirNotes)
{
    ASSERT_TRUE(Open());
    Notizen().AddNotiz(Notiz(1, 1, "eigene"));
    m_pFrame->ShowNotizAddDlg(TDatumUhrzeit(1, 3, 2026, 8, 0, 0, 0));
    ASSERT_NE(m_pFrame->GetNotizAddDlg(), nullptr);
    m_pFrame->RefreshControls(REFRESH_KUNDE);
    EXPECT_EQ(m_pFrame->GetNotizAddDlg(), nullptr);

    CNotizenVerwDlg* dlg = OpenVerw();
    ASSERT_NE(dlg, nullptr);
    wxListEvent act(wxEVT_LIST_ITEM_ACTIVATED, CNotizenVerwDlg::ID_NOTIZEN_LIST);
    act.SetEventObject(dlg->GetList());
    dlg->GetList()->GetEventHandler()->ProcessEvent(act);
    CNotizEditDlg* ed = dlg->GetNotizEditDlg();
    ASSERT_NE(ed, nullptr);
    ed->GetTextCtrl()->ChangeValue("nie gespeichert");

    // The new customer's notes replace the old ones, as opening a customer does.
    TNotizen andere;
    andere.AddNotiz(Notiz(5, 5, "fremd 1"));
    andere.AddNotiz(Notiz(6, 5, "fremd 2"));
    Notizen().Swap(andere);
    m_pFrame->RefreshControls(REFRESH_KUNDE);
    EXPECT_EQ(dlg->GetNotizEditDlg(), nullptr);
    EXPECT_TRUE(dlg->IsEnabled());
    EXPECT_EQ(dlg->GetList()->GetItemCount(), 2);
    EXPECT_EQ(dlg->GetList()->GetSelNotiz(), 1);
    PumpEvents(30);
    EXPECT_EQ(Notizen().GetNotiz(0).m_Text, "fremd 1");
    EXPECT_EQ(Notizen().GetNotiz(1).m_Text, "fremd 2");
}

} // namespace
