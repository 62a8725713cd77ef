#include "ui/DisplayDevPage.h"

#include "device/BezData.h"
#include "device/Device.h"
#include "device/Messwerte.h"
#include "ui/display/DisplaySpalten.h"

#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

constexpr int B = 5; // border in device-independent pixels
// A list's full size and its name columns, in dialog units.
constexpr int ListeDlu = 250;
constexpr int SpalteDlu = 90;
constexpr int ListeHoeheDlu = 50;
// The narrowest a list gets, however short its texts: two of them fit beside each other in the
// program's first window size (800 x 600) with room to spare. Longer texts widen the page's
// minimum, below which it scrolls.
constexpr int ListeMinDlu = 120;
// Around a cell's text: what the list leaves free beside it (8 pixels) and a little more.
constexpr int TextRand = 12;

const wxColour& GrauZeile()
{
    static const wxColour grau(235, 235, 235);
    return grau;
}

// The box around a list. The toolkit's best size of a static box follows what it holds at its
// present size, and the box's sizer takes that as its minimum: the page would keep the width its
// lists once had. This box needs no more than its frame; the list inside says the rest.
class CWerteBox : public wxStaticBox
{
public:
    explicit CWerteBox(wxWindow* parent)
        : wxStaticBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox")
    {
    }

protected:
    wxSize DoGetBestSize() const override
    {
        int oben = 0, rand = 0;
        GetBordersForSizer(&oben, &rand);
        return wxSize(2 * rand, oben + rand);
    }
};

void SetRow(wxListCtrl* list, long row, const wxString& std, const wxString& bez)
{
    list->InsertItem(row, std);
    list->SetItem(row, 1, bez);
    if (row % 2 == 1)
        list->SetItemBackgroundColour(row, GrauZeile());
}

} // namespace

CDisplayDevPage::CDisplayDevPage(wxWindow* parent, const CDevice& dev, const TDevBez& devBez, int logMode)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL, "panel"),
      m_Dev(dev), m_DevBez(devBez), m_LogMode(logMode)
{
    CreateControls();
    InitMesswBez();
}

wxListCtrl* CDisplayDevPage::CreateList(wxWindow* box)
{
    // The size given here becomes the list's minimum, the narrowest it gets; UpdateListen
    // widens it after its texts.
    auto* list =
        new wxListCtrl(box, wxID_ANY, wxDefaultPosition, wxDLG_UNIT(box, wxSize(ListeMinDlu, ListeHoeheDlu)),
                       wxLC_REPORT | wxLC_NO_HEADER, wxDefaultValidator, "listCtrl");
    const int breite = wxDLG_UNIT(box, wxSize(ListeDlu, 0)).GetWidth();
    const int spalte = wxDLG_UNIT(box, wxSize(SpalteDlu, 0)).GetWidth();
    list->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, spalte);
    list->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, spalte);
    list->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, breite - 2 * spalte - 4);
    list->Bind(wxEVT_SIZE, [this, list](wxSizeEvent& event) {
        event.Skip();
        UpdateSpalten(list);
    });
    return list;
}

void CDisplayDevPage::MessBedarf(wxListCtrl* list)
{
    TDisplayBedarf& bedarf = Bedarf(list);
    bedarf = TDisplayBedarf();
    const int rand = FromDIP(TextRand);
    for (int i = 0; i < list->GetItemCount(); ++i) {
        int* spalten[] = {&bedarf.name, &bedarf.bez, &bedarf.wert};
        for (int col = 0; col < 3; ++col) {
            const wxString text = list->GetItemText(i, col);
            if (!text.empty())
                *spalten[col] = std::max(*spalten[col], list->GetTextExtent(text).x + rand);
        }
    }
}

void CDisplayDevPage::UpdateListen()
{
    std::vector<wxListCtrl*> listen;
    for (wxListCtrl* list : {m_pListAna, m_pListDig}) {
        if (list->IsShown())
            listen.push_back(list);
    }
    const int listeMin = wxDLG_UNIT(this, wxSize(ListeMinDlu, 0)).GetWidth();
    // The lists' widths, their frames included, that hold every text whole. A vertical scroll
    // bar is reckoned with, whether the list's height shows one now or not: the page's minimum
    // must not change with its height.
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    std::vector<int> bedarf;
    int summe = 0;
    for (wxListCtrl* list : listen) {
        const int rahmen = list->GetWindowBorderSize().x + scrollBar;
        bedarf.push_back(GetDisplayBreite(Bedarf(list)) + rahmen);
        list->SetMinSize(wxSize(std::max(bedarf.back(), listeMin), list->GetMinHeight()));
        summe += list->GetMinWidth();
    }
    const wxSize min = GetSizer()->GetMinSize();
    SetMinSize(ClientToWindowSize(min));

    // What the page's width leaves for the lists beside the boxes around them and the gap
    // between; no less than at the page's minimum, where it holds every text.
    const int breite = std::max(GetClientSize().x, min.x) - (min.x - summe);
    const std::vector<int> breiten = GetDisplayListen(breite, listeMin, bedarf);
    for (size_t i = 0; i < listen.size(); ++i)
        listen[i]->SetMinSize(wxSize(breiten[i], listen[i]->GetMinHeight()));
    Layout();
}

