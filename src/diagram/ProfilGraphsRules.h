#pragma once
// The decisions of the profile dialogs' graph lists, without windows: how many graphs a list
// holds, which entries the current devices still have, the texts of rows and tree items, how
// rows move, the standard Y range and the names of new profiles, and the questions asked when
// values are added beyond a list's limit. Shared by the display-profile and the
// statistics-profile dialogs; their lists only show what is decided here.

#include "customer/MesswDiagrProfilData.h"
#include "customer/StatDiagrProfilData.h"
#include "diagram/ProfilDndData.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <algorithm>
#include <utility>
#include <vector>

class CDevList;
class TBezeichnungen;
class wxWindow;
struct TSetupData;

// Most graphs of each kind in a display profile, most values in a statistics profile.
constexpr int TAnzProfilGraphsMax = TProfil::MAX_GRAPHS;
constexpr int TAnzStatGraphsMax = TStatProfil::MAX_GRAPHS;

// Places left in a list of `rows` rows that holds at most `max`; never negative.
inline int GetAnzFrei(int rows, int max)
{
    return std::max(0, max - rows);
}
// How many of `offered` values a list of `rows` rows takes.
inline int GetAnzAufnahme(int rows, size_t offered, int max)
{
    return static_cast<int>(std::min<size_t>(offered, static_cast<size_t>(GetAnzFrei(rows, max))));
}

// Whether the devices still have the value: the device index below the device count and the
// value index below the device's analog (bAnalog) or digital value count, neither negative.
bool IsValidProfilGraph(const CDevList& devList, int dev, int mw, bool bAnalog);
// As IsValidProfilGraph for an analog value that is a counter in the device's logging mode.
bool IsValidStatGraph(const CDevList& devList, const TSetupData& setup, int dev, int mw);

// Text of a graph row: "%d/" with the device number when there are several devices, the
// value's short standard name, and " - " with the user's name of the value when there is one.
wxString GetGraphRowText(const CDevList& devList, const TSetupData& setup, const TBezeichnungen& bez, int dev,
                         int mw, bool bAnalog);
// Text of a device node of the value trees: "Gerät%d (%s)" and " - " with the device's name.
wxString GetTreeDevText(const CDevList& devList, const TBezeichnungen& bez, int dev);
// Text of a value node: the long standard name and " - " with the user's name of the value.
wxString GetTreeMesswText(const CDevList& devList, const TSetupData& setup, const TBezeichnungen& bez,
                          int dev, int mw, bool bAnalog);

// Rows: `sel` the selected row or -1, `rows` the row count.
inline bool CanMoveUp(int sel, int rows)
{
    return sel > 0 && sel < rows;
}
inline bool CanMoveDown(int sel, int rows)
{
    return sel >= 0 && sel + 1 < rows;
}
inline bool CanRemove(int sel, int rows)
{
    return sel >= 0 && sel < rows;
}
// The row selected after row r was removed and rowsAfter rows are left: the row that moved
// into its place, or -1 when r was the last.
inline int GetSelAfterRemove(int r, int rowsAfter)
{
    return r >= 0 && r < rowsAfter ? r : -1;
}
// The neighbour swaps that move row s to row t, the rows between shifting by one; none when
// s equals t or either is negative.
std::vector<std::pair<int, int>> GetRearrangeSwaps(int s, int t);

// The standard Y range as a profile stores it: min and max exchanged when min >= max, a range
// narrower than 5 widened to min + 5, and kept at or below 280 (then 275 ... 280).
void CorrectYStd(int& min, int& max);

// True when no name of the list is exactly `name` (case and blanks count).
bool IsProfilNameUnique(const wxArrayString& names, const wxString& name);

// The entries of `neu` that a list appends after its `graphs`: entries that `valid` refuses
// are skipped, the list stops at `max`. With bNeu each appended entry gets the colour that
// GetNewGraphColour gives among the entries before it, otherwise it keeps its own. Appends to
// `graphs` and returns the appended entries in order.
template <class TGraph, class TValid>
std::vector<TGraph> AppendGraphEntries(std::vector<TGraph>& graphs, const std::vector<TGraph>& neu, bool bNeu,
                                       int max, TValid valid)
{
    std::vector<TGraph> added;
    for (const TGraph& g : neu) {
        if (!valid(g))
            continue;
        if (static_cast<int>(graphs.size()) >= max)
            break;
        TGraph entry = g;
        if (bNeu)
            entry.Col = GetNewGraphColour(graphs);
        graphs.push_back(entry);
        added.push_back(entry);
    }
    return added;
}

// New entries for the pairs that fit into a list of `rows` rows: device and value from the
// pair, default fields otherwise (colour black, scale 0).
template <class TGraph> std::vector<TGraph> MakeGraphEntries(const TMesswPaare& paare, int rows, int max)
{
    std::vector<TGraph> neu;
    const int anz = GetAnzAufnahme(rows, paare.size(), max);
    for (int i = 0; i < anz; ++i) {
        TGraph g;
        g.Dev = paare[static_cast<size_t>(i)].first;
        g.Mw = paare[static_cast<size_t>(i)].second;
        g.Col = TColour(0, 0, 0);
        neu.push_back(g);
    }
    return neu;
}

// "Der Messwert kann nicht ..." or the plural for n values, a blank, "Die maximale Anzahl ...".
wxString GetListeVollText(size_t n);
// "Es kann maximal %d Messwert ..." or the plural, with n.
wxString GetMaxMesswText(int n);

// The add button of the display-profile dialog with na analog values for a list of rowsAna
// rows and nd digital values for a list of rowsDig rows: warns (message 1.125, OK and Cancel)
// when a list cannot take them all. True when the values are to be added.
bool AskProfilAddMessw(int rowsAna, size_t na, int rowsDig, size_t nd, wxWindow* parent);
// A drop onto a display-profile graph list of `rows` rows with nList values of its kind and
// nOther of the other kind (messages 1.122 to 1.124, no parent). True when the values of the
// list's kind are to be added.
bool AskProfilDropMessw(int rows, size_t nList, size_t nOther, bool bAnalogList);
// Values offered to the statistics value list of `rows` rows: by the add button (messages 1.146
// and 1.147, parent the dialog) or by a drop (1.144 and 1.145, no parent). True to add.
bool AskStatAddMessw(int rows, size_t n, bool bDrop, wxWindow* parent);
