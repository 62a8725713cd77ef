#include "ui/DisplayDevPage.h"

#include "device/BezData.h"
#include "device/Device.h"
#include "device/Messwerte.h"
#include "ui/display/DisplaySpalten.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int B = 5; // border in device-independent pixels
// A list's full size and its name columns, in dialog units.
constexpr int ListeDlu = 250;
constexpr int SpalteDlu = 90;
constexpr int ListeHoeheDlu = 50;
// The narrowest a list gets before the page scrolls: two of them fit beside each other in the
// program's first window size (800 x 600) with room to spare.
constexpr int ListeMinDlu = 120;
// Around a value text: what the list leaves free beside a cell's text (8 pixels) and a little more.
constexpr int WertRand = 12;

const wxColour& GrauZeile()
{
    static const wxColour grau(235, 235, 235);
    return grau;
}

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
    // The two lists share the page's width, down to their minimum: at a fixed full size the
    // right one was cut off in a window of the program's first size, values and all. Created
    // at that minimum, which the size given here becomes, as the box around takes its own
    // minimum from the list's size at the start.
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

void CDisplayDevPage::UpdateSpalten(wxListCtrl* list)
{
    int wertText = 0;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        const wxString text = list->GetItemText(i, 2);
        if (!text.empty())
            wertText = std::max(wertText, list->GetTextExtent(text).x + FromDIP(WertRand));
    }
    wxWindow* box = list->GetParent();
    // The rows' area, without the vertical scroll bar of a list with more rows than it shows.
    const int breite = list->GetClientSize().x;
    const TDisplaySpalten s = GetDisplaySpalten(breite, wxDLG_UNIT(box, wxSize(SpalteDlu, 0)).GetWidth(),
                                                wxDLG_UNIT(box, wxSize(ListeDlu, 0)).GetWidth(), wertText);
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
        auto* sb =
            new wxStaticBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
        auto* sbSizer = new wxStaticBoxSizer(sb, wxHORIZONTAL);
        list = CreateList(sb);
        sbSizer->Add(list, 1, wxALL | wxEXPAND, b);
        sizer->Add(sbSizer, 1, wxALL | wxEXPAND, b);
    };
    box(m_pListAna);
    sizer->AddSpacer(4 * b);
    box(m_pListDig);

    SetSizer(sizer);
    SetMinSize(sizer->GetMinSize());
}

void CDisplayDevPage::InitMesswBez()
{
    m_pListAna->DeleteAllItems();
    m_pListDig->DeleteAllItems();
    for (int i = 0; i < m_Dev.GetAnzAnalog(); ++i)
        SetRow(m_pListAna, i, m_Dev.GetStdBezAna(i, false, m_LogMode), m_DevBez.GetBezAnalog(i));
    for (int i = 0; i < m_Dev.GetAnzDigital(); ++i)
        SetRow(m_pListDig, i, m_Dev.GetStdBezDig(i, false, m_LogMode), m_DevBez.GetBezDigital(i));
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
    UpdateSpalten(m_pListAna);
    UpdateSpalten(m_pListDig);
}

void CDisplayDevPage::ClearDsplMessw()
{
    for (wxListCtrl* list : {m_pListAna, m_pListDig}) {
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetItem(i, 2, wxString());
        UpdateSpalten(list);
    }
}
