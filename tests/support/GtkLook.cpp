/*
 * Reads what GTK shows for toolkit windows by calling GTK, GDK, GLib and cairo functions looked up
 * at run time in the libraries already loaded. Any lookup may yield null, and the caller then
 * returns an empty or false answer. Widget trees are walked through Children, FindBelow and
 * CollectBelow, and texts come from the first label below a widget. TGtkSignal holds a widget
 * reference and a connected handler until it is destroyed; TGtkDragEnds and TGtkDragMotions pass
 * themselves as the handler's data so their static callbacks reach their object.
 */
#include "support/GtkLook.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/toolbar.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// RTLD_DEFAULT searches every library already loaded into the process, so nothing is opened here;
// the result is null when the symbol is absent.
template <class F> F GtkFn(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

struct TGList
{
    void* data;
    TGList* next;
    TGList* prev;
};

struct TAllocation
{
    int x, y, width, height;
};

bool GtkIsA(void* widget, const char* typeFn)
{
    auto type = GtkFn<unsigned long (*)()>(typeFn);
    auto isA = GtkFn<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    return widget && type && isA && isA(widget, type());
}

// Every child of a container, the ones GTK keeps for itself (a tool bar's arrow) included.
std::vector<void*> Children(void* widget)
{
    std::vector<void*> children;
    auto forAll = GtkFn<void (*)(void*, void (*)(void*, void*), void*)>("gtk_container_forall");
    if (!forAll || !GtkIsA(widget, "gtk_container_get_type"))
        return children;
    forAll(
        widget, [](void* child, void* data) { static_cast<std::vector<void*>*>(data)->push_back(child); },
        &children);
    return children;
}

// The first widget at or below `widget` (depth first) for which `match` holds, or null.
void* FindBelow(void* widget, const std::function<bool(void*)>& match, int depth = 0)
{
    // Nothing deeper than 12 levels below the starting widget is searched, which bounds the
    // recursion.
    if (!widget || depth > 12)
        return nullptr;
    if (match(widget))
        return widget;
    for (void* child : Children(widget)) {
        if (void* found = FindBelow(child, match, depth + 1))
            return found;
    }
    return nullptr;
}

// Unlike FindBelow, this gathers every match depth first, but it does not look inside a match, so
// the label within a collected button is not collected as well.
void CollectBelow(void* widget, const std::function<bool(void*)>& match, std::vector<void*>& out,
                  int depth = 0)
{
    if (!widget || depth > 12)
        return;
    if (match(widget)) {
        out.push_back(widget);
        return;
    }
    for (void* child : Children(widget))
        CollectBelow(child, match, out, depth + 1);
}

bool Visible(void* widget)
{
    auto visible = GtkFn<int (*)(void*)>("gtk_widget_get_visible");
    return visible && visible(widget);
}

wxString FromGtk(const char* text)
{
    return text ? wxString::FromUTF8(text) : wxString();
}

wxString DrawnText(void* button)
{
    auto labelText = GtkFn<const char* (*)(void*)>("gtk_label_get_text");
    // Takes the first label found depth first below the button; with no label or no lookup the
    // text is empty.
    void* label = FindBelow(button, [](void* w) { return GtkIsA(w, "gtk_label_get_type"); });
    return label && labelText ? FromGtk(labelText(label)) : wxString();
}

} // namespace

void* GtkToolItem(wxToolBar* toolBar, int id)
{
    auto nthItem = GtkFn<void* (*)(void*, int)>("gtk_toolbar_get_nth_item");
    auto nItems = GtkFn<int (*)(void*)>("gtk_toolbar_get_n_items");
    void* gtkToolBar = GtkToolBarOf(toolBar);
    const int pos = toolBar->GetToolPos(id);
    // When GTK's item count differs from the toolkit's tool count, a toolkit position could pick
    // the wrong item, so null is returned instead; with 5 tools and 5 items, position 2 is GTK's
    // third item.
    if (!nthItem || !nItems || !gtkToolBar || pos == wxNOT_FOUND ||
        nItems(gtkToolBar) != static_cast<int>(toolBar->GetToolsCount()))
        return nullptr;
    return nthItem(gtkToolBar, pos);
}

bool GtkPointerGrabbed()
{
    auto display = GtkFn<void* (*)()>("gdk_display_get_default");
    auto seat = GtkFn<void* (*)(void*)>("gdk_display_get_default_seat");
    auto pointer = GtkFn<void* (*)(void*)>("gdk_seat_get_pointer");
    auto grabbed = GtkFn<int (*)(void*, void*)>("gdk_display_device_is_grabbed");
    // Each step needs the one before: the default display, its default seat, then the seat's
    // pointer device; a missing function or result anywhere gives false.
    void* d = display ? display() : nullptr;
    void* s = d && seat ? seat(d) : nullptr;
    void* p = s && pointer ? pointer(s) : nullptr;
    return p && grabbed && grabbed(d, p) != 0;
}

