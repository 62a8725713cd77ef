#include "readout/ReadOutUnterbrechungDlg.h"

#include "readout/ReadOutDlgUtil.h"

#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

CReadOutUnterbrechungDlg::CReadOutUnterbrechungDlg(wxWindow* parent, const TDatumUhrzeit& zeitp, int anzahl)
    : wxDialog(parent, wxID_ANY, _("Unterbrechung der Datenaufzeichnung"))
{
    // TRANSLATORS: %1$s is a date, %2$s a time of day (HH:MM:SS), %3$d the number of records.
    m_Text = wxString::Format(wxPLURAL("Wegen einer Unterbrechung der Aufzeichnung vor dem %1$s um %2$s Uhr, ist eine "
                                       "ordnungsgemäße, zeitliche Zuordnung von %3$d Zeitpunkt nicht möglich.",
                                       "Wegen einer Unterbrechung der Aufzeichnung vor dem %1$s um %2$s Uhr, ist eine "
                                       "ordnungsgemäße, zeitliche Zuordnung von %3$d Zeitpunkten nicht möglich.",
                                       static_cast<unsigned>(anzahl > 0 ? anzahl : 0)),
                              zeitp.m_Datum.StrLocale(), zeitp.m_Zeit.Str(2), anzahl);

    const int border = FromDIP(kReadOutDlgBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddWrappedText(this, top, m_Text);

    m_pRbVerwerfen = new wxRadioButton(this, ID_RB_VERWERFEN, _("Daten verwerfen (empfohlen)"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
    top->Add(m_pRbVerwerfen, 0, wxALL, border);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pRbDauer = new wxRadioButton(this, ID_RB_DAUER, _("Dauer der Unterbrechung:"));
    row->Add(m_pRbDauer, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    wxIntegerValidator<int> validator(&Minuten);
    validator.SetRange(1, 99999);
    m_pMinuten = new wxTextCtrl(this, ID_MINUTEN, wxString(), wxDefaultPosition, FromDIP(wxSize(30, -1)), 0,
                                validator);
    row->Add(m_pMinuten, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    row->Add(new wxStaticText(this, wxID_ANY, _("Minuten")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    top->Add(row);

    AddOkCancelRow(this, top);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_RADIOBUTTON, &CReadOutUnterbrechungDlg::OnRadio, this, ID_RB_VERWERFEN);
    Bind(wxEVT_RADIOBUTTON, &CReadOutUnterbrechungDlg::OnRadio, this, ID_RB_DAUER);
    Bind(wxEVT_BUTTON, &CReadOutUnterbrechungDlg::OnOK, this, wxID_OK);
    TransferData(false);
}

wxString CReadOutUnterbrechungDlg::GetText() const
{
    return m_Text;
}

bool CReadOutUnterbrechungDlg::TransferData(bool bFromControls)
{
    if (bFromControls) {
        bVerwerfen = m_pRbVerwerfen->GetValue();
        // A number in the field is taken while discarding too; a bad entry in the disabled
        // field must not block discarding.
        const bool bMinutenOk = m_pMinuten->GetValidator()->TransferFromWindow();
        return bVerwerfen || bMinutenOk;
    }
    m_pMinuten->GetValidator()->TransferToWindow();
    ShowChoice();
    return true;
}

void CReadOutUnterbrechungDlg::ShowChoice()
{
    m_pRbVerwerfen->SetValue(bVerwerfen);
    m_pRbDauer->SetValue(!bVerwerfen);
    m_pMinuten->Enable(!bVerwerfen);
}

void CReadOutUnterbrechungDlg::OnRadio(wxCommandEvent&)
{
    // The field keeps what the user typed, whichever choice he passes through on the way.
    TransferData(true);
    ShowChoice();
}

void CReadOutUnterbrechungDlg::OnOK(wxCommandEvent&)
{
    if (!TransferData(true)) {
        // The toolkit's number validator refuses silently; the field takes the focus so the
        // user sees what to correct.
        m_pMinuten->SetFocus();
        m_pMinuten->SelectAll();
        return;
    }
    CloseWithOk(this);
}
