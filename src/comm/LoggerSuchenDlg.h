#pragma once
// "Logger suchen": probes every serial port that can be opened for a logger and lets the user
// take one. The search starts by itself 20 ms after the dialog is shown and runs to its end on
// the GUI thread (only explicit repaints happen meanwhile); the user can act once it finished.
// After wxID_OK the caller reads m_SelPort and m_LoggerTyp[m_SelPort].

#include <wx/dialog.h>
#include <wx/timer.h>

class wxButton;
class wxGauge;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

class CLoggerSuchenDlg : public wxDialog
{
public:
    static constexpr int ID_LOGGER_LIST = 6188;
    static constexpr int ID_TIMER = 6189;
    static constexpr int PORT_COUNT = 256;

    explicit CLoggerSuchenDlg(wxWindow* parent);
    ~CLoggerSuchenDlg() override;

    void InitSearch();
    // Probes the ports; the number of list rows.
    int SearchLogger();
    // The selected row's port into m_SelPort; message 1.057 and false without a selection.
    bool CheckSelection();

    int m_LoggerTyp[PORT_COUNT]; // type code found per port number, -1 for none
    int m_SelPort = 0;
    wxTimer m_Timer;
    wxStaticText* m_pStatusTxt = nullptr;
    wxGauge* m_pGauge = nullptr;
    wxListCtrl* m_pList = nullptr;
    wxButton* m_pOkBtn = nullptr;
    wxButton* m_pCancelBtn = nullptr;

private:
    void CreateControls();
    void CreateButtons(wxSizer* sizer);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnLoggerSelected(wxListEvent& event);
    void OnOK(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
