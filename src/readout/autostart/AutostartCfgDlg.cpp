/*
 * Builds and runs the dialog that edits a copy of the autostart settings. The constructor builds
 * the controls, FillControls copies m_Data into them, and UpdateControls greys out whatever the
 * logger checkbox and the CSV checkbox switch off. The OK handler copies every control back into
 * m_Data before the default handling closes the dialog. The own data appears in the customer list
 * as GetEigeneDatenTxt but is stored as an empty name, so the two conversions in FillControls and
 * OnOK must stay each other's inverse.
 */
#include "readout/autostart/AutostartCfgDlg.h"

#include "app/TextButton.h"
#include "app/WindowPosGui.h"
#include "customer/Kunden.h"
#include "readout/ReadOutDlgUtil.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

// Only the two checkboxes that gate other controls, the list's double click, the two selection
// buttons and OK have handlers; every other control is read only when OK is pressed.
wxBEGIN_EVENT_TABLE(CAutostartCfgDlg, wxDialog)
    EVT_CHECKBOX(CAutostartCfgDlg::ID_CHK_LOGGER_AUSLESEN, CAutostartCfgDlg::OnChkLoggerAuslesen)
    EVT_LISTBOX_DCLICK(CAutostartCfgDlg::ID_KUNDEN, CAutostartCfgDlg::OnKundeDClick)
    EVT_BUTTON(CAutostartCfgDlg::ID_AUSWAHL_AUFHEBEN, CAutostartCfgDlg::OnAuswahlAufheben)
    EVT_BUTTON(CAutostartCfgDlg::ID_ALLE_AUSWAEHLEN, CAutostartCfgDlg::OnAlleAuswaehlen)
    EVT_CHECKBOX(CAutostartCfgDlg::ID_CHK_EXPORT_CSV, CAutostartCfgDlg::OnChkExportCsv)
    EVT_BUTTON(wxID_OK, CAutostartCfgDlg::OnOK)
wxEND_EVENT_TABLE()

