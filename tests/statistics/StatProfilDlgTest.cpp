// The statistics-profile dialog under Xvfb: profiles created with the questions, switched and
// deleted; counter values added by button and by drop within the limit of eight, moved;
// placement and result.

#include "statistics/StatProfilDlg.h"

#include "app/WindowPos.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/SetupData.h"
#include "diagram/ProfilDlgTestUtil.h"
#include "statistics/StatProfilAddDlg.h"
#include "statistics/StatProfilGraphsList.h"
#include "statistics/StatProfilMesswDnd.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>

namespace {

wxString U(const char* s)
{
    // Expected German texts contain umlauts, so they are built from UTF-8 before being compared
    // with wxString.
    return wxString::FromUTF8(s);
}

std::vector<int> Mws(const std::vector<TStatProfilGraph>& graphs)
{
    // Value numbers of the graphs in list order, so that lists of graphs can be compared briefly.
    std::vector<int> v;
    for (const auto& g : graphs)
        v.push_back(g.Mw);
    return v;
}

// One second-generation device with 12 analog values, every one a counter.
class StatProfilDlgTest : public ::testing::Test
{
protected:
    // ASSERT stops a test if the device cannot be added, so no test runs against an empty device
    // list.
    void SetUp() override { ASSERT_TRUE(devList.AddDev(DEVTYP_PT510, 12, 2)); }

    std::unique_ptr<CStatProfilDlg> MakeDlg()
    {
        // The dialog keeps its own m_ProfilData; tests read results from there, not from the
        // fixture's profile.
        return std::make_unique<CStatProfilDlg>(nullptr, &setup, &devList, &bez, profile, colours, &pos);
    }
    static CStatProfilGraphsList* List(CStatProfilDlg& dlg) { return dlg.GetGraphsCtrl()->GetList(); }

    // Two named profiles: "A" (grouped, values 0 and 1) and "B" (stacked to 100 %), B current.
    void TwoProfiles()
    {
        // A holds values 0 and 1 in red and green; AddProfil returns B's index, which SetAktuell
        // uses to make B current.
        TStatProfil a;
        a.Name = "A";
        a.Graphs = {TStatProfilGraph(0, 0, TColour(255, 0, 0)), TStatProfilGraph(0, 1, TColour(0, 165, 0))};
        TStatProfil b;
        b.Name = "B";
        b.SetDiagrType(TStatProfil::DIAGR_GESTAPELT_100);
        profile.AddProfil(a);
        profile.SetAktuell(profile.AddProfil(b));
    }

