// The notes list and the notes panel under Xvfb: order newest first, the cells of both forms,
// periods, a hidden panel catching up, deletions that keep every item on its note, and the
// compact form's column fit.
#include "ui/notes/NotizenDsplPanel.h"
#include "ui/notes/NotizenListCtrl.h"

#include "support/GuiTestUtil.h"
#include "support/TestCatalog.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

TNotiz Notiz(int tag, int std, const wxString& text, unsigned knoten = 0, unsigned kat = 0,
             const wxString& autor = wxString())
{
    TNotiz n(TDatumUhrzeit(tag, 3, 2026, std, 0, 0, 0));
    n.m_Text = text;
    n.m_CanKnoten = knoten;
    n.m_Kategorie = kat;
    n.m_Autor = autor;
    return n;
}

// The header window of a generic report list: the child above the rows; null without a header.
wxWindow* HeaderOf(wxListCtrl* list)
{
    for (wxWindow* child : list->GetChildren()) {
        if (child->IsShown() && child->GetPosition().y == 0 && child->GetSize().y < list->GetSize().y / 2)
            return child;
    }
    return nullptr;
}

// The header as drawn now: painted afresh, then taken from the screen.
wxImage HeaderPicture(wxWindow* header)
{
    EXPECT_TRUE(WaitRepainted(header));
    return GetWindowShot(header);
}

// For each pixel column x in [von, bis) of the picture: how many of its pixels are text, i.e.
// dark (the header's background and its button frames are light).
std::vector<int> DarkPerColumn(const wxImage& bild, int von, int bis)
{
    std::vector<int> n;
    for (int x = von; x < bis; ++x) {
        int dunkel = 0;
        for (int y = 0; y < bild.GetHeight(); ++y) {
            const int hell = bild.GetRed(x, y) * 299 + bild.GetGreen(x, y) * 587 + bild.GetBlue(x, y) * 114;
            if (hell < 128 * 1000)
                ++dunkel;
        }
        n.push_back(dunkel);
    }
    return n;
}

class NotizenListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitNotizKategorieTxt();
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "notes", wxDefaultPosition, wxSize(900, 300));
        m_pFrame->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    void TearDown() override { DestroyAndWait(m_pFrame); }
    CNotizenListCtrl* MakeList(bool bCompact)
    {
        auto* list = new CNotizenListCtrl(m_pFrame, wxID_ANY, &m_Notizen, bCompact);
        m_pFrame->GetSizer()->Add(list, 1, wxEXPAND);
        m_pFrame->Layout();
        m_pFrame->Show();
        return list;
    }
    // Text of every item's column, top to bottom.
    static std::vector<wxString> Column(CNotizenListCtrl* list, int col)
    {
        std::vector<wxString> texts;
        for (long i = 0; i < list->GetItemCount(); ++i)
            texts.push_back(list->GetItemText(i, col));
        return texts;
    }

    TNotizen m_Notizen;
    wxFrame* m_pFrame = nullptr;
};

TEST_F(NotizenListTest, ListsNewestFirstWithTheCellsOfBothForms)
{
    m_Notizen.AddNotiz(Notiz(2, 8, "acht", 0, 2, "Ida"));
    m_Notizen.AddNotiz(Notiz(2, 9, "neun\nzweite Zeile", 5, 4, "Bo"));
    CNotizenListCtrl* kompakt = MakeList(true);
    CNotizenListCtrl* voll = MakeList(false);
    kompakt->FillList();
    voll->FillList();

    ASSERT_EQ(kompakt->GetItemCount(), 2);
    ASSERT_EQ(kompakt->GetColumnCount(), 3);
    ASSERT_EQ(voll->GetColumnCount(), 5);
    const wxString neun = TDatum(2, 3, 2026).StrMitWochentag() + " 09:00:00";
    const wxString acht = TDatum(2, 3, 2026).StrMitWochentag() + " 08:00:00";
    EXPECT_EQ(Column(kompakt, 0), (std::vector<wxString>{neun, acht}));
    EXPECT_EQ(Column(kompakt, 1), (std::vector<wxString>{"CAN 5", ""}));
    EXPECT_EQ(Column(kompakt, 2), (std::vector<wxString>{"neun", "acht"}));
    EXPECT_EQ(Column(voll, 0), (std::vector<wxString>{neun, acht}));
    EXPECT_EQ(Column(voll, 1), (std::vector<wxString>{g_NotizKategorieTxt[4], g_NotizKategorieTxt[2]}));
    EXPECT_EQ(Column(voll, 2), (std::vector<wxString>{"5", ""}));
    EXPECT_EQ(Column(voll, 3), (std::vector<wxString>{"Bo", "Ida"}));
    EXPECT_EQ(Column(voll, 4), (std::vector<wxString>{"neun", "acht"}));
    EXPECT_EQ(kompakt->NoteIndexOfItemPos(0), 1);
    EXPECT_EQ(kompakt->ItemPosOfNoteIndex(0), 1);
}

