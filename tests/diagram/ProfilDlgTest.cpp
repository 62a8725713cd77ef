// The display-profile dialog under Xvfb: profiles created with the questions, edited, switched,
// deleted; graphs added by button and by drop, moved and recoloured; placement and result.

#include "diagram/ProfilDlg.h"

#include "app/DvColorRenderer.h"
#include "app/WindowPos.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/Messwerte.h"
#include "device/SetupData.h"
#include "diagram/ProfilAddDlg.h"
#include "diagram/ProfilDlgTestUtil.h"
#include "diagram/ProfilGraphsList.h"
#include "diagram/ProfilMesswDnd.h"
#include "support/GtkLook.h"
#include "support/GuiTestUtil.h"
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

wxString U(const char* s)
{
    return wxString::FromUTF8(s);
}

std::vector<int> Mws(const std::vector<TProfilGraphAna>& graphs)
{
    std::vector<int> v;
    for (const auto& g : graphs)
        v.push_back(g.Mw);
    return v;
}

// One second-generation device with 20 analog and 20 digital values; the profile list holds
// only the automatic default profile (analog values 0-5, digital values 0-4 of device 0).
class ProfilDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (g_SkalTxt.empty())
            InitSkalTxt();
        ASSERT_TRUE(devList.AddDev(DEVTYP_PT510, 20, 20));
        colours.Set(3, TColour(1, 2, 3));
    }
    void TearDown() override { SetColourDialogFn(nullptr); }

    // Two named profiles: "A" (title "Titel A", analog values 0 and 1) and "B" (no graphs), B current.
    void TwoProfiles()
    {
        TProfil a;
        a.Name = "A";
        a.DiagrTitel = "Titel A";
        a.GraphsAna = {TProfilGraphAna(0, 0, TColour(255, 0, 0)),
                       TProfilGraphAna(0, 1, TColour(0, 165, 0), 5)};
        TProfil b;
        b.Name = "B";
        profile.AddProfil(a);
        profile.SetAktuell(profile.AddProfil(b));
    }

    std::unique_ptr<CProfilDlg> MakeDlg(wxWindow* parent = nullptr)
    {
        return std::make_unique<CProfilDlg>(parent, &setup, &devList, &bez, profile, colours, &pos);
    }

    static CProfilGraphsListAna* Ana(CProfilDlg& dlg) { return dlg.GetGraphsCtrlAna()->GetList(); }
    static CProfilGraphsListDig* Dig(CProfilDlg& dlg) { return dlg.GetGraphsCtrlDig()->GetList(); }
    // The user activates the colour cell of a row and chooses `col` in the colour dialog.
    static void Recolour(CProfilGraphsBaseList& list, int row, const TColour& col)
    {
        SetColourDialogFn([col](wxWindow*, wxColourData& data) {
            data.SetColour(wxColour(col.r, col.g, col.b));
            return true;
        });
        auto* renderer = dynamic_cast<CDvColorRenderer*>(list.GetColumn(1)->GetRenderer());
        ASSERT_NE(renderer, nullptr);
        wxVariant v;
        list.GetValue(v, static_cast<unsigned>(row), 1);
        renderer->SetValue(v);
        renderer->ActivateCell(wxRect(0, 0, 40, 10), list.GetModel(), list.RowToItem(row), 1, nullptr);
    }

    TSetupData setup;
    CDevList devList;
    TBezeichnungen bez{64, 64, 8};
    TMesswDiagrProfilData profile;
    TCustomColors colours;
    TWindowPos pos;
};

TEST_F(ProfilDlgTest, ShowsTheAutomaticDefaultProfileWithTheChoiceDisabled)
{
    auto dlg = MakeDlg();
    EXPECT_EQ(dlg->GetTitle(), "Profile verwalten");
    EXPECT_FALSE(dlg->GetChoiceProfil()->IsEnabled());
    EXPECT_EQ(dlg->GetChoiceProfil()->GetCount(), 1u);
    EXPECT_EQ(dlg->GetTextYMin()->GetValue(), "-10");
    EXPECT_EQ(dlg->GetTextYMax()->GetValue(), "130");
    EXPECT_EQ(Ana(*dlg)->GetItemCount(), 6);
    EXPECT_EQ(Dig(*dlg)->GetItemCount(), 5);
    EXPECT_EQ(dlg->GetGraphsCtrlAna()->GetLabel(), "Analog (6 von max. 16):");
    EXPECT_EQ(dlg->GetGraphsCtrlDig()->GetLabel(), "Digital (5 von max. 16):");
    // One device: the whole tree is expanded; value items carry data, the others none.
    int values = 0;
    ForEachTreeItem(dlg->GetTreeMessw(), [&](const wxTreeItemId& id) {
        if (dlg->GetTreeMessw()->ItemHasChildren(id)) {
            EXPECT_TRUE(dlg->GetTreeMessw()->IsExpanded(id)) << dlg->GetTreeMessw()->GetItemText(id);
        }
        if (dlg->GetTreeMessw()->GetItemData(id) != nullptr)
            ++values;
    });
    EXPECT_EQ(values, 40);
    EXPECT_EQ(dlg->FindWindow(ID_PROFIL_HINZUFUEGEN)->GetToolTipText(), U("Hinzufügen"));
    dlg->Show();
    EXPECT_TRUE(WaitRepainted(dlg.get()));
    SaveWindowArtifact(dlg.get(), "profil-dlg");
}