using TWeakNotify = void (*)(void* data, void* object);

TGtkSignal::TGtkSignal(void* widget, const char* signal, void (*handler)(), void* data) : m_pWidget(widget)
{
    auto connect = GtkFn<unsigned long (*)(void*, const char*, void (*)(), void*, void*, int)>("g_signal_connect_data");
    auto ref = GtkFn<void* (*)(void*)>("g_object_ref");
    // Without the widget or the functions nothing is connected and m_pWidget becomes null, so the
    // destructor neither disconnects nor unrefs.
    if (!m_pWidget || !connect || !ref) {
        m_pWidget = nullptr;
        return;
    }
    // The reference taken before connecting keeps the widget alive until the destructor has
    // disconnected the handler and dropped the reference.
    ref(m_pWidget);
    m_Handler = connect(m_pWidget, signal, handler, data, nullptr, 0);
}

TGtkSignal::~TGtkSignal()
{
    auto disconnect = GtkFn<void (*)(void*, unsigned long)>("g_signal_handler_disconnect");
    auto unref = GtkFn<void (*)(void*)>("g_object_unref");
    if (m_Handler != 0 && disconnect)
        disconnect(m_pWidget, m_Handler);
    if (m_pWidget && unref)
        unref(m_pWidget);
}

// GTK calls a signal's handler through a pointer of a type of its own, with the arguments the
// signal has.
template <class F> void (*GtkHandler(F handler))()
{
    return reinterpret_cast<void (*)()>(handler);
}

// Passes this as the signal's data, which GTK hands back as the last argument, so the static OnEnd
// finds the object.
TGtkDragEnds::TGtkDragEnds(void* widget) : m_End(widget, "drag-end", GtkHandler(&TGtkDragEnds::OnEnd), this)
{
}

TGtkDragEnds::~TGtkDragEnds()
{
    auto weakUnref = GtkFn<void (*)(void*, TWeakNotify, void*)>("g_object_weak_unref");
    // Drops the weak references of contexts still alive, so GTK will not call OnContextGone with
    // this object after it is gone.
    for (void* context : m_Contexts) {
        if (weakUnref)
            weakUnref(context, &TGtkDragEnds::OnContextGone, this);
    }
}

void TGtkDragEnds::OnEnd(void*, void* context, void* self)
{
    auto* ends = static_cast<TGtkDragEnds*>(self);
    // Counted even when the context is null or weak references are unavailable; such a drag then
    // adds no context to wait for.
    ++ends->m_Count;
    auto weakRef = GtkFn<void (*)(void*, TWeakNotify, void*)>("g_object_weak_ref");
    if (context && weakRef) {
        ends->m_Contexts.push_back(context);
        // The weak reference calls OnContextGone when GTK frees the context, which removes it from
        // m_Contexts and so lets Done turn true.
        weakRef(context, &TGtkDragEnds::OnContextGone, self);
    }
}

void TGtkDragEnds::OnContextGone(void* self, void* context)
{
    auto& contexts = static_cast<TGtkDragEnds*>(self)->m_Contexts;
    contexts.erase(std::remove(contexts.begin(), contexts.end(), context), contexts.end());
}

TGtkDragMotions::TGtkDragMotions(void* widget)
    : m_Motion(widget, "drag-motion", GtkHandler(&TGtkDragMotions::OnMotion), this)
{
}

int TGtkDragMotions::OnMotion(void*, void*, int x, int y, unsigned, void* self)
{
    static_cast<TGtkDragMotions*>(self)->m_Seen.emplace_back(x, y);
    return 0; // the widget's own handler decides
}

bool TGtkDragMotions::SeenAt(const wxPoint& screen) const
{
    // Motions are stored in the widget's own coordinates, so the widget's screen position is
    // subtracted: a widget at (100, 50) and a screen point (130, 70) give (30, 20), which a motion
    // at (31, 22) matches.
    const wxPoint own = screen - GtkScreenRect(m_Motion.Widget()).GetPosition();
    return std::any_of(m_Seen.begin(), m_Seen.end(), [&own](const wxPoint& p) {
        return std::abs(p.x - own.x) <= 2 && std::abs(p.y - own.y) <= 2;
    });
}

wxRect GtkScreenRect(void* widget)
{
    auto allocation = GtkFn<void (*)(void*, TAllocation*)>("gtk_widget_get_allocation");
    auto gdkWindow = GtkFn<void* (*)(void*)>("gtk_widget_get_window");
    auto origin = GtkFn<int (*)(void*, int*, int*)>("gdk_window_get_origin");
    // The origin is that of the GDK window the widget draws in; with no window, or a missing
    // function, the rectangle is empty.
    void* window = widget && gdkWindow ? gdkWindow(widget) : nullptr;
    if (!allocation || !origin || !window)
        return wxRect();
    // A widget without a window of its own has its allocation relative to the one it draws in.
    TAllocation a{};
    allocation(widget, &a);
    int x = 0, y = 0;
    origin(window, &x, &y);
    return wxRect(x + a.x, y + a.y, a.width, a.height);
}