TEST_F(NotizenListTest, PeriodSelectsItsDaysAndMapsPositionsBothWays)
{
    for (int tag = 1; tag <= 6; ++tag)
        m_Notizen.AddNotiz(Notiz(tag, 12, wxString::Format("Tag %d", tag)));
    CNotizenListCtrl* list = MakeList(true);
    list->SetZeitraum(TDatum(2, 3, 2026), TDatum(4, 3, 2026));
    list->FillList();
    EXPECT_EQ(Column(list, 2), (std::vector<wxString>{"Tag 4", "Tag 3", "Tag 2"}));
    for (long pos = 0; pos < 3; ++pos) {
        const int index = list->NoteIndexOfItemPos(pos);
        EXPECT_EQ(index, 3 - pos);
        EXPECT_EQ(list->ItemPosOfNoteIndex(index), pos);
    }
    EXPECT_EQ(list->ItemPosOfNoteIndex(0), -1);
    EXPECT_EQ(list->ItemPosOfNoteIndex(5), -1);

    list->SelectNotiz(2);
    EXPECT_EQ(list->GetSelNotiz(), 2);
    list->SelectNotiz(5); // not listed: nothing changes
    EXPECT_EQ(list->GetSelNotiz(), 2);
    list->SelectFirst();
    EXPECT_EQ(list->GetSelNotiz(), 3);
    list->ClearList();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetSelNotiz(), -1);
}

// Deleting the newest, the oldest or a middle note: the list and the notes stay in step, every
// remaining item shows its note, and a selected item's place goes to the next older note.
TEST_F(NotizenListTest, DeletionKeepsEveryItemOnItsNote)
{
    struct TFall
    {
        int index;      // note deleted (0 oldest .. 3 newest)
        int selNachher; // note selected afterwards, as an index after the deletion
    };
    const TFall faelle[] = {{3, 2}, {0, -1}, {1, 0}};
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.index);
        m_Notizen.Clear();
        for (int tag = 1; tag <= 4; ++tag)
            m_Notizen.AddNotiz(Notiz(tag, 10, wxString::Format("N%d", tag)));
        CNotizenListCtrl* list = MakeList(false);
        list->FillList();
        list->SelectNotiz(f.index);
        list->SetFocus();

        ASSERT_TRUE(list->DeleteNotiz(f.index));
        m_Notizen.Delete(static_cast<unsigned>(f.index));
        PumpUntil([&] { return list->GetSelNotiz() == f.selNachher; });

        ASSERT_EQ(list->GetItemCount(), 3);
        for (long pos = 0; pos < 3; ++pos) {
            const int index = list->NoteIndexOfItemPos(pos);
            EXPECT_EQ(list->GetItemText(pos, 4), m_Notizen.GetNotiz(static_cast<unsigned>(index)).m_Text);
        }
        EXPECT_EQ(list->GetSelNotiz(), f.selNachher);
        list->Destroy();
    }
}

TEST_F(NotizenListTest, DeletingTheLastItemLeavesNoSelection)
{
    m_Notizen.AddNotiz(Notiz(1, 10, "allein"));
    CNotizenListCtrl* list = MakeList(false);
    list->FillList();
    list->SelectFirst();
    ASSERT_TRUE(list->DeleteNotiz(0));
    m_Notizen.Delete(0);
    PumpUntil([&] { return list->GetSelNotiz() == -1; });
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetSelNotiz(), -1);
}

TEST_F(NotizenListTest, CompactColumnsKeepTheirWidthsWhileTheyFitAndTheLastTakesTheRest)
{
    CNotizenListCtrl* list = MakeList(true);
    const int w0 = list->GetColumnWidth(0);
    const int w1 = list->GetColumnWidth(1);
    struct TFall
    {
        int breite;
        int erwartet0, erwartet1, erwartet2;
    };
    const TFall faelle[] = {
        {w0 + w1 + 200, w0, w1, 200},
        {w0 + w1 / 2, w0, w1 / 2, 0},
        {w0 / 2, w0 / 2, 0, 0},
    };
    for (const TFall& f : faelle) {
        SCOPED_TRACE(f.breite);
        m_pFrame->GetSizer()->Detach(list);
        list->SetSize(list->GetSize().x - list->GetClientSize().x + f.breite, 150);
        PumpUntil([&] {
            return list->GetClientSize().x == f.breite && list->GetColumnWidth(0) == f.erwartet0 &&
                   list->GetColumnWidth(1) == f.erwartet1 && list->GetColumnWidth(2) == f.erwartet2;
        });
        EXPECT_EQ(list->GetClientSize().x, f.breite);
        EXPECT_EQ(list->GetColumnWidth(0), f.erwartet0);
        EXPECT_EQ(list->GetColumnWidth(1), f.erwartet1);
        EXPECT_EQ(list->GetColumnWidth(2), f.erwartet2);
    }
}

