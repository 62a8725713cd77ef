#include "app/WindowPosGui.h"

#include <wx/control.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

// Inner splitters first: a splitter's own best size is what its panes need. A pane that holds
// controls (a panel, a splitter) needs its best size; a control keeps the minimum it was given.
void KeepPanesWhole(wxWindow* pWnd)
{
    pWnd->InvalidateBestSize();
    for (wxWindow* child : pWnd->GetChildren()) {
        if (!child->IsTopLevel())
            KeepPanesWhole(child);
    }
    if (auto* split = dynamic_cast<wxSplitterWindow*>(pWnd)) {
        for (wxWindow* pane : {split->GetWindow1(), split->GetWindow2()}) {
            if (pane == nullptr)
                continue;
            const bool bControl = dynamic_cast<wxControl*>(pane) != nullptr;
            pane->SetMinSize(bControl ? pane->GetEffectiveMinSize() : pane->GetBestSize());
        }
        split->InvalidateBestSize();
    }
}

void ApplyMinSizeWhole(wxTopLevelWindow* pWnd)
{
    KeepPanesWhole(pWnd);
    pWnd->SetMinClientSize(pWnd->GetSizer()->GetMinSize());
    const wxSize size = pWnd->GetSize();
    const wxSize minSize = pWnd->GetMinSize();
    if (size.x < minSize.x || size.y < minSize.y)
        pWnd->SetSize(wxSize(std::max(size.x, minSize.x), std::max(size.y, minSize.y)));
}

} // namespace

TDisplayLayout GetDisplayLayout()
{
    TDisplayLayout layout;
    const unsigned count = wxDisplay::GetCount();
    for (unsigned i = 0; i < count; ++i) {
        const wxDisplay display(i);
        TDisplayInfo info;
        info.geometry = display.GetGeometry();
        info.clientArea = display.GetClientArea();
        info.scale = display.GetScaleFactor();
        layout.displays.push_back(info);
        if (display.IsPrimary())
            layout.primary = static_cast<int>(i);
    }
    return layout;
}

int GetWindowDisplay(const TDisplayLayout& layout, wxWindow* pWnd)
{
    wxWindow* top = pWnd ? wxGetTopLevelParent(pWnd) : nullptr;
    const int index = top ? wxDisplay::GetFromWindow(top) : wxNOT_FOUND;
    return index == wxNOT_FOUND ? layout.primary : index;
}

wxRect GetDefaultWindowRect(wxWindow* pWnd, int width, int height)
{
    const TDisplayLayout layout = GetDisplayLayout();
    const wxPoint origin = layout.GetClientOrigin(GetWindowDisplay(layout, pWnd));
    return wxRect(origin, wxSize(width, height));
}

void FitToDisplay(wxTopLevelWindow* pWnd)
{
    if (!pWnd || pWnd->IsMaximized())
        return;
    const TDisplayLayout layout = GetDisplayLayout();
    const int parentDisplay = GetWindowDisplay(layout, pWnd->GetParent());
    const wxRect rect = layout.FitIntoDisplay(pWnd->GetRect(), pWnd->GetMinSize(), parentDisplay);
    const wxSize minSize = pWnd->GetMinSize();
    if (minSize.x > rect.width || minSize.y > rect.height)
        pWnd->SetMinSize(wxSize(std::min(minSize.x, rect.width), std::min(minSize.y, rect.height)));
    pWnd->SetSize(rect);
}

void SetMinSizeWhole(wxTopLevelWindow* pWnd)
{
    if (!pWnd || !pWnd->GetSizer())
        return;
    ApplyMinSizeWhole(pWnd);
    // GTK gives some controls their borders only once they are on the screen: measure again
    // then.
    pWnd->Bind(wxEVT_SHOW, [pWnd](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown() && !pWnd->IsMaximized()) {
            ApplyMinSizeWhole(pWnd);
            FitToDisplay(pWnd);
        }
    });
}

void TWindowPos::GetFromWindow(wxTopLevelWindow* pWnd)
{
    if (!pWnd)
        return;
    const TDisplayLayout layout = GetDisplayLayout();
    const int shown = wxDisplay::GetFromWindow(pWnd);
    TakePlacement(layout, pWnd->IsMaximized(), pWnd->IsIconized(), pWnd->GetRect(), shown);
}

wxRect TWindowPos::GetRect() const
{
    return GetRect(GetDisplayLayout());
}

wxRect TWindowPos::GetRectOnDisplay(wxWindow* pWnd) const
{
    const TDisplayLayout layout = GetDisplayLayout();
    return GetRectAt(layout, layout.GetClientOrigin(GetWindowDisplay(layout, pWnd)));
}
