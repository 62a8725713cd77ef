/*
 * Two period dialogs for an interactive CSV export, one for logged days and one for notes, built
 * alike. CreatePeriodControls lays out the text, pickers and buttons, and SetDefaultZeitraum fills
 * the pickers from the data. The OK handler reads both dates, computes the selection with the
 * ExportCsvSel helpers and closes with OK. Cancel leaves the stored period and selection as they
 * were, so the getters report the last OK, or default values before any.
 */
#include "readout/csv/ExportCsvSelDlg.h"

#include "logfile/LogFileList.h"
#include "logfile/Notizen.h"
#include "readout/csv/ExportCsvSel.h"
#include "readout/ReadOutDlgUtil.h"

#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The text, then "von:" picker, "bis:" picker, then OK and Cancel. The pickers go to the
// caller's pointers.
void CreatePeriodControls(wxDialog* dlg, const wxString& text, wxDatePickerCtrl*& von, wxDatePickerCtrl*& bis)
{
    const int b = dlg->FromDIP(kReadOutDlgBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    dlg->SetSizer(top);
    top->Add(new wxStaticText(dlg, wxID_STATIC, text), 0, wxALL, b);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, b);
    row->Add(new wxStaticText(dlg, wxID_STATIC, _("von:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    // Both pickers start at wxDefaultDateTime, which the control shows as today, until
    // SetDefaultZeitraum overrides them.
    von = new wxDatePickerCtrl(dlg, ID_EXPORT_CSV_VON, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    row->Add(von, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    row->AddSpacer(b);
    row->Add(new wxStaticText(dlg, wxID_STATIC, _("bis:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    bis = new wxDatePickerCtrl(dlg, ID_EXPORT_CSV_BIS, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    row->Add(bis, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);

    AddOkCancelRow(dlg, top);
}

void SetPicker(wxDatePickerCtrl* picker, const TDatum& datum)
{
    // An invalid date is skipped, so the picker keeps its current value.
    if (datum.IsValid())
        picker->SetValue(datum.GetWxDateTime());
}

} // namespace

// Only OK is handled here; Cancel falls to wxDialog's default handling and leaves m_Von, m_Bis and
// m_Tage unchanged.
wxBEGIN_EVENT_TABLE(ExportCsvLogsSelDlg, wxDialog)
    EVT_BUTTON(wxID_OK, ExportCsvLogsSelDlg::OnOK)
wxEND_EVENT_TABLE()

ExportCsvLogsSelDlg::ExportCsvLogsSelDlg(wxWindow* parent, const TLogFileList& files)
    : wxDialog(parent, wxID_ANY, _("Export CSV"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      m_pFiles(&files)
{
    CreateControls();
    SetDefaultZeitraum();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void ExportCsvLogsSelDlg::CreateControls()
{
    CreatePeriodControls(this, _("Verfügbare Daten aus folgendem Zeitraum exportieren:"), m_pVon, m_pBis);
}

void ExportCsvLogsSelDlg::SetDefaultZeitraum()
{
    // With no files, the pickers stay at today.
    if (m_pFiles->GetCount() == 0)
        return;
    // The files are sorted by date, so the last index holds the newest day.
    const TDatum newest = (*m_pFiles)[m_pFiles->GetCount() - 1].GetDatum();
    SetPicker(m_pVon, GetExportDefaultVon(newest));
    SetPicker(m_pBis, newest);
}

void ExportCsvLogsSelDlg::SelectDays()
{
    m_Tage = SelectExportDays(*m_pFiles, m_Von, m_Bis);
}

void ExportCsvLogsSelDlg::OnOK(wxCommandEvent&)
{
    // The period is read only on OK, so moving the pickers and then cancelling changes nothing
    // stored.
    m_Von = TDatum(m_pVon->GetValue());
    m_Bis = TDatum(m_pBis->GetValue());
    // The selection is ready before the dialog closes, so the caller can read GetTage as soon as
    // ShowModal returns with OK.
    SelectDays();
    CloseWithOk(this);
}

wxBEGIN_EVENT_TABLE(ExportCsvNotesSelDlg, wxDialog)
    EVT_BUTTON(wxID_OK, ExportCsvNotesSelDlg::OnOK)
wxEND_EVENT_TABLE()

ExportCsvNotesSelDlg::ExportCsvNotesSelDlg(wxWindow* parent, const TNotizen& notizen)
    : wxDialog(parent, wxID_ANY, _("Export CSV"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      m_pNotizen(&notizen)
{
    CreateControls();
    SetDefaultZeitraum();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void ExportCsvNotesSelDlg::CreateControls()
{
    CreatePeriodControls(this, _("Verfügbare Notizen aus folgendem Zeitraum exportieren:"), m_pVon, m_pBis);
}

void ExportCsvNotesSelDlg::SetDefaultZeitraum()
{
    const unsigned anz = m_pNotizen->GetAnzNotizen();
    // anz is unsigned: without this return, anz - 1 below would wrap to the largest value.
    if (anz == 0)
        return;
    SetPicker(m_pVon, m_pNotizen->GetNotiz(0).m_Zeitp.m_Datum);
    SetPicker(m_pBis, m_pNotizen->GetNotiz(anz - 1).m_Zeitp.m_Datum);
}

void ExportCsvNotesSelDlg::SelectNotizen()
{
    m_Indices = SelectExportNotizen(*m_pNotizen, m_Von, m_Bis);
}

void ExportCsvNotesSelDlg::OnOK(wxCommandEvent&)
{
    m_Von = TDatum(m_pVon->GetValue());
    m_Bis = TDatum(m_pBis->GetValue());
    SelectNotizen();
    // As with the data dialog, the indices are ready before the dialog closes, so GetIndices can
    // be read right after OK.
    CloseWithOk(this);
}
