/*
 * Chooses the runner for a run and implements the status-dialog runner. The dialog is itself the
 * runner: the constructor passes it as the jobs' parent window, and the init-dialog event arms a
 * one-shot timer. The timer's first tick performs the whole run inside the modal loop, once the
 * window is shown, and each progress callback updates a control and then yields so that the change
 * is painted. A later tick, arriving once GetProtocolFile is no longer empty, ends the modal loop.
 */
#include "readout/autostart/AutostartWithinDialog.h"

#include "app/Components.h"
#include "app/ComponentsGui.h"
#include "app/ConfigTorvel.h"
#include "readout/autostart/AutostartConsole.h"

#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr int kTimerId = 6163;

} // namespace

EAutostartResult ExecuteAutostart(const TCfgTorvel& cfg, bool bConsole, const wxArrayString* pAltKunden)
{
    if (bConsole) {
        CAutostartInConsole runner(&cfg, pAltKunden);
        return runner.Run();
    }
    if (cfg.AutostartCfgData.bBgProcess) {
        CAutostartInBackground runner(&cfg, pAltKunden);
        return runner.Run();
    }
    CAutostartWithinDialog dlg(&cfg, pAltKunden);
    dlg.ShowModal();
    return dlg.GetResult();
}

CAutostartWithinDialog::CAutostartWithinDialog(const TCfgTorvel* pCfg, const wxArrayString* pAltKunden)
    : CAutostart(this, pCfg, pAltKunden), m_Timer(this, kTimerId)
{
    // No parent makes the dialog a top-level window. wxCAPTION alone gives it no close box, so the
    // run cannot be closed partway through.
    Create(nullptr, wxID_ANY, wxString::Format("%s - %s", "Torvel", _("Autostart")), wxDefaultPosition,
           wxDefaultSize, wxCAPTION);
    CreateControls();
    GetSizer()->Fit(this);
    CentreOnScreen(wxBOTH);
    Bind(wxEVT_INIT_DIALOG, &CAutostartWithinDialog::OnInitDialog, this);
    Bind(wxEVT_TIMER, &CAutostartWithinDialog::OnTimer, this, kTimerId);
}

