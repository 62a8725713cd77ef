#pragma once
// Window-side helpers for work that blocks the GUI thread: the busy cursor guard, the progress
// window, scaled back-buffer bitmaps, and the GUI form of the keep-responsive yield.

#include <wx/bitmap.h>
#include <wx/string.h>

#include <memory>

class wxDialog;
class wxFrame;
class wxGauge;
class wxSizer;
class wxWindow;
class wxWindowDisabler;

// Shows the hourglass while an operation runs, also when it leaves early. The toolkit's busy
// cursor nests: it goes away when the last busy guard stops.
class CBusyCursor
{
public:
    // pWnd (may be null) also gets the hourglass as its own cursor.
    explicit CBusyCursor(bool bStart = true, wxWindow* pWnd = nullptr);
    ~CBusyCursor();
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;

    void Start(); // nothing when already busy
    void Stop();  // nothing when not busy
    bool IsBusy() const { return m_bBusy; }

private:
    bool m_bBusy = false;
    wxWindow* m_pWnd;
};

// For the time a long job runs in its progress window (a dialog that starts its job itself and
// shows how far it got): the job's yields keep this window enabled while they disable every
// other one, so it stays readable and no input reaches another window; and a close request of
// the window manager, which can reach it now, is refused, as the job must not be left half done.
class TJobWindowScope
{
public:
    explicit TJobWindowScope(wxWindow* pWin);
    ~TJobWindowScope();
    TJobWindowScope(const TJobWindowScope&) = delete;
    TJobWindowScope& operator=(const TJobWindowScope&) = delete;

private:
    wxWindow* m_pWin;
    wxWindow* m_pPrevious;
};

// Lets the toolkit lay out and paint what changed, with no user input handled meanwhile (timers
// may run, as in any yield). For a progress window after each step of its job: Update() alone
// paints the texts but not a gauge, whose new value the toolkit lays out first, so the gauge
// would stay behind. Works also before the program's event loop runs (a temporary one is used).
void PaintPending();

// A small window with an optional line of text and a gauge, shown at once. While it exists all
// other top-level windows are disabled; SetProgress repaints it without letting user input
// through.
class CProgressInfo
{
public:
    // Frame form: no caption, no task-bar entry, floating on parent when one is given.
    CProgressInfo(const wxString& text, int range, wxWindow* parent);
    // Dialog form: a caption only when title is not empty.
    CProgressInfo(const wxString& title, const wxString& text, int range, wxWindow* parent);
    ~CProgressInfo();
    CProgressInfo(const CProgressInfo&) = delete;
    CProgressInfo& operator=(const CProgressInfo&) = delete;

    // Sets the gauge and processes pending user-interface events only (repaints). Works also
    // before the program's event loop runs (a temporary one is used then).
    void SetProgress(int value);

    wxGauge* GetGauge() const { return m_pGauge; }
    wxWindow* GetWindow() const;

    // Builds the text (none when empty) and the gauge in window; returns the window's new sizer.
    wxSizer* CreateContent(wxWindow* window, const wxString& text, int range);

private:
    wxDialog* m_pDlg = nullptr;
    wxFrame* m_pFrame = nullptr;
    wxGauge* m_pGauge = nullptr;
    std::unique_ptr<wxWindowDisabler> m_pDisabler;
};

// A bitmap of the given pixel size and depth whose scale factor is scale (diagram back buffers).
wxBitmap CreateScaledBitmap(const wxSize& size, double scale, int depth);

// Makes g_UiYield use the toolkit's safe yield (windows disabled during the yield).
void InstallGuiYield();
