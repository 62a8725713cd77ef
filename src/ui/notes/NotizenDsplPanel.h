#pragma once
// The notes panel under the diagrams: a compact notes list (id 6209) of the days the diagram
// shows. A double click or Enter on a note opens the main window's notes management dialog at
// that note; a selected note is left to the page around the panel (its list event rises).
//
// While the panel is hidden its list stays empty and a refresh is remembered, so hidden notes
// cost no listing; showing the panel catches up.

#include "logfile/Notizen.h"

#include <wx/panel.h>

class CNotizenListCtrl;
class wxListEvent;

class CNotizenDsplPanel : public wxPanel
{
public:
    enum { ID_NOTIZEN_LIST = 6209 };

    // The notes are not owned and must outlive the panel.
    CNotizenDsplPanel(wxWindow* parent, TNotizen* pNotizen);

    // Lists the notes from von to bis (von <= bis; otherwise asserts and keeps the old period).
    void SetZeitraum(const TDatum& von, const TDatum& bis);
    // Refills the list when the panel is shown; otherwise empties it and remembers the refresh.
    void UpdateNotizen();
    bool Show(bool show = true) override;

    CNotizenListCtrl* GetList() const { return m_pList; }
    bool IsRefreshPending() const { return m_bRefreshPending; }

private:
    void OnItemActivated(wxListEvent& event);

    TNotizen* m_pNotizen;
    bool m_bRefreshPending = false;
    CNotizenListCtrl* m_pList = nullptr;

    wxDECLARE_EVENT_TABLE();
};
