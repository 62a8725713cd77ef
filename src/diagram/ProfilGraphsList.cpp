/*
 * Fills in the analog and digital graph lists over the shared list template. Each constructor
 * appends its columns in model order, then sets up row rearranging and the drop target for values.
 * The per-kind overrides pass the analog or digital flag to the shared rules. Only the analog list
 * carries a scale cell, which is written into new rows and read back into the entries when the
 * rows are read.
 */
#include "diagram/ProfilGraphsList.h"

#include "device/Messwerte.h"
#include "diagram/ProfilMesswDnd.h"

#include <wx/intl.h>

CProfilGraphsListAna::CProfilGraphsListAna(wxWindow* parent, wxWindowID id, const TSetupData* pSetup,
                                           const CDevList* pDevList, const TBezeichnungen* pBez,
                                           TCustomColors* pCustColors)
    : CProfilGraphsListT(parent, id, pSetup, pDevList, pBez, pCustColors)
{
    AppendTextAndColourColumns();
    // Model column 2, right after the text (0) and the colour (1); AppendRowCells and ReadRowCells
    // rely on this index.
    AppendColumn(new wxDataViewColumn(
        _("Skalierung"), new wxDataViewChoiceByIndexRenderer(g_SkalTxt, wxDATAVIEW_CELL_EDITABLE), 2,
        DuToPixels(60), wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE | wxDATAVIEW_COL_REORDERABLE));
    AppendEmptyColumn();
    InitRearrangeDnd();
    // The flag is true here and false in the digital list, matching the flag this list passes to
    // the shared rules.
    SetDropTarget(new TProfilGraphsDropTarget(this, true));
}

wxString CProfilGraphsListAna::GetRearrangeDndFormat() const
{
    // Differs from the digital list's format, so a row dragged from one list is not rearranged
    // into the other.
    return "CProfilGraphsListAna::TRearrangeDndData";
}

bool CProfilGraphsListAna::IsValidGraph(const TProfilGraphAna& g) const
{
    return IsValidProfilGraph(*m_pDevList, g.Dev, g.Mw, true);
}

wxString CProfilGraphsListAna::GetRowText(const TProfilGraphAna& g) const
{
    return GetGraphRowText(*m_pDevList, *m_pSetup, *m_pBez, g.Dev, g.Mw, true);
}

wxString CProfilGraphsListAna::GetLabelFormat() const
{
    // TRANSLATORS: caption of the analog graph list: number of graphs, most graphs allowed
    return _("Analog (%1$d von max. %2$d):");
}

void CProfilGraphsListAna::AppendRowCells(const TProfilGraphAna& g, wxVector<wxVariant>& row) const
{
    // The cell order must match the columns: the scale index for column 2, then an empty string
    // for the trailing empty column.
    row.push_back(wxVariant(static_cast<long>(g.Skal)));
    row.push_back(wxVariant(wxString()));
}

void CProfilGraphsListAna::ReadRowCells(int row, TProfilGraphAna& g)
{
    wxVariant v;
    GetValue(v, static_cast<unsigned>(row), 2);
    // A cell that holds no long, such as an empty one, counts as scale 0; a negative index becomes
    // TAnzSkal instead of going through the unsigned cast.
    const long skal = v.GetType() == "long" ? v.GetLong() : 0;
    // SetSkalIdx stores 0 for an index outside the scales.
    SetSkalIdx(g.Skal, skal < 0 ? TAnzSkal : static_cast<unsigned>(skal));
}

CProfilGraphsListDig::CProfilGraphsListDig(wxWindow* parent, wxWindowID id, const TSetupData* pSetup,
                                           const CDevList* pDevList, const TBezeichnungen* pBez,
                                           TCustomColors* pCustColors)
    : CProfilGraphsListT(parent, id, pSetup, pDevList, pBez, pCustColors)
{
    AppendTextAndColourColumns();
    AppendEmptyColumn();
    InitRearrangeDnd();
    SetDropTarget(new TProfilGraphsDropTarget(this, false));
}

wxString CProfilGraphsListDig::GetRearrangeDndFormat() const
{
    return "CProfilGraphsListDig::TRearrangeDndData";
}

bool CProfilGraphsListDig::IsValidGraph(const TProfilGraphDig& g) const
{
    return IsValidProfilGraph(*m_pDevList, g.Dev, g.Mw, false);
}

wxString CProfilGraphsListDig::GetRowText(const TProfilGraphDig& g) const
{
    return GetGraphRowText(*m_pDevList, *m_pSetup, *m_pBez, g.Dev, g.Mw, false);
}

wxString CProfilGraphsListDig::GetLabelFormat() const
{
    // TRANSLATORS: caption of the digital graph list: number of graphs, most graphs allowed
    return _("Digital (%1$d von max. %2$d):");
}
