#include "statistics/StatProfilGraphsList.h"

#include "statistics/StatProfilMesswDnd.h"

#include <wx/intl.h>

CStatProfilGraphsList::CStatProfilGraphsList(wxWindow* parent, wxWindowID id, const TSetupData* pSetup,
                                             const CDevList* pDevList, const TBezeichnungen* pBez,
                                             TCustomColors* pCustColors)
    : CProfilGraphsListT(parent, id, pSetup, pDevList, pBez, pCustColors)
{
    AppendTextAndColourColumns();
    AppendEmptyColumn();
    InitRearrangeDnd();
    SetDropTarget(new TStatProfilGraphsDropTarget(this));
}

wxString CStatProfilGraphsList::GetRearrangeDndFormat() const
{
    return "CStatProfilGraphsList::TRearrangeDndData";
}

bool CStatProfilGraphsList::IsValidGraph(const TStatProfilGraph& g) const
{
    return IsValidStatGraph(*m_pDevList, *m_pSetup, g.Dev, g.Mw);
}

wxString CStatProfilGraphsList::GetRowText(const TStatProfilGraph& g) const
{
    return GetGraphRowText(*m_pDevList, *m_pSetup, *m_pBez, g.Dev, g.Mw, true);
}

wxString CStatProfilGraphsList::GetLabelFormat() const
{
    // TRANSLATORS: caption of the list of counter values: number of values, most values allowed
    return _("Gesamtzählerstände (%1$d von max. %2$d):");
}

void CStatProfilGraphsList::AppendRowCells(const TStatProfilGraph& /*g*/, wxVector<wxVariant>& row) const
{
    row.push_back(wxVariant(wxString()));
}

void CStatProfilGraphsList::ReadRowCells(int /*row*/, TStatProfilGraph& /*g*/) {}

CStatProfilGraphsCtrl::CStatProfilGraphsCtrl(wxWindow* parent, wxWindowID id, const TSetupData* pSetup,
                                             const CDevList* pDevList, const TBezeichnungen* pBez,
                                             TCustomColors* pCustColors)
    : m_pSetup(pSetup), m_pDevList(pDevList), m_pBez(pBez), m_pCustColors(pCustColors)
{
    Create(parent, id);
}

CProfilGraphsBaseList* CStatProfilGraphsCtrl::CreateList()
{
    return new CStatProfilGraphsList(this, GetId(), m_pSetup, m_pDevList, m_pBez, m_pCustColors);
}

CStatProfilGraphsList* CStatProfilGraphsCtrl::GetList() const
{
    auto* pList = dynamic_cast<CStatProfilGraphsList*>(GetBaseList());
    wxASSERT_MSG(pList, "pList");
    return pList;
}
