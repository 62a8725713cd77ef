// The profile dialogs of both diagram pages run from the pages in the real main window: a
// profile created with the questions, edited and handed to the page with the user colours on
// OK; Cancel keeps the profiles and stores only the placement; delete and delete all; the
// customer's profiles in Setup.xml as soon as the dialog ended with OK.
#include "MainFrameFixture.h"

#include "app/DvColorRenderer.h"
#include "customer/ConfigKunde.h"
#include "device/Einheit.h"
#include "device/Messwerte.h"
#include "diagram/MesswDiagrCanvas.h"
#include "diagram/ProfilAddDlg.h"
#include "diagram/ProfilDlg.h"
#include "diagram/ProfilDlgBase.h"
#include "diagram/ProfilDlgTestUtil.h"
#include "diagram/ProfilGraphsBaseList.h"
#include "statistics/StatDiagrCanvas.h"
#include "statistics/StatProfilAddDlg.h"
#include "statistics/StatProfilDlg.h"
#include "support/MsgRecorder.h"
#include "ui/MesswDiagrPanel.h"
#include "ui/StatDiagrPanel.h"

#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>

namespace {

// What differs between the two pages; the steps are the same.
struct TPageCase
{
    const char* what;
    int page;     // notebook page
    int tool;     // the page's "Profile verwalten" tool
    int choiceId; // the page's profile choice
    int neu;      // dialog tool "Neues Profil hinzufügen"
    int addName;  // name field of the name dialog
    int hinzu;    // add button of the value tree
    int loeschen; // dialog tool "Profil löschen"
    int alle;     // dialog tool "Alle Profile löschen"
    const char *siteBisherige, *siteLoeschen, *siteAlle;
    TWindowPos TCfgWindow::*placement;
};

const TPageCase kPages[] = {
    {"measured values", 0, CMesswDiagrPanel::ID_PROFILE_VERWALTEN, CMesswDiagrPanel::ID_PROFIL, ID_PROFIL_NEU,
     ID_PROFILADD_NAME, ID_PROFIL_HINZUFUEGEN, ID_PROFIL_LOESCHEN, ID_PROFIL_ALLE_LOESCHEN, "1.126", "1.068",
     "1.069", &TCfgWindow::ProfilDlg},
    {"statistics", 1, ID_STAT_PROFILE_VERW, ID_STAT_PROFIL_CHOICE, ID_STATPROFIL_NEU, ID_STATPROFILADD_NAME,
     ID_STATPROFIL_HINZUFUEGEN, ID_STATPROFIL_LOESCHEN, ID_STATPROFIL_ALLE_LOESCHEN, "1.150", "1.148",
     "1.149", &TCfgWindow::StatProfDlg},
};

// The customer's profiles of the page's kind, as names, current index and the current
// profile's title and graph colours.
struct TProfilStand
{
    std::vector<wxString> names;
    bool bNurDefault = true;
    int aktuell = 0;
    wxString titel;
    std::vector<TColour> farben;
};

TProfilStand Stand(const CConfigKunde& cfg, int page)
{
    TProfilStand s;
    auto fill = [&s](const auto& data) {
        const wxArrayString arr = data.GetProfilNamen();
        s.names.assign(arr.begin(), arr.end());
        s.bNurDefault = data.IsNurDefault();
        s.aktuell = data.GetAktuell();
        s.titel = data.GetAktuellProfil().DiagrTitel;
    };
    if (page == 0) {
        fill(cfg.MesswProfile);
        const TProfil& p = cfg.MesswProfile.GetAktuellProfil();
        for (const auto& g : p.GraphsAna)
            s.farben.push_back(g.Col);
        for (const auto& g : p.GraphsDig)
            s.farben.push_back(g.Col);
    } else {
        fill(cfg.StatProfile);
        for (const auto& g : cfg.StatProfile.GetAktuellProfil().Graphs)
            s.farben.push_back(g.Col);
    }
    return s;
}

// The title the page's diagram shows.
wxString ShownTitel(wxWindow* page)
{
    if (auto* messw = dynamic_cast<CMesswDiagrPanel*>(page))
        return messw->GetCanvas()->GetTitel();
    if (auto* stat = dynamic_cast<CStatDiagrPanel*>(page))
        return stat->GetCanvas()->m_Titel;
    ADD_FAILURE() << "not a diagram page";
    return wxString();
}

// The graph list of the dialog that holds rows (the analog or digital list, or the statistics
// list); null when none does.
CProfilGraphsBaseList* FilledList(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* list = dynamic_cast<CProfilGraphsBaseList*>(child); list && list->GetItemCount() > 0)
            return list;
        if (CProfilGraphsBaseList* found = FilledList(child))
            return found;
    }
    return nullptr;
}

