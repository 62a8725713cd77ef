/*
 * Helpers that let GUI tests drive the wx event loop and watch what it does. The waits all run one
 * loop (pending events, a yield, a 5 ms sleep) until a condition holds or a stopwatch runs out.
 * Event filters count events across every window. The Choose and Click helpers set a control's
 * state and then send the event a user's action would, through the control's own handler. Modal
 * dialogs are driven either by a call queued with CallAfter, which runs inside ShowModal's loop,
 * or through a modal dialog hook. Window and screen pictures are taken by blitting into a bitmap
 * and compared byte by byte.
 */
#include "support/GuiTestUtil.h"

#include "app/Browser.h"
#include "app/Components.h"
#include "support/GtkLook.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

// The do-while runs the loop once even for 0 ms; the 5 ms sleep keeps it from spinning the
// processor.
void PumpEvents(int milliseconds)
{
    wxStopWatch sw;
    do {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    } while (sw.Time() < milliseconds);
}

// `done` is asked once before any pumping and again after each round, so a condition met on the
// last round before the time-out still returns true.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch sw;
    bool result = done();
    while (!result && sw.Time() < timeoutMs) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
        result = done();
    }
    return result;
}

namespace {

// Counts the paint events of one window, whoever handles them.
class TPaintCount : public wxEventFilter
{
public:
    // The filter is added here and removed in the destructor, so it sees paint events only while
    // it is in scope.
    explicit TPaintCount(wxWindow* window) : m_pWindow(window) { wxEvtHandler::AddFilter(this); }
    ~TPaintCount() override { wxEvtHandler::RemoveFilter(this); }
    TPaintCount(const TPaintCount&) = delete;
    TPaintCount& operator=(const TPaintCount&) = delete;
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == m_pWindow)
            ++m_Count;
        // Event_Skip lets the event go on to its normal handlers; this filter only counts.
        return Event_Skip;
    }
    int m_Count = 0;

private:
    wxWindow* m_pWindow;
};

} // namespace

bool WaitRepainted(wxWindow* window)
{
    // GTK 3 paints a top-level window together with everything in it, so its own paint is
    // the one to wait for, whichever child changed.
    wxWindow* top = wxGetTopLevelParent(window);
    if (!top)
        return false;
    // The counter is made before Refresh, so a paint that arrives in the first pump is not missed.
    TPaintCount paints(top);
    top->Refresh();
    return PumpUntil([&paints] { return paints.m_Count > 0; });
}

bool WaitDeleted(wxWindow* window)
{
    // Only compares the pointer: the window itself may be gone already.
    return PumpUntil([window] { return !wxTheApp->IsScheduledForDestruction(window); });
}

void DestroyAndWait(wxWindow* window)
{
    window->Destroy();
    // EXPECT rather than ASSERT, so the test goes on after a window that lingers.
    EXPECT_TRUE(WaitDeleted(window)) << "the window was not deleted";
}

TEventWatch::TEventWatch()
{
    wxEvtHandler::AddFilter(this);
}

TEventWatch::~TEventWatch()
{
    wxEvtHandler::RemoveFilter(this);
}

// Every event type is counted; a key release is also counted by key code, and the cast relies on
// the type check just before it.
int TEventWatch::FilterEvent(wxEvent& event)
{
    ++m_Counts[event.GetEventType()];
    if (event.GetEventType() == wxEVT_KEY_UP)
        ++m_KeyUps[static_cast<wxKeyEvent&>(event).GetKeyCode()];
    return Event_Skip;
}

int TEventWatch::Count(wxEventType type) const
{
    // find rather than operator[] keeps the method const and adds no entry; a type never seen
    // gives 0.
    const auto it = m_Counts.find(type);
    return it == m_Counts.end() ? 0 : it->second;
}

int TEventWatch::KeyUps(int keyCode) const
{
    const auto it = m_KeyUps.find(keyCode);
    return it == m_KeyUps.end() ? 0 : it->second;
}

bool FocusSettled(wxWindow& top)
{
    auto* tlw = dynamic_cast<wxTopLevelWindow*>(&top);
    wxWindow* focus = wxWindow::FindFocus();
    // All four must hold: `top` is a top-level window, it is active, some window has the focus,
    // and that window's top-level parent is `top`.
    return tlw && tlw->IsActive() && focus && wxGetTopLevelParent(focus) == &top;
}