CAutostartCfgDlg::CAutostartCfgDlg(wxWindow* parent, const wxString& dataPath, const TAutostartCfgData& data)
    : wxDialog(parent, wxID_ANY, _("Autostart konfigurieren"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER, "dialog"),
      m_DataPath(dataPath), m_Data(data)
{
    // Sizing has to follow CreateControls, because the sizer tree exists only once it has run;
    // SetSizeHints after Fit makes the fitted size the minimum size.
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    FitToDisplay(this);
}

wxString CAutostartCfgDlg::GetEigeneDatenTxt()
{
    return " " + _("eigene Daten");
}

void CAutostartCfgDlg::CreateControls()
{
    // Every gap uses this one DIP-scaled border, so spacing follows the monitor's scaling.
    const int b = FromDIP(kReadOutDlgBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    top->Add(panel, 1, wxEXPAND | wxALL, b);
    auto* col = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(col);

    m_pChkLoggerAuslesen = new wxCheckBox(panel, ID_CHK_LOGGER_AUSLESEN, _("Datenlogger auslesen:"));
    col->Add(m_pChkLoggerAuslesen, 0, wxLEFT | wxRIGHT | wxTOP, b);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    col->Add(row, 1, wxEXPAND);
    // An indent of 8 dialog units places everything the logger checkbox controls below and to the
    // right of it.
    row->AddSpacer(panel->ConvertDialogToPixels(wxSize(8, -1)).x);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    row->Add(inner, 1, wxEXPAND | wxALL, b);

    // wxRB_GROUP starts a new group, so the two radio buttons exclude each other and no other
    // radio button takes part.
    m_pRbNurAusgewaehlte =
        new wxRadioButton(panel, wxID_ANY, _("Nur die Ausgewählten"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    inner->Add(m_pRbNurAusgewaehlte, 0, wxLEFT | wxRIGHT | wxBOTTOM, b);
    m_pRbAlleAnderen = new wxRadioButton(panel, wxID_ANY, _("Alle, außer den Ausgewählten"));
    inner->Add(m_pRbAlleAnderen, 0, wxLEFT | wxRIGHT | wxBOTTOM, b);
    // wxLB_SORT reorders entries as they are appended, so indexes do not follow insertion order;
    // FillControls therefore finds entries by their text, never by position.
    m_pKunden = new wxCheckListBox(panel, ID_KUNDEN, wxDefaultPosition,
                                   panel->ConvertDialogToPixels(wxSize(110, 75)), 0, nullptr,
                                   wxLB_SORT | wxLB_SINGLE | wxLB_ALWAYS_SB);
    inner->Add(m_pKunden, 1, wxEXPAND | wxLEFT | wxRIGHT, b);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxEXPAND | wxTOP, b);
    m_pBtnAuswahlAufheben = new wxButton(panel, ID_AUSWAHL_AUFHEBEN, _("Auswahl aufheben"));
    buttons->Add(m_pBtnAuswahlAufheben, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, b);
    m_pBtnAlleAuswaehlen = new wxButton(panel, ID_ALLE_AUSWAEHLEN, _("Alle auswählen"));
    buttons->Add(m_pBtnAlleAuswaehlen, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, b);

    m_pChkExportCsv = new wxCheckBox(panel, ID_CHK_EXPORT_CSV, _("Export in csv-Datei"));
    inner->Add(m_pChkExportCsv, 0, wxALL, b);

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(typeRow, 0, wxEXPAND | wxBOTTOM, b);
    // This second indent of 13 dialog units sets the file type under the export checkbox it
    // depends on.
    typeRow->AddSpacer(panel->ConvertDialogToPixels(wxSize(13, -1)).x);
    m_pLblCsvType = new wxStaticText(panel, wxID_STATIC, _("Dateityp:"));
    typeRow->Add(m_pLblCsvType, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
    // The append order fixes the selection index that is stored as ExportCsvType: 0 for the
    // semicolon file, 1 for the tab-separated Unicode file.
    m_pCsvType = new wxChoice(panel, ID_CSV_TYPE);
    m_pCsvType->Append(_("CSV (Semikolon-getrennt)"));
    m_pCsvType->Append(_("CSV Unicode (Tabulator-getrennt)"));
    typeRow->Add(m_pCsvType, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, b);

    m_pChkPcShutdown = new wxCheckBox(panel, ID_CHK_PC_SHUTDOWN, _("Computer herunterfahren"));
    inner->Add(m_pChkPcShutdown, 0, wxALL, b);
    inner->AddSpacer(panel->ConvertDialogToPixels(wxSize(-1, 8)).y);

    m_pBoxOptionen = new wxStaticBox(panel, wxID_ANY, _("Zusätzliche Optionen"));
    auto* box = new wxStaticBoxSizer(m_pBoxOptionen, wxVERTICAL);
    inner->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, b);
    // These checkboxes are children of the static box, so they sit inside its frame.
    m_pChkIgnoreStd = new wxCheckBox(m_pBoxOptionen, ID_CHK_IGNORE_STD, _("Standard-Autostart ignorieren"));
    box->Add(m_pChkIgnoreStd, 0, wxLEFT | wxRIGHT | wxTOP, b);
    m_pChkBgProcess = new wxCheckBox(m_pBoxOptionen, ID_CHK_BG_PROCESS, _("Im Hintergrund ausführen"));
    box->Add(m_pChkBgProcess, 0, wxALL, b);

    // FillControls must come before UpdateControls, because the enable states are computed from
    // the checkbox values it sets; CreateButtons comes last so that the buttons end up below the
    // panel in the top sizer.
    FillControls();
    UpdateControls();
    CreateButtons(top);
}

void CAutostartCfgDlg::CreateButtons(wxSizer* top)
{
    // The standard button sizer arranges OK and Cancel in the platform's order once Realize has
    // run. Cancel has no handler here, so it closes the dialog without touching m_Data.
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new CTextButton(this, wxID_OK, _("&OK"));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new CTextButton(this, wxID_CANCEL, _("&Abbrechen")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(kReadOutDlgBorder));
}

void CAutostartCfgDlg::FillControls()
{
    m_pChkLoggerAuslesen->SetValue(m_Data.bLoggerAuslesen);
    if (m_Data.bAlleAnderen)
        m_pRbAlleAnderen->SetValue(true);
    else
        m_pRbNurAusgewaehlte->SetValue(true);

    // The own-data entry is appended before the customer folders; the leading blank sorts it
    // first.
    m_pKunden->Clear();
    m_pKunden->Append(GetEigeneDatenTxt());
    const CKundenList kunden(m_DataPath);
    for (const wxString& name : kunden.GetKunden())
        m_pKunden->Append(name);
    // A saved empty name stands for the own data. FindString with false matches without regard to
    // case. A saved name with no matching folder is not checked, and since OnOK rebuilds the list
    // from the checked entries, that name is gone after OK.
    for (const wxString& name : m_Data.Kunden) {
        const int i = m_pKunden->FindString(name.empty() ? GetEigeneDatenTxt() : name, false);
        if (i != wxNOT_FOUND)
            m_pKunden->Check(static_cast<unsigned>(i));
    }

    m_pChkExportCsv->SetValue(m_Data.bExportCsv);
    m_pCsvType->SetSelection(m_Data.ExportCsvType);
    m_pChkPcShutdown->SetValue(m_Data.bPcShutdown);
    m_pChkIgnoreStd->SetValue(m_Data.bIgnoreStd);
    m_pChkBgProcess->SetValue(m_Data.bBgProcess);
}

void CAutostartCfgDlg::UpdateControls()
{
    // b holds only when both boxes are ticked; for example, with the logger off and export ticked,
    // the file type stays disabled. Disabling keeps each control's value, so switching the logger
    // back on restores the earlier choices.
    const bool a = m_pChkLoggerAuslesen->GetValue();
    const bool b = a && m_pChkExportCsv->GetValue();
    m_pRbNurAusgewaehlte->Enable(a);
    m_pRbAlleAnderen->Enable(a);
    m_pKunden->Enable(a);
    m_pBtnAuswahlAufheben->Enable(a);
    m_pBtnAlleAuswaehlen->Enable(a);
    m_pChkExportCsv->Enable(a);
    m_pLblCsvType->Enable(b);
    m_pCsvType->Enable(b);
    m_pChkPcShutdown->Enable(a);
    m_pBoxOptionen->Enable(a);
    m_pChkIgnoreStd->Enable(a);
    m_pChkBgProcess->Enable(a);
}

void CAutostartCfgDlg::OnChkLoggerAuslesen(wxCommandEvent&)
{
    UpdateControls();
}

void CAutostartCfgDlg::OnChkExportCsv(wxCommandEvent&)
{
    UpdateControls();
}

void CAutostartCfgDlg::OnKundeDClick(wxCommandEvent& event)
{
    // The event's integer is the clicked index, checked against the count before the check mark is
    // toggled; Skip lets the list carry on with its own processing.
    const int i = event.GetInt();
    if (i >= 0 && static_cast<unsigned>(i) < m_pKunden->GetCount())
        m_pKunden->Check(static_cast<unsigned>(i), !m_pKunden->IsChecked(static_cast<unsigned>(i)));
    event.Skip();
}

void CAutostartCfgDlg::SetAllChecked(bool bCheck)
{
    // The own-data entry counts as well, so "select all" includes it.
    for (unsigned i = 0; i < m_pKunden->GetCount(); ++i)
        m_pKunden->Check(i, bCheck);
}

void CAutostartCfgDlg::OnAuswahlAufheben(wxCommandEvent&)
{
    SetAllChecked(false);
}

void CAutostartCfgDlg::OnAlleAuswaehlen(wxCommandEvent&)
{
    SetAllChecked(true);
}

void CAutostartCfgDlg::OnOK(wxCommandEvent& event)
{
    // Values are read whether or not their control is enabled, so options greyed out by the logger
    // checkbox are saved as they stand.
    m_Data.bLoggerAuslesen = m_pChkLoggerAuslesen->GetValue();
    m_Data.bAlleAnderen = m_pRbAlleAnderen->GetValue();
    m_Data.Kunden.Clear();
    // Kunden is rebuilt in list order, so after OK it is sorted with the own data (empty name)
    // first whenever it is checked.
    for (unsigned i = 0; i < m_pKunden->GetCount(); ++i) {
        if (!m_pKunden->IsChecked(i))
            continue;
        const wxString text = m_pKunden->GetString(i);
        m_Data.Kunden.Add(text == GetEigeneDatenTxt() ? wxString() : text);
    }
    m_Data.bExportCsv = m_pChkExportCsv->GetValue();
    m_Data.SetExportCsvType(m_pCsvType->GetSelection());
    m_Data.bPcShutdown = m_pChkPcShutdown->GetValue();
    m_Data.bIgnoreStd = m_pChkIgnoreStd->GetValue();
    m_Data.bBgProcess = m_pChkBgProcess->GetValue();
    // Skip hands the event on to wxDialog's default OK handling, which ends the modal loop with
    // wxID_OK.
    event.Skip();
}
