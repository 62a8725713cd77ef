/*
 * Keeps the panel's one list, which fills the whole panel, in step with the period and with
 * visibility. SetZeitraum passes the period on and refreshes. UpdateNotizen refills the list or,
 * while the panel is hidden, empties it and sets a pending flag, which the Show override uses up
 * on the next show. Activating an item asks the top-level window, if it is an INotizenHost, to
 * open the management dialog at the selected note.
 */
#include "ui/notes/NotizenDsplPanel.h"

#include "ui/notes/NotizenHost.h"
#include "ui/notes/NotizenListCtrl.h"

#include <wx/sizer.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CNotizenDsplPanel, wxPanel)
    EVT_LIST_ITEM_ACTIVATED(CNotizenDsplPanel::ID_NOTIZEN_LIST, CNotizenDsplPanel::OnItemActivated)
wxEND_EVENT_TABLE()
// clang-format on

CNotizenDsplPanel::CNotizenDsplPanel(wxWindow* parent, TNotizen* pNotizen)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL, "panel"),
      m_pNotizen(pNotizen)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_pList = new CNotizenListCtrl(this, ID_NOTIZEN_LIST, m_pNotizen, true);
    sizer->Add(m_pList, 1, wxEXPAND);
    SetSizer(sizer);
}

void CNotizenDsplPanel::SetZeitraum(const TDatum& von, const TDatum& bis)
{
    m_pList->SetZeitraum(von, bis);
    UpdateNotizen();
}

void CNotizenDsplPanel::UpdateNotizen()
{
    if (IsShown()) {
        m_pList->FillList();
        m_pList->Refresh();
    } else {
        if (m_pList->GetItemCount() > 0)
            m_pList->ClearList();
        m_bRefreshPending = true;
    }
}

bool CNotizenDsplPanel::Show(bool show)
{
    // The list is refilled before wxPanel::Show, so it has its items when it first draws; a hide
    // or a repeated show leaves the flag as it is.
    if (show && !IsShown() && m_bRefreshPending) {
        m_bRefreshPending = false;
        m_pList->FillList();
    }
    return wxPanel::Show(show);
}

void CNotizenDsplPanel::OnItemActivated(wxListEvent&)
{
    // The panel sits in a page of the main window; a panel elsewhere has no dialog to open.
    if (auto* host = dynamic_cast<INotizenHost*>(wxGetTopLevelParent(this)))
        host->ShowNotizenVerwDlg(m_pList->GetSelNotiz());
}
