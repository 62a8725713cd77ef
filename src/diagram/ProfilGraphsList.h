#pragma once
// The analog and digital graph lists of the display-profile dialog and their panels. The
// analog list edits value, colour and scale of each graph, the digital list value and colour;
// each holds at most 16 graphs and accepts values dragged from the tree of available values.

#include "customer/MesswDiagrProfilData.h"
#include "diagram/ProfilGraphsListT.h"

class CProfilGraphsListAna : public CProfilGraphsListT<TProfilGraphAna>
{
public:
    CProfilGraphsListAna(wxWindow* parent, wxWindowID id, const TSetupData* pSetup, const CDevList* pDevList,
                         const TBezeichnungen* pBez, TCustomColors* pCustColors);

    wxString GetRearrangeDndFormat() const override;

protected:
    int GetMaxGraphs() const override { return TAnzProfilGraphsMax; }
    bool IsValidGraph(const TProfilGraphAna& g) const override;
    wxString GetRowText(const TProfilGraphAna& g) const override;
    wxString GetLabelFormat() const override;
    void AppendRowCells(const TProfilGraphAna& g, wxVector<wxVariant>& row) const override;
    void ReadRowCells(int row, TProfilGraphAna& g) override;
};

class CProfilGraphsListDig : public CProfilGraphsListT<TProfilGraphDig>
{
public:
    CProfilGraphsListDig(wxWindow* parent, wxWindowID id, const TSetupData* pSetup, const CDevList* pDevList,
                         const TBezeichnungen* pBez, TCustomColors* pCustColors);

    wxString GetRearrangeDndFormat() const override;

protected:
    int GetMaxGraphs() const override { return TAnzProfilGraphsMax; }
    bool IsValidGraph(const TProfilGraphDig& g) const override;
    wxString GetRowText(const TProfilGraphDig& g) const override;
    wxString GetLabelFormat() const override;
};

class CProfilGraphsCtrlAna : public CProfilGraphsCtrlT<CProfilGraphsListAna>
{
public:
    using CProfilGraphsCtrlT::CProfilGraphsCtrlT;
};

class CProfilGraphsCtrlDig : public CProfilGraphsCtrlT<CProfilGraphsListDig>
{
public:
    using CProfilGraphsCtrlT::CProfilGraphsCtrlT;
};