void CDisplayDevPage::UpdateSpalten(wxListCtrl* list)
{
    wxWindow* box = list->GetParent();
    // The rows' area, without the vertical scroll bar of a list with more rows than it shows.
    const int breite = list->GetClientSize().x;
    const TDisplaySpalten s =
        GetDisplaySpalten(breite, wxDLG_UNIT(box, wxSize(SpalteDlu, 0)).GetWidth(), Bedarf(list));
    if (list->GetColumnWidth(0) != s.name)
        list->SetColumnWidth(0, s.name);
    if (list->GetColumnWidth(1) != s.bez)
        list->SetColumnWidth(1, s.bez);
    if (list->GetColumnWidth(2) != s.wert)
        list->SetColumnWidth(2, s.wert);
}

void CDisplayDevPage::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    const int b = FromDIP(B);

    auto box = [&](wxListCtrl*& list) {
        auto* sb = new CWerteBox(this);
        auto* sbSizer = new wxStaticBoxSizer(sb, wxHORIZONTAL);
        list = CreateList(sb);
        sbSizer->Add(list, 1, wxALL | wxEXPAND, b);
        // Its width is the list's, which UpdateListen sets.
        sizer->Add(sbSizer, 0, wxALL | wxEXPAND, b);
        return sbSizer;
    };
    wxSizer* boxAna = box(m_pListAna);
    sizer->AddSpacer(4 * b);
    wxSizer* boxDig = box(m_pListDig);
    // An empty box beside the other list would only narrow it: a device without values of one
    // kind shows the other list alone.
    const int anzAna = m_Dev.GetAnzAnalog();
    const int anzDig = m_Dev.GetAnzDigital();
    if ((anzAna == 0) != (anzDig == 0)) {
        sizer->Hide(anzAna == 0 ? boxAna : boxDig);
        sizer->Hide(1); // the gap
    }
    SetSizer(sizer);
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { UpdateListen(); });
}

void CDisplayDevPage::InitMesswBez()
{
    m_pListAna->DeleteAllItems();
    m_pListDig->DeleteAllItems();
    for (int i = 0; i < m_Dev.GetAnzAnalog(); ++i)
        SetRow(m_pListAna, i, m_Dev.GetStdBezAna(i, false, m_LogMode), m_DevBez.GetBezAnalog(i));
    for (int i = 0; i < m_Dev.GetAnzDigital(); ++i)
        SetRow(m_pListDig, i, m_Dev.GetStdBezDig(i, false, m_LogMode), m_DevBez.GetBezDigital(i));
    UpdateTexte();
}

void CDisplayDevPage::SetDsplMessw(const TDevMessw& messw)
{
    wxASSERT_MSG(m_Dev.GetAnzAnalog() == messw.AnzAnalog(), "m_Dev.GetAnzAnalog() == messw.AnzAnalog()");
    wxASSERT_MSG(m_Dev.GetAnzDigital() == messw.AnzDigital(), "m_Dev.GetAnzDigital() == messw.AnzDigital()");
    const int anzAna = std::min(messw.AnzAnalog(), m_pListAna->GetItemCount());
    for (int i = 0; i < anzAna; ++i)
        m_pListAna->SetItem(i, 2, messw.m_Analog[static_cast<size_t>(i)].GetTxtEh(1, true));
    const int anzDig = std::min(messw.AnzDigital(), m_pListDig->GetItemCount());
    for (int i = 0; i < anzDig; ++i)
        m_pListDig->SetItem(i, 2, messw.m_Digital[static_cast<size_t>(i)].GetTxt(true));
    UpdateTexte();
}

void CDisplayDevPage::ClearDsplMessw()
{
    for (wxListCtrl* list : {m_pListAna, m_pListDig}) {
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetItem(i, 2, wxString());
    }
    UpdateTexte();
}

void CDisplayDevPage::UpdateTexte()
{
    MessBedarf(m_pListAna);
    MessBedarf(m_pListDig);
    UpdateListen();
    // A list whose width stayed the same gets no size event.
    UpdateSpalten(m_pListAna);
    UpdateSpalten(m_pListDig);
}
