#include "diagram/ProfilGraphsCtrl.h"

#include "diagram/ProfilBitmaps.h"
#include "diagram/ProfilGraphsBaseList.h"

#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(CProfilGraphsCtrl, wxPanel)
    EVT_UPDATE_UI(wxID_UP, CProfilGraphsCtrl::OnUpdateButtons)
    EVT_UPDATE_UI(wxID_DOWN, CProfilGraphsCtrl::OnUpdateButtons)
    EVT_UPDATE_UI(wxID_DELETE, CProfilGraphsCtrl::OnUpdateButtons)
    EVT_BUTTON(wxID_UP, CProfilGraphsCtrl::OnButton)
    EVT_BUTTON(wxID_DOWN, CProfilGraphsCtrl::OnButton)
    EVT_BUTTON(wxID_DELETE, CProfilGraphsCtrl::OnButton)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// A caption that asks for the room of its longest text, so that the panel's minimum size does
// not change with the row count.
class CCaption : public wxStaticText
{
public:
    using wxStaticText::wxStaticText;
    wxString m_Widest;

protected:
    wxSize DoGetBestSize() const override
    {
        wxSize size = wxStaticText::DoGetBestSize();
        size.x += std::max(0, GetTextExtent(m_Widest).x - GetTextExtent(GetLabelText()).x);
        return size;
    }
};

} // namespace

void CProfilGraphsCtrl::Create(wxWindow* parent, wxWindowID id)
{
    wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
    const int b = FromDIP(5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pLabel = new CCaption(this, wxID_ANY, wxString());
    top->Add(m_pLabel, 0, wxEXPAND | wxALL, b);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pList = CreateList();
    // The list scrolls: its rows and columns must not set the dialog's minimum size.
    m_pList->SetMinSize(ConvertDialogToPixels(wxSize(80, 40)));
    row->Add(m_pList, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto add = [this, buttons, b](int btnId, EProfilBild bild, const wxString& tip) {
        auto* button = new wxBitmapButton(this, btnId, MakeProfilBitmap(bild));
        button->SetToolTip(tip);
        // One border between the buttons, not two: both panes stacked must fit a small screen's
        // work area under a window manager's frame.
        buttons->Add(button, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, b);
    };
    add(wxID_UP, EProfilBild::Hinauf, _("Hinauf"));
    add(wxID_DOWN, EProfilBild::Hinunter, _("Hinunter"));
    add(wxID_DELETE, EProfilBild::Entfernen, _("Entfernen"));
    row->Add(buttons, 0);
    top->Add(row, 1, wxEXPAND);
    SetSizer(top);
}

void CProfilGraphsCtrl::SetLabel(const wxString& label)
{
    wxPanel::SetLabel(label);
    if (m_pLabel != nullptr)
        m_pLabel->SetLabelText(label);
    Layout();
}

void CProfilGraphsCtrl::SetCaption(const wxString& label, const wxString& widest)
{
    if (auto* caption = dynamic_cast<CCaption*>(m_pLabel))
        caption->m_Widest = widest;
    SetLabel(label);
}

void CProfilGraphsCtrl::OnUpdateButtons(wxUpdateUIEvent& event)
{
    switch (event.GetId()) {
    case wxID_UP: event.Enable(m_pList->CanMoveUp()); break;
    case wxID_DOWN: event.Enable(m_pList->CanMoveDown()); break;
    default: event.Enable(m_pList->CanRemove()); break;
    }
}

void CProfilGraphsCtrl::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case wxID_UP: m_pList->MoveUp(); break;
    case wxID_DOWN: m_pList->MoveDown(); break;
    default: m_pList->RemoveSelected(); break;
    }
}