TEST_F(ProfilDlgTest, SeveralDevicesStayCollapsed)
{
    ASSERT_TRUE(devList.AddDev(DEVTYP_MK140, 0, 0));
    bez.Dev(1).DevBez = "Keller";
    auto dlg = MakeDlg();
    wxTreeCtrl* tree = dlg->GetTreeMessw();
    std::vector<wxString> devices;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId id = tree->GetFirstChild(tree->GetRootItem(), cookie); id.IsOk();
         id = tree->GetNextChild(tree->GetRootItem(), cookie)) {
        devices.push_back(tree->GetItemText(id));
        EXPECT_FALSE(tree->IsExpanded(id));
    }
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[1], U("Gerät2 (") + devList.Dev(1).GetTypBez() + ") - Keller");
    // The rows now carry the device number.
    EXPECT_TRUE(Ana(*dlg)->GetTextValue(0, 0).StartsWith("1/"));
}

TEST_F(ProfilDlgTest, CreateWhileOnlyTheDefaultProfileExists)
{
    struct Case
    {
        const char* what;
        int answer1126;
        std::vector<TAddDlgScript::TAntwort> names;
        std::vector<wxString> wantNames; // profile names afterwards
        int wantAktuell;
        size_t wantAnaOfLast; // analog graphs of the last profile
    };
    const Case cases[] = {
        {"cancel the question", wxCANCEL, {}, {""}, 0, 6},
        {"keep as A, cancel the second", wxYES, {{"A", false}, {"", false}}, {"A"}, 0, 6},
        {"keep as A, then B", wxYES, {{"A", false}, {"B", false}}, {"A", "B"}, 1, 0},
        {"keep as A, then B copied", wxYES, {{"A", false}, {"B", true}}, {"A", "B"}, 1, 6},
        {"cancel the name", wxYES, {{"", false}}, {""}, 0, 6},
        {"discard, fresh B", wxNO, {{"B", false}}, {"B"}, 0, 0},
        {"discard, B copied", wxNO, {{"B", true}}, {"B"}, 0, 6},
        {"discard, cancel", wxNO, {{"", false}}, {""}, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dlg = MakeDlg();
        TMsgRecorder msgs;
        msgs.Answer(c.answer1126);
        TAddDlgScript script(ID_PROFILADD_NAME);
        for (const auto& a : c.names)
            (a.name.empty() ? script.Cancel() : script.Name(a.name, a.bCopy));
        RunModal(
            *dlg, [&] { Tool(*dlg, ID_PROFIL_NEU); }, EModalEnd::ByDriver);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.126"});
        EXPECT_EQ(msgs.Messages()[0].style, wxYES_NO | wxCANCEL | wxICON_EXCLAMATION);
        EXPECT_EQ(msgs.Messages()[0].parent, dlg.get());
        EXPECT_EQ(script.Left(), 0u);
        if (c.answer1126 == wxYES && !script.Titles().empty()) {
            EXPECT_EQ(script.Titles()[0], "Profil erstellen");
            EXPECT_FALSE(script.HadCheck()[0]);
        }
        if (script.Titles().size() == 2 || c.answer1126 == wxNO) {
            EXPECT_EQ(script.Titles().back(), U("Neues Profil hinzufügen"));
            EXPECT_TRUE(script.HadCheck().back());
        }
        const TMesswDiagrProfilData& data = dlg->m_ProfilData;
        const wxArrayString arr = data.GetProfilNamen();
        const std::vector<wxString> names(arr.begin(), arr.end());
        EXPECT_EQ(names, c.wantNames);
        EXPECT_EQ(data.GetAktuell(), c.wantAktuell);
        EXPECT_EQ(data.GetProfile().back().GraphsAna.size(), c.wantAnaOfLast);
        EXPECT_EQ(dlg->GetChoiceProfil()->IsEnabled(), !data.IsNurDefault());
        EXPECT_EQ(dlg->GetChoiceProfil()->GetCount(), names.size());
        EXPECT_EQ(dlg->GetChoiceProfil()->GetStringSelection(), names[static_cast<size_t>(c.wantAktuell)]);
    }
}

TEST_F(ProfilDlgTest, NewProfileIsAppendedAndTheTitleFieldTakesTheFocus)
{
    TwoProfiles();
    auto dlg = MakeDlg();
    TMsgRecorder msgs; // no question: named profiles exist
    TAddDlgScript script(ID_PROFILADD_NAME);
    script.Name("C", true);
    dlg->GetTextTitel()->ChangeValue("B bearbeitet");
    RunModal(
        *dlg,
        [&] {
            Tool(*dlg, ID_PROFIL_NEU);
            EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg->GetTextTitel(); }));
        },
        EModalEnd::ByDriver);
    const TMesswDiagrProfilData& data = dlg->m_ProfilData;
    ASSERT_EQ(data.AnzProfile(), 3);
    EXPECT_EQ(data.GetAktuell(), 2);
    EXPECT_EQ(data.GetProfil(1).DiagrTitel, "B bearbeitet"); // stored before the copy
    EXPECT_EQ(data.GetProfil(2).DiagrTitel, "B bearbeitet");
    EXPECT_EQ(dlg->GetChoiceProfil()->GetStringSelection(), "C");
    long from = 0, to = 0;
    dlg->GetTextTitel()->GetSelection(&from, &to);
    EXPECT_EQ(to - from, static_cast<long>(dlg->GetTextTitel()->GetValue().length()));
}