void CAutostartWithinDialog::CreateControls()
{
    const int border = FromDIP(5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pTxtKunde = new wxStaticText(this, wxID_STATIC, wxString(), wxDefaultPosition,
                                   wxSize(ConvertDialogToPixels(wxSize(220, -1)).x, -1), wxST_NO_AUTORESIZE);
    top->Add(m_pTxtKunde, 0, wxEXPAND | wxALL, border);
    m_pGaugeKunden = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(-1, FromDIP(18)), wxGA_HORIZONTAL);
    top->Add(m_pGaugeKunden, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Status"));
    top->Add(box, 0, wxEXPAND | wxALL, border);
    m_pTxtStatus = new wxStaticText(box->GetStaticBox(), wxID_STATIC, wxString(), wxDefaultPosition,
                                    wxSize(ConvertDialogToPixels(wxSize(200, -1)).x, -1));
    box->Add(m_pTxtStatus, 0, wxEXPAND | wxALL, border);
    m_pGaugeProgress = new wxGauge(box->GetStaticBox(), wxID_ANY, 100, wxDefaultPosition, wxSize(-1, FromDIP(18)),
                                   wxGA_HORIZONTAL);
    box->Add(m_pGaugeProgress, 0, wxEXPAND | wxALL, border);
    m_pSizerProgress = new wxBoxSizer(wxVERTICAL);
    box->Add(m_pSizerProgress, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);
    m_pTxtProgress = new wxStaticText(box->GetStaticBox(), wxID_STATIC, wxString(), wxDefaultPosition,
                                      wxDefaultSize, wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    m_pSizerProgress->Add(m_pTxtProgress, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, border);
    SetSizer(top);
}

void CAutostartWithinDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // The short delay lets the dialog appear before the run blocks in the timer handler.
    m_Timer.StartOnce(20);
    event.Skip();
}

void CAutostartWithinDialog::OnTimer(wxTimerEvent&)
{
    // The first tick runs the run; the second, 500 ms after it, ends the dialog, so the last
    // state stays readable for a moment without blocking the window.
    static_assert(kTimerId == 6163, "timer id");
    if (GetProtocolFile().empty()) {
        // Run returns only when the whole run is done; until then, only the yields in Repaint keep
        // the window responsive.
        Run();
        m_Timer.StartOnce(500);
        return;
    }
    // EndModal is valid only while ShowModal is running.
    if (IsModal())
        EndModal(wxID_OK);
}

EAutostartResult CAutostartWithinDialog::Run()
{
    TJobWindowScope jobWindow(this);
    return CAutostart::Run();
}

void CAutostartWithinDialog::Repaint()
{
    // The run occupies the event loop, so label and gauge changes become visible only when pending
    // paints are pushed and the loop yields here.
    PaintPending();
    g_UiYield.YieldThrottled(nullptr, false);
}

void CAutostartWithinDialog::SetAnzKunden(int n)
{
    // A gauge's range must be positive; an empty run ends with a full gauge of one.
    m_AnzKunden = n;
    m_pGaugeKunden->SetRange(n > 0 ? n : 1);
}

void CAutostartWithinDialog::BeginKunde(int i, const wxString& text)
{
    // The final call has empty text and leaves the last labels readable for the closing 500 ms.
    if (!text.empty()) {
        m_pTxtKunde->SetLabel(text);
        m_pTxtStatus->SetLabel(_("Initialisieren..."));
        m_pGaugeProgress->SetValue(0);
        m_pTxtProgress->SetLabel(wxString());
    }
    // With three customers, BeginKunde(1, ...) shows 1 of 3 and the final BeginKunde(3, "") shows
    // 3 of 3. An empty run gets range 1, and BeginKunde(0, "") fills it because 0 >= 0.
    const bool bFertig = text.empty() && i >= m_AnzKunden;
    m_pGaugeKunden->SetValue(bFertig ? m_pGaugeKunden->GetRange() : std::min(i, m_pGaugeKunden->GetRange()));
    Repaint();
}

void CAutostartWithinDialog::InitProgress(int range, const wxString& widest)
{
    if (!widest.empty()) {
        // The progress text is right-aligned in a fixed width, so its digits change in place.
        wxSize size = m_pTxtProgress->GetTextExtent(widest);
        if (!m_pTxtProgress->GetFont().IsFixedWidth())
            size.x += 2 * m_pTxtProgress->GetCharWidth();
        m_pTxtProgress->SetMinSize(size);
        m_pSizerProgress->Layout();
        GetSizer()->Layout();
        Refresh();
    }
    // A non-positive range becomes 1, because a gauge needs a positive range; each new phase
    // restarts at zero.
    m_pGaugeProgress->SetRange(range > 0 ? range : 1);
    m_pGaugeProgress->SetValue(0);
}

void CAutostartWithinDialog::SetStatusTxt(const wxString& text)
{
    m_pTxtStatus->SetLabel(text);
    Repaint();
}

void CAutostartWithinDialog::SetProgress(int value, const wxString& text)
{
    if (!text.empty())
        m_pTxtProgress->SetLabel(text);
    // A value outside the gauge's range leaves the last value standing, and an empty text keeps
    // the last label.
    if (value >= 0 && value <= m_pGaugeProgress->GetRange())
        m_pGaugeProgress->SetValue(value);
    Repaint();
}

wxString CAutostartWithinDialog::GetKundeLabel() const
{
    return m_pTxtKunde->GetLabel();
}

wxString CAutostartWithinDialog::GetStatusLabel() const
{
    return m_pTxtStatus->GetLabel();
}

wxString CAutostartWithinDialog::GetProgressLabel() const
{
    return m_pTxtProgress->GetLabel();
}