void ChooseRadio(wxWindow* parent, int id)
{
    wxRadioButton* rb = FindCtrl<wxRadioButton>(parent, id);
    // FindCtrl has already recorded the failure, so this only returns.
    if (!rb)
        return;
    rb->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(rb);
    // SetInt(1) marks the button as checked, as the toolkit's own event for a click does.
    event.SetInt(1);
    rb->GetEventHandler()->ProcessEvent(event);
}

void ChooseEntry(wxChoice* choice, int pos)
{
    choice->SetSelection(pos);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(pos);
    // `pos` must be a valid index here; it is cast to unsigned for GetString.
    event.SetString(choice->GetString(static_cast<unsigned>(pos)));
    choice->GetEventHandler()->ProcessEvent(event);
}

void ChooseEntry(wxChoice* choice, const wxString& text)
{
    // The true argument makes the match case-sensitive.
    const int pos = choice->FindString(text, true);
    ASSERT_NE(pos, wxNOT_FOUND) << text;
    ChooseEntry(choice, pos);
}

void Click(wxWindow& parent, int id)
{
    wxWindow* button = parent.FindWindow(id);
    // ASSERT_NE in a void function returns from it at once, so no event is sent.
    ASSERT_NE(button, nullptr) << "no window with id " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void RefuseBrowserLaunch()
{
    // Each hook returns false, telling the caller that nothing was launched.
    SetLaunchBrowserHook([](const wxString& url) {
        ADD_FAILURE() << "a test tried to start the browser with " << url;
        return false;
    });
    SetLaunchFileHook([](const wxString& path) {
        ADD_FAILURE() << "a test tried to open " << path << " in its default application";
        return false;
    });
}

void DriveModal(wxDialog& dlg, std::function<void()> act, EModalEnd end)
{
    wxDialog* pDlg = &dlg;
    // Only the pointer is captured, so `dlg` must outlive the queued call.
    wxTheApp->CallAfter([pDlg, act = std::move(act), end] {
        // Failures that came before `act` are not counted as its own.
        const bool hadFatal = testing::Test::HasFatalFailure();
        bool failed = false;
        try {
            act();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception while driving \"" << pDlg->GetTitle() << "\": " << e.what();
            failed = true;
        } catch (...) {
            ADD_FAILURE() << "unknown exception while driving \"" << pDlg->GetTitle() << "\"";
            failed = true;
        }
        // A failed ASSERT inside `act` only returns from it, so it shows up as a new fatal failure
        // rather than as an exception.
        if (!hadFatal && testing::Test::HasFatalFailure())
            failed = true;
        // A dialog that `act` has already ended needs nothing more.
        if (!pDlg->IsModal())
            return;
        // A dialog left open after a failure is no news of its own.
        if (end == EModalEnd::ByAction && !failed)
            ADD_FAILURE() << "the dialog \"" << pDlg->GetTitle() << "\" was left open";
        // Example: with ByAction, if `act` only checks a field and returns, the dialog is still
        // modal, a "left open" failure is added, and the dialog is ended here with wxID_CANCEL.
        pDlg->EndModal(wxID_CANCEL);
    });
}

int RunModal(wxDialog& dlg, std::function<void()> act, EModalEnd end)
{
    // The action has to be queued before ShowModal, which blocks until the dialog ends.
    DriveModal(dlg, std::move(act), end);
    return dlg.ShowModal();
}

class TModalScript::Hook : public wxModalDialogHook
{
public:
    explicit Hook(std::function<int(wxDialog*)> enter) : m_Enter(std::move(enter)) {}
    int m_Shown = 0;

protected:
    // Counts every dialog entered, including those the script skips by returning a button id.
    int Enter(wxDialog* dialog) override
    {
        ++m_Shown;
        return m_Enter(dialog);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog*)> m_Enter;
};

TModalScript::TModalScript(std::function<int(wxDialog*)> enter) : m_pHook(new Hook(std::move(enter)))
{
    m_pHook->Register();
}

TModalScript::~TModalScript()
{
    // The hook is unregistered before it is deleted, so the toolkit never calls a freed hook.
    m_pHook->Unregister();
    delete m_pHook;
}

int TModalScript::Shown() const
{
    return m_pHook->m_Shown;
}

wxImage GetWindowShot(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return wxImage();
    wxBitmap bitmap(size);
    wxMemoryDC mem(bitmap);
    wxClientDC client(window);
    // Copies what the window's client area shows on the screen; selecting wxNullBitmap detaches
    // the bitmap before it is converted.
    mem.Blit(0, 0, size.x, size.y, &client, 0, 0);
    mem.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool SaveWindowShot(wxWindow* window, const wxString& path)
{
    const wxImage image = GetWindowShot(window);
    if (!image.IsOk())
        return false;
    // The PNG handler is only added on first need.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

wxString GetArtifactDir()
{
    wxString dir = wxGetenv("TORVEL_TEST_ARTIFACT_DIR");
    if (dir.empty())
        dir = wxFileName::GetTempDir() + "/torvel-test-artifacts";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return dir;
}

bool SaveImageArtifact(const wxImage& image, const wxString& name)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    return image.SaveFile(GetArtifactDir() + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

bool SaveWindowArtifact(wxWindow* window, const wxString& name)
{
    return SaveWindowShot(window, GetArtifactDir() + "/" + name + ".png");
}

TPoller::TPoller(wxDialog* dlg, std::function<bool()> done, std::function<void()> then)
    : m_pDlg(dlg), m_Done(std::move(done)), m_Then(std::move(then))
{
    // Ticks every 20 ms; m_Watch started when the poller was built, so the time-out counts from
    // construction.
    Start(20);
}

void TPoller::Notify()
{
    if (m_Done()) {
        // Stop comes before `then`, so a later tick cannot run it a second time.
        Stop();
        m_Then();
    } else if (m_Watch.Time() > kGuiWaitMs) {
        Stop();
        ADD_FAILURE() << "the dialog did not get there in time";
        m_pDlg->EndModal(wxID_CANCEL);
    }
}

wxImage GetScreenShot(const wxRect& rect)
{
    wxBitmap bitmap(rect.GetSize());
    wxMemoryDC mem(bitmap);
    wxScreenDC screen;
    MarkScreenChanged(screen);
    mem.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    mem.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

wxRect GetToolScreenRect(wxToolBar* toolBar, int id)
{
    // The toolkit keeps its tool items to itself; GTK tells where they are.
    return GtkScreenRect(toolBar ? GtkToolItem(toolBar, id) : nullptr);
}

int GaugeFilledColumns(const wxImage& picture)
{
    if (!picture.IsOk())
        return 0;
    const wxColour fill = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    int n = 0;
    for (int x = 0; x < picture.GetWidth(); ++x) {
        for (int y = 0; y < picture.GetHeight(); ++y) {
            // Manhattan distance to the highlight colour. Example: a highlight of (53,132,228) and
            // a pixel of (60,140,220) give 7+8+8 = 23, under 60, so the column counts; the break
            // counts each column once.
            const int d = std::abs(picture.GetRed(x, y) - fill.Red()) +
                          std::abs(picture.GetGreen(x, y) - fill.Green()) +
                          std::abs(picture.GetBlue(x, y) - fill.Blue());
            if (d < 60) {
                ++n;
                break;
            }
        }
    }
    return n;
}

wxImage ChildPicture(const wxImage& shot, wxWindow* top, wxWindow* child)
{
    // The child's screen position is turned into the top window's client coordinates; the
    // rectangle must lie wholly inside the shot.
    const wxRect rect(top->ScreenToClient(child->GetScreenPosition()), child->GetSize());
    if (!shot.IsOk() || rect.IsEmpty() || rect.Intersect(wxRect(shot.GetSize())) != rect)
        return wxImage();
    return shot.GetSubImage(rect);
}

bool SamePicture(const wxImage& a, const wxImage& b)
{
    // Two invalid images count as the same picture, one invalid and one valid as different.
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    // Compares 3 bytes per pixel (RGB) and ignores any alpha.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

namespace {

// Shared between the yield backend below and TLookInsideYields, which sets and clears it.
std::function<void()> g_LookInsideYield;

bool LookingSafeYield(wxWindow* pWin, bool bOnlyIfNeeded)
{
    // The look is queued just before yielding, so the yield's own event processing runs it.
    if (g_LookInsideYield)
        wxTheApp->CallAfter(g_LookInsideYield);
    return wxSafeYield(pWin, bOnlyIfNeeded);
}

bool PlainSafeYieldFor(wxWindow* pWin, long eventsToProcess)
{
    return wxTheApp->SafeYieldFor(pWin, eventsToProcess);
}

const TUiYieldBackend g_LookingYield{&LookingSafeYield, &PlainSafeYieldFor};

} // namespace

TLookInsideYields::TLookInsideYields(std::function<void()> look)
{
    // The look is set before the backend is installed; the destructor undoes both in the reverse
    // order.
    g_LookInsideYield = std::move(look);
    SetUiYieldBackend(&g_LookingYield);
}

TLookInsideYields::~TLookInsideYields()
{
    SetUiYieldBackend(nullptr);
    g_LookInsideYield = nullptr;
}
