#pragma once
// "Logger-Einstellungen": the Ethernet logger's CAN node number and network settings. The
// settings are read before the dialog is shown (it is not shown when that fails) and written
// back at OK, the node number first. No connection stays open while the dialog is shown.
// Settings are only ever written to a logger that is detected again as an Ethernet logger
// right before the write: another device may answer on that address by then.

#include "comm/LgrVKordPxHub.h"

#include <wx/dialog.h>

class wxTextCtrl;
struct TSetupData;

class CLgrPxHubCfgDlg : public wxDialog
{
public:
    // pSetupData gives the connection and the expected logger type; not owned. Does not touch
    // the logger.
    CLgrPxHubCfgDlg(wxWindow* parent, TSetupData* pSetupData);

    // Reads the logger; wxID_CANCEL without showing anything when that fails, else the modal
    // result (wxID_OK only after a successful write).
    int ShowModal() override;

    bool ReadCfgFromLogger();
    // Takes the fields into the members in the order node, IP, PX number, HTTP port, QK port;
    // empty when all are valid, else the text of the first invalid field (the fields before it
    // are taken over).
    wxString CheckInput();
    bool WriteCfgToLogger();

    TSetupData* m_pSetupData;
    int m_CanNode;
    TPxHubNetCfg m_NetCfg;
    wxTextCtrl* m_pNodeCtrl = nullptr;
    wxTextCtrl* m_pIpCtrl = nullptr;
    wxTextCtrl* m_pPxNrCtrl = nullptr;
    wxTextCtrl* m_pHttpPortCtrl = nullptr;
    wxTextCtrl* m_pQkPortCtrl = nullptr;

private:
    void CreateControls();
    void CreateButtons(wxSizer* sizer);
    void OnOK(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
