#pragma once
// The small customer dialogs: choosing the customer to open, adding a customer folder and
// asking for a customer's new name. Each is created on the stack, shown with ShowModal
// (wxID_OK or wxID_CANCEL) and read out afterwards. Each reads the customer folders afresh from
// the disk whenever it fills a choice.

#include "app/ConfigTorvel.h"

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// Window ids of the dialogs' controls.
enum {
    ID_KUNDE_CHOICE = 6142,
    ID_KUNDE_NAME = 6143,
    ID_KUNDE_COPY = 6144,
    ID_KUNDE_ALT = 6145,
    ID_KUNDE_NEU = 6146,
};

// The entry that stands for the own data in a choice of customers: a blank and the translated
// "eigene Daten". No valid customer name begins with a blank, so it never equals one.
wxString GetEigeneDatenEntry();

// "Kunde wählen": the customer to open.
class CKundenOpenDlg : public wxDialog
{
public:
    // kunde: the current customer, preselected ("" the own data).
    CKundenOpenDlg(wxWindow* parent, const wxString& datenpfad, const wxString& kunde);

    // After wxID_OK: the customer shown when OK was pressed, "" for the own data.
    const wxString& GetKunde() const { return m_Kunde; }

private:
    void CreateControls();
    void FillControls();
    void OnKundeChoice(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxString m_Datenpfad;
    wxString m_Kunde;
    wxChoice* m_pChoiceKunde = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// "Kunde hinzufügen": creates the folder of a new customer (nothing inside it) and says whether
// the new customer takes the settings of another one over.
class CKundenAddDlg : public wxDialog
{
public:
    CKundenAddDlg(wxWindow* parent, const wxString& datenpfad, const TKundenVerwaltung& kundenVerw);

    // After wxID_OK: Aktuell the new customer, bCopySetup and CopyKunde ("" the own data) as
    // shown when OK was pressed.
    const TKundenVerwaltung& GetKundenVerw() const { return m_KundenVerw; }

private:
    void CreateControls();
    void FillControls();
    void OnNameText(wxCommandEvent& event);
    void OnCopyCheck(wxCommandEvent& event);
    void OnCopyChoice(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    // Puts the focus back into the name field with its whole text selected.
    void RefocusName();

    wxString m_Datenpfad;
    TKundenVerwaltung m_KundenVerw;
    wxTextCtrl* m_pTextName = nullptr;
    wxCheckBox* m_pCheckCopy = nullptr;
    wxChoice* m_pChoiceCopy = nullptr;
    wxButton* m_pBtnOk = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// "Kunde umbenennen": asks for a customer's new name; the folder itself is renamed by the
// caller.
class CKundenRenameDlg : public wxDialog
{
public:
    CKundenRenameDlg(wxWindow* parent, const wxString& datenpfad, const wxString& alterName);

    // After wxID_OK: the accepted new name, valid and not taken by another customer.
    const wxString& GetNeuerName() const { return m_NeuerName; }

private:
    void CreateControls();
    void OnNeuText(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxString m_Datenpfad;
    wxString m_AlterName;
    wxString m_NeuerName;
    wxTextCtrl* m_pTextAlt = nullptr;
    wxTextCtrl* m_pTextNeu = nullptr;
    wxButton* m_pBtnOk = nullptr;

    wxDECLARE_EVENT_TABLE();
};
