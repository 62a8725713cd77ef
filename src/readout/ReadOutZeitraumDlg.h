#pragma once
// Lets the user read only the logged files of a period when an HTTP logger holds many days.
// Works on the read-out job's two lists through TReadOutZeitraum: OK with a period cuts them
// to the files started within it; OK with "all" and Cancel leave them whole.

#include "readout/ReadOutZeitraum.h"

#include <wx/dialog.h>

class wxDatePickerCtrl;
class wxDateEvent;
class wxRadioButton;
class wxStaticText;

class CReadOutZeitraumDlg : public wxDialog
{
public:
    enum {
        ID_RB_ALLE = 6198,
        ID_RB_ZEITRAUM = 6199,
        ID_VON = 6200,
        ID_BIS = 6201,
    };

    // pNames sorted ascending, pSizes with as many entries; both stay the caller's.
    CReadOutZeitraumDlg(wxWindow* parent, wxArrayString* pNames, wxArrayInt* pSizes);

    // The files chosen by the date pickers; the size text shows their sum.
    void UpdateAuswahl();
    // The date pickers are enabled only while a period is chosen.
    void UpdateControls();

    const TReadOutZeitraum& GetAuswahl() const { return m_Auswahl; }

private:
    void OnRadio(wxCommandEvent& event);
    void OnDate(wxDateEvent& event);
    void OnOK(wxCommandEvent& event);

    TReadOutZeitraum m_Auswahl;
    wxRadioButton* m_pRbAlle = nullptr;
    wxRadioButton* m_pRbZeitraum = nullptr;
    wxDatePickerCtrl* m_pVon = nullptr;
    wxDatePickerCtrl* m_pBis = nullptr;
    wxStaticText* m_pSize = nullptr;
};
