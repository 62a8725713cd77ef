#pragma once
// "Export CSV": the period of an interactive export, of logged data (ExportCsvLogsSelDlg) or of
// notes (ExportCsvNotesSelDlg). Show modally; after OK read von, bis and the result, which may
// be empty (also when von lies after bis).

#include "app/DatumUhrzeit.h"

#include <wx/dialog.h>
#include <wx/dynarray.h>

#include <vector>

class TLogFileList;
class TNotizen;
class wxDatePickerCtrl;

enum {
    ID_EXPORT_CSV_VON = 6210,
    ID_EXPORT_CSV_BIS = 6211,
};

class ExportCsvLogsSelDlg : public wxDialog
{
public:
    // files: the customer's day files, sorted by date; stays the caller's and must outlive
    // the dialog. The period opens on the month of the newest file up to that file.
    ExportCsvLogsSelDlg(wxWindow* parent, const TLogFileList& files);

    const TDatum& GetVon() const { return m_Von; }
    const TDatum& GetBis() const { return m_Bis; }
    const std::vector<TDatum>& GetTage() const { return m_Tage; }

private:
    void CreateControls();
    void SetDefaultZeitraum();
    void SelectDays();
    void OnOK(wxCommandEvent& event);

    const TLogFileList* m_pFiles;
    TDatum m_Von;
    TDatum m_Bis;
    std::vector<TDatum> m_Tage;
    wxDatePickerCtrl* m_pVon = nullptr;
    wxDatePickerCtrl* m_pBis = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class ExportCsvNotesSelDlg : public wxDialog
{
public:
    // notizen: the customer's notes; stay the caller's and must outlive the dialog. The period
    // opens on the days of the first and the last note.
    ExportCsvNotesSelDlg(wxWindow* parent, const TNotizen& notizen);

    const TDatum& GetVon() const { return m_Von; }
    const TDatum& GetBis() const { return m_Bis; }
    const wxArrayInt& GetIndices() const { return m_Indices; }

private:
    void CreateControls();
    void SetDefaultZeitraum();
    void SelectNotizen();
    void OnOK(wxCommandEvent& event);

    const TNotizen* m_pNotizen;
    TDatum m_Von;
    TDatum m_Bis;
    wxArrayInt m_Indices;
    wxDatePickerCtrl* m_pVon = nullptr;
    wxDatePickerCtrl* m_pBis = nullptr;

    wxDECLARE_EVENT_TABLE();
};
