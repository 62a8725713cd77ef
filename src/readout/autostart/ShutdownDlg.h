#pragma once
// The countdown offered after an autostart run: counts the given seconds down and then asks
// the system to power the computer off, unless the user cancels first.

#include <wx/dialog.h>
#include <wx/timer.h>

class wxGauge;
class wxStaticText;

class CShutdownDlg : public wxDialog
{
public:
    // parent may be null. The caller shows the dialog modally; the result is wxID_OK after the
    // power-off request, wxID_CANCEL when the user cancelled.
    CShutdownDlg(wxWindow* parent, int seconds);
    ~CShutdownDlg() override;

    // One second less; at 0 the power-off is requested and the dialog ends. The timer calls it
    // every second.
    void CountDown();
    int GetRemaining() const { return m_Remaining; }
    wxString GetText() const;

    // Why the system refused the power-off; empty when it was not requested or accepted.
    const wxString& GetPowerOffError() const { return m_PowerOffError; }

    // The system power-off (SystemPowerOff, PowerOff.h): true when the system accepted the
    // request, else false with the reason in *pErr. Tests install their own so that no test can
    // power the machine off; null restores the real one.
    using TPowerOff = bool (*)(wxString* pErr);
    static void SetPowerOff(TPowerOff powerOff);

private:
    void UpdateCountdown();
    void OnTimer(wxTimerEvent& event);
    void OnCancel(wxCommandEvent& event);

    int m_Seconds;
    int m_Remaining;
    bool m_bDone = false;
    wxString m_PowerOffError;
    wxTimer m_Timer;
    wxGauge* m_pGauge = nullptr;
    wxStaticText* m_pText = nullptr;
};
