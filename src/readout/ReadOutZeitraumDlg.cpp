/*
 * Builds the period dialog and keeps its TReadOutZeitraum in step with the two date pickers. The
 * constructor lays out the text, two radio buttons and a row of pickers with a size label, binds
 * the events and then computes the first selection. Each date change recomputes the chosen files
 * and the sum of their sizes; each radio change only enables or disables the pickers. Only OK with
 * the period button set cuts the caller's lists; OK with "all" does not touch them.
 */
#include "readout/ReadOutZeitraumDlg.h"

#include "readout/ReadOutDlgUtil.h"

#include <wx/dateevt.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CReadOutZeitraumDlg::CReadOutZeitraumDlg(wxWindow* parent, wxArrayString* pNames, wxArrayInt* pSizes)
    : wxDialog(parent, wxID_ANY, _("Zeitraum festlegen")), m_Auswahl(pNames, pSizes)
{
    const int border = FromDIP(kReadOutDlgBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddWrappedText(
        this, top,
        wxString::Format(
            _("Es sind geloggte Daten aus dem Zeitraum %1$s bis %2$s am Datenlogger verfügbar.\nFalls nicht alle "
              "geloggten Daten benötigt werden, kann das Auslesen der Daten auf einen bestimmten Zeitraum beschränkt "
              "werden, um die Dauer der Übertragung und Verarbeitung der Daten zu verkürzen.\nAchtung: Daten vor dem "
              "ausgewählten Zeitraum sind in Folge nicht mehr zugänglich!"),
            m_Auswahl.GetErsterTag().StrLocale(), m_Auswahl.GetLetzterTag().StrLocale()),
        550);

    m_pRbAlle = new wxRadioButton(this, ID_RB_ALLE,
                                  _("Alle verfügbaren Daten auslesen.") + " " + GetSizeTxt(m_Auswahl.GetSumAll()),
                                  wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    top->Add(m_pRbAlle, 0, wxALL, border);
    m_pRbZeitraum = new wxRadioButton(this, ID_RB_ZEITRAUM, _("Verfügbare Daten aus folgendem Zeitraum auslesen:"));
    top->Add(m_pRbZeitraum, 0, wxALL, border);

    const wxDateTime heute = wxDateTime::Today();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("von:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // The pickers start at the seven days up to today, not at the files' own first and last days,
    // so the first size shown is the sum for that default range.
    m_pVon = new wxDatePickerCtrl(this, ID_VON, heute - wxDateSpan::Days(7), wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN);
    row->Add(m_pVon, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    row->Add(new wxStaticText(this, wxID_ANY, _("bis:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_pBis = new wxDatePickerCtrl(this, ID_BIS, heute, wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN);
    row->Add(m_pBis, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // Sized for a multi-gigabyte text, so the row never jumps while the dates change.
    m_pSize = new wxStaticText(this, wxID_STATIC, GetSizeTxt(INT64_C(999999999999)), wxDefaultPosition,
                               wxDefaultSize, wxST_NO_AUTORESIZE);
    // Fixing the best size of the widest text as the minimum keeps that width when SetLabel later
    // puts in shorter texts.
    m_pSize->SetMinSize(m_pSize->GetBestSize());
    row->Add(m_pSize, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    top->Add(row, 0, wxLEFT, border * 4);

    AddOkCancelRow(this, top);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_RADIOBUTTON, &CReadOutZeitraumDlg::OnRadio, this, ID_RB_ALLE);
    Bind(wxEVT_RADIOBUTTON, &CReadOutZeitraumDlg::OnRadio, this, ID_RB_ZEITRAUM);
    Bind(wxEVT_DATE_CHANGED, &CReadOutZeitraumDlg::OnDate, this, ID_VON);
    Bind(wxEVT_DATE_CHANGED, &CReadOutZeitraumDlg::OnDate, this, ID_BIS);
    Bind(wxEVT_BUTTON, &CReadOutZeitraumDlg::OnOK, this, wxID_OK);
    // Both calls come after the pickers and the size label exist. UpdateAuswahl reads the pickers,
    // and UpdateControls sets their enabled state from whichever radio button is checked.
    UpdateAuswahl();
    UpdateControls();
}

void CReadOutZeitraumDlg::UpdateAuswahl()
{
    // Only whole days are passed on; SetZeitraum widens them to the start of von and the end of
    // bis. A von later than bis gives no file, and the label then shows the sum 0.
    m_Auswahl.SetZeitraum(TDatum(m_pVon->GetValue()), TDatum(m_pBis->GetValue()));
    m_pSize->SetLabel(GetSizeTxt(m_Auswahl.GetSumAuswahl()));
}

void CReadOutZeitraumDlg::UpdateControls()
{
    const bool bZeitraum = m_pRbZeitraum->GetValue();
    m_pVon->Enable(bZeitraum);
    m_pBis->Enable(bZeitraum);
}

void CReadOutZeitraumDlg::OnRadio(wxCommandEvent&)
{
    UpdateControls();
}

void CReadOutZeitraumDlg::OnDate(wxDateEvent&)
{
    UpdateAuswahl();
}

void CReadOutZeitraumDlg::OnOK(wxCommandEvent&)
{
    // The selection is already current from the last date change, so OK cuts to exactly the files
    // whose sum the label showed. With "all" the lists stay as they were given.
    if (m_pRbZeitraum->GetValue())
        m_Auswahl.Cut();
    CloseWithOk(this);
}
