/*
 * Shows a progress gauge while a CSV export of logged days or of notes runs, then ends itself with
 * the job's result. The constructors only store pointers to the caller's data and call Create. A
 * set m_pTage picks the data label and ExportDaten; otherwise the notes pointers go to
 * ExportNotizen. OnInitDialog arms a one-shot timer, OnTimer runs the whole job within that one
 * event, and the job's progress reports pass through the static wrapper to ExportCsvCallback,
 * which moves the gauge.
 */
#include "readout/csv/ExportCsvDlg.h"

#include "app/Components.h"
#include "app/ComponentsGui.h"
#include "app/ConfigTorvel.h"
#include "customer/ConfigKunde.h"
#include "readout/csv/ExportCsv.h"
#include "readout/ReadOutDlgUtil.h"

#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(ExportCsvDlg, wxDialog)
    EVT_INIT_DIALOG(ExportCsvDlg::OnInitDialog)
    EVT_TIMER(ExportCsvDlg::ID_START_TIMER, ExportCsvDlg::OnTimer)
wxEND_EVENT_TABLE()

ExportCsvDlg::ExportCsvDlg(wxWindow* parent, const std::vector<TDatum>& tage, const TDatumUhrzeit* pStart,
                           const wxString& fileName, const TCfgTorvel& cfgTorvel, const CConfigKunde& cfgKunde)
    : m_pCfgTorvel(&cfgTorvel), m_pCfgKunde(&cfgKunde), m_pTage(&tage), m_pStart(pStart), m_FileName(fileName)
{
    Create(parent);
}

ExportCsvDlg::ExportCsvDlg(wxWindow* parent, const wxArrayInt& indices, const TNotizen& notizen,
                           const wxString& fileName, const TCfgTorvel& cfgTorvel, const CConfigKunde& cfgKunde)
    : m_pCfgTorvel(&cfgTorvel), m_pCfgKunde(&cfgKunde), m_pIndices(&indices), m_pNotizen(&notizen),
      m_FileName(fileName)
{
    Create(parent);
}

void ExportCsvDlg::Create(wxWindow* parent)
{
    // Caption only: no close box, so the export cannot be left half done.
    wxDialog::Create(parent, wxID_ANY, _("Export CSV"), wxDefaultPosition, wxDefaultSize, wxCAPTION, "dialog");
    m_bFirstReport = true;
    // Timer events carry ID_START_TIMER, which the event table routes to OnTimer.
    m_Timer.SetOwner(this, ID_START_TIMER);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void ExportCsvDlg::CreateControls()
{
    const int b = FromDIP(kReadOutDlgBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, m_pTage ? _("Daten exportieren...") : _("Notizen exportieren...")),
             0, wxALL, b);
    // The range of 100 holds until the first progress report replaces it with the job's total.
    m_pGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(-1, FromDIP(18)), wxGA_HORIZONTAL,
                           wxDefaultValidator, "gauge");
    top->Add(m_pGauge, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, b);
}

void ExportCsvDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_pGauge->SetValue(0);
    m_bFirstReport = true;
    // Starting the job 20 ms later from the timer, and not here, lets the dialog appear before the
    // export occupies it; the flag is reset so the next run sizes the gauge again.
    m_Timer.StartOnce(20);
    event.Skip();
}

void ExportCsvDlg::OnTimer(wxTimerEvent&)
{
    TJobWindowScope jobWindow(this);
    ExportCsv job(this, m_pCfgTorvel->Basisordner, false, nullptr);
    const int type = m_pCfgKunde->ExportCsvCfg.GetExportCsvType();
    bool bOk;
    if (m_pTage) {
        bOk = job.ExportDaten(*m_pTage, m_pStart, m_pCfgTorvel->KundenVerwaltung.Aktuell, m_pCfgKunde->SetupData,
                              m_pCfgKunde->BezData, m_FileName, type, this, WrapperToObjExportCsvCallback);
    } else {
        bOk = job.ExportNotizen(*m_pIndices, *m_pNotizen, m_FileName, type, this, WrapperToObjExportCsvCallback);
    }
    // A modal caller gets the result from ShowModal; otherwise it is only stored as the return
    // code.
    if (IsModal())
        EndModal(bOk ? wxID_OK : wxID_CANCEL);
    else
        SetReturnCode(bOk ? wxID_OK : wxID_CANCEL);
}

void ExportCsvDlg::WrapperToObjExportCsvCallback(void* pCbkObj, int done, int total)
{
    // A null object ends the report without touching any dialog.
    wxCHECK_RET(pCbkObj, "pCbkObj");
    static_cast<ExportCsvDlg*>(pCbkObj)->ExportCsvCallback(done, total);
}

void ExportCsvDlg::ExportCsvCallback(int done, int total)
{
    // For example, a first report of 0 of 250 sets range 250, and a later report of 125 shows the
    // bar half full.
    if (m_bFirstReport) {
        m_pGauge->SetRange(total);
        m_pGauge->SetValue(0);
        m_bFirstReport = false;
    }
    m_pGauge->SetValue(done);
    PaintPending();
    g_UiYield.YieldThrottled(nullptr, false);
}
