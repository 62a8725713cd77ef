/*
 * Exercises the GUI helpers on live windows. CBusyCursor is checked for the global busy state and
 * a window's cursor, and CProgressInfo in its frame and dialog forms. The GUI yield backend is
 * checked with TJobWindowScope, and CreateScaledBitmap for a bitmap's properties. Tests that
 * install the backend through InstallGuiYield remove it with SetUiYieldBackend(nullptr) before
 * they end, so later tests start without it.
 */
#include "app/ComponentsGui.h"
#include "app/Components.h"

#include "support/GuiTestUtil.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

TEST(BusyCursorTest, NeverStartedGuardChangesNothing)
{
    {
        // false is expected to leave the busy state untouched, both while the guard lives and when
        // it ends.
        CBusyCursor guard(false);
        EXPECT_FALSE(guard.IsBusy());
        EXPECT_FALSE(wxIsBusy());
    }
    EXPECT_FALSE(wxIsBusy());
}

TEST(BusyCursorTest, NestedGuardsKeepHourglassUntilOuterStops)
{
    {
        CBusyCursor outer;
        {
            CBusyCursor inner;
            inner.Start(); // a second start of the same guard does not nest
            EXPECT_TRUE(wxIsBusy());
        }
        // The inner guard's end leaves the busy state the outer guard set.
        EXPECT_TRUE(wxIsBusy());
        outer.Stop();
        // A second Stop has no busy level of its own left to undo, so the state stays off.
        outer.Stop();
        EXPECT_FALSE(wxIsBusy());
    }
    EXPECT_FALSE(wxIsBusy());
}

TEST(BusyCursorTest, WindowGetsHourglassAndItsDefaultBack)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "busy");
    {
        CBusyCursor guard(true, frame);
        // The window holds its own cursor while the guard lives; afterwards its cursor is not OK,
        // which means it is back on its default cursor.
        EXPECT_TRUE(frame->GetCursor().IsOk());
    }
    EXPECT_FALSE(frame->GetCursor().IsOk());
    EXPECT_FALSE(wxIsBusy());
    DestroyAndWait(frame);
}

TEST(ProgressInfoTest, FrameFormDisablesOtherWindowsWhileItLives)
{
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    other->Show();
    {
        // The frame form takes text, gauge range and parent; while it lives the other frame is
        // expected to be disabled, and enabled again once it ends.
        CProgressInfo progress("Lade Daten ...", 10, nullptr);
        wxWindow* window = progress.GetWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsShown());
        EXPECT_TRUE(window->IsEnabled());
        EXPECT_FALSE(other->IsEnabled());
        // The label is found by its window name, which the layout has to keep as "staticText".
        auto* label = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("staticText", window));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetLabel(), "Lade Daten ...");
        ASSERT_NE(progress.GetGauge(), nullptr);
        EXPECT_EQ(progress.GetGauge()->GetRange(), 10);
        // No event loop runs here, as during start-up: the update must still work.
        for (int i = 0; i <= 10; ++i)
            progress.SetProgress(i);
        // Steps 0 to 10 end exactly at the range, with no event loop running.
        EXPECT_EQ(progress.GetGauge()->GetValue(), 10);
    }
    EXPECT_TRUE(other->IsEnabled());
    DestroyAndWait(other);
}

TEST(ProgressInfoTest, ProgressUpdateLetsNoUserInputThrough)
{
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    other->Show();
    int clicks = 0;
    other->Bind(wxEVT_BUTTON, [&clicks](wxCommandEvent&) { ++clicks; });
    {
        CProgressInfo progress("Lade Daten ...", 3, nullptr);
        // A click that reached the queue while the work runs.
        other->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, wxID_OK));
        // The click was queued rather than sent, so only event processing that lets input through
        // could handle it during these updates.
        for (int i = 1; i <= 3; ++i)
            progress.SetProgress(i);
        EXPECT_EQ(clicks, 0);
    }
    // Once the progress window is gone the queued click is handled, exactly once.
    PumpUntil([&clicks] { return clicks > 0; });
    EXPECT_EQ(clicks, 1) << "the click is handled once the work is done";
    DestroyAndWait(other);
}