    TSetupData setup;
    CDevList devList;
    TBezeichnungen bez{64, 64, 8};
    TStatDiagrProfilData profile;
    TCustomColors colours;
    TWindowPos pos;
};

TEST_F(StatProfilDlgTest, ShowsTheAutomaticDefaultProfile)
{
    auto dlg = MakeDlg();
    EXPECT_EQ(dlg->GetTitle(), "Profile verwalten");
    EXPECT_FALSE(dlg->GetChoiceProfil()->IsEnabled());
    ASSERT_EQ(dlg->GetChoiceType()->GetCount(), 3u);
    EXPECT_EQ(dlg->GetChoiceType()->GetString(2), U("Gestapelte Säulen (100%)"));
    EXPECT_EQ(dlg->GetChoiceType()->GetSelection(), 0);
    EXPECT_EQ(List(*dlg)->GetItemCount(), 0);
    EXPECT_EQ(dlg->GetGraphsCtrl()->GetLabel(), U("Gesamtzählerstände (0 von max. 8):"));
    int values = 0;
    // Only value items carry item data and device items do not, so counting items with data counts
    // the values: 12.
    ForEachTreeItem(dlg->GetTreeMessw(), [&](const wxTreeItemId& id) {
        if (dlg->GetTreeMessw()->GetItemData(id) != nullptr)
            ++values;
    });
    EXPECT_EQ(values, 12);
    // With no stored placement, the dialog takes a default size given in dialog units.
    EXPECT_EQ(dlg->GetSize(), dlg->ConvertDialogToPixels(wxSize(440, 345)));
    dlg->Show();
    // The screenshot is saved only after a repaint, so the artifact shows the drawn dialog.
    EXPECT_TRUE(WaitRepainted(dlg.get()));
    SaveWindowArtifact(dlg.get(), "stat-profil-dlg");
}

TEST_F(StatProfilDlgTest, TreeOffersOnlyCounterValues)
{
    // The second device contributes one tree child, so the expected child counts per device are 12
    // and 1.
    ASSERT_TRUE(devList.AddDev(DEVTYP_MK140, 0, 0)); // value 4 is its only counter
    auto dlg = MakeDlg();
    wxTreeCtrl* tree = dlg->GetTreeMessw();
    std::vector<int> children;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId id = tree->GetFirstChild(tree->GetRootItem(), cookie); id.IsOk();
         id = tree->GetNextChild(tree->GetRootItem(), cookie)) {
        children.push_back(static_cast<int>(tree->GetChildrenCount(id, false)));
        // Device items start collapsed.
        EXPECT_FALSE(tree->IsExpanded(id));
    }
    EXPECT_EQ(children, (std::vector<int>{12, 1}));
    // Entries that are no counter, or of a device that is gone, are left out.
    TStatProfil p;
    p.Name = "P";
    // (1,3) is not a counter and device 2 does not exist, so only values 4 and 11 remain, in their
    // given order.
    p.Graphs = {TStatProfilGraph(1, 3, TColour()), TStatProfilGraph(1, 4, TColour()),
                TStatProfilGraph(2, 0, TColour()), TStatProfilGraph(0, 11, TColour())};
    List(*dlg)->SetGraphs(p.Graphs);
    EXPECT_EQ(Mws(List(*dlg)->GetGraphs()), (std::vector<int>{4, 11}));
    // Row 0 belongs to device index 1, whose first column starts with "2/".
    EXPECT_TRUE(List(*dlg)->GetTextValue(0, 0).StartsWith("2/"));
}

TEST_F(StatProfilDlgTest, ShowsAtMostEightValues)
{
    TStatProfil p;
    p.Name = "P";
    // Distinct colours let the test trace which graphs are kept: the eighth has red 7.
    for (int i = 0; i < 10; ++i)
        p.Graphs.emplace_back(0, i, TColour(static_cast<unsigned char>(i), 0, 0));
    profile.AddProfil(p);
    auto dlg = MakeDlg();
    // Only the first eight of the ten values are shown; the rest are dropped.
    EXPECT_EQ(List(*dlg)->GetItemCount(), 8);
    EXPECT_EQ(dlg->GetGraphsCtrl()->GetLabel(), U("Gesamtzählerstände (8 von max. 8):"));
    TMsgRecorder msgs;
    // OK writes back only the eight shown graphs, the last of them being value 7 with colour
    // (7,0,0).
    EXPECT_EQ(RunModal(*dlg, [&] { Click(*dlg, wxID_OK); }), wxID_OK);
    EXPECT_EQ(dlg->m_ProfilData.GetProfil(0).Graphs.size(), 8u);
    EXPECT_EQ(dlg->m_ProfilData.GetProfil(0).Graphs[7].Col, TColour(7, 0, 0));
}

