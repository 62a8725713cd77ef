#pragma once
// The displays present now, for the window placements of app/WindowPos.h.

#include "app/WindowPos.h"

class wxTopLevelWindow;
class wxWindow;

// A snapshot of the displays: geometry, client area and scale factor of each, and the primary.
TDisplayLayout GetDisplayLayout();

// Index of the display that shows pWnd's top-level parent; the primary display when it is on
// none (or pWnd is null).
int GetWindowDisplay(const TDisplayLayout& layout, wxWindow* pWnd);

// A rectangle of the given pixel size at the client-area origin of the display that shows
// pWnd; nothing converted or tested. For dialogs without a usable stored placement.
wxRect GetDefaultWindowRect(wxWindow* pWnd, int width, int height);

// Places a top-level window, sized and positioned but not shown yet, inside the client area of
// the display it opens on (TDisplayLayout::FitIntoDisplay; its parent's display when it lies on
// none). Its minimum size is lowered to that area where it is larger, so that it can be as small
// as the area. A maximised window is left to the window system. Every window that sets its own
// size or position calls this last.
void FitToDisplay(wxTopLevelWindow* pWnd);

// Gives a window laid out by its sizer the minimum size at which every control is whole: the
// sizer's minimum, with every pane of a splitter inside it held at what its own controls need
// (a splitter does not move its sash past a pane's minimum, whether the window or the sash is
// moved). A window smaller than that grows to it. Call it once the controls show their
// contents; it measures again whenever the window is shown and when its frame turns out other
// than the one it was measured with.
void SetMinSizeWhole(wxTopLevelWindow* pWnd);
