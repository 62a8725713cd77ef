/*
 * Fills in the statistics parts of the shared graph-list template: its columns, its rearrange-drag
 * format, the validity check and row text of a (device, value) pair, and the caption. The drop
 * target set up here adds values that are dragged from the tree.
 */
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
    // SetDropTarget gives the window ownership of the target, and the target keeps only a pointer
    // back to this list.
    SetDropTarget(new TStatProfilGraphsDropTarget(this));
}

wxString CStatProfilGraphsList::GetRearrangeDndFormat() const
{
    // This format differs from the tree's "TStatProfilMesswDndData", so rearranging rows and
    // dragging new values in are told apart.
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
