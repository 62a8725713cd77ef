#pragma once
// Asks where the newest record of a logger without a clock lies in time: the logger is still
// connected to the controller (its counter runs on with the controller's time), or it was
// disconnected at a moment the user enters.

#include "app/DatumUhrzeit.h"

#include <wx/dialog.h>

class wxDatePickerCtrl;
class wxRadioButton;
class wxTimePickerCtrl;

class CReadOutZeitbasisDlg : public wxDialog
{
public:
    enum {
        ID_RB_VERBUNDEN = 6191,
        ID_RB_GETRENNT = 6192,
        ID_DATUM = 6193,
        ID_UHRZEIT = 6194,
    };

    // Starts as connected, with the current local date and time as the moment of disconnection.
    explicit CReadOutZeitbasisDlg(wxWindow* parent);

    // From the controls into the members, or the members into the controls (the pickers are
    // enabled only when disconnected).
    bool TransferData(bool bFromControls);

    // Read by the caller after OK.
    bool bConnected = true;
    TDatum Datum;
    TUhrzeit Zeit;

private:
    void OnRadio(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxRadioButton* m_pRbVerbunden = nullptr;
    wxRadioButton* m_pRbGetrennt = nullptr;
    wxDatePickerCtrl* m_pDatum = nullptr;
    wxTimePickerCtrl* m_pUhrzeit = nullptr;
};
