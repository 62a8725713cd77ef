/*
 * Reads and drives the X server through Xlib and XTest over one connection of its own, apart from
 * the toolkit's. GTK and GDK functions are looked up at run time to map a wx top-level window to
 * its X window. XPlacementOf reads the server's geometry and the manager's frame extents.
 * XSettledPlacement polls that placement with the event loop running until it, the toolkit's
 * rectangle and the child layout stop changing. The input helpers send fake events, or a client
 * message to the root, and flush, so their effects reach the toolkit once its event loop runs.
 */
#include "support/XDesk.h"

#include "support/GuiTestUtil.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <wx/toplevel.h>

#include <dlfcn.h>

#include <vector>

namespace {

// One connection for the test's process; the toolkit keeps its own.
Display* XDpy()
{
    // Opened on the first call and kept for the process. It is null when no display can be opened,
    // and each public function checks for that before use.
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

template <class F> F GdkFn(const char* name)
{
    // Null when no loaded library provides the symbol; XidOf then returns 0.
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// The X window of a top-level window's GTK widget; 0 before it is realised.
Window XidOf(wxTopLevelWindow* pWnd)
{
    auto getWindow = GdkFn<void* (*)(void*)>("gtk_widget_get_window");
    auto getXid = GdkFn<unsigned long (*)(void*)>("gdk_x11_window_get_xid");
    if (!pWnd || !getWindow || !getXid)
        return 0;
    void* gdkWindow = getWindow(pWnd->GetHandle());
    return gdkWindow ? static_cast<Window>(getXid(gdkWindow)) : 0;
}

// Up to `count` 32-bit numbers of a property; fewer when it is shorter or missing.
std::vector<long> Cardinals(Window window, const char* name, long count)
{
    std::vector<long> values;
    Display* display = XDpy();
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    // Asks for `count` 32-bit items from offset 0. For format 32, Xlib returns each item in a
    // long, which is why longs are read. `n` is the number actually returned, so a shorter
    // property yields fewer values, and any other format yields none.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, count, False, AnyPropertyType,
                           &type, &format, &n, &after, &data) == Success &&
        data) {
        if (format == 32) {
            const long* longs = reinterpret_cast<const long*>(data);
            values.assign(longs, longs + n);
        }
        XFree(data);
    }
    return values;
}

// The rectangles of the window's client area and of every window inside it, in order.
void LayoutOf(wxWindow* pWnd, std::vector<wxRect>& rects)
{
    // The client area comes first, at the origin. Then, depth first, each non-top-level child's
    // rectangle is followed by those of its descendants, so two layouts compare equal only with
    // the same rectangles in the same order.
    rects.push_back(wxRect(pWnd->GetClientSize()));
    for (wxWindow* child : pWnd->GetChildren()) {
        if (!child->IsTopLevel()) {
            rects.push_back(child->GetRect());
            LayoutOf(child, rects);
        }
    }
}

// Whether the toolkit's rectangle of the window is the one the server has: it has taken every
// configure the manager sent, and no move or resize of its own waits for the manager.
bool ToolkitHas(wxTopLevelWindow* pWnd, const TXPlacement& placement)
{
    const wxRect outer = placement.Outer();
    // Only the size is compared for a maximised window.
    return pWnd->GetSize() == outer.GetSize() &&
           (pWnd->IsMaximized() || pWnd->GetPosition() == outer.GetPosition());
}

} // namespace

bool XHasWindowManager()
{
    Display* display = XDpy();
    return display && !Cardinals(DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", 1).empty();
}

wxRect XWorkArea()
{
    Display* display = XDpy();
    if (!display)
        return wxRect();
    // x, y, width and height of the first desktop. The whole screen is the fallback when the
    // property is missing or short.
    const std::vector<long> area = Cardinals(DefaultRootWindow(display), "_NET_WORKAREA", 4);
    if (area.size() == 4)
        return wxRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                      static_cast<int>(area[3]));
    const Screen* screen = DefaultScreenOfDisplay(display);
    return wxRect(0, 0, WidthOfScreen(screen), HeightOfScreen(screen));
}

