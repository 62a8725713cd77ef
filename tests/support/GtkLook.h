#pragma once
// What GTK draws for the toolkit's windows: the text on a button, the labels of tool items, the
// overflow menu of a tool bar. Read through GTK's own functions, looked up in the library the
// toolkit has loaded (the machine has no GTK headers); GTK widgets are plain pointers here.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxToolBar;
class wxWindow;

// The text GTK draws on the button (the text of the label inside it, mnemonic marks removed):
// for a stock button the text GTK chose for it. Empty when it draws none.
wxString GtkButtonText(wxWindow* button);
// The drawn texts of every button inside a GTK widget, in GTK's order.
std::vector<wxString> GtkButtonTexts(void* widget);

// The GTK message dialog on the screen now, or null.
void* FindShownGtkMessageDialog();
// Ends a GTK dialog as its Cancel button would.
void GtkDialogCancel(void* dialog);

class wxDC;
// Tells the drawing library that what the screen DC shows changed since it last read it: it
// keeps a copy of the screen from its first read and would hand that out again.
void MarkScreenChanged(wxDC& screen);

// GTK holds the pointer for itself, as it does from the start of a drag and drop to its drop.
bool GtkPointerGrabbed();

// A handler of a GTK widget's signal while it lives; keeps the widget alive meanwhile.
class TGtkSignal
{
public:
    TGtkSignal(void* widget, const char* signal, void (*handler)(), void* data);
    ~TGtkSignal();
    TGtkSignal(const TGtkSignal&) = delete;
    TGtkSignal& operator=(const TGtkSignal&) = delete;
    void* Widget() const { return m_pWidget; }

private:
    void* m_pWidget;
    unsigned long m_Handler = 0;
};

// Follows the drags from a GTK widget while it lives, and keeps the widget alive meanwhile:
// how many GTK has ended ("drag-end", sent once the drop has been answered, after the drop
// itself), and whether GTK has let go of every ended drag's context. A context may hold on to
// the source's rows (a tree view's) and let go of them only then, after the drag's last message
// between the windows: the source must live until Done.
class TGtkDragEnds
{
public:
    explicit TGtkDragEnds(void* widget);
    ~TGtkDragEnds();
    int Count() const { return m_Count; }
    // At least one drag ended, and every ended drag's context is gone.
    bool Done() const { return m_Count > 0 && m_Contexts.empty(); }

private:
    static void OnEnd(void* widget, void* context, void* self);
    static void OnContextGone(void* self, void* context);

    TGtkSignal m_End;
    int m_Count = 0;
    std::vector<void*> m_Contexts; // ended, not yet gone
};

// Follows GTK's drag motions over a widget while it lives (its "drag-motion", which GTK sends
// the drop site once it has heard back about the motion before), and keeps the widget alive
// meanwhile: whether one came with the pointer at a point of the screen.
class TGtkDragMotions
{
public:
    explicit TGtkDragMotions(void* widget);
    // A motion came within 2 pixels of that point since the last Reset.
    bool SeenAt(const wxPoint& screen) const;
    void Reset() { m_Seen.clear(); }

private:
    static int OnMotion(void* widget, void* context, int x, int y, unsigned time, void* self);

    TGtkSignal m_Motion;
    std::vector<wxPoint> m_Seen; // in the widget's own coordinates
};

// Where a widget lies on the screen (empty when it is not on the screen).
wxRect GtkScreenRect(void* widget);

// GTK's tool bar at or below the tool bar's widget (the toolkit may wrap it), or null.
void* GtkToolBarOf(wxToolBar* toolBar);
// GTK's item of the tool with that id (the items are the tools, in order, separators and
// controls included), or null.
void* GtkToolItem(wxToolBar* toolBar, int id);
// The label GTK's tool item holds for the tool with that id ("" when none or not a tool button).
wxString GtkToolLabel(wxToolBar* toolBar, int id);
// Whether GTK's tool bar shows its tools as pictures only (no text beside or below them).
bool GtkToolBarShowsPicturesOnly(wxToolBar* toolBar);
// Where the arrow that opens the overflow menu lies on the screen; empty when GTK shows none
// (every tool fits).
wxRect GtkOverflowArrowScreenRect(wxToolBar* toolBar);
// The items of the tool bar's overflow menu as GTK built it on its last opening, separators
// left out: the drawn text of each (empty for a blank row). bShown: the menu is on the screen.
struct TGtkMenuLook
{
    bool bShown = false;
    std::vector<wxString> texts;
};
TGtkMenuLook GtkOverflowMenu(wxToolBar* toolBar);
