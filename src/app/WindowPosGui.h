#pragma once
// The displays present now, for the window placements of app/WindowPos.h.

#include "app/WindowPos.h"

class wxWindow;

// A snapshot of the displays: geometry, client area and scale factor of each, and the primary.
TDisplayLayout GetDisplayLayout();

// Index of the display that shows pWnd's top-level parent; the primary display when it is on
// none (or pWnd is null).
int GetWindowDisplay(const TDisplayLayout& layout, wxWindow* pWnd);

// A rectangle of the given pixel size at the client-area origin of the display that shows
// pWnd; nothing converted or tested. For dialogs without a usable stored placement.
wxRect GetDefaultWindowRect(wxWindow* pWnd, int width, int height);