// The tool bar inside `parent` that holds the tool `id`.
wxToolBar* ToolBarWith(wxWindow* parent, int id)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* tb = dynamic_cast<wxToolBar*>(child); tb && tb->FindById(id) != nullptr)
            return tb;
        if (wxToolBar* found = ToolBarWith(child, id))
            return found;
    }
    return nullptr;
}

// A click on the colour cell of the list's first row, the colour dialog answered by the hook.
void RecolourFirstRow(CProfilGraphsBaseList* list)
{
    auto* renderer = dynamic_cast<CDvColorRenderer*>(list->GetColumn(1)->GetRenderer());
    ASSERT_NE(renderer, nullptr);
    wxVariant v;
    list->GetValue(v, 0, 1);
    renderer->SetValue(v);
    renderer->ActivateCell(wxRect(0, 0, 40, 10), list->GetModel(), list->RowToItem(0), 1, nullptr);
}

class PageProfilDlgTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // The texts the program sets up at start: units and the scales offered in the lists.
        InitLogDataTxt();
        if (g_SkalTxt.empty())
            InitSkalTxt();
        // One controller with four analog and two digital values; only the automatic default
        // profiles of both diagrams.
        CConfigKunde cfg;
        cfg.SetupData.Logger = 164;
        cfg.SetupData.SetAnzDev(1);
        cfg.SetupData.SetDevID(0, DEVTYP_PT510);
        cfg.SetupData.AnzMwAna[0] = 4;
        cfg.SetupData.AnzMwDig[0] = 2;
        ASSERT_TRUE(cfg.StoreAs(SetupFile("")));
        m_Data.m_CfgTorvel.CustomColors.Clear();
        m_Data.m_CfgTorvel.CustomColors.Set(5, TColour(1, 2, 3));
    }
    void TearDown() override
    {
        SetColourDialogFn(nullptr);
        MainFrameFixture::TearDown();
    }

    // The window with the case's page shown.
    wxWindow* OpenPage(const TPageCase& c)
    {
        if (!Open())
            return nullptr;
        m_pFrame->SetSize(1000, 700);
        m_pFrame->Show();
        m_pFrame->GetNotebook()->SetSelection(static_cast<size_t>(c.page));
        EXPECT_TRUE(WaitRepainted(m_pFrame)) << "the window was never shown";
        return m_pFrame->GetNotebook()->GetPage(static_cast<size_t>(c.page));
    }
    static wxChoice* PageChoice(wxWindow* page, const TPageCase& c)
    {
        return FindCtrl<wxChoice>(page, c.choiceId);
    }

    // Sends the page's "Profile verwalten" tool as its tool bar would and drives the profile
    // dialog that it shows with `act`, which must end it. Returns how many profile dialogs ran.
    int RunFromPage(wxWindow* page, const TPageCase& c, const std::function<void(CProfilDlgBase&)>& act)
    {
        int shown = 0;
        TModalScript script([&](wxDialog* dlg) {
            auto* profilDlg = dynamic_cast<CProfilDlgBase*>(dlg);
            if (profilDlg == nullptr)
                return static_cast<int>(wxID_NONE); // the name dialog: the test's TAddDlgScript
            ++shown;
            EXPECT_EQ(dlg->GetParent(), page);
            DriveModal(*dlg, [&, profilDlg] { act(*profilDlg); });
            return static_cast<int>(wxID_NONE);
        });
        wxToolBar* tb = ToolBarWith(page, c.tool);
        EXPECT_NE(tb, nullptr);
        if (tb == nullptr)
            return 0;
        wxCommandEvent ev(wxEVT_TOOL, c.tool);
        ev.SetEventObject(tb);
        tb->GetEventHandler()->ProcessEvent(ev);
        return shown;
    }
    // Selects the n-th value (from 0) of the dialog's tree and presses the add button.
    static void AddValue(CProfilDlgBase& dlg, const TPageCase& c, int n = 0)
    {
        wxTreeCtrl* tree = dlg.GetTreeMessw();
        int k = 0;
        ASSERT_EQ(
            SelectTreeItems(
                tree, [&](const wxTreeItemId& id) { return tree->GetItemData(id) != nullptr && k++ == n; }),
            1);
        Click(dlg, c.hinzu);
    }
};

