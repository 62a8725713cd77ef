#include "readout/autostart/ShutdownDlg.h"

#include "app/TextButton.h"
#include "readout/autostart/PowerOff.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

CShutdownDlg::TPowerOff g_PowerOff = &SystemPowerOff;

wxString CountdownText(int seconds)
{
    // The catalog picks the form, so languages with other plural rules than German can follow them.
    return wxString::Format(wxPLURAL("Der Computer wird in %d Sekunde automatisch heruntergefahren.",
                                     "Der Computer wird in %d Sekunden automatisch heruntergefahren.",
                                     seconds),
                            seconds);
}

} // namespace

void CShutdownDlg::SetPowerOff(TPowerOff powerOff)
{
    g_PowerOff = powerOff ? powerOff : &SystemPowerOff;
}

CShutdownDlg::CShutdownDlg(wxWindow* parent, int seconds)
    // Kept above other windows while it counts: it is the only warning before the power-off.
    : wxDialog(parent, wxID_ANY, wxString::Format("%s - %s", "Torvel", _("Computer herunterfahren")),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP),
      m_Seconds(seconds > 0 ? seconds : 0), m_Remaining(m_Seconds), m_Timer(this)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The longest text the countdown shows, so the dialog need not grow while it counts.
    m_pText = new wxStaticText(this, wxID_ANY, CountdownText(m_Remaining > 1 ? m_Remaining : 2));
    top->Add(m_pText, 0, wxALL, FromDIP(10));
    m_pGauge = new wxGauge(this, wxID_ANY, m_Seconds > 0 ? m_Seconds : 1, wxDefaultPosition,
                           FromDIP(wxSize(300, 18)));
    top->Add(m_pGauge, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
    auto* button = new CTextButton(this, wxID_CANCEL, _("&Abbrechen"));
    top->Add(button, 0, wxALIGN_CENTER | wxALL, FromDIP(10));
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);
    CentreOnScreen();

    UpdateCountdown();
    Bind(wxEVT_TIMER, &CShutdownDlg::OnTimer, this, m_Timer.GetId());
    button->Bind(wxEVT_BUTTON, &CShutdownDlg::OnCancel, this);
    m_Timer.Start(1000);
}

CShutdownDlg::~CShutdownDlg()
{
    m_Timer.Stop();
}

wxString CShutdownDlg::GetText() const
{
    return m_pText->GetLabel();
}

void CShutdownDlg::UpdateCountdown()
{
    m_pText->SetLabel(CountdownText(m_Remaining));
    // The seconds gone by: empty at the start, full when the power-off is requested.
    m_pGauge->SetValue(m_Seconds - m_Remaining);
}

void CShutdownDlg::CountDown()
{
    if (m_bDone)
        return;
    if (m_Remaining > 0)
        --m_Remaining;
    UpdateCountdown();
    if (m_Remaining > 0)
        return;
    m_bDone = true;
    m_Timer.Stop();
    // Painted now, so the full gauge shows before the system may take the display away.
    Update();
    if (!g_PowerOff(&m_PowerOffError) && m_PowerOffError.empty())
        m_PowerOffError = _("Der Computer konnte nicht heruntergefahren werden.");
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

void CShutdownDlg::OnTimer(wxTimerEvent&)
{
    CountDown();
}

void CShutdownDlg::OnCancel(wxCommandEvent&)
{
    m_bDone = true;
    m_Timer.Stop();
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        SetReturnCode(wxID_CANCEL);
}