// The header as the toolkit draws it, at the default widths, in the sources' German and in
// English. Each column's title is drawn once at its default width and once in the same column
// widened: the two pictures must agree up to a few pixels before the divider, and the widened one
// must show nothing of the title from there on. A title cut by the next column, shortened, or
// ending at the divider fails. The compact form has no header row, so no title to cut.
TEST_F(NotizenListTest, HeadersAreWholeAtTheDefaultWidthsInBothLanguages)
{
    // Pixels between a title's last text pixel and the divider.
    const int kLuft = 3;
    for (const char* lang : {"", "en"}) {
        const wxString sprache = *lang ? lang : "de";
        SCOPED_TRACE(sprache);
        std::unique_ptr<TScopedProgramCatalog> catalog;
        if (*lang) {
            catalog = std::make_unique<TScopedProgramCatalog>(lang);
            ASSERT_TRUE(catalog->IsOk());
        }
        CNotizenListCtrl* kompakt = MakeList(true);
        CNotizenListCtrl* list = MakeList(false);
        m_pFrame->SetSize(0, 0, 1270, 300);
        m_pFrame->Layout();
        EXPECT_EQ(HeaderOf(kompakt), nullptr) << "the compact form shows a header";
        wxWindow* header = HeaderOf(list);
        ASSERT_NE(header, nullptr);

        int links = 0;
        for (int col = 0; col < list->GetColumnCount(); ++col) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            ASSERT_TRUE(list->GetColumn(col, item));
            SCOPED_TRACE(item.GetText());
            const int breite = list->GetColumnWidth(col);
            const wxImage normal = HeaderPicture(header);
            ASSERT_GE(normal.GetWidth(), links + breite);
            const std::vector<int> titel = DarkPerColumn(normal, links, links + breite - kLuft);

            list->SetColumnWidth(col, breite + 120);
            const wxImage ganz = HeaderPicture(header);
            list->SetColumnWidth(col, breite);
            // What the header shows of the widened column, short of its divider.
            const int bis = std::min(links + breite + 120, ganz.GetWidth()) - kLuft;
            ASSERT_GE(bis, links + breite + 20) << "too little of the widened column is seen";
            const std::vector<int> ganzerTitel = DarkPerColumn(ganz, links, bis);

            if (col == 2) {
                SaveImageArtifact(normal, "notes-header-" + sprache);
                SaveImageArtifact(ganz, "notes-header-" + sprache + "-wide");
            }
            ASSERT_GT(std::count_if(ganzerTitel.begin(), ganzerTitel.end(), [](int n) { return n > 0; }), 0)
                << "no title drawn";
            const auto ende =
                std::find_if(ganzerTitel.rbegin(), ganzerTitel.rend(), [](int n) { return n > 0; });
            const int titelEnde = static_cast<int>(ganzerTitel.rend() - ende); // one past its last pixel
            EXPECT_LE(titelEnde, breite - kLuft)
                << "the title needs " << titelEnde + kLuft << " px, the column is " << breite;
            EXPECT_EQ(titel, std::vector<int>(ganzerTitel.begin(), ganzerTitel.begin() + breite - kLuft))
                << "the title is drawn otherwise at the default width";
            links += breite;
        }
        kompakt->Destroy();
        list->Destroy();
    }
}

TEST_F(NotizenListTest, HiddenPanelListsNothingUntilItIsShown)
{
    m_Notizen.AddNotiz(Notiz(1, 10, "eins"));
    m_Notizen.AddNotiz(Notiz(2, 10, "zwei"));
    auto* panel = new CNotizenDsplPanel(m_pFrame, &m_Notizen);
    m_pFrame->GetSizer()->Add(panel, 1, wxEXPAND);
    m_pFrame->Show();
    panel->SetZeitraum(TDatum(1, 3, 2026), TDatum(1, 3, 2026));
    EXPECT_EQ(Column(panel->GetList(), 2), (std::vector<wxString>{"eins"}));

    panel->Hide();
    panel->SetZeitraum(TDatum(2, 3, 2026), TDatum(2, 3, 2026));
    EXPECT_EQ(panel->GetList()->GetItemCount(), 0);
    EXPECT_TRUE(panel->IsRefreshPending());
    panel->Show();
    EXPECT_FALSE(panel->IsRefreshPending());
    EXPECT_EQ(Column(panel->GetList(), 2), (std::vector<wxString>{"zwei"}));
    EXPECT_EQ(panel->GetList()->GetId(), 6209);
}

} // namespace
