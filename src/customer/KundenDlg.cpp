/*
 * Holds three small modal dialogs that share the helpers above them: choosing the customer to
 * open, adding a customer, and asking for a customer's new name. The open and add dialogs fill a
 * choice from a fresh read of the customers folder. In that choice the own data is the entry from
 * GetEigeneDatenEntry, and KundeOfChoice turns it back into the empty name. Each OnOK handler
 * checks the input and calls event.Skip() only when it passes, so the default handling ends the
 * dialog with wxID_OK. Returning without Skip keeps the dialog open with the name field refocused.
 * Only the add dialog creates anything on disk; the rename dialog just hands back the name it
 * checked.
 */
#include "customer/KundenDlg.h"

#include "app/MsgSeam.h"
#include "app/TextButton.h"
#include "customer/Kunden.h"
#include "customer/KundenAdmin.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr long kDlgStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

int Border(const wxWindow* win)
{
    return win->FromDIP(5);
}

// A control width given in dialog units; the height stays the control's own.
wxSize DlgWidth(wxWindow* win, int dialogUnits)
{
    // A height of -1 leaves the control at its default height.
    return wxSize(win->ConvertDialogToPixels(wxSize(dialogUnits, 0)).x, -1);
}

// The standard OK / Cancel row; OK is the default button.
wxStdDialogButtonSizer* AddButtonRow(wxWindow* dlg, wxBoxSizer* top, wxButton*& ok)
{
    auto* buttons = new wxStdDialogButtonSizer;
    ok = new CTextButton(dlg, wxID_OK, _("&OK"));
    // As the default button, OK is what Enter presses.
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new CTextButton(dlg, wxID_CANCEL, _("&Abbrechen")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, Border(dlg));
    return buttons;
}

// Fills a choice with the own-data entry and the customers found on disk now, and selects the
// preset (letter case ignored), else the own-data entry.
void FillKundenChoice(wxChoice* choice, const wxString& datenpfad, const wxString& preset)
{
    choice->Clear();
    const CKundenList liste(datenpfad);
    choice->Append(GetEigeneDatenEntry());
    for (const wxString& kunde : liste.GetKunden())
        choice->Append(kunde);
    // The preset is matched ignoring case, so "maier" selects "Maier". A preset that no longer
    // exists falls back to the own-data entry, which is matched exactly.
    int sel = preset.empty() ? wxNOT_FOUND : choice->FindString(preset, false);
    if (sel == wxNOT_FOUND)
        sel = choice->FindString(GetEigeneDatenEntry(), true);
    choice->SetSelection(sel);
}

// The customer an entry of such a choice stands for; "" for the own data.
wxString KundeOfChoice(const wxChoice* choice)
{
    const int sel = choice->GetSelection();
    // With nothing selected the result is the empty name, the same as for the own data.
    if (sel == wxNOT_FOUND)
        return wxString();
    const wxString text = choice->GetString(static_cast<unsigned>(sel));
    // The own-data entry begins with a blank, which IsKundeNameValid refuses for a customer name,
    // so a customer the user named never matches it.
    return text == GetEigeneDatenEntry() ? wxString() : text;
}

wxString InvalidNameText()
{
    return _(
        "Die Kundenbezeichnung enthält unzulässige Zeichen.\n\nDie Zeichen / \\ ? * : | \" < > dürfen nicht "
        "verwendet werden.\nEin Leerzeichen oder Punkt am Anfang oder Ende ist ebenfalls nicht zulässig.");
}

wxString ExistsText(const wxString& name)
{
    return wxString::Format(_("Der Kunde \"%s\" existiert bereits."), name);
}

void FocusAndSelect(wxTextCtrl* text)
{
    text->SetFocus();
    text->SelectAll();
}

} // namespace

wxString GetEigeneDatenEntry()
{
    // The leading blank sets the entry apart from every name that passes IsKundeNameValid.
    return " " + wxString(_("eigene Daten"));
}

