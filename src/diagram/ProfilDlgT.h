#pragma once
// The part of a profile dialog that depends only on its family's profile list and name
// dialog: the working copies of the profiles and the user colours, the list operations the
// base asks for, the run of the name dialog, and the modal run that takes the copies over.

#include "app/CustomColors.h"
#include "diagram/ProfilDlgBase.h"

#include <type_traits>

template <class TProfilData, class TAddDlg> class CProfilDlgT : public CProfilDlgBase
{
public:
    TProfilData m_ProfilData;
    TCustomColors m_CustColors;

protected:
    // Profiles and colours are copied; the other pointers go to the base.
    CProfilDlgT(const TProfilDlgIds& ids, const TSetupData* pSetup, const CDevList* pDevList,
                const TBezeichnungen* pBez, const TProfilData& profilData, const TCustomColors& custColors,
                TWindowPos* pWindowPos)
        : CProfilDlgBase(ids, pSetup, pDevList, pBez, pWindowPos), m_ProfilData(profilData),
          m_CustColors(custColors)
    {
    }

    wxArrayString GetProfilNamen() const override { return m_ProfilData.GetProfilNamen(); }
    int GetAktuell() const override { return m_ProfilData.GetAktuell(); }
    void SetAktuell(int index) override { m_ProfilData.SetAktuell(index); }
    bool IsNurDefault() const override { return m_ProfilData.IsNurDefault(); }
    wxString GetAktuellName() const override { return m_ProfilData.GetAktuellProfil().Name; }
    void DeleteProfil(int index) override { m_ProfilData.DeleteProfil(index); }
    void DeleteAllProfile() override { m_ProfilData.DeleteAllProfile(); }
    int AddProfil(const wxString& name, bool bCopy) override
    {
        using TProfilT = std::decay_t<decltype(m_ProfilData.GetAktuellProfil())>;
        TProfilT profil = bCopy ? m_ProfilData.GetAktuellProfil() : TProfilT();
        profil.Name = name;
        return m_ProfilData.AddProfil(profil);
    }
    bool RunAddDlg(bool bProfilErstellen, wxString& name, bool& bCopy) override
    {
        TAddDlg dlg(this, &m_ProfilData, bProfilErstellen);
        if (dlg.ShowModal() != wxID_OK)
            return false;
        name = dlg.m_Name;
        bCopy = dlg.IsCopy();
        return true;
    }
};

// Runs the dialog TDlg modally. On OK (true) the caller's profile list and user colours are
// replaced by the dialog's; otherwise both stay as they were.
template <class TDlg, class TProfilData>
bool RunProfilDlgT(wxWindow* parent, const TSetupData& setup, const CDevList& devList,
                   const TBezeichnungen& bez, TProfilData& profilData, TCustomColors& custColors,
                   TWindowPos* pWindowPos)
{
    TDlg dlg(parent, &setup, &devList, &bez, profilData, custColors, pWindowPos);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    profilData = dlg.m_ProfilData;
    custColors = dlg.m_CustColors;
    return true;
}