void MarkScreenChanged(wxDC& screen)
{
    auto target = GtkFn<void* (*)(void*)>("cairo_get_target");
    auto markDirty = GtkFn<void (*)(void*)>("cairo_surface_mark_dirty");
    wxGraphicsContext* gc = screen.GetGraphicsContext();
    void* cr = gc ? gc->GetNativeContext() : nullptr;
    if (target && markDirty && cr)
        markDirty(target(cr));
}

wxString GtkButtonText(wxWindow* button)
{
    return button ? DrawnText(button->GetHandle()) : wxString();
}

std::vector<wxString> GtkButtonTexts(void* widget)
{
    std::vector<void*> buttons;
    CollectBelow(
        widget, [](void* w) { return GtkIsA(w, "gtk_button_get_type") && Visible(w); }, buttons);
    std::vector<wxString> texts;
    for (void* button : buttons)
        texts.push_back(DrawnText(button));
    return texts;
}

void* FindShownGtkMessageDialog()
{
    auto toplevels = GtkFn<TGList* (*)()>("gtk_window_list_toplevels");
    auto freeList = GtkFn<void (*)(TGList*)>("g_list_free");
    auto mapped = GtkFn<int (*)(void*)>("gtk_widget_get_mapped");
    if (!toplevels || !freeList || !mapped)
        return nullptr;
    TGList* list = toplevels();
    void* found = nullptr;
    // Stops at the first toplevel that is a message dialog and mapped, that is, on the screen.
    for (TGList* l = list; l && !found; l = l->next) {
        if (GtkIsA(l->data, "gtk_message_dialog_get_type") && mapped(l->data))
            found = l->data;
    }
    freeList(list);
    return found;
}

void GtkDialogCancel(void* dialog)
{
    const int gtkResponseCancel = -6;
    if (auto response = GtkFn<void (*)(void*, int)>("gtk_dialog_response"); response && dialog)
        response(dialog, gtkResponseCancel);
}

void* GtkToolBarOf(wxToolBar* toolBar)
{
    return toolBar
               ? FindBelow(toolBar->GetHandle(), [](void* w) { return GtkIsA(w, "gtk_toolbar_get_type"); })
               : nullptr;
}

wxString GtkToolLabel(wxToolBar* toolBar, int id)
{
    auto label = GtkFn<const char* (*)(void*)>("gtk_tool_button_get_label");
    void* item = GtkToolItem(toolBar, id);
    if (!label || !GtkIsA(item, "gtk_tool_button_get_type"))
        return wxString();
    return FromGtk(label(item));
}

bool GtkToolBarShowsPicturesOnly(wxToolBar* toolBar)
{
    const int gtkToolbarIcons = 0;
    auto style = GtkFn<int (*)(void*)>("gtk_toolbar_get_style");
    void* gtkToolBar = GtkToolBarOf(toolBar);
    // The style is compared with GTK's icons-only value; any other style shows text as well.
    return style && gtkToolBar && style(gtkToolBar) == gtkToolbarIcons;
}

wxRect GtkOverflowArrowScreenRect(wxToolBar* toolBar)
{
    void* gtkToolBar = GtkToolBarOf(toolBar);
    if (!gtkToolBar)
        return wxRect();
    // The arrow is the one button of the tool bar's own that is no tool item.
    void* arrow = nullptr;
    for (void* child : Children(gtkToolBar)) {
        // Tool items are skipped, so a toggle tool is not taken for the arrow; if several children
        // match, the last one wins.
        if (GtkIsA(child, "gtk_toggle_button_get_type") && !GtkIsA(child, "gtk_tool_item_get_type"))
            arrow = child;
    }
    return arrow && Visible(arrow) ? GtkScreenRect(arrow) : wxRect();
}

TGtkMenuLook GtkOverflowMenu(wxToolBar* toolBar)
{
    TGtkMenuLook look;
    auto menusOf = GtkFn<TGList* (*)(void*)>("gtk_menu_get_for_attach_widget");
    auto mapped = GtkFn<int (*)(void*)>("gtk_widget_get_mapped");
    void* gtkToolBar = GtkToolBarOf(toolBar);
    if (!menusOf || !mapped || !gtkToolBar)
        return look;
    // GTK attaches the overflow menu to the tool bar the first time it is opened.
    TGList* menus = menusOf(gtkToolBar);
    void* menu = menus ? menus->data : nullptr;
    if (!menu)
        return look;
    // Texts are gathered whether or not the menu is mapped, so they describe its last opening;
    // hidden items and separators are left out.
    look.bShown = mapped(menu) != 0;
    for (void* item : Children(menu)) {
        if (!Visible(item) || GtkIsA(item, "gtk_separator_menu_item_get_type"))
            continue;
        look.texts.push_back(DrawnText(item));
    }
    return look;
}