TEST_F(ProfilDlgTest, SwitchingStoresTheShownProfileWithItsYRangeCorrected)
{
    TwoProfiles();
    auto dlg = MakeDlg();
    struct Case
    {
        const char* min;
        const char* max;
        int wantMin, wantMax;
    };
    const Case cases[] = {
        {"120", "20", 20, 120}, {"278", "279", 275, 280}, {"abc", "55", -10, 55}, {"-71", "100", -10, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " ... " << c.max);
        ChooseEntry(dlg->GetChoiceProfil(), 1); // B, shown with -10 ... 130
        dlg->GetTextTitel()->ChangeValue("Titel B");
        dlg->GetTextYMin()->ChangeValue(c.min);
        dlg->GetTextYMax()->ChangeValue(c.max);
        ChooseEntry(dlg->GetChoiceProfil(), 0);
        EXPECT_EQ(dlg->GetTextTitel()->GetValue(), "Titel A");
        const TProfil& b = dlg->m_ProfilData.GetProfil(1);
        EXPECT_EQ(b.DiagrTitel, "Titel B");
        EXPECT_EQ(b.YStdMin, c.wantMin);
        EXPECT_EQ(b.YStdMax, c.wantMax);
        ChooseEntry(dlg->GetChoiceProfil(), 1);
        EXPECT_EQ(dlg->GetTextYMin()->GetValue(), wxString::Format("%d", c.wantMin));
        EXPECT_EQ(dlg->GetTextYMax()->GetValue(), wxString::Format("%d", c.wantMax));
        ChooseEntry(dlg->GetChoiceProfil(), 0);
        // B's range back to the start while A is shown.
        dlg->m_ProfilData.GetProfil(1).YStdMin = -10;
        dlg->m_ProfilData.GetProfil(1).YStdMax = 130;
    }
}

TEST_F(ProfilDlgTest, DeleteOneAndAll)
{
    TwoProfiles();
    TProfil c;
    c.Name = "C";
    profile.AddProfil(c);
    profile.SetAktuell(1); // B, in the middle
    auto dlg = MakeDlg();
    TMsgRecorder msgs;
    msgs.Answer(wxNO).Answer(wxYES).Answer(wxYES).Answer(wxNO).Answer(wxYES);
    RunModal(
        *dlg,
        [&] {
            Tool(*dlg, ID_PROFIL_LOESCHEN); // No: nothing changes
            EXPECT_EQ(dlg->m_ProfilData.AnzProfile(), 3);
            Tool(*dlg, ID_PROFIL_LOESCHEN); // B gone: C moved into its place
            EXPECT_EQ(dlg->GetChoiceProfil()->GetStringSelection(), "C");
            EXPECT_EQ(dlg->m_ProfilData.GetAktuell(), 1);
            Tool(*dlg, ID_PROFIL_LOESCHEN); // C was the last: A, the new last
            EXPECT_EQ(dlg->GetChoiceProfil()->GetStringSelection(), "A");
            EXPECT_EQ(dlg->m_ProfilData.GetAktuell(), 0);
            EXPECT_EQ(dlg->GetTextTitel()->GetValue(), "Titel A");
            EXPECT_EQ(Ana(*dlg)->GetItemCount(), 2);
            Tool(*dlg, ID_PROFIL_ALLE_LOESCHEN); // No
            EXPECT_EQ(dlg->m_ProfilData.AnzProfile(), 1);
            EXPECT_FALSE(dlg->m_ProfilData.IsNurDefault());
            Tool(*dlg, ID_PROFIL_ALLE_LOESCHEN); // Yes: the automatic default profile
            EXPECT_TRUE(dlg->m_ProfilData.IsNurDefault());
            EXPECT_FALSE(dlg->GetChoiceProfil()->IsEnabled());
            EXPECT_EQ(Ana(*dlg)->GetItemCount(), 6);
        },
        EModalEnd::ByDriver);
    EXPECT_EQ(msgs.Sites(), (std::vector<wxString>{"1.068", "1.068", "1.068", "1.069", "1.069"}));
    EXPECT_EQ(msgs.Messages()[0].text, U("Profil \"B\" wirklich löschen?"));
    EXPECT_EQ(msgs.Messages()[3].text, U("Wirklich alle Profile löschen?"));
    EXPECT_EQ(msgs.Messages()[0].style, wxYES_NO | wxICON_EXCLAMATION);
}

TEST_F(ProfilDlgTest, DeletingTheOnlyNamedProfileBringsTheDefaultBack)
{
    TProfil a;
    a.Name = "A";
    profile.AddProfil(a);
    auto dlg = MakeDlg();
    EXPECT_TRUE(dlg->GetChoiceProfil()->IsEnabled());
    TMsgRecorder msgs;
    msgs.Answer(wxYES);
    RunModal(
        *dlg, [&] { Tool(*dlg, ID_PROFIL_LOESCHEN); }, EModalEnd::ByDriver);
    EXPECT_TRUE(dlg->m_ProfilData.IsNurDefault());
    EXPECT_FALSE(dlg->GetChoiceProfil()->IsEnabled());
    EXPECT_EQ(Ana(*dlg)->GetItemCount(), 6);
}

