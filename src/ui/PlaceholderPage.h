#pragma once
// A notebook page that stands in for the measured-value diagram and the statistics until those
// pages exist: it keeps the notebook's fixed order (diagram 0, statistics 1, current values 2),
// shows nothing, prints nothing and takes its refresh flags without doing anything.

#include "ui/MainPage.h"

#include <wx/panel.h>

class CPlaceholderPage : public wxPanel, public CMainPage
{
public:
    explicit CPlaceholderPage(wxWindow* parent);

    void DoRefresh() override;

    // How many refreshes had something to take into account (for tests).
    int GetRefreshCount() const { return m_AnzRefresh; }
    // The change the last such refresh handled (a REFRESH_ flag).
    int GetLastAction() const { return m_LastAction; }

private:
    int m_AnzRefresh = 0;
    int m_LastAction = 0;
};
