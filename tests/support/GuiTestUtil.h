#pragma once
// Helpers for GUI tests under Xvfb.

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/stopwatch.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <map>

class wxDialog;
class wxWindow;

// How long a test waits at most for something the window system, a timer or another thread
// brings about: long enough that only a fault runs out of it, however busy the machine.
constexpr int kGuiWaitMs = 30000;

// Lets the event loop run for about the given time, and at least once: every event queued
// before the call is handled, however busy the machine. Only for that, or for pacing input
// and for a picture nothing is checked on; the time itself guarantees nothing. Before a check,
// wait with PumpUntil or one of the waits below for what the check needs.
void PumpEvents(int milliseconds = 50);

// Runs the event loop until `done` returns true or `timeoutMs` have passed, and returns the
// last answer of `done`. `done` is asked first, so a condition already met costs no pumping.
// For what the window system does at its own pace (focus, placement, painting); the test's
// check itself stays after the call, unchanged.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kGuiWaitMs);

// Asks the top-level window around `window` to paint itself and runs the event loop until it
// has. The toolkit lays a window out (sizes, places, scroll positions, a resize the X server
// has to confirm) before it paints it, and paints a new window only once it is on the screen:
// afterwards the screen and the children's places show everything changed before the call.
// False when no paint came within kGuiWaitMs (the window is not shown).
bool WaitRepainted(wxWindow* window);

// Runs the event loop until a window that Destroy or Close scheduled for deletion is deleted (a
// top-level window goes in the idle time after its pending events): a test that went on
// before could still find it, with the focus or by its name. Only the pointer is compared: a
// window deleted at once, or not scheduled at all, counts as gone.
bool WaitDeleted(wxWindow* window);
// Destroy, then WaitDeleted.
void DestroyAndWait(wxWindow* window);

// Counts the events the program handles while it lives, of every window (a filter sees each
// event before any handler). Input from the X server arrives in order: once the release of
// the key pressed last has been seen, every key before it has been handled too.
class TEventWatch : public wxEventFilter
{
public:
    TEventWatch();
    ~TEventWatch() override;
    TEventWatch(const TEventWatch&) = delete;
    TEventWatch& operator=(const TEventWatch&) = delete;
    int FilterEvent(wxEvent& event) override;

    int Count(wxEventType type) const;
    // Releases of the key with that key code (upper case for a letter) a window had.
    int KeyUps(int keyCode) const;
    // A menu of the menu bar or a pop-up menu is open.
    bool MenuOpen() const { return Count(wxEVT_MENU_OPEN) > Count(wxEVT_MENU_CLOSE); }

private:
    std::map<wxEventType, int> m_Counts;
    std::map<int, int> m_KeyUps;
};

// True once `top` is the active window and the keyboard focus is on a window inside it: from
// then on a key the user presses reaches the focused control. Made for PumpUntil.
bool FocusSettled(wxWindow& top);

// The control with that id inside `parent` as a T; null (and a test failure) when there is none
// or it is of another class.
template <class T> T* FindCtrl(wxWindow* parent, int id)
{
    T* w = dynamic_cast<T*>(parent->FindWindow(id));
    EXPECT_NE(w, nullptr) << "no control " << id;
    return w;
}

// Selects the radio button with that id as the user would: its value set, then its event sent.
void ChooseRadio(wxWindow* parent, int id);

class wxChoice;
// Selects the choice's entry at pos as the user would: the selection set, then the choice
// event sent with the entry's index and text.
void ChooseEntry(wxChoice* choice, int pos);
// The same for the entry with exactly that text; a fatal test failure (this helper returns,
// nothing selected) when the choice has none.
void ChooseEntry(wxChoice* choice, const wxString& text);

// Presses the button with that id inside `parent` as the user would: a button event sent from
// the button. A fatal test failure (this helper returns) when there is no such window.
void Click(wxWindow& parent, int id);

// Makes every start of the default browser, and every file opened in its default application,
// fail the running test instead of starting a program. The
// GUI test main installs it; a test that expects a launch puts its own hook in and calls this
// again afterwards.
void RefuseBrowserLaunch();

// Who ends a driven modal dialog.
enum class EModalEnd {
    ByAction, // the action must end it (an accepted OK, Cancel); left open is a test failure
    ByDriver, // the action only looks; the driver ends it with wxID_CANCEL
};

