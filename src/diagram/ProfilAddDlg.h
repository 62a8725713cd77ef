#pragma once
// The small modal dialog that names a new profile, for display and statistics profiles alike.
// Normal mode ("Neues Profil hinzufügen") also offers to copy the selected profile's settings;
// the mode for keeping the current settings ("Profil erstellen") only asks for a name. A name
// that a profile of the list already has (exactly, case and blanks counting) is refused.

#include <wx/arrstr.h>
#include <wx/dialog.h>

class TMesswDiagrProfilData;
class wxButton;
class wxCheckBox;
class wxTextCtrl;

// Window id of the name field of the display-profile name dialog.
constexpr int ID_PROFILADD_NAME = 6118;
// The longest profile name.
constexpr int TProfilNameMaxLen = 20;

class CProfilAddDlg : public wxDialog
{
public:
    // pProfilData: the working copy whose names are compared; not owned.
    CProfilAddDlg(wxWindow* parent, const TMesswDiagrProfilData* pProfilData, bool bProfilErstellen);
    ~CProfilAddDlg() override = default;

    // The accepted name; empty until OK succeeded.
    const wxString& GetProfilName() const { return m_Name; }
    // Normal mode: whether the option to copy the selected profile is ticked.
    bool IsCopy() const;
    bool IsNameUnique(const wxString& name) const;

    wxString m_Name;

protected:
    // The statistics dialog's form: its own names, name field id and message site.
    CProfilAddDlg(wxWindow* parent, const wxArrayString& names, bool bProfilErstellen, int idName,
                  const wxString& siteExists);

private:
    void CreateControls(int idName);
    void OnText(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxArrayString m_Names;
    bool m_bProfilErstellen;
    wxString m_SiteExists;
    wxTextCtrl* m_pTextName = nullptr;
    wxCheckBox* m_pCheckCopy = nullptr;
    wxButton* m_pButtonOK = nullptr;
};
