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

    // The system power-off. Tests install their own so that no test can power the machine off;
    // null restores the real one.
    using TPowerOff = void (*)();
    static void SetPowerOff(TPowerOff powerOff);

private:
    void UpdateCountdown();
    void OnTimer(wxTimerEvent& event);
    void OnCancel(wxCommandEvent& event);

    int m_Remaining;
    bool m_bDone = false;
    wxTimer m_Timer;
    wxGauge* m_pGauge = nullptr;
    wxStaticText* m_pText = nullptr;
};
