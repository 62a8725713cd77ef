#pragma once
// The statistics-profile dialog "Profile verwalten": the user chooses, creates and deletes the
// customer's statistics profiles and edits the current one's diagram title, diagram type and
// counter values with their colours. It works on copies of the profile list and of the user
// colours; the caller takes them over only when the dialog ends with OK.

#include "customer/StatDiagrProfilData.h"
#include "diagram/ProfilDlgT.h"
#include "diagram/ProfilDndData.h"
#include "statistics/StatProfilAddDlg.h"

class CStatProfilGraphsCtrl;

// Window ids of the statistics-profile dialog.
enum {
    ID_STATPROFIL_CHOICE = 6133,
    ID_STATPROFIL_LOESCHEN = 6134,
    ID_STATPROFIL_ALLE_LOESCHEN = 6135,
    ID_STATPROFIL_NEU = 6136,
    ID_STATPROFIL_HINZUFUEGEN = 6137,
    ID_STATPROFIL_TREE = 6138,
};

class CStatProfilDlg : public CProfilDlgT<TStatDiagrProfilData, CStatProfilAddDlg>
{
public:
    // The pointers are not owned and must outlive the dialog; pWindowPos ("StatProfDlg" of the
    // window placements) may be null. Profiles and colours are copied.
    CStatProfilDlg(wxWindow* parent, const TSetupData* pSetup, const CDevList* pDevList,
                   const TBezeichnungen* pBez, const TStatDiagrProfilData& profilData,
                   const TCustomColors& custColors, TWindowPos* pWindowPos);
    ~CStatProfilDlg() override = default;

    // Appends (device, value) of every selected value item in the tree's order; true when any.
    bool GetSelectedMessw(TMesswPaare& messw) const;

    CStatProfilGraphsCtrl* GetGraphsCtrl() const { return m_pGraphsCtrl; }
    wxChoice* GetChoiceType() const { return m_pChoiceType; }

protected:
    void TransferProfil(bool bToProfil) override;
    void OnHinzufuegen(wxCommandEvent& event) override;
    void OnTreeBeginDrag(wxTreeEvent& event) override;

private:
    void CreateControls();
    void FillMesswTree();

    wxChoice* m_pChoiceType = nullptr;
    CStatProfilGraphsCtrl* m_pGraphsCtrl = nullptr;
};

// The statistics-profile dialog run modally for the statistics page. On OK (true) the page's
// profile list (all profiles, current index, default flag) and user colours are replaced by
// the dialog's; otherwise both stay as they were. The placement is stored into *pWindowPos on
// OK, Cancel and the close box.
bool RunStatProfilDlg(wxWindow* parent, const TSetupData& setup, const CDevList& devList,
                      const TBezeichnungen& bez, TStatDiagrProfilData& profilData, TCustomColors& custColors,
                      TWindowPos* pWindowPos);