TEST_F(ProfilDlgTest, RowsMoveAndAreRemovedWithTheirEntries)
{
    auto dlg = MakeDlg();
    CProfilGraphsListAna* list = Ana(*dlg);
    EXPECT_FALSE(list->CanMoveUp());
    EXPECT_FALSE(list->CanRemove());
    list->SelectRow(0);
    EXPECT_FALSE(list->CanMoveUp());
    EXPECT_TRUE(list->CanMoveDown());
    Click(*dlg->GetGraphsCtrlAna(), wxID_DOWN);
    EXPECT_EQ(list->GetSelectedRow(), 1);
    EXPECT_EQ(Mws(list->GetGraphs()), (std::vector<int>{1, 0, 2, 3, 4, 5}));
    EXPECT_EQ(list->GetTextValue(0, 0), devList.Dev(0).GetStdBezAna(1, true, 0));
    list->SelectRow(5);
    EXPECT_FALSE(list->CanMoveDown());
    Click(*dlg->GetGraphsCtrlAna(), wxID_UP);
    EXPECT_EQ(Mws(list->GetGraphs()), (std::vector<int>{1, 0, 2, 3, 5, 4}));
    // Removing the last row selects none; removing another selects the one behind it.
    list->SelectRow(5);
    Click(*dlg->GetGraphsCtrlAna(), wxID_DELETE);
    EXPECT_EQ(list->GetSelectedRow(), -1);
    list->SelectRow(1);
    Click(*dlg->GetGraphsCtrlAna(), wxID_DELETE);
    EXPECT_EQ(list->GetSelectedRow(), 1);
    EXPECT_EQ(Mws(list->GetGraphs()), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(dlg->GetGraphsCtrlAna()->GetLabel(), "Analog (4 von max. 16):");
    // The Delete key removes the selected row too.
    list->SelectRow(0);
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_DELETE;
    list->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(Mws(list->GetGraphs()), (std::vector<int>{2, 3, 5}));
}

TEST_F(ProfilDlgTest, RearrangeDropsMoveOwnRowsOnly)
{
    auto dlg = MakeDlg();
    CProfilGraphsListAna* list = Ana(*dlg);
    const wxString format = list->GetRearrangeDndFormat();
    auto bytes = [](int32_t pid, uint32_t id, int row) {
        std::vector<unsigned char> b(TRearrangeDndSize);
        unsigned char buf[TRearrangeDndSize];
        WriteRearrangeDnd(TRearrangeDnd{pid, id, row}, buf);
        b.assign(buf, buf + TRearrangeDndSize);
        return b;
    };
    const int32_t pid = GetDndProcessId();
    auto drop = [&](const wxString& f, const std::vector<unsigned char>& b, int target) {
        return list->DropRearrange(f, b.data(), b.size(), target);
    };
    EXPECT_TRUE(drop(format, bytes(pid, list->GetListId(), 0), 3));
    EXPECT_EQ(Mws(list->GetGraphs()), (std::vector<int>{1, 2, 3, 0, 4, 5}));
    EXPECT_EQ(list->GetSelectedRow(), 3);
    EXPECT_TRUE(drop(format, bytes(pid, list->GetListId(), 3), 0));
    EXPECT_EQ(Mws(list->GetGraphs()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Refused: onto itself, from another process, from the digital list, a row that does not
    // exist, past the last row, a cut record, the digital list's format.
    EXPECT_FALSE(drop(format, bytes(pid, list->GetListId(), 2), 2));
    EXPECT_FALSE(drop(format, bytes(pid + 1, list->GetListId(), 0), 3));
    EXPECT_FALSE(drop(format, bytes(pid, Dig(*dlg)->GetListId(), 0), 3));
    EXPECT_FALSE(drop(format, bytes(pid, list->GetListId(), 6), 3));
    EXPECT_FALSE(drop(format, bytes(pid, list->GetListId(), -1), 3));
    EXPECT_FALSE(drop(format, bytes(pid, list->GetListId(), 0), 6));
    std::vector<unsigned char> cut = bytes(pid, list->GetListId(), 0);
    cut.pop_back();
    EXPECT_FALSE(drop(format, cut, 3));
    EXPECT_FALSE(drop(Dig(*dlg)->GetRearrangeDndFormat(), bytes(pid, list->GetListId(), 0), 3));
    EXPECT_EQ(Mws(list->GetGraphs()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ProfilDlgTest, AddButtonFollowsTheSelectionAndWarnsBeyondTheLimit)
{
    // 15 analog and 16 digital graphs.
    TProfil p;
    p.Name = "P";
    for (int i = 0; i < 15; ++i)
        p.GraphsAna.emplace_back(0, i, TColour(0, 0, static_cast<unsigned char>(i)));
    for (int i = 0; i < 16; ++i)
        p.GraphsDig.emplace_back(0, i, TColour(0, 0, static_cast<unsigned char>(i)));
    profile.AddProfil(p);
    auto dlg = MakeDlg();
    wxTreeCtrl* tree = dlg->GetTreeMessw();
    auto* button = dynamic_cast<wxButton*>(dlg->FindWindow(ID_PROFIL_HINZUFUEGEN));
    ASSERT_NE(button, nullptr);
    dlg->Show();
    // Only device and group items: disabled.
    SelectTreeItems(tree, [&](const wxTreeItemId& id) { return tree->GetItemData(id) == nullptr; });
    EXPECT_FALSE(dlg->HasSelectedMessw());
    dlg->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(button->IsEnabled());
    // Analog 17, 18, 19 and digital 18, 19.
    SelectTreeItems(tree, [&](const wxTreeItemId& id) {
        const auto* d = dynamic_cast<TProfilMesswTreeItemData*>(tree->GetItemData(id));
        return d != nullptr && d->m_Mw >= (d->m_bAnalog ? 17 : 18);
    });
    dlg->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(button->IsEnabled());
    {
        TMsgRecorder msgs;
        msgs.Answer(wxCANCEL);
        Click(*dlg, ID_PROFIL_HINZUFUEGEN);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.125"});
        EXPECT_EQ(Ana(*dlg)->GetItemCount(), 15);
    }
    TMsgRecorder msgs;
    msgs.Answer(wxOK);
    Click(*dlg, ID_PROFIL_HINZUFUEGEN);
    ASSERT_EQ(msgs.Messages().size(), 1u);
    EXPECT_EQ(msgs.Messages()[0].text,
              U("Es kann maximal 1 analoger Messwert hinzugefügt werden.\nEs kann kein digitaler Messwert "
                "hinzugefügt werden. Die maximale Anzahl ist bereits erreicht."));
    EXPECT_EQ(msgs.Messages()[0].parent, dlg.get());
    ASSERT_EQ(Ana(*dlg)->GetItemCount(), 16);
    EXPECT_EQ(Ana(*dlg)->GetGraphs().back().Mw, 17);
    EXPECT_EQ(Dig(*dlg)->GetItemCount(), 16);
    dlg->Hide();
}

TEST_F(ProfilDlgTest, DropsOnTheGraphLists)
{
    auto dlg = MakeDlg();
    CProfilGraphsListDig* dig = Dig(*dlg);
    auto* target = dynamic_cast<TProfilGraphsDropTarget*>(dig->GetDropTarget());
    ASSERT_NE(target, nullptr);
    TProfilMesswDnd data;
    data.pid = GetDndProcessId();
    data.ana = {{0, 7}, {0, 8}};
    data.dig = {{0, 9}};
    {
        // From another running program: refused without a word.
        TMsgRecorder msgs;
        TProfilMesswDnd fremd = data;
        fremd.pid += 1;
        EXPECT_EQ(target->Drop(fremd, wxDragCopy), wxDragNone);
        EXPECT_TRUE(msgs.Messages().empty());
    }
    {
        TMsgRecorder msgs;
        msgs.Answer(wxOK);
        EXPECT_EQ(target->Drop(data, wxDragCopy), wxDragCopy);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.123"});
        ASSERT_EQ(dig->GetItemCount(), 6);
        EXPECT_EQ(dig->GetGraphs().back().Mw, 9);
        EXPECT_EQ(dig->GetGraphs().back().Col, TColour(0, 160, 160)); // table entry 5 after five graphs
    }
    // The analog list takes its two.
    auto* anaTarget = dynamic_cast<TProfilGraphsDropTarget*>(Ana(*dlg)->GetDropTarget());
    ASSERT_NE(anaTarget, nullptr);
    TMsgRecorder msgs;
    msgs.Answer(wxOK);
    EXPECT_EQ(anaTarget->Drop(data, wxDragCopy), wxDragCopy);
    EXPECT_EQ(Ana(*dlg)->GetItemCount(), 8);

    // The data object refuses bytes that do not fit their counts.
    TProfilMesswDndData obj;
    const unsigned char bad[12] = {1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(obj.SetData(sizeof bad, bad));
    TProfilMesswDndData voll({{0, 1}}, {});
    EXPECT_EQ(voll.GetDataSize(), 20u);
    std::vector<unsigned char> buf(voll.GetDataSize());
    EXPECT_TRUE(voll.GetDataHere(buf.data()));
    EXPECT_TRUE(obj.SetData(buf.size(), buf.data()));
    EXPECT_EQ(obj.m_Data.ana, (TMesswPaare{{0, 1}}));
}

TEST_F(ProfilDlgTest, ColourAndScaleCellsReachTheProfileAndTheUserColours)
{
    TwoProfiles();
    profile.SetAktuell(0);
    auto dlg = MakeDlg();
    CProfilGraphsListAna* list = Ana(*dlg);
    SetColourDialogFn([](wxWindow*, wxColourData& data) {
        data.SetColour(wxColour(10, 20, 30));
        data.SetCustomColour(0, wxColour(9, 9, 9));
        return true;
    });
    auto* renderer = dynamic_cast<CDvColorRenderer*>(list->GetColumn(1)->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    wxVariant v;
    list->GetValue(v, 1, 1);
    renderer->SetValue(v);
    renderer->ActivateCell(wxRect(0, 0, 40, 10), list->GetModel(), list->RowToItem(1), 1, nullptr);
    list->SetValue(wxVariant(40L), 0, 2); // a scale index beyond the scales
    EXPECT_EQ(list->GetGraphs()[1].Col, TColour(10, 20, 30));
    EXPECT_EQ(list->GetGraphs()[0].Skal, 0);
    EXPECT_EQ(list->GetGraphs()[1].Skal, 5);
    EXPECT_EQ(dlg->m_CustColors.Get(0), TColour(9, 9, 9));
    EXPECT_EQ(dlg->m_CustColors.Get(3), TColour(1, 2, 3)); // offered to the colour dialog and kept
}

// A new graph never takes a colour that a row shows, also after the user recoloured rows: the
// colour chosen in a row counts, not the one the row was given.
TEST_F(ProfilDlgTest, NewGraphsTakeNoColourARowShows)
{
    const TColour rot(255, 0, 0), gruen(0, 165, 0), blau(0, 0, 255), braun(128, 64, 0), tuerkis(0, 160, 160);
    TProfil eins;
    eins.Name = "Eins";
    eins.GraphsAna = {TProfilGraphAna(0, 0, rot)};
    const struct
    {
        const char* what;
        bool bEins;   // the profile with one red analog graph, else the automatic default profile
        bool bAnalog; // the list recoloured and added to
        int row;
        TColour neu;  // the colour the row is given
        TColour want; // the colour of the added graph
    } cases[] = {
        // The next table colour would be green; red is free again.
        {"one red graph made green", true, true, 0, gruen, rot},
        // Six analog graphs: the seventh would take brown, which the first row now shows.
        {"analog row 0 made brown", false, true, 0, braun, rot},
        // Five digital graphs: the sixth would take turquoise, which the third row now shows.
        {"digital row 2 made turquoise", false, false, 2, tuerkis, blau},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        profile = TMesswDiagrProfilData();
        if (c.bEins)
            profile.AddProfil(eins);
        auto dlg = MakeDlg();
        dlg->Show();
        CProfilGraphsBaseList* list = c.bAnalog ? static_cast<CProfilGraphsBaseList*>(Ana(*dlg)) : Dig(*dlg);
        const int rows = list->GetItemCount();
        Recolour(*list, c.row, c.neu);
        SelectTreeItems(dlg->GetTreeMessw(), [&](const wxTreeItemId& id) {
            const auto* d = dynamic_cast<TProfilMesswTreeItemData*>(dlg->GetTreeMessw()->GetItemData(id));
            return d != nullptr && d->m_bAnalog == c.bAnalog && d->m_Mw == 19;
        });
        Click(*dlg, ID_PROFIL_HINZUFUEGEN);
        ASSERT_EQ(list->GetItemCount(), rows + 1);
        std::vector<TColour> shown;
        if (c.bAnalog) {
            for (const auto& g : Ana(*dlg)->GetGraphs())
                shown.push_back(g.Col);
        } else {
            for (const auto& g : Dig(*dlg)->GetGraphs())
                shown.push_back(g.Col);
        }
        EXPECT_EQ(shown[static_cast<size_t>(c.row)], c.neu);
        EXPECT_EQ(shown.back(), c.want);
        dlg->Hide();
    }
}

TEST_F(ProfilDlgTest, RunHandsProfilesAndColoursBackOnOkOnly)
{
    TwoProfiles();
    for (int button : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(button);
        TMesswDiagrProfilData data = profile;
        TCustomColors custom = colours;
        TWindowPos placement;
        TModalScript script([&](wxDialog* dlg) {
            wxTheApp->CallAfter([dlg, button] {
                auto* profilDlg = dynamic_cast<CProfilDlg*>(dlg);
                ASSERT_NE(profilDlg, nullptr);
                profilDlg->GetTextTitel()->ChangeValue("neu");
                profilDlg->m_CustColors.Set(0, TColour(7, 7, 7));
                Click(*dlg, button);
            });
            return static_cast<int>(wxID_NONE);
        });
        const bool ok = RunProfilDlg(nullptr, setup, devList, bez, data, custom, &placement);
        EXPECT_EQ(ok, button == wxID_OK);
        if (ok) {
            EXPECT_EQ(data.GetProfil(1).DiagrTitel, "neu");
            EXPECT_EQ(custom.Get(0), TColour(7, 7, 7));
        } else {
            EXPECT_EQ(data, profile);
            EXPECT_EQ(custom, colours);
        }
        EXPECT_GT(placement.width, 0); // stored either way
        EXPECT_GT(placement.height, 0);
    }
}

TEST_F(ProfilDlgTest, CloseBoxStoresOnlyThePlacement)
{
    TwoProfiles();
    auto dlg = MakeDlg();
    dlg->GetTextTitel()->ChangeValue("nicht gespeichert");
    const int result = RunModal(*dlg, [&] { dlg->Close(); });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_GT(pos.width, 0);
    EXPECT_EQ(dlg->m_ProfilData.GetProfil(1).DiagrTitel, wxString());
}

// The maximised state is not checked: without a window manager, Xvfb never maximises a window.
TEST_F(ProfilDlgTest, PlacementGivesTheSizeButAlwaysCentres)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(0, 0), wxSize(1000, 800));
    frame->Show();
    ASSERT_TRUE(WaitRepainted(frame)) << "the parent was never shown";
    {
        pos = TWindowPos(); // nothing stored: 510 x 345 dialog units
        pos.width = 0;
        auto dlg = MakeDlg(frame);
        EXPECT_EQ(dlg->GetSize(), dlg->ConvertDialogToPixels(wxSize(510, 345)));
    }
    {
        pos.x = 5;
        pos.y = 5;
        pos.width = 700;
        pos.height = 600;
        auto dlg = MakeDlg(frame);
        EXPECT_EQ(dlg->GetSize(), wxSize(700, 600));
        const wxPoint centre = dlg->GetRect().GetPosition() + wxPoint(350, 300);
        const wxRect fr = frame->GetRect();
        EXPECT_NEAR(centre.x, fr.x + fr.width / 2, 2);
        EXPECT_NEAR(centre.y, fr.y + fr.height / 2, 2);
    }
    DestroyAndWait(frame);
}

TEST(ProfilAddDlgTest, NameRulesAndModes)
{
    TMesswDiagrProfilData data;
    TProfil a;
    a.Name = "Sommer";
    data.AddProfil(a);
    {
        CProfilAddDlg dlg(nullptr, &data, false);
        EXPECT_EQ(dlg.GetTitle(), U("Neues Profil hinzufügen"));
        auto* ok = dynamic_cast<wxButton*>(dlg.FindWindow(wxID_OK));
        auto* text = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(ID_PROFILADD_NAME));
        ASSERT_TRUE(ok && text);
        EXPECT_FALSE(ok->IsEnabled());
        EXPECT_NE(TAddDlgScript::FindCheck(&dlg), nullptr);
        TMsgRecorder msgs;
        msgs.Answer(wxOK);
        const int result = RunModal(dlg, [&] {
            text->SetValue("x");
            EXPECT_TRUE(ok->IsEnabled());
            text->SetValue("");
            EXPECT_FALSE(ok->IsEnabled());
            text->SetValue("Sommer");
            Click(dlg, wxID_OK); // refused, stays open with the name selected
            EXPECT_TRUE(dlg.IsModal());
            EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == text; }));
            long from = 0, to = 0;
            text->GetSelection(&from, &to);
            EXPECT_EQ(to - from, 6);
            text->SetValue(" sommer ");
            Click(dlg, wxID_OK);
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dlg.m_Name, " sommer ");
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{"1.070"});
        EXPECT_EQ(msgs.Messages()[0].text, U("Das Profil \"Sommer\" existiert bereits."));
        EXPECT_EQ(msgs.Messages()[0].parent, &dlg);
    }
    {
        CProfilAddDlg dlg(nullptr, &data, true);
        EXPECT_EQ(dlg.GetTitle(), "Profil erstellen");
        EXPECT_EQ(TAddDlgScript::FindCheck(&dlg), nullptr);
        EXPECT_FALSE(dlg.IsCopy());
        EXPECT_EQ(RunModal(dlg, [&] { Click(dlg, wxID_CANCEL); }), wxID_CANCEL);
        EXPECT_TRUE(dlg.m_Name.empty());
    }
}

// Runs simulated input one step per 40 ms; ten seconds after the last, for a while, every
// 200 ms `ende`, which ends a drag that missed its release (a drop on a busy machine may take
// seconds). Each step runs from a timer of its own started
// before the step: a step may enter the drag's own loop and stay there, and the timer that
// runs it cannot fire again until it returns. A step may wait for what the input before it set
// off: it is tried again every 40 ms until its condition holds (at most kGuiWaitMs).
class TInputSteps
{
public:
    TInputSteps(std::vector<std::function<void()>> steps, std::function<void()> ende)
        : m_Steps(std::move(steps)), m_Ende(std::move(ende))
    {
    }
    ~TInputSteps() { Stop(); }
    void WaitBefore(size_t step, std::function<bool()> ready) { m_Ready[step] = std::move(ready); }
    void Start() { Next(); }
    // The last step has run (what it set off may still be on its way).
    bool StepsDone() const { return m_bStepsDone; }
    void Stop()
    {
        m_bStopped = true;
        for (auto& t : m_Timers)
            t->Stop();
    }

private:
    class TStep : public wxTimer
    {
    public:
        explicit TStep(TInputSteps& owner) : m_Owner(owner) {}
        void Notify() override { m_Owner.Run(); }

    private:
        TInputSteps& m_Owner;
    };

    void Next()
    {
        if (m_bStopped || m_Tail > 40)
            return;
        m_Timers.push_back(std::make_unique<TStep>(*this));
        m_Timers.back()->StartOnce(m_Next < m_Steps.size() ? 40 : m_Tail == 0 ? 10000 : 200);
    }
    void Run()
    {
        if (m_bStopped)
            return;
        const auto wait = m_Ready.find(m_Next);
        if (wait != m_Ready.end() && !wait->second()) {
            if (m_WaitingAt != m_Next)
                m_Waited.Start();
            m_WaitingAt = m_Next;
            if (m_Waited.Time() < kGuiWaitMs) {
                Next();
                return;
            }
        }
        const bool bStep = m_Next < m_Steps.size();
        const size_t k = m_Next++;
        if (!bStep)
            ++m_Tail;
        Next();
        if (bStep) {
            m_Steps[k]();
            if (k + 1 == m_Steps.size())
                m_bStepsDone = true;
        } else {
            m_Ende();
        }
    }

    std::vector<std::function<void()>> m_Steps;
    std::function<void()> m_Ende;
    std::vector<std::unique_ptr<TStep>> m_Timers;
    size_t m_Next = 0;
    int m_Tail = 0;
    bool m_bStopped = false;
    bool m_bStepsDone = false;
    std::map<size_t, std::function<bool()>> m_Ready;
    size_t m_WaitingAt = SIZE_MAX;
    wxStopWatch m_Waited;
};

// A drag with the left button from one screen point to another in twelve moves, run by
// TInputSteps; a drag that missed its release is ended with Escape. The second half of the way
// waits until the toolkit has taken the pointer for its drag (input before lands on the list
// itself, and a release there ends no drag), and the release until the drop site, the GTK
// widget `target`, has been told of the pointer at the end of the way (on a busy machine the
// toolkit passes on fewer moves than the pointer made, and drops where it last told).
class TMouseDrag
{
public:
    TMouseDrag(const wxPoint& from, const wxPoint& to, void* target)
        : m_Motions(target), m_Input(Steps(from, to), [this] {
              if (!GtkPointerGrabbed())
                  return;
              m_Sim.MouseUp();
              m_Sim.Char(WXK_ESCAPE);
          })
    {
        m_Input.WaitBefore(2 + 6, [] { return GtkPointerGrabbed(); });
        m_Input.WaitBefore(2 + 12, [this, to] { return m_Motions.SeenAt(to); });
        m_Input.Start();
    }
    const TInputSteps& Input() const { return m_Input; }

private:
    std::vector<std::function<void()>> Steps(const wxPoint& from, const wxPoint& to)
    {
        std::vector<std::function<void()>> steps;
        steps.push_back([this, from] { m_Sim.MouseMove(from); });
        steps.push_back([this] { m_Sim.MouseDown(); });
        for (int i = 1; i <= 12; ++i)
            steps.push_back([this, from, to, i] { m_Sim.MouseMove(from + (to - from) * i / 12); });
        steps.push_back([this] { m_Sim.MouseUp(); });
        return steps;
    }

    wxUIActionSimulator m_Sim;
    TGtkDragMotions m_Motions;
    TInputSteps m_Input;
};

// The one test with real input: values dragged from the tree with the mouse onto the analog
// list. The drop's decisions are tested above without the mouse.
TEST_F(ProfilDlgTest, DragWithTheMouseAddsValues)
{
    auto dlg = MakeDlg();
    dlg->Show();
    wxTreeCtrl* tree = dlg->GetTreeMessw();
    wxTreeItemId item;
    ForEachTreeItem(tree, [&](const wxTreeItemId& id) {
        const auto* d = dynamic_cast<TProfilMesswTreeItemData*>(tree->GetItemData(id));
        if (d != nullptr && d->m_bAnalog && d->m_Mw == 10)
            item = id;
    });
    ASSERT_TRUE(item.IsOk());
    tree->UnselectAll();
    tree->SelectItem(item);
    tree->EnsureVisible(item);
    ASSERT_TRUE(WaitRepainted(dlg.get())) << "the dialog was never shown";
    wxRect r;
    ASSERT_TRUE(tree->GetBoundingRect(item, r, true));
    const wxPoint from = tree->ClientToScreen(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    CProfilGraphsListAna* list = Ana(*dlg);
    const wxRect lr = list->GetScreenRect();
    const wxPoint to(lr.x + lr.width / 2, lr.y + lr.height - 10);
    TMsgRecorder msgs;
    // The drag runs its own loop from the tree's begin-drag event on, so the input after the
    // press comes from a timer.
    {
        TMouseDrag drag(from, to, list->GtkGetTreeView());
        EXPECT_TRUE(PumpUntil([&] { return list->GetItemCount() == 7; }));
    }
    EXPECT_EQ(list->GetGraphs().back().Mw, 10);
    dlg->Hide();
}

// Rows dragged with the mouse within the analog list, down and up: the dragged row ends at the
// row under the pointer where it is let go, the rows between shift by one. Let go below the
// last row, nothing moves.
TEST_F(ProfilDlgTest, RowsDraggedWithTheMouseEndAtTheTargetRow)
{
    const int unten = -1; // below the last row
    const struct
    {
        int von, nach;
        std::vector<int> want; // analog values of the rows afterwards
    } cases[] = {
        {0, 3, {1, 2, 3, 0, 4, 5}}, {4, 2, {0, 1, 4, 2, 3, 5}},     {1, 5, {0, 2, 3, 4, 5, 1}},
        {5, 0, {5, 0, 1, 2, 3, 4}}, {3, unten, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.von << " onto " << c.nach);
        auto dlg = MakeDlg();
        dlg->Show();
        CProfilGraphsListAna* list = Ana(*dlg);
        ASSERT_EQ(Mws(list->GetGraphs()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        ASSERT_TRUE(WaitRepainted(dlg.get())) << "the dialog was never shown";
        // The middle of a row's text cell on the screen; row 6 lies below the last row.
        auto mitte = [&](int row) {
            const wxRect r = list->GetItemRect(list->RowToItem(std::min(row, 5)), list->GetColumn(0));
            const wxPoint p(r.x + r.width / 2, r.y + r.height / 2 + (row - std::min(row, 5)) * r.height);
            EXPECT_LT(p.y, list->GetClientSize().y);
            return list->ClientToScreen(p);
        };
        const int nach = c.nach == unten ? 6 : c.nach;
        {
            // The toolkit ends its drag only after the drop is answered, and lets go of the
            // dragged row later still; the list must live until then.
            TGtkDragEnds ends(list->GtkGetTreeView());
            TMouseDrag drag(mitte(c.von), mitte(nach), list->GtkGetTreeView());
            PumpUntil([&] { return Mws(list->GetGraphs()) == c.want && drag.Input().StepsDone(); });
            EXPECT_TRUE(PumpUntil([&ends] { return ends.Done(); })) << "the drag did not end";
        }
        EXPECT_EQ(Mws(list->GetGraphs()), c.want);
        EXPECT_EQ(list->GetSelectedRow(), c.nach == unten ? c.von : c.nach);
        // The rows show what their entries hold.
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(list->GetTextValue(static_cast<unsigned>(row), 0),
                      devList.Dev(0).GetStdBezAna(c.want[static_cast<size_t>(row)], true, 0));
        dlg->Hide();
    }
}

} // namespace