// ---------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(CKundenOpenDlg, wxDialog)
    EVT_CHOICE(ID_KUNDE_CHOICE, CKundenOpenDlg::OnKundeChoice)
    EVT_BUTTON(wxID_OK, CKundenOpenDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CKundenOpenDlg::CKundenOpenDlg(wxWindow* parent, const wxString& datenpfad, const wxString& kunde)
    : wxDialog(parent, wxID_ANY, _("Kunde wählen"), wxDefaultPosition, wxDefaultSize, kDlgStyle),
      m_Datenpfad(datenpfad), m_Kunde(kunde)
{
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CKundenOpenDlg::CreateControls()
{
    const int b = Border(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Kunde:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    m_pChoiceKunde =
        new wxChoice(this, ID_KUNDE_CHOICE, wxDefaultPosition, DlgWidth(this, 110), 0, nullptr, wxCB_SORT);
    row->Add(m_pChoiceKunde, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);
    wxButton* ok = nullptr;
    // OK stays enabled here, since the own data is always a valid pick.
    AddButtonRow(this, top, ok);
    SetSizer(top);
    FillControls();
}

void CKundenOpenDlg::FillControls()
{
    FillKundenChoice(m_pChoiceKunde, m_Datenpfad, m_Kunde);
}

void CKundenOpenDlg::OnKundeChoice(wxCommandEvent&)
{
    // m_Kunde follows each pick; OnOK reads the choice once more for the case where no pick event
    // came.
    m_Kunde = KundeOfChoice(m_pChoiceKunde);
}

void CKundenOpenDlg::OnOK(wxCommandEvent& event)
{
    // The customer the user sees is the one opened, also when the preset no longer exists and
    // the choice fell back to the own data without a choice event.
    m_Kunde = KundeOfChoice(m_pChoiceKunde);
    // Skip lets the default handler end the dialog with wxID_OK.
    event.Skip();
}

// ---------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(CKundenAddDlg, wxDialog)
    EVT_TEXT(ID_KUNDE_NAME, CKundenAddDlg::OnNameText)
    EVT_CHECKBOX(ID_KUNDE_COPY, CKundenAddDlg::OnCopyCheck)
    EVT_CHOICE(ID_KUNDE_CHOICE, CKundenAddDlg::OnCopyChoice)
    EVT_BUTTON(wxID_OK, CKundenAddDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CKundenAddDlg::CKundenAddDlg(wxWindow* parent, const wxString& datenpfad, const TKundenVerwaltung& kundenVerw)
    : wxDialog(parent, wxID_ANY, _("Kunde hinzufügen"), wxDefaultPosition, wxDefaultSize, kDlgStyle),
      m_Datenpfad(datenpfad), m_KundenVerw(kundenVerw)
{
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CKundenAddDlg::CreateControls()
{
    const int b = Border(this);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Neuer Kunde:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 b);
    m_pTextName = new wxTextCtrl(this, ID_KUNDE_NAME, wxEmptyString, wxDefaultPosition, DlgWidth(this, 100));
    nameRow->Add(m_pTextName, 1, wxALIGN_CENTER_VERTICAL | wxALL, b);
    top->Add(nameRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);

    m_pCheckCopy = new wxCheckBox(this, ID_KUNDE_COPY, _("Einstellungen übernehmen von:"));
    top->Add(m_pCheckCopy, 0, wxLEFT | wxRIGHT | wxTOP, b);

    auto* copyRow = new wxBoxSizer(wxHORIZONTAL);
    copyRow->AddSpacer(ConvertDialogToPixels(wxSize(10, 0)).x);
    m_pChoiceCopy =
        new wxChoice(this, ID_KUNDE_CHOICE, wxDefaultPosition, DlgWidth(this, 110), 0, nullptr, wxCB_SORT);
    copyRow->Add(m_pChoiceCopy, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    top->Add(copyRow, 0, wxLEFT | wxRIGHT | wxBOTTOM, b);

    AddButtonRow(this, top, m_pBtnOk);
    // OK stays off until the name field has text (OnNameText).
    m_pBtnOk->Disable();
    SetSizer(top);
    FillControls();
}

void CKundenAddDlg::FillControls()
{
    m_pCheckCopy->SetValue(m_KundenVerw.bCopySetup);
    FillKundenChoice(m_pChoiceCopy, m_Datenpfad, m_KundenVerw.CopyKunde);
    // The source choice can only be used while copying is ticked.
    m_pChoiceCopy->Enable(m_KundenVerw.bCopySetup);
}

void CKundenAddDlg::OnNameText(wxCommandEvent&)
{
    // Only emptiness is checked while typing; the full rule is applied when OK is pressed.
    m_pBtnOk->Enable(!m_pTextName->GetValue().empty());
}

void CKundenAddDlg::OnCopyCheck(wxCommandEvent&)
{
    // The ticked state goes into m_KundenVerw, which the caller reads back after the dialog.
    m_KundenVerw.bCopySetup = m_pCheckCopy->GetValue();
    m_pChoiceCopy->Enable(m_KundenVerw.bCopySetup);
}

void CKundenAddDlg::OnCopyChoice(wxCommandEvent&)
{
    m_KundenVerw.CopyKunde = KundeOfChoice(m_pChoiceCopy);
}

void CKundenAddDlg::RefocusName()
{
    FocusAndSelect(m_pTextName);
}

void CKundenAddDlg::OnOK(wxCommandEvent& event)
{
    const wxString name = m_pTextName->GetValue();
    // CreateKundeDir checks the rule and letter-case clashes and makes the folder. Each result
    // other than KUNDE_NEU_OK has its own message and leaves the dialog open.
    const int rc = CreateKundeDir(m_Datenpfad, name);
    if (rc == KUNDE_NEU_NAME_UNGUELTIG) {
        MsgBox("1.043", InvalidNameText(), wxOK | wxICON_EXCLAMATION, this);
        RefocusName();
        return;
    }
    if (rc == KUNDE_NEU_EXISTIERT) {
        MsgBox("1.044", ExistsText(name), wxOK | wxICON_EXCLAMATION, this);
        RefocusName();
        return;
    }
    if (rc != KUNDE_NEU_OK) {
        wxString text = _("Fehler beim Erzeugen des Kundenordners.");
        // KUNDE_NEU_KEIN_SCHREIBRECHT adds the hint about write rights; KUNDE_NEU_FEHLER gets the
        // plain message.
        if (rc == KUNDE_NEU_KEIN_SCHREIBRECHT)
            text +=
                "\n" +
                wxString(_("Fehlende Schreibrechte auf den Datenordner von Torvel bzw. dessen Unterordner."));
        MsgBox("1.045", text, wxOK | wxICON_EXCLAMATION, this);
        RefocusName();
        return;
    }

    // The new customer becomes the current one in the record, set only after its folder exists.
    m_KundenVerw.Aktuell = name;
    // The source the user sees is the one taken over, as in the open dialog.
    m_KundenVerw.CopyKunde = KundeOfChoice(m_pChoiceCopy);
    event.Skip();
}

// ---------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(CKundenRenameDlg, wxDialog)
    EVT_TEXT(ID_KUNDE_NEU, CKundenRenameDlg::OnNeuText)
    EVT_BUTTON(wxID_OK, CKundenRenameDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CKundenRenameDlg::CKundenRenameDlg(wxWindow* parent, const wxString& datenpfad, const wxString& alterName)
    : wxDialog(parent, wxID_ANY, _("Kunde umbenennen"), wxDefaultPosition, wxDefaultSize, kDlgStyle),
      m_Datenpfad(datenpfad), m_AlterName(alterName)
{
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CKundenRenameDlg::CreateControls()
{
    const int b = Border(this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Alter Kundenname:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              b);
    m_pTextAlt = new wxTextCtrl(this, ID_KUNDE_ALT, m_AlterName, wxDefaultPosition, DlgWidth(this, 100),
                                wxTE_READONLY);
    grid->Add(m_pTextAlt, 1, wxEXPAND | wxALL, b);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Neuer Kundenname:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              b);
    m_pTextNeu = new wxTextCtrl(this, ID_KUNDE_NEU, wxEmptyString, wxDefaultPosition, DlgWidth(this, 100));
    grid->Add(m_pTextNeu, 1, wxEXPAND | wxALL, b);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);

    AddButtonRow(this, top, m_pBtnOk);
    m_pBtnOk->Disable();
    SetSizer(top);

    // ChangeValue sends no text event, so OK stays off until the user changes the name.
    m_pTextNeu->ChangeValue(m_AlterName);
    FocusAndSelect(m_pTextNeu);
}

void CKundenRenameDlg::OnNeuText(wxCommandEvent&)
{
    const wxString neu = m_pTextNeu->GetValue();
    // A name equal to the old one ignoring case keeps OK off, so "MAIER" for "Maier" cannot be
    // confirmed.
    m_pBtnOk->Enable(!neu.empty() && neu.CmpNoCase(m_AlterName) != 0);
}

void CKundenRenameDlg::OnOK(wxCommandEvent& event)
{
    const wxString name = m_pTextNeu->GetValue();
    // The same rule as for a new customer.
    if (!CKundenList::IsKundeNameValid(name)) {
        MsgBox("1.046", InvalidNameText(), wxOK | wxICON_EXCLAMATION, this);
        FocusAndSelect(m_pTextNeu);
        return;
    }
    // Checked against a fresh read of the disk, ignoring case, so a folder made since the dialog
    // opened is caught too.
    if (CKundenList(m_Datenpfad).Exists(name)) {
        MsgBox("1.047", ExistsText(name), wxOK | wxICON_EXCLAMATION, this);
        FocusAndSelect(m_pTextNeu);
        return;
    }
    // Kept for GetNeuerName; the folder itself is moved by the caller.
    m_NeuerName = name;
    event.Skip();
}