TEST_F(StatProfilDlgTest, CreateWhileOnlyTheDefaultProfileExists)
{
    // One run: the answer to question 1.150, the scripted name-dialog answers, the expected
    // profile names, and the expected current index.
    struct Case
    {
        const char* what;
        int answer1150;
        std::vector<TAddDlgScript::TAntwort> names;
        std::vector<wxString> wantNames;
        int wantAktuell;
    };
    // Cancelling leaves the unnamed default. Yes keeps the settings under the first name and asks
    // for a second. No discards them and asks for one name.
    const Case cases[] = {
        {"cancel the question", wxCANCEL, {}, {""}, 0},
        {"keep as A, then B", wxYES, {{"A", false}, {"B", false}}, {"A", "B"}, 1},
        {"keep as A, cancel the second", wxYES, {{"A", false}, {"", false}}, {"A"}, 0},
        {"discard, B", wxNO, {{"B", false}}, {"B"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dlg = MakeDlg();
        // Title and type are changed first, so the test can see whether they end up in the kept
        // profile.
        dlg->GetTextTitel()->ChangeValue("bisher");
        dlg->GetChoiceType()->SetSelection(1);
        TMsgRecorder msgs;
        msgs.Answer(c.answer1150);
        TAddDlgScript script(ID_STATPROFILADD_NAME);
        for (const auto& a : c.names)
            (a.name.empty() ? script.Cancel() : script.Name(a.name, a.bCopy));
        RunModal(
            *dlg, [&] { Tool(*dlg, ID_STATPROFIL_NEU); }, EModalEnd::ByDriver);
        // In every case exactly one question is asked: 1.150.
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.150"});
        // All scripted answers are used, so the name dialog opened exactly as often as planned.
        EXPECT_EQ(script.Left(), 0u);
        const wxArrayString arr = dlg->m_ProfilData.GetProfilNamen();
        EXPECT_EQ(std::vector<wxString>(arr.begin(), arr.end()), c.wantNames);
        EXPECT_EQ(dlg->m_ProfilData.GetAktuell(), c.wantAktuell);
        if (c.answer1150 == wxYES) {
            // The kept settings are under the first name; a fresh profile is empty.
            EXPECT_EQ(dlg->m_ProfilData.GetProfil(0).DiagrTitel, "bisher");
            EXPECT_EQ(dlg->m_ProfilData.GetProfil(0).GetDiagrType(), 1);
            EXPECT_EQ(script.Titles()[0], "Profil erstellen");
        }
        // With two names, the second profile is fresh (empty title, type 0), and the profile
        // choice becomes enabled.
        if (c.wantNames.size() == 2) {
            EXPECT_EQ(dlg->m_ProfilData.GetProfil(1).DiagrTitel, wxString());
            EXPECT_EQ(dlg->GetChoiceType()->GetSelection(), 0);
            EXPECT_TRUE(dlg->GetChoiceProfil()->IsEnabled());
        }
    }
}

TEST_F(StatProfilDlgTest, SwitchDeleteAndDeleteAll)
{
    TwoProfiles();
    auto dlg = MakeDlg();
    // B is current and is stacked to 100 %, which is type entry 2.
    EXPECT_EQ(dlg->GetChoiceType()->GetSelection(), 2);
    dlg->GetChoiceType()->SetSelection(1);
    ChooseEntry(dlg->GetChoiceProfil(), 0);
    // Switching to A keeps B's changed type in the working copy.
    EXPECT_EQ(dlg->m_ProfilData.GetProfil(1).GetDiagrType(), 1); // kept in the working copy
    EXPECT_EQ(List(*dlg)->GetItemCount(), 2);
    TMsgRecorder msgs;
    // Three yes answers are queued: two single deletes and one delete-all.
    msgs.Answer(wxYES).Answer(wxYES).Answer(wxYES);
    RunModal(
        *dlg,
        [&] {
            Tool(*dlg, ID_STATPROFIL_LOESCHEN); // A: B moves into its place
            EXPECT_EQ(dlg->GetChoiceProfil()->GetStringSelection(), "B");
            EXPECT_EQ(dlg->m_ProfilData.GetAktuell(), 0);
            Tool(*dlg, ID_STATPROFIL_ALLE_LOESCHEN);
            EXPECT_TRUE(dlg->m_ProfilData.IsNurDefault());
            EXPECT_FALSE(dlg->GetChoiceProfil()->IsEnabled());
            // Deleting the default asks again, with an empty name in the message, and leaves a
            // default profile.
            Tool(*dlg, ID_STATPROFIL_LOESCHEN); // the default profile: a fresh one
            EXPECT_TRUE(dlg->m_ProfilData.IsNurDefault());
        },
        EModalEnd::ByDriver);
    // 1.148 is the single-delete question and 1.149 the delete-all question.
    EXPECT_EQ(msgs.Sites(), (std::vector<wxString>{"1.148", "1.149", "1.148"}));
    EXPECT_EQ(msgs.Messages()[0].text, U("Profil \"A\" wirklich löschen?"));
    EXPECT_EQ(msgs.Messages()[2].text, U("Profil \"\" wirklich löschen?"));
}

TEST_F(StatProfilDlgTest, AddButtonWithinTheLimitOfEight)
{
    TStatProfil p;
    p.Name = "P";
    // Six values leave room for two more.
    for (int i = 0; i < 6; ++i)
        p.Graphs.emplace_back(0, i, TColour(0, 0, static_cast<unsigned char>(i)));
    profile.AddProfil(p);
    auto dlg = MakeDlg();
    wxTreeCtrl* tree = dlg->GetTreeMessw();
    auto* button = dynamic_cast<wxButton*>(dlg->FindWindow(ID_STATPROFIL_HINZUFUEGEN));
    ASSERT_NE(button, nullptr);
    dlg->Show();
    SelectTreeItems(tree, [&](const wxTreeItemId& id) { return tree->GetItemData(id) == nullptr; });
    // Update handlers run at once, so the button state is current without an idle event.
    dlg->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(button->IsEnabled());
    // The device and values 9, 10, 11: the device item is ignored.
    SelectTreeItems(tree, [&](const wxTreeItemId& id) {
        const auto* d = dynamic_cast<TStatProfilMesswTreeItemData*>(tree->GetItemData(id));
        return d == nullptr || d->m_Mw >= 9;
    });
    dlg->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(button->IsEnabled());
    {
        TMsgRecorder msgs;
        // Cancelling question 1.147 adds nothing; the message gives 2 as the limit and has the
        // dialog as its parent.
        msgs.Answer(wxCANCEL);
        Click(*dlg, ID_STATPROFIL_HINZUFUEGEN);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.147"});
        EXPECT_EQ(msgs.Messages()[0].text, U("Es können maximal 2 Messwerte hinzugefügt werden."));
        EXPECT_EQ(msgs.Messages()[0].parent, dlg.get());
        EXPECT_EQ(List(*dlg)->GetItemCount(), 6);
    }
    {
        TMsgRecorder msgs;
        // OK adds only the first two selected values, 9 and 10, which fills the list to eight.
        msgs.Answer(wxOK);
        Click(*dlg, ID_STATPROFIL_HINZUFUEGEN);
        EXPECT_EQ(Mws(List(*dlg)->GetGraphs()), (std::vector<int>{0, 1, 2, 3, 4, 5, 9, 10}));
    }
    TMsgRecorder msgs;
    msgs.Answer(wxOK);
    Click(*dlg, ID_STATPROFIL_HINZUFUEGEN);
    // With the list full, the next click shows 1.146 instead and adds nothing.
    EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.146"});
    EXPECT_EQ(msgs.Messages()[0].text,
              U("Die Messwerte können nicht hinzugefügt werden. Die maximale Anzahl ist bereits erreicht."));
    dlg->Hide();
}

TEST_F(StatProfilDlgTest, DropsOnTheValueList)
{
    auto dlg = MakeDlg();
    CStatProfilGraphsList* list = List(*dlg);
    auto* target = dynamic_cast<TStatProfilGraphsDropTarget*>(list->GetDropTarget());
    ASSERT_NE(target, nullptr);
    TStatProfilMesswDnd data;
    // The drop data carries this process's id.
    data.pid = GetDndProcessId();
    data.messw = {{0, 0}, {0, 1}, {0, 2}};
    {
        TMsgRecorder msgs;
        TStatProfilMesswDnd fremd = data;
        // Flipping one bit makes the id another process's, so the drop is refused with wxDragNone
        // and no message.
        fremd.pid ^= 0x40000000;
        EXPECT_EQ(target->Drop(fremd, wxDragCopy), wxDragNone);
        EXPECT_TRUE(msgs.Messages().empty());
    }
    TMsgRecorder msgs;
    // Three values fit well within eight, so no question is asked.
    EXPECT_EQ(target->Drop(data, wxDragCopy), wxDragCopy); // 3 of 8: no question
    EXPECT_EQ(list->GetItemCount(), 3);
    const std::vector<TStatProfilGraph> g = list->GetGraphs();
    // New values get colours in the order red, green, blue.
    EXPECT_EQ(g[0].Col, TColour(255, 0, 0));
    EXPECT_EQ(g[1].Col, TColour(0, 165, 0));
    EXPECT_EQ(g[2].Col, TColour(0, 0, 255));
    // Without the red one, the next value (candidate blue, in use) is red.
    list->SelectRow(0);
    list->RemoveSelected();
    data.messw = {{0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}};
    msgs.Answer(wxOK);
    // Seven values meet room for six: question 1.145 is asked, and OK adds six, filling the list
    // to eight.
    EXPECT_EQ(target->Drop(data, wxDragCopy), wxDragCopy);
    EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.145"});
    // Unlike the add button, the drop question has no parent window.
    EXPECT_EQ(msgs.Messages()[0].parent, nullptr);
    ASSERT_EQ(list->GetItemCount(), 8);
    // The third row, the first new value, gets red because red was freed and blue is in use.
    EXPECT_EQ(list->GetGraphs()[2].Col, TColour(255, 0, 0));
    msgs.Answer(wxOK);
    data.messw = {{0, 11}};
    // With the list full, even a single value is refused with 1.144.
    EXPECT_EQ(target->Drop(data, wxDragCopy), wxDragNone);
    EXPECT_EQ(msgs.Sites().back(), "1.144");
    EXPECT_EQ(msgs.Messages().back().text,
              U("Der Messwert kann nicht hinzugefügt werden. Die maximale Anzahl ist bereits erreicht."));

    TStatProfilMesswDndData obj;
    const unsigned char kurz[7] = {1, 0, 0, 0, 0, 0, 0};
    // A 7-byte buffer is rejected by SetData.
    EXPECT_FALSE(obj.SetData(sizeof kurz, kurz));
    TStatProfilMesswDndData voll({{0, 1}, {0, 2}});
    // Two entries serialize to 24 bytes.
    EXPECT_EQ(voll.GetDataSize(), 24u);
}

TEST_F(StatProfilDlgTest, RowsMoveAndRearrangeWithinTheList)
{
    TwoProfiles();
    profile.SetAktuell(0);
    auto dlg = MakeDlg();
    CStatProfilGraphsList* list = List(*dlg);
    // A's values 0 and 1 plus 2 and 3 give the rows 0, 1, 2, 3.
    list->AddGraphs({{0, 2}, {0, 3}});
    list->SelectRow(0);
    // Down on row 0 swaps it with row 1, giving 1, 0, 2, 3.
    Click(*dlg->GetGraphsCtrl(), wxID_DOWN);
    EXPECT_EQ(Mws(list->GetGraphs()), (std::vector<int>{1, 0, 2, 3}));
    unsigned char buf[TRearrangeDndSize];
    // The rearrange data names this process, this list and source row 0.
    WriteRearrangeDnd(TRearrangeDnd{GetDndProcessId(), list->GetListId(), 0}, buf);
    // Row 0 (value 1) dropped on row 3 moves to the end, and the selection follows it.
    EXPECT_TRUE(list->DropRearrange("CStatProfilGraphsList::TRearrangeDndData", buf, sizeof buf, 3));
    EXPECT_EQ(Mws(list->GetGraphs()), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(list->GetSelectedRow(), 3);
    // Row 0 dropped on row 0 moves nothing, so the drop returns false.
    EXPECT_FALSE(list->DropRearrange("CStatProfilGraphsList::TRearrangeDndData", buf, sizeof buf, 0));
    // Data of another list's format is refused.
    EXPECT_FALSE(list->DropRearrange("CProfilGraphsListAna::TRearrangeDndData", buf, sizeof buf, 2));
    EXPECT_EQ(dlg->GetGraphsCtrl()->GetLabel(), U("Gesamtzählerstände (4 von max. 8):"));
}

TEST_F(StatProfilDlgTest, RunHandsProfilesAndColoursBackOnOkOnly)
{
    TwoProfiles();
    // Each pass works on copies, so profile and colours stay unchanged for comparison.
    for (int button : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(button);
        TStatDiagrProfilData data = profile;
        TCustomColors custom = colours;
        TWindowPos placement;
        placement.width = 0; // no size stored: the default size
        TModalScript script([&](wxDialog* dlg) {
            // CallAfter runs the changes once the modal loop is running; returning wxID_NONE keeps
            // the script from ending the dialog itself.
            wxTheApp->CallAfter([dlg, button] {
                auto* statDlg = dynamic_cast<CStatProfilDlg*>(dlg);
                ASSERT_NE(statDlg, nullptr);
                statDlg->GetTextTitel()->ChangeValue("neu");
                statDlg->GetChoiceType()->SetSelection(1);
                statDlg->m_CustColors.Set(2, TColour(7, 7, 7));
                Click(*dlg, button);
            });
            return static_cast<int>(wxID_NONE);
        });
        const bool ok = RunStatProfilDlg(nullptr, setup, devList, bez, data, custom, &placement);
        EXPECT_EQ(ok, button == wxID_OK);
        if (ok) {
            // B is current, so the changes land in profile 1.
            EXPECT_EQ(data.GetProfil(1).DiagrTitel, "neu");
            EXPECT_EQ(data.GetProfil(1).GetDiagrType(), 1);
            EXPECT_EQ(custom.Get(2), TColour(7, 7, 7));
        } else {
            EXPECT_EQ(data, profile);
            EXPECT_EQ(custom, colours);
        }
        // The placement is stored after both OK and Cancel.
        EXPECT_GT(placement.width, 0);
    }
}

TEST(StatProfilAddDlgTest, NameFieldAndDuplicateMessage)
{
    TStatDiagrProfilData data;
    TStatProfil a;
    a.Name = "Jahr";
    data.AddProfil(a);
    CStatProfilAddDlg dlg(nullptr, &data, false);
    auto* text = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(ID_STATPROFILADD_NAME));
    ASSERT_NE(text, nullptr);
    TMsgRecorder msgs;
    msgs.Answer(wxOK);
    const int result = RunModal(dlg, [&] {
        text->SetValue("Jahr");
        // The duplicate "Jahr" is refused with 1.151 and the dialog stays open; "   " is then
        // accepted unchanged.
        Click(dlg, wxID_OK);
        text->SetValue("   ");
        Click(dlg, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dlg.m_Name, "   ");
    EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.151"});
    EXPECT_EQ(msgs.Messages()[0].text, U("Das Profil \"Jahr\" existiert bereits."));

    // Naming mode: the only profile is the default one without a name.
    TStatDiagrProfilData nurDefault;
    CStatProfilAddDlg erstellen(nullptr, &nurDefault, true);
    EXPECT_EQ(erstellen.GetTitle(), "Profil erstellen");
    EXPECT_TRUE(erstellen.IsNameUnique("x"));
    // The default profile's name is empty, so an empty name is not unique while "x" is.
    EXPECT_FALSE(erstellen.IsNameUnique(""));
}

} // namespace
