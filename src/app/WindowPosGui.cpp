#include "app/WindowPosGui.h"

#include <wx/app.h>
#include <wx/control.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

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
// round a window on the screen for each kind of decoration (a maximised window may lose its
// borders), tells the toolkit again whenever it is idle, and gives it to a window of that kind
// about to be shown that counts none.
long FrameKind(const wxTopLevelWindow* pWnd)
{
    return static_cast<long>(pWnd->m_gdkDecor) | (pWnd->HasFlag(wxFRAME_TOOL_WINDOW) ? 0x10000L : 0L);
}

struct TSeenFrame
{
    wxTopLevelWindow::DecorSize frame;
    bool bResizable = false;
};

std::map<long, TSeenFrame>& LastFrames()
{
    static std::map<long, TSeenFrame> frames;
    return frames;
}

void NoteFrames()
{
    for (wxWindow* win : wxTopLevelWindows) {
        auto* tlw = dynamic_cast<wxTopLevelWindow*>(win);
        if (tlw && tlw->IsShown() && !tlw->IsMaximized() && !tlw->IsIconized() && tlw->m_decorSize.top > 0) {
            LastFrames()[FrameKind(tlw)] = TSeenFrame{tlw->m_decorSize, tlw->HasFlag(wxRESIZE_BORDER)};
            // Its own frame is unchanged: this only sets the toolkit's memory of it.
            tlw->GTKUpdateDecorSize(tlw->m_decorSize);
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

// Centred on its parent, to a pixel of rounding.
bool CentredOnParent(wxTopLevelWindow* pWnd)
{
    wxWindow* parent = pWnd->GetParent() ? wxGetTopLevelParent(pWnd->GetParent()) : nullptr;
    if (!parent)
        return false;
    const wxRect rect = pWnd->GetRect();
    const wxPoint off =
        rect.GetPosition() + rect.GetSize() / 2 - (parent->GetPosition() + parent->GetSize() / 2);
    return std::abs(off.x) <= 1 && std::abs(off.y) <= 1;
}

bool SameFrame(const wxTopLevelWindow::DecorSize& a, const wxTopLevelWindow::DecorSize& b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

// A window not shown yet takes the last frame seen round its kind, else round one as resizable
// as it is (the manager's frame differs by its resize handles), in place of the one the toolkit
// gave it: wxGTK gives a new window the last frame it heard of round any window with a title
// bar, a fixed-size dialog's to a resizable one and the reverse (openbox draws them 4 px
// apart). Where none of its resizability was seen, the toolkit's frame is kept as a guess, and
// where the toolkit gave none, the frame of any other kind is taken as one; only where no frame
// was seen at all does the toolkit's deferred show find it. A size made for the client alone
// grows about its centre to make room for the frame where its client would be smaller than its
// sizer needs; a size given for the whole window (a stored one) is kept. A fixed-size window is
// made for its client: it keeps its client, and its centring, whatever frame it takes. False
// when its frame is a guess (none seen round its own kind).
bool TakeKnownFrame(wxTopLevelWindow* pWnd)
{
    if (pWnd->IsShown())
        return true;
    const bool bResizable = pWnd->HasFlag(wxRESIZE_BORDER);
    auto known = LastFrames().find(FrameKind(pWnd));
    const bool bOwnKind = known != LastFrames().end();
    if (!bOwnKind) {
        known = std::find_if(LastFrames().begin(), LastFrames().end(),
                             [bResizable](const auto& kind) { return kind.second.bResizable == bResizable; });
    }
    if (known == LastFrames().end()) {
        if (pWnd->m_decorSize.top > 0)
            return false;
        known = LastFrames().begin();
        if (known == LastFrames().end())
            return false;
    }
    const wxTopLevelWindow::DecorSize& frame = known->second.frame;
    if (!bResizable) {
        // Until it is shown, the toolkit keeps the whole window's size and minimum as they were.
        const wxSize border(frame.left + frame.right, frame.top + frame.bottom);
        const wxSize client = pWnd->GetClientSize();
        const wxSize oldBorder = pWnd->GetSize() - client;
        wxSize minSize = pWnd->GetMinSize();
        const bool bCentred = CentredOnParent(pWnd);
        pWnd->GTKUpdateDecorSize(frame);
        if (minSize.x > 0)
            minSize.x += border.x - oldBorder.x;
        if (minSize.y > 0)
            minSize.y += border.y - oldBorder.y;
        pWnd->SetMinSize(minSize);
        pWnd->SetSize(client + border);
        if (bCentred)
            pWnd->CentreOnParent();
        return bOwnKind;
    }
    pWnd->GTKUpdateDecorSize(frame);
    wxSizer* sizer = pWnd->GetSizer();
    if (!sizer)
        return bOwnKind;
    const wxSize need = sizer->GetMinSize();
    const wxSize minClient = pWnd->WindowToClientSize(pWnd->GetMinSize());
    pWnd->SetMinClientSize(wxSize(std::max(need.x, minClient.x), std::max(need.y, minClient.y)));
    const wxRect rect = pWnd->GetRect();
    const wxSize minSize = pWnd->GetMinSize();
    const wxSize grow(std::max(0, minSize.x - rect.width), std::max(0, minSize.y - rect.height));
    if (grow.x == 0 && grow.y == 0)
        return bOwnKind;
    const bool bCentred = CentredOnParent(pWnd);
    pWnd->SetSize(rect.x - grow.x / 2, rect.y - grow.y / 2, rect.width + grow.x, rect.height + grow.y);
    if (bCentred)
        pWnd->CentreOnParent();
    return bOwnKind;
}

// A window centred on its parent whose frame had to be guessed is centred again once the
// manager has told a frame other than the guess (its size then changes by the difference), so
// that it opens where it opens every later time. A frame told as guessed leaves it be, however
// it is resized later.
void CentreWhenFramed(wxTopLevelWindow* pWnd)
{
    struct TGuess
    {
        wxTopLevelWindow::DecorSize frame;
        bool bTold = false;
    };
    auto guess = std::make_shared<TGuess>();
    guess->frame = pWnd->m_decorSize;
    pWnd->Bind(wxEVT_SIZE, [pWnd, guess](wxSizeEvent& event) {
        event.Skip();
        if (guess->bTold || !pWnd->IsShown() || pWnd->IsMaximized() || pWnd->m_decorSize.top <= 0 ||
            SameFrame(pWnd->m_decorSize, guess->frame))
            return;
        guess->bTold = true;
        pWnd->CentreOnParent();
    });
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
    if (!TakeKnownFrame(pWnd) && CentredOnParent(pWnd))
        CentreWhenFramed(pWnd);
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
    // The frame (what lies between the window's size and its client size) it was measured with,
    // and whether it is shown (its show seen).
    struct TMeasured
    {
        wxSize frame;
        bool bShown = false;
    };
    auto measured = std::make_shared<TMeasured>();
    auto measure = [pWnd, measured] {
        ApplyMinSizeWhole(pWnd);
        measured->frame = pWnd->GetSize() - pWnd->GetClientSize();
    };
    measure();
    // GTK gives some controls their borders only once they are on the screen: measure again
    // then.
    pWnd->Bind(wxEVT_SHOW, [pWnd, measure, measured](wxShowEvent& event) {
        event.Skip();
        measured->bShown = event.IsShown();
        if (event.IsShown() && !pWnd->IsMaximized()) {
            measure();
            FitToDisplay(pWnd);
        }
    });
    // The toolkit keeps the minimum with the frame counted, and a new window's frame is a guess
    // until the window manager tells it: wxGTK takes the last frame it saw round a window with a
    // title bar, a fixed-size dialog's (4 px lower under openbox) for a resizable one's too. When
    // the frame turns out other than the one measured with, the client would lose the
    // difference at the minimum: measure again. (A first show the toolkit defers until the
    // manager has told the frame sends its size before its show.)
    pWnd->Bind(wxEVT_SIZE, [pWnd, measure, measured](wxSizeEvent& event) {
        event.Skip();
        if (!measured->bShown || pWnd->IsMaximized() || pWnd->IsIconized() ||
            pWnd->GetSize() - pWnd->GetClientSize() == measured->frame)
            return;
        measure();
        FitToDisplay(pWnd);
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
