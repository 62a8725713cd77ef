/*
 * Keeps the user interface responsive during long jobs. CUiYield hands control to the event loop,
 * through the registered backend in a GUI program and through the application or the active loop
 * otherwise, and it throttles yields to one per three seconds on a replaceable clock. CValueScaler
 * scales int fields and restores them on destruction. KeepFreedHeapMemory tunes glibc's allocator.
 */
#include "app/Components.h"

#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <climits>
#ifdef __GLIBC__
#include <malloc.h>
#endif

CUiYield g_UiYield;

namespace {

const std::int64_t g_ThrottleMs = 3000;

const TUiYieldBackend* g_pYieldBackend = nullptr;

// Tests may replace the clock through SetClock; a null clock brings back the steady clock.
CUiYield::TClock g_Clock = &MonotonicMs;

} // namespace

std::int64_t MonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CUiYield::SetClock(TClock clock)
{
    g_Clock = clock ? clock : &MonotonicMs;
}

void SetUiYieldBackend(const TUiYieldBackend* backend)
{
    g_pYieldBackend = backend;
}

bool CUiYield::Yield(wxWindow* pWin, bool bOnlyIfNeeded)
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app)
        return false;
    // In a GUI program with a backend, the window passed in is used, else the job window; in every
    // other case the application yields by itself.
    if (app->IsGUI() && g_pYieldBackend)
        return g_pYieldBackend->SafeYield(pWin ? pWin : m_pJobWin, bOnlyIfNeeded);
    return app->Yield(bOnlyIfNeeded);
}

bool CUiYield::YieldThrottled(wxWindow* pWin, bool bOnlyIfNeeded)
{
    const std::int64_t now = g_Clock();
    // The first call always yields, and later calls within 3000 ms return false without yielding.
    // E.g. calls at 0, 1000 and 3000 ms yield at 0 and at 3000.
    if (m_bYielded && now - m_LastYield < g_ThrottleMs)
        return false;
    // The time is stored before the yield, so a nested call made by an event handled during the
    // yield is throttled.
    m_LastYield = now;
    m_bYielded = true;
    return Yield(pWin, bOnlyIfNeeded);
}

bool CUiYield::YieldNow(wxWindow* pWin, bool bOnlyIfNeeded)
{
    // Yields without checking the throttle but restarts its interval, so a following
    // YieldThrottled waits the full 3000 ms.
    m_LastYield = g_Clock();
    m_bYielded = true;
    return Yield(pWin, bOnlyIfNeeded);
}

bool CUiYield::YieldFor(wxWindow* pWin, long eventsToProcess)
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (app && app->IsGUI() && g_pYieldBackend)
        return g_pYieldBackend->SafeYieldFor(pWin ? pWin : m_pJobWin, eventsToProcess);
    // Without a GUI backend only the active event loop can filter events; with no active loop
    // nothing is processed and the result is false.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        return loop->YieldFor(eventsToProcess);
    return false;
}

bool CUiYield::YieldForNow(wxWindow* pWin, long eventsToProcess)
{
    const long both = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT;
    // Only a yield that handles both UI and user-input events restarts the throttle interval; a
    // narrower one leaves it as it was.
    if ((eventsToProcess & both) == both) {
        m_LastYield = g_Clock();
        m_bYielded = true;
    }
    return YieldFor(pWin, eventsToProcess);
}

CValueScaler::~CValueScaler()
{
    // Puts back the value each field had when it was added, in the order the fields were added.
    for (std::size_t i = 0; i < m_Fields.size(); ++i)
        *m_Fields[i] = m_Saved[i];
}

void CValueScaler::Add(int* field)
{
    wxCHECK_RET(field, "CValueScaler::Add");
    m_Fields.push_back(field);
    m_Saved.push_back(*field);
    // The product is formed in long double so a result beyond int is still seen, e.g. 2000000000
    // times 2 gives 4e9 and is stored as INT_MAX.
    const long double scaled = static_cast<long double>(*field) * m_Factor;
    // Out-of-range results would be undefined when converted; keep them at the limits.
    if (!(scaled > static_cast<long double>(INT_MIN) - 1))
        *field = INT_MIN;
    else if (!(scaled < static_cast<long double>(INT_MAX) + 1))
        *field = INT_MAX;
    else
        *field = static_cast<int>(scaled);
}

// Raises glibc's thresholds so large freed blocks stay in the process heap: blocks up to 32 MiB
// come from the heap rather than separate mappings, and the heap top is trimmed only beyond 128
// MiB free. Other C libraries are left as they are.
void KeepFreedHeapMemory()
{
#ifdef __GLIBC__
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}
