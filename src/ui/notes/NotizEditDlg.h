#pragma once
// Writes a new note or changes one: time stamp, category, CAN node (0 to 62, empty for none),
// author and text. The dialog edits a copy (m_Notiz); its owner shows it modeless (Show) or
// window-modal (ShowWindowModal) and, when it ended with wxID_OK, takes m_Notiz over.
//
// Ids used by the owners: 6101 the main window's add dialog, 6207 and 6208 the add and edit
// dialogs of the notes management dialog.

#include "logfile/Notizen.h"
#include "ui/notes/ModelessDlg.h"

class wxChoice;
class wxDatePickerCtrl;
class wxTextCtrl;
class wxTimePickerCtrl;

class CNotizEditDlg : public CDialogWithModelessEventsToParent
{
public:
    // bAdd chooses the title: "Notiz hinzufügen" or "Notiz bearbeiten".
    CNotizEditDlg(wxWindow* parent, wxWindowID id, const TNotiz& notiz, bool bAdd);

    // The edited note; valid for the owner after the dialog ended with wxID_OK.
    TNotiz m_Notiz;

    wxDatePickerCtrl* GetDateCtrl() const { return m_pDate; }
    wxTimePickerCtrl* GetTimeCtrl() const { return m_pTime; }
    wxChoice* GetKategorieCtrl() const { return m_pKategorie; }
    wxTextCtrl* GetCanKnotenCtrl() const { return m_pCanKnoten; }
    wxTextCtrl* GetAutorCtrl() const { return m_pAutor; }
    wxTextCtrl* GetTextCtrl() const { return m_pText; }

private:
    void CreateControls();
    void TransferNotizToControls();
    void OnOK(wxCommandEvent& event);

    int m_CanKnoten = 0;
    wxDatePickerCtrl* m_pDate = nullptr;
    wxTimePickerCtrl* m_pTime = nullptr;
    wxChoice* m_pKategorie = nullptr;
    wxTextCtrl* m_pCanKnoten = nullptr;
    wxTextCtrl* m_pAutor = nullptr;
    wxTextCtrl* m_pText = nullptr;

    wxDECLARE_EVENT_TABLE();
};
