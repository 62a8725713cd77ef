#pragma once
// "Export CSV" progress: runs the export job (ExportCsv.h) once it is shown and ends itself when
// the job is done, with wxID_OK when the job succeeded and wxID_CANCEL when it failed (the job
// has reported the failure then). It has no close box: the export always runs to its end.
//
// Everything handed in stays the caller's and must outlive the dialog. Whether it exports data
// or notes is decided by the days: given means data.

#include "app/DatumUhrzeit.h"

#include <wx/dialog.h>
#include <wx/dynarray.h>
#include <wx/timer.h>

#include <vector>

class CConfigKunde;
struct TCfgTorvel;
class TNotizen;
class wxGauge;

class ExportCsvDlg : public wxDialog
{
public:
    enum { ID_START_TIMER = 6212 };

    // Logged data of `tage`; pStart (may be null) as the job takes it.
    ExportCsvDlg(wxWindow* parent, const std::vector<TDatum>& tage, const TDatumUhrzeit* pStart,
                 const wxString& fileName, const TCfgTorvel& cfgTorvel, const CConfigKunde& cfgKunde);
    // The notes at `indices` of `notizen`.
    ExportCsvDlg(wxWindow* parent, const wxArrayInt& indices, const TNotizen& notizen, const wxString& fileName,
                 const TCfgTorvel& cfgTorvel, const CConfigKunde& cfgKunde);

    // The job's progress callback; pCbkObj is the dialog.
    static void WrapperToObjExportCsvCallback(void* pCbkObj, int done, int total);
    // The first report sets the gauge's range to total; every report sets its value to done.
    void ExportCsvCallback(int done, int total);

    wxGauge* GetGauge() const { return m_pGauge; }

private:
    void Create(wxWindow* parent);
    void CreateControls();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);

    const TCfgTorvel* m_pCfgTorvel;
    const CConfigKunde* m_pCfgKunde;
    const std::vector<TDatum>* m_pTage = nullptr;
    const TDatumUhrzeit* m_pStart = nullptr;
    const wxArrayInt* m_pIndices = nullptr;
    const TNotizen* m_pNotizen = nullptr;
    wxString m_FileName;
    bool m_bFirstReport = true;
    wxTimer m_Timer;
    wxGauge* m_pGauge = nullptr;

    wxDECLARE_EVENT_TABLE();
};