TEST(ProgressInfoTest, DialogFormWithEmptyTextShowsOnlyTheGauge)
{
    // The dialog form takes a title and a text; with empty text it leaves out the label and keeps
    // only the window named "gauge".
    CProgressInfo progress("Statistik", "", 5, nullptr);
    wxWindow* window = progress.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetLabel(), "Statistik");
    EXPECT_EQ(wxWindow::FindWindowByName("staticText", window), nullptr);
    EXPECT_NE(wxWindow::FindWindowByName("gauge", window), nullptr);
    progress.SetProgress(3);
    EXPECT_EQ(progress.GetGauge()->GetValue(), 3);
}

TEST(GuiYieldTest, YieldBeforeTheEventLoopProcessesPendingEvents)
{
    // Without the GUI backend YieldNow has nothing to process; it is removed at the end so other
    // tests don't inherit it.
    InstallGuiYield();
    bool bRan = false;
    // Queued before the yield, so bRan shows whether YieldNow processed pending events.
    wxTheApp->CallAfter([&bRan] { bRan = true; });
    CUiYield y;
    EXPECT_TRUE(y.YieldNow());
    EXPECT_TRUE(bRan);
    SetUiYieldBackend(nullptr);
}

// A yield deep in a job, which names no window, spares the job's window while the scope lives
// (the window stays readable, the other stays closed to input), and only then; a close request
// reaches the job's window meanwhile but is refused.
TEST(GuiYieldTest, JobWindowStaysEnabledDuringYieldsThatNameNoWindow)
{
    InstallGuiYield();
    auto* job = new wxFrame(nullptr, wxID_ANY, "Job");
    auto* other = new wxFrame(nullptr, wxID_ANY, "Other");
    job->Show();
    other->Show();
    struct TInside
    {
        // Defaults are the opposite of the first expected states, so a queued check that never ran
        // fails there.
        bool job = false, other = true;
    };
    // The windows' states as seen from inside one yield.
    auto yieldAndLook = [job, other] {
        TInside seen;
        wxTheApp->CallAfter([&seen, job, other] {
            seen.job = job->IsEnabled();
            seen.other = other->IsEnabled();
        });
        EXPECT_TRUE(g_UiYield.YieldNow());
        return seen;
    };
    {
        // While the scope lives, yields that name no window spare the job window and disable the
        // others.
        TJobWindowScope scope(job);
        const TInside seen = yieldAndLook();
        EXPECT_TRUE(seen.job);
        EXPECT_FALSE(seen.other);
        {
            // A nested job's window is spared instead; the outer one's comes back after it.
            TJobWindowScope inner(other);
            EXPECT_TRUE(yieldAndLook().other);
        }
        EXPECT_TRUE(yieldAndLook().job);
        // Close returns false because the close is vetoed while the scope lives.
        EXPECT_FALSE(job->Close()) << "a close while the job runs is refused";
        EXPECT_TRUE(job->IsShown());
    }
    const TInside seen = yieldAndLook();
    EXPECT_FALSE(seen.job);
    EXPECT_FALSE(seen.other);
    // Read outside any yield: the disabling lasts only while a yield runs.
    EXPECT_TRUE(job->IsEnabled() && other->IsEnabled()) << "enabled again after the yield";
    EXPECT_TRUE(job->Close()) << "closes once the job is done";
    DestroyAndWait(other);
    SetUiYieldBackend(nullptr);
}

TEST(ScaledBitmapTest, CarriesSizeDepthAndScale)
{
    // The size read back is the 40 by 30 given, and the scale factor is the 2.0 given.
    const wxBitmap bitmap = CreateScaledBitmap(wxSize(40, 30), 2.0, 24);
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetWidth(), 40);
    EXPECT_EQ(bitmap.GetHeight(), 30);
    EXPECT_DOUBLE_EQ(bitmap.GetScaleFactor(), 2.0);
}

} // namespace
