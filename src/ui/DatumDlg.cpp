/*
 * Picks one day from a generic calendar that opens at the day handed in, with OK and Cancel below
 * it. The day reaches m_Datum only when the dialog ends with OK, either by the OK button or by a
 * double click on a day. Both paths call UpdateDatum before EndDialog. Cancel ends through the
 * standard id and leaves m_Datum untouched.
 */
#include "ui/DatumDlg.h"

#include "app/TextButton.h"

#include <wx/button.h>
#include <wx/generic/calctrlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace {

// Border between controls, in device-independent pixels.
constexpr int kBorder = 5;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CDatumDlg, wxDialog)
    EVT_CALENDAR(CDatumDlg::ID_CALENDAR, CDatumDlg::OnCalendarDblClick)
    EVT_BUTTON(wxID_OK, CDatumDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CDatumDlg::CDatumDlg(wxWindow* parent, const TDatum& datum)
    : wxDialog(parent, wxID_ANY, _("Tag wählen"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      m_Datum(datum)
{
    CreateControls();
    // The dialog is fitted to the calendar and the buttons, and that size becomes its minimum.
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CDatumDlg::CreateControls()
{
    const int b = FromDIP(kBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // Local midnight of the day handed in.
    const wxDateTime start = m_Datum.GetWxDateTime();
    // Weeks start on Monday, the arrows move one month at a time, and days of the neighbouring
    // months fill the first and last weeks.
    m_pCalendarCtrl = new wxGenericCalendarCtrl(this, ID_CALENDAR, start, wxDefaultPosition, wxDefaultSize,
                                                wxCAL_MONDAY_FIRST | wxCAL_SEQUENTIAL_MONTH_SELECTION |
                                                    wxCAL_SHOW_SURROUNDING_WEEKS | wxSUNKEN_BORDER,
                                                "CalendarCtrl");
    top->Add(m_pCalendarCtrl, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);

    top->Add(CreateButtonSizer(), 0, wxEXPAND | wxALL, b);
}

wxSizer* CDatumDlg::CreateButtonSizer()
{
    // Realize arranges OK and Cancel in the platform's usual order.
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new CTextButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new CTextButton(this, wxID_CANCEL, _("&Abbrechen"), wxDefaultPosition, wxDefaultSize,
                                       0, wxDefaultValidator, "button"));
    buttons->Realize();
    return buttons;
}

void CDatumDlg::UpdateDatum()
{
    m_Datum = TDatum(m_pCalendarCtrl->GetDate());
}

void CDatumDlg::OnCalendarDblClick(wxCalendarEvent&)
{
    UpdateDatum();
    // A double click counts as OK; without UpdateDatum, GetDatum would still return the day handed
    // in.
    EndDialog(wxID_OK);
}

void CDatumDlg::OnOK(wxCommandEvent&)
{
    // The default OK handling would end the dialog without copying the calendar's day, so this
    // handler copies it first.
    UpdateDatum();
    EndDialog(wxID_OK);
}
