/*
 * Edits one note in a resizable dialog shown through the modeless base. The constructor builds the
 * controls, copies m_Notiz into them and sizes the dialog. OnOK copies the controls back into
 * m_Notiz before the bases and the toolkit validate and end the dialog. m_CanKnoten is the
 * validator's transfer variable between the CAN-node field and the note.
 */
#include "ui/notes/NotizEditDlg.h"

#include "app/IndexItemContainer.h"
#include "app/TextButton.h"
#include "app/WindowPosGui.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/valnum.h>

namespace {

// Border between controls, in device-independent pixels.
constexpr int kBorder = 5;
// The highest CAN node the field's validator accepts.
constexpr int kCanKnotenMax = 62;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CNotizEditDlg, CDialogWithModelessEventsToParent)
    EVT_BUTTON(wxID_OK, CNotizEditDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CNotizEditDlg::CNotizEditDlg(wxWindow* parent, wxWindowID id, const TNotiz& notiz, bool bAdd)
    : m_Notiz(notiz), m_CanKnoten(static_cast<int>(notiz.m_CanKnoten))
{
    // The base is default-constructed, so the window exists only after Create; the title tells
    // adding from editing.
    Create(parent, id, bAdd ? _("Notiz hinzufügen") : _("Notiz bearbeiten"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    CreateControls();
    // The note is copied in before the size hints, so the initial size fits the filled controls.
    TransferNotizToControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    FitToDisplay(this);
}

void CNotizEditDlg::CreateControls()
{
    const int b = FromDIP(kBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // Two columns, labels and fields; column 1 grows, so the one-line fields widen with the
    // dialog.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    auto label = [this, grid, b](const wxString& text) {
        grid->Add(new wxStaticText(this, wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    };

    label(_("Datum / Uhrzeit:"));
    auto* zeit = new wxBoxSizer(wxHORIZONTAL);
    m_pDate = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                   wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    m_pTime = new wxTimePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                   wxTP_DEFAULT, wxDefaultValidator, "timectrl");
    zeit->Add(m_pDate, 0, wxALIGN_CENTER_VERTICAL);
    zeit->Add(m_pTime, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
    grid->Add(zeit, 0, wxALL, b);

    label(_("Kategorie:"));
    m_pKategorie = new wxChoice(this, wxID_ANY);
    TIndexItemContainer(m_pKategorie).Append(g_NotizKategorieTxt);
    grid->Add(m_pKategorie, 0, wxEXPAND | wxALL, b);

    label(_("CAN-Knoten:"));
    // The validator reads and writes m_CanKnoten, and a 0 shows as an empty field.
    wxIntegerValidator<int> validator(&m_CanKnoten, wxNUM_VAL_ZERO_AS_BLANK);
    validator.SetRange(0, kCanKnotenMax);
    m_pCanKnoten = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition,
                                  wxSize(ConvertDialogToPixels(wxSize(20, 0)).x, -1), 0, validator, "text");
    grid->Add(m_pCanKnoten, 0, wxALL, b);

    label(_("Autor:"));
    m_pAutor = new wxTextCtrl(this, wxID_ANY);
    grid->Add(m_pAutor, 0, wxEXPAND | wxALL, b);
    top->Add(grid, 0, wxEXPAND);

    m_pText = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    // A few lines of the note stay in view at the dialog's smallest size.
    m_pText->SetMinSize(wxSize(-1, ConvertDialogToPixels(wxSize(0, 32)).y));
    top->Add(m_pText, 1, wxEXPAND | wxALL, b);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new CTextButton(this, wxID_OK, _("&OK"));
    // Return in a one-line field presses it; the note text keeps Return for its lines.
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new CTextButton(this, wxID_CANCEL, _("&Abbrechen")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, b);
}

void CNotizEditDlg::TransferNotizToControls()
{
    const wxDateTime zeitp = m_Notiz.m_Zeitp.GetWxDateTime();
    // An invalid time point leaves both pickers as they were created.
    if (zeitp.IsValid()) {
        m_pDate->SetValue(zeitp);
        m_pTime->SetValue(zeitp);
    }
    const int pos = TIndexItemContainer(m_pKategorie).Position(static_cast<int>(m_Notiz.m_Kategorie));
    // A key missing from the choice leaves no selection, which OnOK stores as category 0.
    if (pos >= 0)
        m_pKategorie->SetSelection(pos);
    // The member is set first because TransferToWindow shows whatever m_CanKnoten holds.
    m_CanKnoten = static_cast<int>(m_Notiz.m_CanKnoten);
    m_pCanKnoten->GetValidator()->TransferToWindow();
    // ChangeValue sends no text-change event while the note is loaded.
    m_pAutor->ChangeValue(m_Notiz.m_Autor);
    m_pText->ChangeValue(m_Notiz.m_Text);
}

void CNotizEditDlg::OnOK(wxCommandEvent& event)
{
    const wxDateTime datum = m_pDate->GetValue();
    int std = 0, min = 0, sek = 0;
    m_pTime->GetTime(&std, &min, &sek);
    // An empty date keeps the note's date, while the time is always replaced, with 0 milliseconds.
    if (datum.IsValid())
        m_Notiz.m_Zeitp.m_Datum = TDatum(datum);
    m_Notiz.m_Zeitp.m_Zeit = TUhrzeit(std, min, sek, 0);

    const int sel = m_pKategorie->GetSelection();
    m_Notiz.SetKategorie(sel == wxNOT_FOUND ? 0u : static_cast<unsigned>(TIndexItemContainer(m_pKategorie).GetKey(sel)));

    // A field that fails its transfer stores node 0; this runs again on the next OK if the
    // validation keeps the dialog open.
    m_Notiz.m_CanKnoten = m_pCanKnoten->GetValidator()->TransferFromWindow() ? static_cast<unsigned>(m_CanKnoten) : 0u;
    m_Notiz.m_Autor = m_pAutor->GetValue();
    m_Notiz.m_Text = m_pText->GetValue();
    // The bases set the return code; the toolkit then validates (a CAN node outside 0 to 62
    // keeps the dialog open), transfers and ends the dialog.
    event.Skip();
}
