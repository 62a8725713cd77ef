#pragma once
// Window placements that survive a restart, also on desktops of several displays with
// different scale factors.
//
// A placement is kept in device-independent units relative to the display the window was on:
// a size is pixels divided by the display's scale factor; a position is the display's
// client-area origin plus the pixel offset from it divided by the scale factor (on an unscaled
// display simply the pixel position). The display arithmetic works on a TDisplayLayout, a
// snapshot of the displays, so it needs no window; the GUI library takes the snapshot of the
// displays present (app/WindowPosGui.h) and supplies the window-based operations.

#include <wx/gdicmn.h>

#include <vector>

class wxTopLevelWindow;
class wxWindow;

struct TDisplayInfo
{
    wxRect geometry;    // the display's whole area, in pixels
    wxRect clientArea;  // without panels and task bars
    double scale = 1.0; // pixels per device-independent unit
};

// The displays present, numbered from 0, and which of them is the primary one.
struct TDisplayLayout
{
    std::vector<TDisplayInfo> displays;
    int primary = 0;

    // The first display whose geometry shares the largest area (> 0) with rect; -1 when none.
    int GetBestDisplay(const wxRect& rect) const;
    // Device-independent units to pixels and back, relative to the best display of the
    // unconverted rectangle (or to the primary display's client-area origin when it lies on no
    // display). Rounds halves away from zero. Without displays the rectangle is returned as is.
    wxRect DipToPixels(const wxRect& rect) const;
    wxRect PixelsToDip(const wxRect& rect) const;
    // True when the four corners and the centre of the pixel rectangle each lie in the client
    // area of some display.
    bool IsRectVisible(const wxRect& rect) const;
    // The bounding box of all client areas when they form one gap-free rectangle; otherwise the
    // client area of the best display of rect, or of the primary display.
    wxRect GetJointClientArea(const wxRect& rect) const;
    // A visible rectangle stays; any other is shrunk to the joint client area and moved into it.
    wxRect KeepRectVisible(const wxRect& rect) const;
    // Where a window opens: inside the client area of the display that shows most of rect, or
    // of display `fallback` (its parent's) when rect lies on none. The size is first raised to
    // minSize (a component <= 0 sets no minimum), then reduced to that area; the position is
    // moved inside it. Without displays the rectangle is returned as is.
    wxRect FitIntoDisplay(const wxRect& rect, const wxSize& minSize, int fallback) const;
    // The client area of display i (of the primary display for an invalid index); an empty
    // rectangle without displays.
    wxRect GetClientArea(int i) const;
    // Client-area origin of display i (of the primary display for an invalid index).
    wxPoint GetClientOrigin(int i) const;

private:
    const TDisplayInfo* Display(int i) const;
    wxRect Convert(const wxRect& rect, bool toPixels) const;
};

struct TWindowPos
{
    // Position and size in device-independent units; -1 is the toolkit's default. A size of
    // -1 by -1 means nothing was stored yet and is never converted.
    int x = -1;
    int y = -1;
    int width = -1;
    int height = -1;
    bool bMax = false; // the window was maximised

    // Stores position and size unchanged (device-independent units); bMax is left alone.
    void Set(const wxPoint& pos, const wxSize& size);

    // The placement as a pixel rectangle kept visible on the displays; (x, y, -1, -1) when no
    // size is stored.
    wxRect GetRect(const TDisplayLayout& layout) const;
    // The stored size at the given pixel origin (a display's client-area origin), converted and
    // kept visible like GetRect.
    wxRect GetRectAt(const TDisplayLayout& layout, const wxPoint& origin) const;
    // Takes a window's state: windowRect is its pixel rectangle, windowDisplay the display that
    // shows it (-1 for none). A normal window stores its rectangle; an iconized one keeps what
    // was stored; a maximised one keeps its normal size and moves the stored position to the
    // client-area origin of its display when the stored rectangle lies on another display.
    void TakePlacement(const TDisplayLayout& layout, bool maximised, bool iconized, const wxRect& windowRect,
                       int windowDisplay);

    // The same on the displays present now (defined in the GUI library, app/WindowPosGui.cpp).
    void GetFromWindow(wxTopLevelWindow* pWnd);
    wxRect GetRect() const;
    // The stored size at the client-area origin of the display that shows pWnd.
    wxRect GetRectOnDisplay(wxWindow* pWnd) const;

    bool operator==(const TWindowPos& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height && bMax == o.bMax;
    }
    bool operator!=(const TWindowPos& o) const { return !(*this == o); }
};
