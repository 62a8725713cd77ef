#pragma once
// The test's X server as a user meets it under a window manager: where a top-level window
// really is, the frame the manager puts round it, the work area its panel leaves, and real key
// presses and clicks through XTest. Opens its own connection to $DISPLAY.

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

// A top-level window's placement as the X server has it.
struct TXPlacement
{
    bool bMapped = false;
    wxRect client; // the window itself in root coordinates
    // Left, right, top, bottom of the manager's frame (_NET_FRAME_EXTENTS; 0 without one).
    int frame[4] = {0, 0, 0, 0};
    bool bFramed = false; // the manager has told its frame

    // The window with its frame: what takes room on the screen.
    wxRect Outer() const
    {
        return wxRect(client.x - frame[0], client.y - frame[2], client.width + frame[0] + frame[1],
                      client.height + frame[2] + frame[3]);
    }
    bool operator==(const TXPlacement& o) const
    {
        return bMapped == o.bMapped && client == o.client && bFramed == o.bFramed && frame[0] == o.frame[0] &&
               frame[1] == o.frame[1] && frame[2] == o.frame[2] && frame[3] == o.frame[3];
    }
};

// True when a window manager runs on the display (_NET_SUPPORTING_WM_CHECK on the root).
bool XHasWindowManager();
// The work area the manager leaves (_NET_WORKAREA of the first desktop); the screen without.
wxRect XWorkArea();

// How long a test waits for the X server, the window manager and the toolkit to do what it
// asked (map, place, focus, close a window): enough for a machine loaded many times over, so
// that only a real fault runs out of it.
constexpr int kXPatienceMs = 30000;

// Where pWnd is on the X server now.
TXPlacement XPlacementOf(wxTopLevelWindow* pWnd);
// Lets the event loop run until pWnd is mapped, framed where a manager runs, the toolkit has
// taken the rectangle the server has (its own rectangle of the window is the same; a maximised
// window's position aside, which the toolkit does not know), and neither the placement nor the
// rectangles of the controls inside have changed over two more rounds of the event loop: the
// manager and the toolkit have done configuring it and its layout. A test failure when that
// takes longer than timeoutMs; returns the last placement read.
TXPlacement XSettledPlacement(wxTopLevelWindow* pWnd, int timeoutMs = kXPatienceMs);
// True once the X server's input focus is in pWnd (the window manager gave it the focus) and
// the toolkit has taken that focus in: a key pressed now reaches the window, whichever of its
// controls has the keyboard focus (wx does not learn of it when GTK gives it to a part of a
// control, such as a choice's button). Made for PumpUntil.
bool XHasFocus(wxTopLevelWindow* pWnd);

// A key pressed and released on the X server's keyboard (an X keysym, e.g. XK_Escape).
void XPressKey(unsigned long keysym);
// A click of the first mouse button in the middle of the window as it lies on the screen.
void XClick(wxWindow* pWnd);
// Asks the window manager to close pWnd as its title bar's close box does (_NET_CLOSE_WINDOW
// to the root; the manager sends the window WM_DELETE_WINDOW).
void XCloseByManager(wxTopLevelWindow* pWnd);
