#include "app/WindowPosGui.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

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
