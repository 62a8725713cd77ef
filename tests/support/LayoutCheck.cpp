#include "support/LayoutCheck.h"

#include <wx/control.h>
#include <wx/dataview.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <sstream>

namespace {

std::string Name(wxWindow* w)
{
    std::ostringstream out;
    out << wxString(w->GetClassInfo()->GetClassName()).utf8_str();
    const wxString label = w->GetLabel();
    if (!label.empty())
        out << " \"" << label.utf8_str() << '"';
    const wxRect r = w->GetScreenRect();
    out << " (" << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height << ')';
    return out.str();
}

// Controls made to scroll their contents.
bool Scrolls(wxWindow* w)
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(w))
        return text->IsMultiLine();
    return dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxTreeCtrl*>(w) || dynamic_cast<wxDataViewCtrl*>(w) ||
           dynamic_cast<wxListBox*>(w);
}

// Windows whose children are laid out by the program: everything but a control, and the
// controls that hold other controls.
bool LookInto(wxWindow* w)
{
    return !dynamic_cast<wxControl*>(w) || dynamic_cast<wxToolBar*>(w) || dynamic_cast<wxStaticBox*>(w);
}

void Collect(wxWindow* parent, std::vector<wxWindow*>& shown)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        shown.push_back(child);
        if (LookInto(child))
            Collect(child, shown);
    }
}

// The parent's area in its own coordinates, where its children can be seen.
wxRect ChildArea(wxWindow* parent)
{
    return wxRect(parent->GetClientSize());
}

} // namespace

std::vector<std::string> LayoutFaults(wxWindow* top)
{
    std::vector<std::string> faults;
    std::vector<wxWindow*> shown;
    Collect(top, shown);
    // Within the parent's area, two windows of different parents can overlap only where their
    // ancestors below a common one do: comparing siblings is enough.
    for (size_t i = 0; i < shown.size(); ++i) {
        wxWindow* w = shown[i];
        const wxRect r = w->GetRect();
        if (!ChildArea(w->GetParent()).Contains(r))
            faults.push_back(Name(w) + " reaches out of " + Name(w->GetParent()));
        if (!LookInto(w) || dynamic_cast<wxToolBar*>(w)) {
            wxSize need = w->GetEffectiveMinSize();
            if (Scrolls(w))
                need = wxSize(6 * w->GetCharWidth(), 3 * w->GetCharHeight());
            if (r.width < need.x || r.height < need.y)
                faults.push_back(Name(w) + " is cut: it needs " + std::to_string(need.x) + 'x' +
                                 std::to_string(need.y));
        }
        for (size_t j = i + 1; j < shown.size(); ++j) {
            wxWindow* o = shown[j];
            if (o->GetParent() == w->GetParent() && r.Intersects(o->GetRect()))
                faults.push_back(Name(w) + " overlaps " + Name(o));
        }
    }
    return faults;
}
