#include "app/WindowPosGui.h"

#include <wx/app.h>
#include <wx/control.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>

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

#ifdef __WXGTK__
// wxGTK starts a new window with the frame it last heard of for windows of its kind. A window
// manager clears the frame of a window it takes off the screen (openbox sets its
// _NET_FRAME_EXTENTS to nothing), and wxGTK takes that for the frame of all that follow: the
// next dialog then counts no frame and goes through the toolkit's deferred first show, which
// maps it at a few pixels, so that the manager makes it its minimum in the corner, or it
// takes its client's position for its frame's. So the program keeps the last frame it saw
// round a window on the screen (a maximised one may lose its borders), tells the toolkit again
// whenever it is idle, and gives it to a window about to be shown that counts none.
wxTopLevelWindow::DecorSize& LastFrame()
{
    static wxTopLevelWindow::DecorSize frame;
    return frame;
}

void NoteFrames()
{
    for (wxWindow* win : wxTopLevelWindows) {
        auto* tlw = dynamic_cast<wxTopLevelWindow*>(win);
        if (tlw && tlw->IsShown() && !tlw->IsMaximized() && !tlw->IsIconized() && tlw->m_decorSize.top > 0) {
            LastFrame() = tlw->m_decorSize;
            // Its own frame is unchanged: this only sets the toolkit's memory of it.
            tlw->GTKUpdateDecorSize(tlw->m_decorSize);
            return;
        }
    }
}

void KeepFramesNoted()
{
    static bool bBound = false;
    if (bBound || !wxTheApp)
        return;
    bBound = true;
    wxTheApp->Bind(wxEVT_IDLE, [](wxIdleEvent& event) {
        event.Skip();
        NoteFrames();
    });
}

// A window not shown yet that counts no frame takes the last one seen. A size made for the
// client alone grows about its centre to make room for the frame where its client would be
// smaller than its sizer needs; a size given for the whole window (a stored one) is kept.
void TakeKnownFrame(wxTopLevelWindow* pWnd)
{
    if (pWnd->IsShown() || pWnd->m_decorSize.top > 0 || LastFrame().top <= 0)
        return;
    pWnd->GTKUpdateDecorSize(LastFrame());
    wxSizer* sizer = pWnd->GetSizer();
    if (!sizer)
        return;
    const wxSize need = sizer->GetMinSize();
    const wxSize minClient = pWnd->WindowToClientSize(pWnd->GetMinSize());
    pWnd->SetMinClientSize(wxSize(std::max(need.x, minClient.x), std::max(need.y, minClient.y)));
    const wxRect rect = pWnd->GetRect();
    const wxSize minSize = pWnd->GetMinSize();
    const wxSize grow(std::max(0, minSize.x - rect.width), std::max(0, minSize.y - rect.height));
    if (grow.x == 0 && grow.y == 0)
        return;
    wxWindow* parent = pWnd->GetParent() ? wxGetTopLevelParent(pWnd->GetParent()) : nullptr;
    const wxPoint offCentre = parent ? rect.GetPosition() + rect.GetSize() / 2 -
                                           (parent->GetPosition() + parent->GetSize() / 2)
                                     : wxPoint(2, 2);
    pWnd->SetSize(rect.x - grow.x / 2, rect.y - grow.y / 2, rect.width + grow.x, rect.height + grow.y);
    // Centred on its parent (to a pixel of rounding), it is centred again as it would have been.
    if (std::abs(offCentre.x) <= 1 && std::abs(offCentre.y) <= 1)
        pWnd->CentreOnParent();
}
#endif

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
#ifdef __WXGTK__
    KeepFramesNoted();
    NoteFrames();
    TakeKnownFrame(pWnd);
#endif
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
