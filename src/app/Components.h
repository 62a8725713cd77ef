#pragma once
// Small helpers for long work on the GUI thread that need no window of their own:
// the keep-responsive yield, the temporary value scaler, and how the heap keeps freed memory.

#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxWindow;

// Lets memory the program frees stay in the process for the next use instead of going back to
// the system at once (blocks up to 32 MiB come from the heap, and up to 128 MiB free at its top
// are kept). On a virtual machine a page fresh from the system costs more than the drawing or
// loading that fills it: a full diagram redraw, whose drawing library allocates large
// temporaries, took a third longer without it. Called once at start, before anything is built.
void KeepFreedHeapMemory();

// Milliseconds of the system's monotonic clock, which only runs forward: for throttles that
// setting the system time (a time sync at boot) must neither hold up nor hurry.
std::int64_t MonotonicMs();

// Lets pending events be processed during long jobs on the GUI thread, at most every 3000 ms
// when called throttled. During a yield in a GUI application every top-level window except
// pWin is disabled, so paint and timer events run but no user input reaches a window. A yield
// that names no window spares the job window (m_pJobWin) instead, when one is set.
class CUiYield
{
public:
    // One yield. False without an application object or when the toolkit refuses (a nested
    // yield); otherwise the toolkit's result.
    bool Yield(wxWindow* pWin, bool bOnlyIfNeeded);
    // Yields only when at least 3000 ms have passed since the last yield through this object
    // (the first call always yields); a clock that went back counts as no time passed. Costs
    // one clock read when it skips.
    bool YieldThrottled(wxWindow* pWin = nullptr, bool bOnlyIfNeeded = false);
    // Yields at once and restarts the 3000 ms.
    bool YieldNow(wxWindow* pWin = nullptr, bool bOnlyIfNeeded = false);
    // Processes only the given event categories (wxEVT_CATEGORY_... mask).
    bool YieldFor(wxWindow* pWin, long eventsToProcess);
    // As YieldFor; restarts the 3000 ms when the mask holds both the user-interface and the
    // user-input categories.
    bool YieldForNow(wxWindow* pWin, long eventsToProcess);

    // The clock's reading at the last yield; 0 before the first one.
    std::int64_t GetLastYield() const { return m_LastYield; }

    // The progress window of the long job now running, or null; set for the job's time by the
    // window (TJobWindowScope in ComponentsGui.h). The job yields deep down in the connection
    // and logger code, which knows no window: were its window disabled with the others there,
    // it would be painted greyed out, its gauge empty, for the whole job.
    wxWindow* m_pJobWin = nullptr;

    // The clock in milliseconds: MonotonicMs. Tests replace it; null restores MonotonicMs.
    using TClock = std::int64_t (*)();
    static void SetClock(TClock clock);

    std::int64_t m_LastYield = 0;
    bool m_bYielded = false; // m_LastYield holds a reading
};

// The one keep-responsive object of the program; every long job shares its throttle.
extern CUiYield g_UiYield;

// How a GUI application yields; installed by the window side (InstallGuiYield in
// ComponentsGui.h). Without it every yield is the application's plain yield.
struct TUiYieldBackend
{
    bool (*SafeYield)(wxWindow* pWin, bool bOnlyIfNeeded);
    bool (*SafeYieldFor)(wxWindow* pWin, long eventsToProcess);
};
void SetUiYieldBackend(const TUiYieldBackend* backend);

// Multiplies registered int fields by a factor for its own lifetime and puts the original
// values back when destroyed (in registration order). Used to scale print layouts.
class CValueScaler
{
public:
    explicit CValueScaler(double factor) : m_Factor(factor) {}
    ~CValueScaler();
    CValueScaler(const CValueScaler&) = delete;
    CValueScaler& operator=(const CValueScaler&) = delete;

    // Remembers the field's value and sets it to value × factor, truncated toward zero
    // (limited to the range of int).
    void Add(int* field);

private:
    double m_Factor;
    std::vector<int*> m_Fields;
    std::vector<int> m_Saved;
};
