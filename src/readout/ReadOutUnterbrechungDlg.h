#pragma once
// Asks what to do with records that the logger's step counter cannot place in time because
// the recording was interrupted before a given record: discard them, or place them assuming
// the interruption lasted a number of minutes.

#include "app/DatumUhrzeit.h"

#include <wx/dialog.h>

class wxRadioButton;
class wxTextCtrl;

class CReadOutUnterbrechungDlg : public wxDialog
{
public:
    enum {
        ID_RB_VERWERFEN = 6195,
        ID_RB_DAUER = 6196,
        ID_MINUTEN = 6197,
    };

    // zeitp: the first record after the interruption (or the time of the read-out); anzahl: the
    // records that cannot be placed. Starts with discarding chosen and 10 minutes.
    CReadOutUnterbrechungDlg(wxWindow* parent, const TDatumUhrzeit& zeitp, int anzahl);

    // From the controls into the members (false when the minutes are not a number from 1 to
    // 99999 and discarding is not chosen; a valid number is taken either way), or the members
    // into the controls (the minutes field is enabled only when not discarding). Choosing a
    // radio button takes the controls in and shows the choice, leaving the field's text as it is.
    bool TransferData(bool bFromControls);

    wxString GetText() const;

    // Read by the caller after OK.
    bool bVerwerfen = true;
    int Minuten = 10;

private:
    // The radio buttons and the field's enabling by bVerwerfen.
    void ShowChoice();
    void OnRadio(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxString m_Text;
    wxRadioButton* m_pRbVerwerfen = nullptr;
    wxRadioButton* m_pRbDauer = nullptr;
    wxTextCtrl* m_pMinuten = nullptr;
};
