/*
 * Gathers the titles of the windows on the default X display by walking the window tree depth
 * first from the root. TitleOf prefers the UTF-8 _NET_WM_NAME property and falls back to the
 * classic window name. Collect appends each non-empty title as its own line, then recurses into
 * the children. ListWindowTitles opens the display named by $DISPLAY, runs the walk into one
 * string and closes the display again.
 */
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

std::string TitleOf(Display* display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // Reads at most 1024 32-bit units (4096 bytes) of the property. An absent or empty property
    // leaves title empty, which triggers the fallback below.
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

void Collect(Display* display, Window window, int depth, std::string& out)
{
    const std::string title = TitleOf(display, window);
    if (!title.empty())
        out += title + "\n";
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Children are listed only while depth is under 8, so titles come from at most eight levels
    // below the root and deep trees cannot recurse without bound.
    if (depth < 8 && XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            Collect(display, children[i], depth + 1, out);
        if (children)
            XFree(children);
    }
}

} // namespace

std::string ListWindowTitles()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::string();
    std::string out;
    Collect(display, DefaultRootWindow(display), 0, out);
    XCloseDisplay(display);
    return out;
}
