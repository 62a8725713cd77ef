#pragma once
// "Kunden verwalten": lists the customers (not the own data) and renames, converts or deletes
// the selected one. The customer management record and the autostart settings of the program
// settings follow every rename and deletion; the caller passes copies and takes them back
// after the dialog, however it was closed.
//
// The customer open in the main window (Aktuell) is refused for all three actions. Any other
// customer is locked (CLckKunde) before it is renamed, converted or deleted, so that no other
// running program is working on it meanwhile; when the lock is refused the user gets the lock's
// text (message 1.139) and nothing happens.

#include "app/AutostartCfgData.h"
#include "app/ConfigTorvel.h"

#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxStaticText;

enum {
    ID_KUNDENADMIN_LIST = 6142,
    ID_KUNDENADMIN_RENAME = 6147,
    ID_KUNDENADMIN_CONVERT = 6148,
    ID_KUNDENADMIN_DELETE = 6149,
    ID_KUNDENADMIN_ANZAHL = wxID_STATIC, // a static text, the toolkit's id for them
};

class CKundenAdminDlg : public wxDialog
{
public:
    // Both records must outlive the dialog; the dialog changes them but owns neither.
    CKundenAdminDlg(wxWindow* parent, const wxString& datenpfad, TKundenVerwaltung& kundenVerw,
                    TAutostartCfgData& autostartCfg);
    ~CKundenAdminDlg() override;

    void FillKundenList();
    void UpdateAnzahl();
    void UpdateButtons();

private:
    void CreateControls();
    // The selected name, empty when none is selected.
    wxString GetSelected() const;
    // Selects the entry of that name, letter case ignored; none when there is none.
    void SelectKunde(const wxString& name);

    void OnKundenSelect(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnConvert(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

    wxString m_Datenpfad;
    TKundenVerwaltung* m_pKundenVerw;
    TAutostartCfgData* m_pAutostartCfg;
    wxStaticText* m_pTxtAnzahl = nullptr;
    wxListBox* m_pListKunden = nullptr;
    wxButton* m_pBtnRename = nullptr;
    wxButton* m_pBtnDelete = nullptr;
    wxButton* m_pBtnConvert = nullptr;

    wxDECLARE_EVENT_TABLE();
};
