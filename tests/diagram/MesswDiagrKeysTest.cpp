// The diagram's single keys without a window: the table from key, modifiers and cursor to an
// action, and each action's effect on a view over daily log files written for the test.
#include "diagram/MesswDiagrKeys.h"

#include "DiagrTestHost.h"
#include "DiagrTestUtil.h"
#include "diagram/MesswDiagrView.h"
#include "support/TempDirs.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <cmath>

namespace {
using A = EDiagrKeyAction;

constexpr int kNone = wxMOD_NONE, kCtrl = wxMOD_CONTROL, kShift = wxMOD_SHIFT, kAlt = wxMOD_ALT;

TEST(MesswDiagrKeys, TableOfKeysModifiersAndCursor)
{
    const struct
    {
        int key;
        int mods;
        bool bCursor;
        EDiagrKeyAction action;
    } cases[] = {
        // Letters count without modifiers only, whether the cursor is shown or not.
        {'A', kNone, true, A::AutoScaleY},
        {'A', kNone, false, A::AutoScaleY},
        {'A', kShift, true, A::None},
        {'C', kNone, true, A::ToggleCursor},
        {'C', kNone, false, A::ToggleCursor},
        {'C', kCtrl, true, A::None},
        {'G', kNone, true, A::ToggleRaster},
        {'G', kCtrl, true, A::None},
        {'L', kNone, true, A::ToggleLangBez},
        {'L', kAlt, true, A::None},
        {'S', kNone, true, A::StandardY},
        {'S', kCtrl, true, A::None},
        // N adds a note with Shift alone.
        {'N', kShift, true, A::NotizAdd},
        {'N', kShift, false, A::NotizAdd},
        {'N', kNone, true, A::None},
        {'N', kShift | kCtrl, true, A::None},
        // Z and U zoom the time axis, with Ctrl alone the value axis.
        {'Z', kNone, true, A::ZoomInX},
        {'Z', kCtrl, true, A::ZoomInY},
        {'Z', kCtrl | kShift, true, A::None},
        {'Z', kShift, true, A::None},
        {'U', kNone, false, A::ZoomOutX},
        {'U', kCtrl, false, A::ZoomOutY},
        {'U', kCtrl | kAlt, false, A::None},
        // Home and End: Ctrl goes to the very first or last record; else the cursor to its
        // day's edge, or without cursor the window.
        {WXK_HOME, kCtrl, true, A::CursorToTotalBegin},
        {WXK_HOME, kCtrl, false, A::CursorToTotalBegin},
        {WXK_HOME, kNone, true, A::CursorToDayBegin},
        {WXK_HOME, kShift, true, A::CursorToDayBegin},
        {WXK_HOME, kNone, false, A::AlignDayBegin},
        {WXK_END, kCtrl | kShift, true, A::CursorToTotalEnd},
        {WXK_END, kNone, true, A::CursorToDayEnd},
        {WXK_END, kAlt, false, A::AlignDayEnd},
        // Left and Right move the cursor (Ctrl further), without cursor the window.
        {WXK_LEFT, kNone, true, A::CursorBackward},
        {WXK_LEFT, kCtrl, true, A::CursorBackwardBig},
        {WXK_LEFT, kCtrl | kShift, true, A::CursorBackwardBig},
        {WXK_LEFT, kAlt, true, A::CursorBackward},
        {WXK_LEFT, kNone, false, A::ScrollBackward},
        {WXK_LEFT, kCtrl, false, A::ScrollBackward},
        {WXK_RIGHT, kNone, true, A::CursorForward},
        {WXK_RIGHT, kCtrl, true, A::CursorForwardBig},
        {WXK_RIGHT, kCtrl, false, A::ScrollForward},
        // Up and Down: a day, with Ctrl a week.
        {WXK_UP, kNone, true, A::NextDay},
        {WXK_UP, kCtrl, false, A::NextWeek},
        {WXK_UP, kShift, true, A::NextDay},
        {WXK_DOWN, kNone, false, A::PreviousDay},
        {WXK_DOWN, kCtrl | kAlt, true, A::PreviousWeek},
        // Page keys move the value window, whatever else is held.
        {WXK_PAGEUP, kNone, true, A::ScrollUp},
        {WXK_PAGEUP, kCtrl | kShift, false, A::ScrollUp},
        {WXK_PAGEDOWN, kAlt, true, A::ScrollDown},
        // Not the diagram's.
        {'Q', kNone, true, A::None},
        {'a', kNone, true, A::None},
        {WXK_ESCAPE, kNone, true, A::None},
        {WXK_F4, kNone, true, A::None},
        {WXK_TAB, kNone, true, A::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MesswDiagrKeyAction(c.key, c.mods, c.bCursor), c.action)
            << "key " << c.key << " mods " << c.mods << " cursor " << c.bCursor;
    }
}

// Modifiers beyond Ctrl, Shift, Alt and Meta (such as the toolkit's raw ones) do not count.
TEST(MesswDiagrKeys, OtherModifierBitsAreIgnored)
{
    EXPECT_EQ(MesswDiagrKeyAction('Z', 0x100, true), A::ZoomInX);
    EXPECT_EQ(MesswDiagrKeyAction('Z', wxMOD_META, true), A::None);
}

const TDatum kD1(10, 3, 2025);

// A view over ten days of records every ten minutes, the last day shown with the cursor on it.
struct TKeyTest : CTempDirTest
{
    TDiagrTestHost host{m_Dirs.Path("LogX")};
    CMesswDiagrView view{host, false};

