#pragma once
// A graph list of a profile dialog over one kind of graph entry (analog or digital graphs of a
// display profile, values of a statistics profile). It keeps its own copy of the entries, one
// per row in row order, shows only the entries the current devices still have, stops at the
// list's maximum, and gives new entries distinct standard colours. The row's colour cell is
// authoritative; GetGraphs reads it back.
//
// Model columns: 0 the row text, 1 the colour, then the columns the derived list adds
// (AppendRowCells / ReadRowCells).

#include "app/ColourWx.h"
#include "diagram/ProfilGraphsBaseList.h"
#include "diagram/ProfilGraphsCtrl.h"
#include "diagram/ProfilGraphsRules.h"

#include <wx/window.h>

#include <vector>

class CDevList;
class TBezeichnungen;
struct TSetupData;

template <class TGraph> class CProfilGraphsListT : public CProfilGraphsBaseList
{
public:
    // The pointers are not owned; the dialog that holds the list outlives it.
    CProfilGraphsListT(wxWindow* parent, wxWindowID id, const TSetupData* pSetup, const CDevList* pDevList,
                       const TBezeichnungen* pBez, TCustomColors* pCustColors)
        : CProfilGraphsBaseList(parent, id), m_pSetup(pSetup), m_pDevList(pDevList), m_pBez(pBez),
          m_pCustColors(pCustColors)
    {
    }

    // Replaces entries and rows by the profile's graphs, which keep their colours.
    void SetGraphs(const std::vector<TGraph>& graphs)
    {
        m_Graphs.clear();
        DeleteAllItems();
        AppendGraphs(graphs, false);
    }
    // Appends the valid graphs up to the maximum; bNeu gives them standard colours.
    void AppendGraphs(const std::vector<TGraph>& graphs, bool bNeu)
    {
        // The entries keep the colours the rows were given; the user may have chosen others
        // in the rows since, and a new colour must differ from those shown.
        if (bNeu)
            ReadRows();
        const std::vector<TGraph> added = AppendGraphEntries(
            m_Graphs, graphs, bNeu, GetMaxGraphs(), [this](const TGraph& g) { return IsValidGraph(g); });
        for (const TGraph& g : added) {
            wxVector<wxVariant> row;
            row.push_back(wxVariant(GetRowText(g)));
            wxVariant colour;
            colour << ToWxColour(g.Col);
            row.push_back(colour);
            AppendRowCells(g, row);
            AppendItem(row);
        }
        UpdateLabel();
    }
    // New graphs for the pairs that still fit, with standard colours.
    void AddGraphs(const TMesswPaare& paare) override
    {
        AppendGraphs(MakeGraphEntries<TGraph>(paare, static_cast<int>(m_Graphs.size()), GetMaxGraphs()),
                     true);
    }
    // The entries with the colours (and what else the rows edit) read back from the rows.
    const std::vector<TGraph>& GetGraphs()
    {
        ReadRows();
        return m_Graphs;
    }
    int GetAnzGraphs() const { return static_cast<int>(m_Graphs.size()); }

    // Takes the colours (and what else the rows edit) from the rows into the entries.
    void ReadRows()
    {
        const int rows = GetItemCount();
        wxASSERT_MSG(static_cast<int>(m_Graphs.size()) == rows, "m_Graphs.GetAnz() == this->GetItemCount()");
        for (int i = 0; i < rows && i < static_cast<int>(m_Graphs.size()); ++i) {
            wxVariant v;
            GetValue(v, static_cast<unsigned>(i), 1);
            wxColour colour;
            colour << v;
            m_Graphs[static_cast<size_t>(i)].Col = FromWxColour(colour);
            ReadRowCells(i, m_Graphs[static_cast<size_t>(i)]);
        }
    }

    // The caption of the panel that holds the list, with the row count and the maximum.
    void UpdateLabel()
    {
        if (auto* parent = dynamic_cast<CProfilGraphsCtrl*>(GetParent()))
            parent->SetCaption(wxString::Format(GetLabelFormat(), GetItemCount(), GetMaxGraphs()),
                               wxString::Format(GetLabelFormat(), GetMaxGraphs(), GetMaxGraphs()));
    }

    void SwapGraphs(int i, int j) override
    {
        const int n = static_cast<int>(m_Graphs.size());
        wxCHECK_RET(i >= 0 && j >= 0 && i < n && j < n, "SwapGraphs: index out of range");
        std::swap(m_Graphs[static_cast<size_t>(i)], m_Graphs[static_cast<size_t>(j)]);
    }
    void RemoveGraph(int i) override
    {
        wxCHECK_RET(i >= 0 && i < static_cast<int>(m_Graphs.size()), "RemoveGraph: index out of range");
        m_Graphs.erase(m_Graphs.begin() + i);
        UpdateLabel();
    }

protected:
    virtual int GetMaxGraphs() const = 0;
    virtual bool IsValidGraph(const TGraph& g) const = 0;
    virtual wxString GetRowText(const TGraph& g) const = 0;
    // "...(%1$d von max. %2$d):", translated.
    virtual wxString GetLabelFormat() const = 0;
    // The cells after the colour: appended to a new row, read back by GetGraphs. A list with
    // nothing to edit there has only the empty last column.
    virtual void AppendRowCells(const TGraph& /*g*/, wxVector<wxVariant>& row) const
    {
        row.push_back(wxVariant(wxString()));
    }
    virtual void ReadRowCells(int /*row*/, TGraph& /*g*/) {}

    // The text and colour columns of every list.
    void AppendTextAndColourColumns()
    {
        AppendTextColumn(_("Messwert"), wxDATAVIEW_CELL_INERT, DuToPixels(145), wxALIGN_LEFT,
                         wxDATAVIEW_COL_RESIZABLE);
        AppendColourColumn(m_pCustColors, 1, 46);
    }
    // The last column: no title, no width, cells always empty.
    void AppendEmptyColumn()
    {
        AppendTextColumn(wxString(), wxDATAVIEW_CELL_INERT, 0, wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
    }

    const TSetupData* m_pSetup;
    const CDevList* m_pDevList;
    const TBezeichnungen* m_pBez;
    TCustomColors* m_pCustColors;
    std::vector<TGraph> m_Graphs;
};

// The panel around one list type of CProfilGraphsListT; a family's panel only names its list.
template <class TList> class CProfilGraphsCtrlT : public CProfilGraphsCtrl
{
public:
    // The pointers are passed on to the list; not owned.
    CProfilGraphsCtrlT(wxWindow* parent, wxWindowID id, const TSetupData* pSetup, const CDevList* pDevList,
                       const TBezeichnungen* pBez, TCustomColors* pCustColors)
        : m_pSetup(pSetup), m_pDevList(pDevList), m_pBez(pBez), m_pCustColors(pCustColors)
    {
        Create(parent, id);
    }

    TList* GetList() const
    {
        auto* pList = dynamic_cast<TList*>(GetBaseList());
        wxASSERT_MSG(pList, "pList");
        return pList;
    }

protected:
    CProfilGraphsBaseList* CreateList() override
    {
        return new TList(this, GetId(), m_pSetup, m_pDevList, m_pBez, m_pCustColors);
    }

private:
    const TSetupData* m_pSetup;
    const CDevList* m_pDevList;
    const TBezeichnungen* m_pBez;
    TCustomColors* m_pCustColors;
};
