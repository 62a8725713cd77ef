#pragma once
// What the diagram canvas asks of the page that holds it: the loading of days and the logged
// days (IMesswDiagrHost), the page's check tools, and a new note at the cursor. The canvas
// answers the host's layout and repaint calls itself; the page implements the rest.

#include "diagram/MesswDiagrHost.h"

class IMesswDiagrPage : public IMesswDiagrHost
{
public:
    // The cursor or the grid was switched from the keyboard: the page sets its tool to match.
    virtual void UpdateToolCursor() = 0;
    virtual void UpdateToolRaster() = 0;
    // Shift+N: the add-note dialog preset to the cursor's time stamp.
    virtual void ShowNotizAddDlg(const TDatumUhrzeit& zeitp) = 0;
};
