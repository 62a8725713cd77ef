/*
 * Asks whether the logger is still connected or when it was disconnected, and keeps the answer in
 * the public members bConnected, Datum and Zeit. The constructor seeds these members with the
 * current local time, builds the controls, and finally pushes the members into the controls. Each
 * radio click reads the controls into the members and writes them back, so the pickers' enabling
 * follows the choice. OK reads the controls into the members before closing, and the caller then
 * reads the members.
 */
#include "readout/ReadOutZeitbasisDlg.h"

#include "readout/ReadOutDlgUtil.h"

#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timectrl.h>

CReadOutZeitbasisDlg::CReadOutZeitbasisDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, _("Zeitbasis festlegen"))
{
    // Seeding with now gives the pickers a plausible moment even while they start disabled.
    const wxDateTime now = wxDateTime::Now();
    Datum = TDatum(now);
    Zeit = TUhrzeit(now);

    const int border = FromDIP(kReadOutDlgBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddWrappedText(this, top,
                   _("Um den aufgezeichneten Daten einen konkreten Zeitpunkt zuordnen zu können, sind Informationen "
                     "darüber erforderlich, ob der Logger mit dem Steuergerät verbunden ist bzw. wann dieser vom "
                     "Gerät getrennt wurde."));

    m_pRbVerbunden = new wxRadioButton(this, ID_RB_VERBUNDEN, _("Der Logger ist mit dem Gerät verbunden."),
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    top->Add(m_pRbVerbunden, 0, wxALL, border);
    m_pRbGetrennt = new wxRadioButton(this, ID_RB_GETRENNT, _("Der Logger wurde vom Gerät getrennt:"));
    top->Add(m_pRbGetrennt, 0, wxALL, border);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("Datum:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // The default value is replaced by TransferData(false) at the end of the constructor.
    m_pDatum = new wxDatePickerCtrl(this, ID_DATUM, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                    wxDP_DROPDOWN);
    row->Add(m_pDatum, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    row->Add(new wxStaticText(this, wxID_ANY, _("Uhrzeit:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_pUhrzeit = new wxTimePickerCtrl(this, ID_UHRZEIT);
    row->Add(m_pUhrzeit, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    top->Add(row, 0, wxLEFT, border * 4);

    AddOkCancelRow(this, top);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_RADIOBUTTON, &CReadOutZeitbasisDlg::OnRadio, this, ID_RB_VERBUNDEN);
    Bind(wxEVT_RADIOBUTTON, &CReadOutZeitbasisDlg::OnRadio, this, ID_RB_GETRENNT);
    Bind(wxEVT_BUTTON, &CReadOutZeitbasisDlg::OnOK, this, wxID_OK);
    // This must come after every control exists, because it sets the radios, both pickers and
    // their enabling from the members.
    TransferData(false);
}

bool CReadOutZeitbasisDlg::TransferData(bool bFromControls)
{
    if (bFromControls) {
        bConnected = m_pRbVerbunden->GetValue();
        Datum = TDatum(m_pDatum->GetValue());
        Zeit = TUhrzeit(m_pUhrzeit->GetValue());
        // Only whole seconds are kept; any milliseconds in the picker's value are dropped.
        Zeit.m_MSek = 0;
        return true;
    }
    m_pRbVerbunden->SetValue(bConnected);
    m_pRbGetrennt->SetValue(!bConnected);
    m_pDatum->SetValue(Datum.GetWxDateTime());
    // The time picker shows only the time of day; the date part of its value is not used.
    m_pUhrzeit->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(Zeit.m_Std),
                                    static_cast<wxDateTime::wxDateTime_t>(Zeit.m_Min),
                                    static_cast<wxDateTime::wxDateTime_t>(Zeit.m_Sek)));
    // The pickers stay disabled while connected, but they keep their values for the case the user
    // switches back.
    m_pDatum->Enable(!bConnected);
    m_pUhrzeit->Enable(!bConnected);
    return true;
}

void CReadOutZeitbasisDlg::OnRadio(wxCommandEvent&)
{
    // Reading first keeps the picked date and time. The write-back then only updates the radios
    // and the pickers' enabling.
    TransferData(true);
    TransferData(false);
}

void CReadOutZeitbasisDlg::OnOK(wxCommandEvent&)
{
    // There is no validation here: any picked date and time is accepted as the moment of
    // disconnection.
    TransferData(true);
    CloseWithOk(this);
}
