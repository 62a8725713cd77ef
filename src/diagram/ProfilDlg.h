#pragma once
// The display-profile dialog "Profile verwalten": the user chooses, creates and deletes the
// customer's display profiles and edits the current one's diagram title, standard Y range and
// analog and digital graphs. It works on copies of the profile list and of the user colours;
// the caller takes them over only when the dialog ends with OK.

#include "customer/MesswDiagrProfilData.h"
#include "diagram/ProfilAddDlg.h"
#include "diagram/ProfilDlgT.h"
#include "diagram/ProfilDndData.h"

class CProfilGraphsCtrlAna;
class CProfilGraphsCtrlDig;

// Window ids of the display-profile dialog.
enum {
    ID_PROFIL_CHOICE = 6118,
    ID_PROFIL_LOESCHEN = 6119,
    ID_PROFIL_ALLE_LOESCHEN = 6120,
    ID_PROFIL_NEU = 6121,
    ID_PROFIL_HINZUFUEGEN = 6122,
    ID_PROFIL_TREE = 6123,
};

class CProfilDlg : public CProfilDlgT<TMesswDiagrProfilData, CProfilAddDlg>
{
public:
    // The pointers are not owned and must outlive the dialog; pWindowPos ("ProfilDlg" of the
    // window placements) may be null. Profiles and colours are copied.
    CProfilDlg(wxWindow* parent, const TSetupData* pSetup, const CDevList* pDevList,
               const TBezeichnungen* pBez, const TMesswDiagrProfilData& profilData,
               const TCustomColors& custColors, TWindowPos* pWindowPos);
    ~CProfilDlg() override = default;

    // Appends the (device, value) pair of every selected value item in the tree's order; true
    // when either vector is not empty.
    bool GetSelectedMessw(TMesswPaare& ana, TMesswPaare& dig) const;

    CProfilGraphsCtrlAna* GetGraphsCtrlAna() const { return m_pGraphsCtrlAna; }
    CProfilGraphsCtrlDig* GetGraphsCtrlDig() const { return m_pGraphsCtrlDig; }
    wxTextCtrl* GetTextYMin() const { return m_pTextYMin; }
    wxTextCtrl* GetTextYMax() const { return m_pTextYMax; }

protected:
    void TransferProfil(bool bToProfil) override;
    void OnHinzufuegen(wxCommandEvent& event) override;
    void OnTreeBeginDrag(wxTreeEvent& event) override;

private:
    void CreateControls();
    void FillMesswTree();

    int m_YStdMin = 0;
    int m_YStdMax = 0;
    wxTextCtrl* m_pTextYMin = nullptr;
    wxTextCtrl* m_pTextYMax = nullptr;
    CProfilGraphsCtrlAna* m_pGraphsCtrlAna = nullptr;
    CProfilGraphsCtrlDig* m_pGraphsCtrlDig = nullptr;
};

// The display-profile dialog run modally for the measured-value page. On OK (true) the page's
// profile list (all profiles, current index, default flag) and user colours are replaced by
// the dialog's; otherwise both stay as they were. The placement is stored into *pWindowPos on
// OK, Cancel and the close box.
bool RunProfilDlg(wxWindow* parent, const TSetupData& setup, const CDevList& devList,
                  const TBezeichnungen& bez, TMesswDiagrProfilData& profilData, TCustomColors& custColors,
                  TWindowPos* pWindowPos);
