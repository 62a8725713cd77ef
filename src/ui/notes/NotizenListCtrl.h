#pragma once
// The customer's notes as a virtual report list, newest note at the top: compact under the
// diagrams (time, CAN node, first line of the text) or full in the notes management dialog
// (time, category, CAN node, author, first line of the text).
//
// The list keeps only the indices of the listed notes (ascending, one run of consecutive notes
// of the period); cell texts are read from the notes when the toolkit draws them. Item position
// p shows the note at index m_Idx[n - 1 - p]. Whoever changes the notes refills the list
// (FillList) or, for a deletion, tells it first (DeleteNotiz).

#include "logfile/Notizen.h"

#include <wx/listctrl.h>

#include <vector>

class CNotizenListCtrl : public wxListView
{
public:
    // The notes are not owned and must outlive the list. Lists nothing until filled.
    CNotizenListCtrl(wxWindow* parent, wxWindowID id, TNotizen* pNotizen, bool bCompact);

    // Lists the notes of the period (all notes while both dates are zero).
    void FillList();
    void ClearList();
    void SetZeitraum(const TDatum& von, const TDatum& bis) { m_Zeitraum.SetZeitraum(von, bis); }
    const TZeitraum& GetZeitraum() const { return m_Zeitraum; }

    // Number of listed notes.
    int GetAnzNotizen() const { return static_cast<int>(m_Idx.size()); }
    // Note index shown at an item position; -1 (and an assertion) beyond the list.
    int NoteIndexOfItemPos(long itemPos) const;
    // Item position of a note index; -1 when the note is not listed.
    long ItemPosOfNoteIndex(int noteIndex) const;
    // Note index of the first selected item, -1 when none is selected.
    int GetSelNotiz() const;
    // Selects, focuses and shows the note's item when the note is listed.
    void SelectNotiz(int noteIndex);
    // Selects, focuses and shows the top item when there is one.
    void SelectFirst();
    // Redraws the note's item (its text changed, its time did not).
    void RefreshNotiz(int noteIndex);
    // To be called before the note is deleted from the notes: removes its item and renumbers
    // the listed indices above it as the deletion will. When the removed item was selected, the
    // item that moves into its place is selected after the current event (the next older note).
    // False (and an assertion) when the note is not listed.
    bool DeleteNotiz(int noteIndex);

    // The next size event widens the last column to the free client width, once (full form).
    void SetFitLastColumn() { m_bFitLastColumn = true; }

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    void OnSize(wxSizeEvent& event);
    // Compact form: the first columns keep their recorded widths while they fit, the last one
    // takes what remains.
    void FitColumns();
    // Full form: the last column grows to the client width the others leave.
    void FitLastColumn();

    TNotizen* m_pNotizen;
    const bool m_bCompact;
    std::vector<int> m_ColWidth;
    bool m_bFitLastColumn = false;
    TZeitraum m_Zeitraum;
    std::vector<int> m_Idx;

    wxDECLARE_EVENT_TABLE();
};
