/*
 * Asks for a new profile's name in a modal dialog. The public constructor passes on the profile
 * names, the display dialog's name field id and its message site to the protected one, which
 * builds the controls and binds the events. OK stays disabled until the name field holds text.
 * OnOK accepts only a name unique among the names given at construction: it stores that name and
 * lets the dialog close, and otherwise shows a message and keeps the dialog open.
 */
#include "diagram/ProfilAddDlg.h"

#include "app/MsgSeam.h"
#include "app/TextButton.h"
#include "customer/MesswDiagrProfilData.h"
#include "diagram/ProfilGraphsRules.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CProfilAddDlg::CProfilAddDlg(wxWindow* parent, const TMesswDiagrProfilData* pProfilData,
                             bool bProfilErstellen)
    : CProfilAddDlg(parent, pProfilData ? pProfilData->GetProfilNamen() : wxArrayString(), bProfilErstellen,
                    ID_PROFILADD_NAME, "1.070")
{
}

CProfilAddDlg::CProfilAddDlg(wxWindow* parent, const wxArrayString& names, bool bProfilErstellen, int idName,
                             const wxString& siteExists)
    : wxDialog(parent, wxID_ANY, bProfilErstellen ? _("Profil erstellen") : _("Neues Profil hinzufügen")),
      m_Names(names), m_bProfilErstellen(bProfilErstellen), m_SiteExists(siteExists)
{
    CreateControls(idName);
    // Only text events from the name field update the OK button.
    Bind(wxEVT_TEXT, &CProfilAddDlg::OnText, this, idName);
    Bind(wxEVT_BUTTON, &CProfilAddDlg::OnOK, this, wxID_OK);
    // Fits the dialog to the minimum size of its sizer.
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CProfilAddDlg::CreateControls(int idName)
{
    const int b = FromDIP(5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Profilname:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    // The width is 100 dialog units converted to pixels; the height is the default.
    m_pTextName = new wxTextCtrl(this, idName, wxString(), wxDefaultPosition,
                                 wxSize(ConvertDialogToPixels(wxSize(100, 0)).x, -1));
    m_pTextName->SetMaxLength(TProfilNameMaxLen);
    row->Add(m_pTextName, 1, wxALL | wxEXPAND, b);
    top->Add(row, 0, wxEXPAND | wxALL, b);
    // Only normal mode has the checkbox. Otherwise m_pCheckCopy stays null, which IsCopy checks
    // for.
    if (!m_bProfilErstellen) {
        m_pCheckCopy = new wxCheckBox(this, wxID_ANY, _("Einstellungen vom ausgewählten Profil kopieren"));
        top->Add(m_pCheckCopy, 0, wxLEFT | wxRIGHT | wxBOTTOM, 2 * b);
    }
    auto* buttons = new wxStdDialogButtonSizer;
    m_pButtonOK = new CTextButton(this, wxID_OK, _("&OK"));
    m_pButtonOK->SetDefault();
    // Disabled until OnText sees a name.
    m_pButtonOK->Disable();
    buttons->AddButton(m_pButtonOK);
    buttons->AddButton(new CTextButton(this, wxID_CANCEL, _("&Abbrechen")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, b);
    SetSizer(top);
}

bool CProfilAddDlg::IsCopy() const
{
    return m_pCheckCopy != nullptr && m_pCheckCopy->GetValue();
}

bool CProfilAddDlg::IsNameUnique(const wxString& name) const
{
    return IsProfilNameUnique(m_Names, name);
}

void CProfilAddDlg::OnText(wxCommandEvent& /*event*/)
{
    // Any non-empty text enables OK, blanks included.
    m_pButtonOK->Enable(!m_pTextName->GetValue().empty());
}

void CProfilAddDlg::OnOK(wxCommandEvent& event)
{
    const wxString name = m_pTextName->GetValue();
    if (IsNameUnique(name)) {
        m_Name = name;
        // Skipping lets the dialog's standard OK handling run, which closes it with wxID_OK.
        event.Skip();
        return;
    }
    // The event is not skipped, so the dialog stays open with the name selected for correction.
    MsgBox(m_SiteExists, wxString::Format(_("Das Profil \"%s\" existiert bereits."), name),
           wxOK | wxICON_EXCLAMATION, this);
    m_pTextName->SetFocus();
    m_pTextName->SelectAll();
}