// Create with the questions, edit the title, add a value and recolour it, add another and move
// it up, OK: the page shows the
// new profile, the customer holds it, the user colours are taken over, the placement stored;
// Setup.xml holds the profiles at once.
TEST_F(PageProfilDlgTest, CreatedAndEditedProfileReachesThePageOnOk)
{
    for (const TPageCase& c : kPages) {
        SCOPED_TRACE(c.what);
        wxWindow* page = OpenPage(c);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(PageChoice(page, c)->IsEnabled());
        SetColourDialogFn([](wxWindow*, wxColourData& data) {
            data.SetColour(wxColour(10, 20, 30));
            data.SetCustomColour(0, wxColour(9, 9, 9));
            return true;
        });
        {
            TMsgRecorder msgs;
            msgs.Answer(wxYES); // keep the default profile's settings as a profile
            TAddDlgScript names(c.addName);
            names.Name("Bisher").Name("Neu");
            const int shown = RunFromPage(page, c, [&](CProfilDlgBase& dlg) {
                Tool(dlg, c.neu);
                EXPECT_EQ(dlg.GetChoiceProfil()->GetStringSelection(), "Neu");
                dlg.GetTextTitel()->ChangeValue("Neuer Titel");
                AddValue(dlg, c);
                CProfilGraphsBaseList* list = FilledList(&dlg);
                ASSERT_NE(list, nullptr);
                RecolourFirstRow(list);
                // A second value, moved above the first.
                AddValue(dlg, c, 1);
                ASSERT_EQ(list->GetItemCount(), 2);
                list->SelectRow(1);
                Click(*list->GetParent(), wxID_UP);
                dlg.SetSize(dlg.FromDIP(wxSize(720, 620)));
                Click(dlg, wxID_OK);
            });
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(msgs.Sites(), std::vector<wxString>{c.siteBisherige});
            EXPECT_EQ(names.Left(), 0u);
        }
        wxChoice* choice = PageChoice(page, c);
        EXPECT_TRUE(choice->IsEnabled());
        EXPECT_EQ(choice->GetCount(), 2u);
        EXPECT_EQ(choice->GetStringSelection(), "Neu");
        EXPECT_EQ(ShownTitel(page), "Neuer Titel");
        const TProfilStand s = Stand(m_pFrame->GetCfgKunde(), c.page);
        EXPECT_EQ(s.names, (std::vector<wxString>{"Bisher", "Neu"}));
        EXPECT_FALSE(s.bNurDefault);
        EXPECT_EQ(s.aktuell, 1);
        EXPECT_EQ(s.titel, "Neuer Titel");
        ASSERT_EQ(s.farben.size(), 2u);
        EXPECT_NE(s.farben[0], TColour(10, 20, 30));
        EXPECT_EQ(s.farben[1], TColour(10, 20, 30)) << "the recoloured value moved down";
        EXPECT_EQ(m_Data.m_CfgTorvel.CustomColors.Get(0), TColour(9, 9, 9));
        EXPECT_EQ(m_Data.m_CfgTorvel.CustomColors.Get(5), TColour(1, 2, 3));
        const TWindowPos& pos = m_pFrame->GetCfgWindow().*c.placement;
        EXPECT_EQ(pos.width, 720);
        EXPECT_EQ(pos.height, 620);

        // Setup.xml holds the profiles as soon as the dialog ended, and still after the window
        // closed.
        for (bool bOpen : {true, false}) {
            SCOPED_TRACE(bOpen ? "window open" : "window closed");
            if (!bOpen) {
                ASSERT_TRUE(TryClose());
            }
            CConfigKunde stored;
            ASSERT_EQ(stored.Load(SetupFile("")), 0);
            const TProfilStand d = Stand(stored, c.page);
            EXPECT_EQ(d.names, s.names);
            EXPECT_EQ(d.aktuell, 1);
            EXPECT_EQ(d.titel, "Neuer Titel");
            EXPECT_EQ(d.farben, s.farben);
        }
        // The next case starts from the default profiles again.
        SetUp();
    }
}

