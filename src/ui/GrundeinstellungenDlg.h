#pragma once
// "Grundeinstellungen": the two settings that belong to no customer, the data folder and the
// web-portal access data, with a login test against the portal.
//
// A new data folder is taken over while OK is handled: it must pass the check for old-format
// data (with its conversion), then the main window switches to it; only when both succeed does
// the dialog end, else it stays open with the new folder in its field. The access data are only
// collected: after wxID_OK the caller compares GetCfgPortal with the program's and stores them.
// Cancel takes nothing over.

#include "app/ConfigPortal.h"

#include <wx/dialog.h>
#include <wx/string.h>

class CMainFrame;
class wxSizer;
class wxStaticBitmap;
class wxTextCtrl;

class CGrundeinstellungenDlg : public wxDialog
{
public:
    enum {
        ID_DATENPFAD = 6150,  // "Ändern..."
        ID_TEST_LOGIN = 6151, // "Testen"
        ID_USER = 6152,       // user-name field
        ID_PASSWORD = 6153,   // password field
    };

    // parent: performs the change of the data folder; not owned.
    CGrundeinstellungenDlg(CMainFrame* parent, const wxString& datenpfad, const TCfgPortal& cfgPortal);

    // After wxID_OK: the folder in use and whether OK changed it, and the access data typed in.
    const wxString& GetDatenpfad() const { return m_Datenpfad; }
    bool IsDatenpfadChanged() const { return m_bDatenpfadChanged; }
    const TCfgPortal& GetCfgPortal() const { return m_CfgPortal; }

    // The controls, for tests.
    wxTextCtrl* GetDatenpfadCtrl() const { return m_pDatenpfadCtrl; }
    wxStaticBitmap* GetTestOkBitmap() const { return m_pTestOkBitmap; }

private:
    void CreateControls();
    wxSizer* CreateButtons();
    void FillControls();

    void OnDatenpfad(wxCommandEvent& event);
    void OnTestLogin(wxCommandEvent& event);
    void OnZugangsdatenChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    CMainFrame* m_pMainFrame;
    wxString m_Datenpfad;
    bool m_bDatenpfadChanged = false;
    TCfgPortal m_CfgPortal;

    wxTextCtrl* m_pDatenpfadCtrl = nullptr;
    wxTextCtrl* m_pUserCtrl = nullptr;
    wxTextCtrl* m_pPasswordCtrl = nullptr;
    wxStaticBitmap* m_pTestOkBitmap = nullptr;

    wxDECLARE_EVENT_TABLE();
};
