#pragma once
// The modal window of an interactive read-out: it starts the read-out job by itself shortly
// after it is shown, shows the job's phase and reading progress, and lets the user close it
// once the job has succeeded.
//
// ShowModal: wxID_OK after a successful read-out closed with the button, wxID_CANCEL when the
// job failed or was cancelled (the job has shown its messages, parented to this dialog).
// GUI thread only; user input reaches the window only during the job's yields, and no other
// window; a close request then is refused until the job has returned.

#include <wx/dialog.h>
#include <wx/timer.h>

class CConfigKunde;
class wxButton;
class wxGauge;
class wxSizer;
class wxStaticText;
struct TCfgTorvel;

class CReadOutDlg : public wxDialog
{
public:
    enum {
        // The toolkit's standard close id, named as such.
        ID_SCHLIESSEN = wxID_CLOSE,
        ID_TIMER = 6202,
    };

    // settings: data folder and current customer; configuration: the setup record read out.
    // Both stay the caller's and must outlive the dialog.
    CReadOutDlg(wxWindow* parent, TCfgTorvel& settings, CConfigKunde& configuration);

    // The job's progress callback; pCbkObj is the dialog (null asserts).
    static void WrapperToObjRdOutCallback(void* pCbkObj, int phase, int done, int total, int kind);
    void RdOutCallback(int phase, int done, int total, int kind);

    wxStaticText* GetStatusCtrl() const { return m_pStatus; }
    wxStaticText* GetReadCtrl() const { return m_pRead; }
    wxGauge* GetGauge() const { return m_pGauge; }

private:
    void CreateControls();
    void InitControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnSchliessen(wxCommandEvent& event);

    TCfgTorvel& m_Cfg;
    CConfigKunde& m_CfgKunde;
    bool m_bFirstProgress = true;
    wxTimer m_Timer;
    wxStaticText* m_pStatus = nullptr;
    wxGauge* m_pGauge = nullptr;
    wxSizer* m_pReadSizer = nullptr;
    wxStaticText* m_pRead = nullptr;
    wxButton* m_pSchliessen = nullptr;

    wxDECLARE_EVENT_TABLE();
};