// Runs `act` on a modal dialog from the dialog's own event loop, once ShowModal has started.
// Afterwards the dialog is ended with wxID_CANCEL if it is still open, however `act` ended:
// returned, left through a failed ASSERT_, or threw (the exception is reported as a test
// failure and goes no further). So a failing check inside a dialog never holds the test until
// the CTest time-out. For a dialog the code under test shows, call it from a TModalScript
// enter function that then returns wxID_NONE.
void DriveModal(wxDialog& dlg, std::function<void()> act, EModalEnd end = EModalEnd::ByAction);
// Shows dlg modally, driven as by DriveModal, and returns what ShowModal returned.
int RunModal(wxDialog& dlg, std::function<void()> act, EModalEnd end = EModalEnd::ByAction);

// Sees every modal dialog the code under test shows, through the toolkit's modal dialog hook.
// `enter` runs before the dialog is shown: returning a button id (wxID_OK, wxID_CANCEL, ...)
// skips the dialog and makes ShowModal return that id; returning wxID_NONE shows it (the
// test can then act on it with wxTheApp->CallAfter and end it with EndModal).
class TModalScript
{
public:
    explicit TModalScript(std::function<int(wxDialog*)> enter);
    ~TModalScript();
    TModalScript(const TModalScript&) = delete;
    TModalScript& operator=(const TModalScript&) = delete;
    int Shown() const;

private:
    class Hook;
    Hook* m_pHook;
};

class wxDialog;

// Ends a shown dialog's wait without waiting inside an event handler (a job running in the
// dialog's own timer handler lets events through, and a wait nested there would hold it up).
// Checks `done` every 20 ms; once true runs `then`; after kGuiWaitMs ends the dialog with
// Cancel and fails the test.
class TPoller : public wxTimer
{
public:
    TPoller(wxDialog* dlg, std::function<bool()> done, std::function<void()> then);
    void Notify() override;

private:
    wxDialog* m_pDlg;
    std::function<bool()> m_Done;
    std::function<void()> m_Then;
    wxStopWatch m_Watch;
};

class wxImage;
class wxRect;
class wxToolBar;

// The window's client area as it is on the screen now (an invalid image when it has no size).
wxImage GetWindowShot(wxWindow* window);
// Saves the window's current contents as a PNG (a test artifact to look at).
bool SaveWindowShot(wxWindow* window, const wxString& path);
// Pictures that tests leave to be looked at go to $TORVEL_TEST_ARTIFACT_DIR
// (build/tests/artifacts under ctest), else to torvel-test-artifacts in the temporary folder;
// the folder is created when missing.
wxString GetArtifactDir();
// Saves an image or a window's contents as <artifact folder>/<name>.png.
bool SaveImageArtifact(const wxImage& image, const wxString& name);
bool SaveWindowArtifact(wxWindow* window, const wxString& name);

// What the screen shows in that rectangle (screen coordinates) now, open menus on top included:
// for pictures of menus and tool bars. A window's own contents are taken with GetWindowShot.
wxImage GetScreenShot(const wxRect& rect);
// Where the tool with that id lies on the screen, for a pointer that clicks it; an empty
// rectangle when the tool bar has no such tool or the toolkit does not tell.
wxRect GetToolScreenRect(wxToolBar* toolBar, int id);

// Columns of the picture with a pixel in the toolkit's fill colour of a gauge (the selection
// colour; the bar may be a thin line within the gauge's height): how far a gauge is painted.
int GaugeFilledColumns(const wxImage& picture);
// The part of a top-level window's picture (GetWindowShot) that one of its children covers; an
// invalid image when the child lies outside it.
wxImage ChildPicture(const wxImage& shot, wxWindow* top, wxWindow* child);
bool SamePicture(const wxImage& a, const wxImage& b);

// While it lives, the program's own yield runs (every window but the one a yield spares is
// disabled, as in the program), and `look` runs inside each yield that lets input in, from a
// call queued just before it: the moments when a user could act while a job runs. The plain
// yield of the tests comes back afterwards.
class TLookInsideYields
{
public:
    explicit TLookInsideYields(std::function<void()> look);
    ~TLookInsideYields();
    TLookInsideYields(const TLookInsideYields&) = delete;
    TLookInsideYields& operator=(const TLookInsideYields&) = delete;
};
