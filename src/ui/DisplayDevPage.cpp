#include "ui/DisplayDevPage.h"

#include "device/BezData.h"
#include "device/Device.h"
#include "device/Messwerte.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int B = 5; // border in device-independent pixels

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
    auto* list = new wxListCtrl(box, wxID_ANY, wxDefaultPosition, wxDLG_UNIT(box, wxSize(250, 50)),
                                wxLC_REPORT | wxLC_NO_HEADER, wxDefaultValidator, "listCtrl");
    const int breite = wxDLG_UNIT(box, wxSize(250, 0)).GetWidth();
    const int spalte = wxDLG_UNIT(box, wxSize(90, 0)).GetWidth();
    list->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, spalte);
    list->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, spalte);
    list->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, breite - 2 * spalte - 4);
    return list;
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
        sbSizer->Add(list, 0, wxALL | wxEXPAND, b);
        sizer->Add(sbSizer, 0, wxALL | wxEXPAND, b);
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
}

void CDisplayDevPage::ClearDsplMessw()
{
    for (wxListCtrl* list : {m_pListAna, m_pListDig}) {
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetItem(i, 2, wxString());
    }
}