    TKeyTest()
    {
        SetDiagrTestGraphs(*view.NewGraphsData(2, 1));
        view.SetPlotRect(0, 0, 960, 400);
        for (int k = 0; k < 10; ++k)
            WriteDiagrDay(host.logDir, AddTage(kD1, k), Seconds(300, 86399, 600));
        host.Rescan();
        host.heute = AddTage(kD1, 10);
        view.RefreshDiagr(0);
    }
    // A key as the canvas hands it over; true when it was the diagram's.
    bool Key(int code, int mods = kNone)
    {
        const EDiagrKeyAction action = MesswDiagrKeyAction(code, mods, view.m_bCursor);
        DoMesswDiagrKeyAction(view, action);
        return action != A::None;
    }
    const TMesswTage& Tage() { return view.GetGraphsData()->MesswTage(); }
    TDatum CursorDatum() { return Tage().Tag(view.m_CursorTag).m_Datum; }
    int CursorSek() { return Tage().Tag(view.m_CursorTag).Zeitp(view.m_CursorTZp).m_Zeit.GetMs() / 1000; }
    double Span() { return view.m_DsplXMax - view.m_DsplXMin; }
    double YSpan() { return view.m_DsplYMax - view.m_DsplYMin; }
    // Start of the window counted from the first day file (loads move the base day).
    double AbsXMin() { return view.m_BasisTag.DiffTage(kD1) * double(TMsProTag) + view.m_DsplXMin; }
};

TEST_F(TKeyTest, ZoomScaleAndToggleKeys)
{
    const double s0 = Span();
    EXPECT_TRUE(Key('Z'));
    EXPECT_NEAR(Span(), s0 / 2, 2);
    EXPECT_TRUE(Key('U'));
    EXPECT_NEAR(Span(), s0, 2);
    const double ys = YSpan();
    EXPECT_TRUE(Key('Z', kCtrl));
    EXPECT_NEAR(YSpan(), ys / 1.2, 1e-6);
    EXPECT_TRUE(Key('U', kCtrl));
    EXPECT_NEAR(YSpan(), ys, 1e-6);
    const double ymin = view.m_DsplYMin;
    EXPECT_TRUE(Key(WXK_PAGEUP));
    EXPECT_NEAR(view.m_DsplYMin, ymin + ys / 40, 1e-6);
    EXPECT_TRUE(Key(WXK_PAGEDOWN));
    EXPECT_NEAR(view.m_DsplYMin, ymin, 1e-6);
    EXPECT_TRUE(Key(WXK_PAGEUP));
    EXPECT_TRUE(Key('S'));
    EXPECT_EQ(view.m_DsplYMin, view.m_StdYMin);
    EXPECT_EQ(view.m_DsplYMax, view.m_StdYMax);

    EXPECT_TRUE(Key('G'));
    EXPECT_FALSE(view.m_bRaster);
    EXPECT_TRUE(Key('G'));
    EXPECT_TRUE(view.m_bRaster);
    EXPECT_TRUE(Key('L'));
    EXPECT_FALSE(view.m_bLangBez);
    EXPECT_TRUE(Key('C'));
    EXPECT_FALSE(view.m_bCursor);
    EXPECT_TRUE(Key('C'));
    EXPECT_TRUE(view.m_bCursor);
    EXPECT_FALSE(Key('Q'));
}

TEST_F(TKeyTest, NoteKeyChangesNothingAndTheCursorGivesItsTime)
{
    ASSERT_TRUE(view.HasCursorPos());
    const int tag = view.m_CursorTag, zp = view.m_CursorTZp;
    const double xmin = view.m_DsplXMin;
    EXPECT_TRUE(Key('N', kShift));
    EXPECT_EQ(view.m_CursorTag, tag);
    EXPECT_EQ(view.m_CursorTZp, zp);
    EXPECT_EQ(view.m_DsplXMin, xmin);
    TDatumUhrzeit zeitp;
    ASSERT_TRUE(GetCursorZeitp(view, zeitp));
    EXPECT_EQ(zeitp, TDatumUhrzeit(CursorDatum(), Tage().Tag(tag).Zeitp(zp).m_Zeit));
    // A hidden cursor gives no time for a note.
    EXPECT_TRUE(Key('C'));
    EXPECT_FALSE(GetCursorZeitp(view, zeitp));
}

TEST_F(TKeyTest, CursorKeysMoveTheCursorAndWithoutItTheWindow)
{
    ASSERT_TRUE(view.HasCursorPos());
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 9));
    const int zp = view.m_CursorTZp;
    EXPECT_TRUE(Key(WXK_LEFT));
    EXPECT_EQ(view.m_CursorTZp, zp - 1);
    EXPECT_TRUE(Key(WXK_RIGHT));
    EXPECT_EQ(view.m_CursorTZp, zp);
    EXPECT_TRUE(Key(WXK_LEFT, kCtrl));
    EXPECT_LT(view.m_CursorTZp, zp - 1) << "a big step";
    EXPECT_TRUE(Key(WXK_HOME));
    EXPECT_EQ(CursorSek(), 300);
    EXPECT_TRUE(Key(WXK_END));
    EXPECT_EQ(CursorSek(), 86100);
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 9));
    EXPECT_TRUE(Key(WXK_HOME, kCtrl));
    EXPECT_EQ(CursorDatum(), kD1);
    EXPECT_EQ(CursorSek(), 300);
    EXPECT_TRUE(Key(WXK_END, kCtrl));
    EXPECT_EQ(CursorDatum(), AddTage(kD1, 9));
    EXPECT_EQ(CursorSek(), 86100);

    // Without the cursor Left and Right scroll by a 48th of the window.
    EXPECT_TRUE(Key('C'));
    EXPECT_TRUE(Key('Z'));
    const double xmin = AbsXMin();
    EXPECT_TRUE(Key(WXK_LEFT));
    EXPECT_NEAR(AbsXMin(), xmin - Span() / 48, 2);
    EXPECT_TRUE(Key(WXK_RIGHT, kCtrl));
    EXPECT_NEAR(AbsXMin(), xmin, 2);
    // Home and End align the window to the shown day's start and end.
    EXPECT_TRUE(Key(WXK_HOME));
    EXPECT_NEAR(std::fmod(AbsXMin(), TMsProTag), 0, 1);
    EXPECT_TRUE(Key(WXK_END));
    EXPECT_NEAR(std::fmod(AbsXMin() + Span() + 1, TMsProTag), 0, 1);
}

TEST_F(TKeyTest, UpAndDownShowOtherDays)
{
    const TDatum d = view.GetDsplTag1();
    EXPECT_TRUE(Key(WXK_DOWN));
    EXPECT_EQ(view.GetDsplTag1(), AddTage(d, -1));
    EXPECT_TRUE(Key(WXK_DOWN, kCtrl));
    EXPECT_EQ(view.GetDsplTag1(), AddTage(d, -8));
    EXPECT_TRUE(Key(WXK_UP));
    EXPECT_EQ(view.GetDsplTag1(), AddTage(d, -7));
    EXPECT_TRUE(Key(WXK_UP, kCtrl));
    EXPECT_EQ(view.GetDsplTag1(), d);
}
} // namespace