// Everything done in the dialog and then Cancel: profiles, choice and colours as before; only
// the placement is stored.
TEST_F(PageProfilDlgTest, CancelKeepsTheProfilesAndStoresThePlacement)
{
    for (const TPageCase& c : kPages) {
        SCOPED_TRACE(c.what);
        wxWindow* page = OpenPage(c);
        ASSERT_NE(page, nullptr);
        const TProfilStand vorher = Stand(m_pFrame->GetCfgKunde(), c.page);
        const TCustomColors farben = m_Data.m_CfgTorvel.CustomColors;
        const std::string setupVorher = ReadFileBytes(SetupFile(""));
        SetColourDialogFn([](wxWindow*, wxColourData& data) {
            data.SetColour(wxColour(10, 20, 30));
            data.SetCustomColour(0, wxColour(9, 9, 9));
            return true;
        });
        TMsgRecorder msgs;
        msgs.Answer(wxNO); // discard the default profile's settings
        TAddDlgScript names(c.addName);
        names.Name("Verworfen");
        EXPECT_EQ(RunFromPage(page, c,
                              [&](CProfilDlgBase& dlg) {
                                  Tool(dlg, c.neu);
                                  dlg.GetTextTitel()->ChangeValue("Titel");
                                  AddValue(dlg, c);
                                  CProfilGraphsBaseList* list = FilledList(&dlg);
                                  ASSERT_NE(list, nullptr);
                                  RecolourFirstRow(list);
                                  dlg.SetSize(dlg.FromDIP(wxSize(700, 600)));
                                  Click(dlg, wxID_CANCEL);
                              }),
                  1);
        EXPECT_EQ(msgs.Sites(), std::vector<wxString>{c.siteBisherige});
        const TProfilStand nachher = Stand(m_pFrame->GetCfgKunde(), c.page);
        EXPECT_EQ(nachher.names, vorher.names);
        EXPECT_TRUE(nachher.bNurDefault);
        EXPECT_EQ(nachher.titel, vorher.titel);
        EXPECT_EQ(nachher.farben, vorher.farben);
        EXPECT_FALSE(PageChoice(page, c)->IsEnabled());
        EXPECT_NE(ShownTitel(page), "Titel");
        EXPECT_TRUE(m_Data.m_CfgTorvel.CustomColors == farben);
        const TWindowPos& pos = m_pFrame->GetCfgWindow().*c.placement;
        EXPECT_EQ(pos.width, 700);
        EXPECT_EQ(pos.height, 600);
        EXPECT_EQ(ReadFileBytes(SetupFile("")), setupVorher) << "a cancelled dialog writes nothing";
        CloseFrame();
    }
}

// Three named profiles; one deleted, then all, each confirmed and taken over with OK.
TEST_F(PageProfilDlgTest, DeleteAndDeleteAllFromThePage)
{
    for (const TPageCase& c : kPages) {
        SCOPED_TRACE(c.what);
        wxWindow* page = OpenPage(c);
        ASSERT_NE(page, nullptr);
        {
            TMsgRecorder msgs;
            msgs.Answer(wxNO);
            TAddDlgScript names(c.addName);
            names.Name("A").Name("B").Name("C");
            RunFromPage(page, c, [&](CProfilDlgBase& dlg) {
                for (int i = 0; i < 3; ++i)
                    Tool(dlg, c.neu);
                Click(dlg, wxID_OK);
            });
        }
        ASSERT_EQ(Stand(m_pFrame->GetCfgKunde(), c.page).names, (std::vector<wxString>{"A", "B", "C"}));
        EXPECT_EQ(PageChoice(page, c)->GetStringSelection(), "C");
        {
            TMsgRecorder msgs;
            msgs.Answer(wxNO).Answer(wxYES); // the first refusal keeps it
            RunFromPage(page, c, [&](CProfilDlgBase& dlg) {
                Tool(dlg, c.loeschen);
                EXPECT_EQ(dlg.GetChoiceProfil()->GetCount(), 3u);
                Tool(dlg, c.loeschen);
                Click(dlg, wxID_OK);
            });
            EXPECT_EQ(msgs.Sites(), (std::vector<wxString>{c.siteLoeschen, c.siteLoeschen}));
            EXPECT_EQ(msgs.Messages()[0].text, wxString::FromUTF8("Profil \"C\" wirklich löschen?"));
        }
        TProfilStand s = Stand(m_pFrame->GetCfgKunde(), c.page);
        EXPECT_EQ(s.names, (std::vector<wxString>{"A", "B"}));
        wxChoice* choice = PageChoice(page, c);
        EXPECT_EQ(choice->GetCount(), 2u);
        EXPECT_EQ(choice->GetStringSelection(), s.names[static_cast<size_t>(s.aktuell)]);
        {
            TMsgRecorder msgs;
            msgs.Answer(wxYES);
            RunFromPage(page, c, [&](CProfilDlgBase& dlg) {
                Tool(dlg, c.alle);
                Click(dlg, wxID_OK);
            });
            EXPECT_EQ(msgs.Sites(), std::vector<wxString>{c.siteAlle});
        }
        s = Stand(m_pFrame->GetCfgKunde(), c.page);
        EXPECT_TRUE(s.bNurDefault);
        EXPECT_EQ(s.names.size(), 1u);
        EXPECT_FALSE(PageChoice(page, c)->IsEnabled());
        EXPECT_EQ(PageChoice(page, c)->GetCount(), 1u);
        CloseFrame();
    }
}

} // namespace
