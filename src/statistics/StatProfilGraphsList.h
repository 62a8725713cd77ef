#pragma once
// The value list of the statistics-profile dialog and its panel: one row per counter value of
// the current profile with its name and colour, at most eight. Rows move, are removed and are
// rearranged by drag like the display-profile dialog's graph lists, whose list base and panel
// it shares.

#include "customer/StatDiagrProfilData.h"
#include "diagram/ProfilGraphsListT.h"

// The shared bases under the names this dialog's code knows them by.
using CStatProfilGraphsBaseList = CProfilGraphsBaseList;
using CStatProfilGraphsBaseCtrl = CProfilGraphsCtrl;

class CStatProfilGraphsList : public CProfilGraphsListT<TStatProfilGraph>
{
public:
    CStatProfilGraphsList(wxWindow* parent, wxWindowID id, const TSetupData* pSetup, const CDevList* pDevList,
                          const TBezeichnungen* pBez, TCustomColors* pCustColors);

    wxString GetRearrangeDndFormat() const override;

protected:
    int GetMaxGraphs() const override { return TAnzStatGraphsMax; }
    bool IsValidGraph(const TStatProfilGraph& g) const override;
    wxString GetRowText(const TStatProfilGraph& g) const override;
    wxString GetLabelFormat() const override;
};

class CStatProfilGraphsCtrl : public CProfilGraphsCtrlT<CStatProfilGraphsList>
{
public:
    using CProfilGraphsCtrlT::CProfilGraphsCtrlT;
};
