/*
 * Counts the refreshes that found pending flags and keeps what TakeRefreshFlags returned.
 */
#include "ui/PlaceholderPage.h"

CPlaceholderPage::CPlaceholderPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}

void CPlaceholderPage::DoRefresh()
{
    if (m_RefreshFlags == 0)
        return;
    m_LastAction = TakeRefreshFlags();
    ++m_AnzRefresh;
}
