#pragma once
// The autostart's status dialog, and ExecuteAutostart, which chooses the runner of a run.

#include "readout/autostart/Autostart.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class wxBoxSizer;
class wxGauge;
class wxStaticText;

// Performs one autostart run with the data folder and autostart settings of cfg: with bConsole
// the console runner (no window at all), else with the settings' bBgProcess the background
// runner, else the status dialog. pAltKunden (may be null) replaces the configured customers.
// The outcome is in the protocol and the customers' files; the result tells the caller's exit
// status how it went.
EAutostartResult ExecuteAutostart(const TCfgTorvel& cfg, bool bConsole, const wxArrayString* pAltKunden);

// A small modal dialog without buttons: the customer line with the gauge of customers, and in
// the box "Status" the status line, the gauge of the current phase and its progress text. The
// run starts 20 ms after the dialog was initialised and the dialog ends with wxID_OK 500 ms
// after the protocol was written.
class CAutostartWithinDialog : public wxDialog, public CAutostart
{
public:
    CAutostartWithinDialog(const TCfgTorvel* pCfg, const wxArrayString* pAltKunden);

    EAutostartResult Run() override;
    void SetAnzKunden(int n) override;
    void BeginKunde(int i, const wxString& text) override;
    void InitProgress(int range, const wxString& widest) override;
    void SetStatusTxt(const wxString& text) override;
    void SetProgress(int value, const wxString& text) override;

    // For tests: what the controls show.
    wxString GetKundeLabel() const;
    wxString GetStatusLabel() const;
    wxString GetProgressLabel() const;
    const wxGauge* GetGaugeKunden() const { return m_pGaugeKunden; }
    const wxGauge* GetGaugeProgress() const { return m_pGaugeProgress; }

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);
    void Repaint();

    wxTimer m_Timer;
    wxStaticText* m_pTxtKunde = nullptr;
    wxGauge* m_pGaugeKunden = nullptr;
    wxStaticText* m_pTxtStatus = nullptr;
    wxGauge* m_pGaugeProgress = nullptr;
    wxBoxSizer* m_pSizerProgress = nullptr;
    wxStaticText* m_pTxtProgress = nullptr;
    int m_AnzKunden = 0;
};
