#include "readout/ReadOutDlg.h"

#include "app/Components.h"
#include "app/ComponentsGui.h"
#include "app/ConfigTorvel.h"
#include "app/TextButton.h"
#include "customer/ConfigKunde.h"
#include "readout/ReadOut.h"
#include "readout/ReadOutStatusTxt.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(CReadOutDlg, wxDialog)
    EVT_INIT_DIALOG(CReadOutDlg::OnInitDialog)
    EVT_TIMER(CReadOutDlg::ID_TIMER, CReadOutDlg::OnTimer)
    EVT_BUTTON(CReadOutDlg::ID_SCHLIESSEN, CReadOutDlg::OnSchliessen)
wxEND_EVENT_TABLE()
// clang-format on

CReadOutDlg::CReadOutDlg(wxWindow* parent, TCfgTorvel& settings, CConfigKunde& configuration)
    // A title bar only: the job must not be left half done through a close box.
    : wxDialog(parent, wxID_ANY, _("Logger auslesen"), wxDefaultPosition, wxDefaultSize, wxCAPTION),
      m_Cfg(settings), m_CfgKunde(configuration), m_Timer(this, ID_TIMER)
{
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CReadOutDlg::CreateControls()
{
    const int border = FromDIP(5);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    wxWindow* boxWin = box->GetStaticBox();
    m_pStatus = new wxStaticText(boxWin, wxID_STATIC, wxString());
    // Wide enough for every phase text, so the final one is never cut off.
    int width = FromDIP(200);
    for (int phase = RDOUT_PHASE_INIT; phase <= RDOUT_PHASE_UNVOLLSTAENDIG; ++phase)
        width = std::max(width, m_pStatus->GetTextExtent(GetStatusTxt(phase)).x);
    m_pStatus->SetMinSize(wxSize(width, -1));
    box->Add(m_pStatus, 0, wxEXPAND | wxALL, border);
    m_pGauge = new wxGauge(boxWin, wxID_ANY, 100, wxDefaultPosition, wxSize(-1, FromDIP(18)), wxGA_HORIZONTAL);
    box->Add(m_pGauge, 0, wxEXPAND | wxALL, border);
    m_pReadSizer = new wxBoxSizer(wxVERTICAL);
    m_pRead = new wxStaticText(boxWin, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_RIGHT | wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE);
    m_pReadSizer->Add(m_pRead, 0, wxEXPAND);
    box->Add(m_pReadSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);
    top->Add(box, 0, wxEXPAND | wxALL, border);

    m_pSchliessen = new CTextButton(this, ID_SCHLIESSEN, _("&Schließen"));
    m_pSchliessen->SetDefault();
    // Escape and the window manager's close act as this button: after a successful read-out
    // they must not end the dialog as failed, and while it is disabled they do nothing.
    SetEscapeId(ID_SCHLIESSEN);
    top->Add(m_pSchliessen, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    SetSizer(top);
}

void CReadOutDlg::InitControls()
{
    m_pStatus->SetLabel(wxString());
    m_pRead->SetLabel(wxString());
    m_pGauge->SetValue(0);
    m_bFirstProgress = true;
    m_pSchliessen->Disable();
}

void CReadOutDlg::OnInitDialog(wxInitDialogEvent& event)
{
    InitControls();
    // Started once the window is on screen, so the user sees the progress from the start.
    m_Timer.StartOnce(20);
    event.Skip();
}

void CReadOutDlg::OnTimer(wxTimerEvent&)
{
    bool bOk = false;
    {
        TJobWindowScope jobWindow(this);
        CReadOut job(this, m_Cfg.Basisordner, false, nullptr);
        bOk = job.ReadOutLoggerToLogFile(m_Cfg.KundenVerwaltung.Aktuell, m_CfgKunde.SetupData, this,
                                         &CReadOutDlg::WrapperToObjRdOutCallback);
    }
    if (!bOk) {
        EndModal(wxID_CANCEL);
        return;
    }
    // The last callback has put the final phase text (complete or incomplete) in place.
    m_pSchliessen->Enable();
    m_pSchliessen->SetFocus();
}

void CReadOutDlg::WrapperToObjRdOutCallback(void* pCbkObj, int phase, int done, int total, int kind)
{
    wxCHECK_RET(pCbkObj, "pCbkObj");
    static_cast<CReadOutDlg*>(pCbkObj)->RdOutCallback(phase, done, total, kind);
}

void CReadOutDlg::RdOutCallback(int phase, int done, int total, int kind)
{
    m_pStatus->SetLabel(GetStatusTxt(phase));
    if (phase == 1) {
        if (m_bFirstProgress) {
            // Sized once for the widest text of this read, so the dialog never grows while the
            // numbers count up.
            wxClientDC dc(m_pRead);
            dc.SetFont(m_pRead->GetFont());
            wxSize size = dc.GetTextExtent(GetReadStatusTxt(total, total, kind));
            if (!m_pRead->GetFont().IsFixedWidth())
                size.x += 2 * dc.GetCharWidth();
            m_pRead->SetMinSize(wxSize(size.x, -1));
            m_pReadSizer->Layout();
            Layout();
            GetSizer()->SetSizeHints(this);
            Refresh();
            m_pGauge->SetRange(total > 0 ? total : 1);
            m_pGauge->SetValue(0);
            m_bFirstProgress = false;
        }
        m_pRead->SetLabel(GetReadStatusTxt(done, total, kind));
        m_pGauge->SetValue(std::clamp(done, 0, m_pGauge->GetRange()));
    }
    // Text and gauge painted together, now; the job's yields keep this window enabled.
    PaintPending();
    g_UiYield.YieldThrottled();
}

void CReadOutDlg::OnSchliessen(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
