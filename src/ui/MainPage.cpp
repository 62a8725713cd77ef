/*
 * Gives CMainPage its default behaviour. Selecting a page refreshes it, automatic refresh and
 * printing do nothing, and the pending flags reduce to the single most comprehensive change.
 */
#include "ui/MainPage.h"

#include <wx/debug.h>

#include <initializer_list>

CMainPage::~CMainPage() = default;

void CMainPage::OnPageSelected(bool bSelected)
{
    if (bSelected)
        DoRefresh();
}

void CMainPage::EnableAutoRefresh(bool) {}

bool CMainPage::CanPrint()
{
    return false;
}

void CMainPage::Print(wxPrintDialogData&) {}

int CMainPage::GetRefreshAction(int flags)
{
    constexpr int bekannt = REFRESH_START | REFRESH_KUNDE | REFRESH_SETUP | REFRESH_DATEN | REFRESH_NOTIZEN;
    wxASSERT_MSG((flags & ~bekannt) == 0, "unknown refresh flags");
    // The loop returns the first set bit in this order. For flags 24 (REFRESH_DATEN |
    // REFRESH_NOTIZEN) it returns 8, and for 0 it returns 0.
    for (int bit : {REFRESH_START, REFRESH_KUNDE, REFRESH_SETUP, REFRESH_DATEN, REFRESH_NOTIZEN}) {
        if (flags & bit)
            return bit;
    }
    return 0;
}

int CMainPage::TakeRefreshFlags()
{
    const int action = GetRefreshAction(m_RefreshFlags);
    m_RefreshFlags = 0;
    return action;
}