TXPlacement XPlacementOf(wxTopLevelWindow* pWnd)
{
    TXPlacement placement;
    Display* display = XDpy();
    const Window window = XidOf(pWnd);
    if (!display || window == 0)
        return placement;
    // Waits until the server has handled every request sent so far, so the reads below see its
    // current state.
    XSync(display, False);
    XWindowAttributes attr;
    if (!XGetWindowAttributes(display, window, &attr))
        return placement;
    // IsViewable needs the window and all its ancestors mapped.
    placement.bMapped = attr.map_state == IsViewable;
    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's origin to the root gives its screen position even when the manager
    // has reparented it into a frame.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    placement.client = wxRect(x, y, attr.width, attr.height);
    const std::vector<long> extents = Cardinals(window, "_NET_FRAME_EXTENTS", 4);
    if (extents.size() == 4) {
        placement.bFramed = true;
        for (int i = 0; i < 4; ++i)
            placement.frame[i] = static_cast<int>(extents[static_cast<size_t>(i)]);
    }
    return placement;
}

TXPlacement XSettledPlacement(wxTopLevelWindow* pWnd, int timeoutMs)
{
    // Without a manager no frame extents ever come, so bFramed is required only when one runs.
    const bool bManaged = XHasWindowManager();
    TXPlacement last;
    std::vector<wxRect> lastLayout;
    int same = 0;
    const bool bSettled = PumpUntil(
        [&] {
            PumpEvents(40);
            const TXPlacement now = XPlacementOf(pWnd);
            std::vector<wxRect> layout;
            LayoutOf(pWnd, layout);
            const bool bTaken = now.bMapped && (now.bFramed || !bManaged) && ToolkitHas(pWnd, now);
            // Counts consecutive rounds that are taken and unchanged, and resets to 0 on any
            // change. Reads A, A, A give same = 0, 1, 2 (the first differs from the default
            // `last`), so three equal reads settle it.
            same = bTaken && now == last && layout == lastLayout ? same + 1 : 0;
            last = now;
            lastLayout = std::move(layout);
            return same >= 2;
        },
        timeoutMs);
    // On timeout `last` still holds the final read, which is returned after the failure is
    // recorded.
    if (!bSettled)
        ADD_FAILURE() << "the window at " << last.client.x << ',' << last.client.y << ' ' << last.client.width
                      << 'x' << last.client.height << " (mapped " << last.bMapped << ", framed "
                      << last.bFramed << ") did not settle within " << timeoutMs << " ms";
    return last;
}

bool XHasFocus(wxTopLevelWindow* pWnd)
{
    Display* display = XDpy();
    const Window window = XidOf(pWnd);
    // IsActive is checked so that the toolkit has also taken the focus in, not only the server.
    if (!display || window == 0 || !pWnd->IsActive())
        return false;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The focus may be on the window itself or on a window of the toolkit's inside it.
    const Window root = DefaultRootWindow(display);
    // Walks up the parents of the focused window. None and PointerRoot name no particular window,
    // and reaching the root means the focus lies outside pWnd.
    while (focus != None && focus != PointerRoot && focus != root) {
        if (focus == window)
            return true;
        Window parent = None;
        Window rootOf = None;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(display, focus, &rootOf, &parent, &children, &n))
            return false;
        // XQueryTree allocates the list of children; only the parent is needed, so the list is
        // freed.
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

void XPressKey(unsigned long keysym)
{
    Display* display = XDpy();
    if (!display)
        return;
    const KeyCode code = XKeysymToKeycode(display, keysym);
    // A press then a release, with the server's current time.
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void XClick(wxWindow* pWnd)
{
    Display* display = XDpy();
    if (!display || !pWnd)
        return;
    const wxRect rect = pWnd->GetScreenRect();
    // Screen -1 is the pointer's current screen. Moving first and pumping events lets the toolkit
    // see the pointer arrive before the button goes down.
    XTestFakeMotionEvent(display, -1, rect.x + rect.width / 2, rect.y + rect.height / 2, CurrentTime);
    XFlush(display);
    PumpEvents(30);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

void XCloseByManager(wxTopLevelWindow* pWnd)
{
    Display* display = XDpy();
    const Window window = XidOf(pWnd);
    if (!display || window == 0)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    // The first data item is the timestamp, the second the source of the request.
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // as a pager or a panel asks, as the user's direct action
    // Sent to the root with the substructure masks, so the window manager, which selects them
    // there, receives it; event.xclient.window names the window to close.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
}
