/*
 * Turns a key press into a diagram action and carries that action out on a CMesswDiagrView.
 * MesswDiagrKeyAction masks the modifiers to Ctrl, Shift, Alt and Meta. It then scans the row
 * table in order and returns the action of the first row whose key, modifier rule and cursor rule
 * all fit. DoMesswDiagrKeyAction calls the view method that matches the action. GetCursorZeitp
 * reads the cursor's day and point indices from the view and looks them up in its graphs data.
 */
#include "diagram/MesswDiagrKeys.h"

#include "diagram/MesswDiagrView.h"

#include <wx/defs.h>

namespace {

// What the modifiers must be for a row: exactly none, Shift alone or Ctrl alone; or only
// whether Ctrl is held (the others ignored); or anything.
enum class EMods { Plain, ShiftOnly, CtrlOnly, Ctrl, NoCtrl, Any };
// Whether the row needs the cursor shown or hidden.
enum class ECursor { Either, Shown, Hidden };

// One table row. A press matches only when the key code is equal and both the modifier rule and
// the cursor rule fit.
struct TKeyRow
{
    int key;
    EMods mods;
    ECursor cursor;
    EDiagrKeyAction action;
};

using A = EDiagrKeyAction;

// The first row that fits a key press decides.
const TKeyRow kKeys[] = {
    {'A', EMods::Plain, ECursor::Either, A::AutoScaleY},
    {'C', EMods::Plain, ECursor::Either, A::ToggleCursor},
    {'G', EMods::Plain, ECursor::Either, A::ToggleRaster},
    {'L', EMods::Plain, ECursor::Either, A::ToggleLangBez},
    {'N', EMods::ShiftOnly, ECursor::Either, A::NotizAdd},
    {'S', EMods::Plain, ECursor::Either, A::StandardY},
    {'U', EMods::Plain, ECursor::Either, A::ZoomOutX},
    {'U', EMods::CtrlOnly, ECursor::Either, A::ZoomOutY},
    {'Z', EMods::Plain, ECursor::Either, A::ZoomInX},
    {'Z', EMods::CtrlOnly, ECursor::Either, A::ZoomInY},
    {WXK_HOME, EMods::Ctrl, ECursor::Either, A::CursorToTotalBegin},
    {WXK_HOME, EMods::NoCtrl, ECursor::Shown, A::CursorToDayBegin},
    {WXK_HOME, EMods::NoCtrl, ECursor::Hidden, A::AlignDayBegin},
    {WXK_END, EMods::Ctrl, ECursor::Either, A::CursorToTotalEnd},
    {WXK_END, EMods::NoCtrl, ECursor::Shown, A::CursorToDayEnd},
    {WXK_END, EMods::NoCtrl, ECursor::Hidden, A::AlignDayEnd},
    {WXK_LEFT, EMods::Ctrl, ECursor::Shown, A::CursorBackwardBig},
    {WXK_LEFT, EMods::NoCtrl, ECursor::Shown, A::CursorBackward},
    {WXK_LEFT, EMods::Any, ECursor::Hidden, A::ScrollBackward},
    {WXK_RIGHT, EMods::Ctrl, ECursor::Shown, A::CursorForwardBig},
    {WXK_RIGHT, EMods::NoCtrl, ECursor::Shown, A::CursorForward},
    {WXK_RIGHT, EMods::Any, ECursor::Hidden, A::ScrollForward},
    {WXK_UP, EMods::Ctrl, ECursor::Either, A::NextWeek},
    {WXK_UP, EMods::NoCtrl, ECursor::Either, A::NextDay},
    {WXK_DOWN, EMods::Ctrl, ECursor::Either, A::PreviousWeek},
    {WXK_DOWN, EMods::NoCtrl, ECursor::Either, A::PreviousDay},
    {WXK_PAGEUP, EMods::Any, ECursor::Either, A::ScrollUp},
    {WXK_PAGEDOWN, EMods::Any, ECursor::Either, A::ScrollDown},
};

// Plain, ShiftOnly and CtrlOnly compare the whole masked set, so Ctrl+Shift+Z (mods Ctrl|Shift)
// fits neither Plain nor CtrlOnly and yields None. Ctrl and NoCtrl test only the Ctrl bit, so
// Shift+Left still counts as NoCtrl.
bool Fits(EMods rule, int mods)
{
    switch (rule) {
    case EMods::Plain: return mods == 0;
    case EMods::ShiftOnly: return mods == wxMOD_SHIFT;
    case EMods::CtrlOnly: return mods == wxMOD_CONTROL;
    case EMods::Ctrl: return (mods & wxMOD_CONTROL) != 0;
    case EMods::NoCtrl: return (mods & wxMOD_CONTROL) == 0;
    case EMods::Any: return true;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

bool Fits(ECursor rule, bool bCursor)
{
    // Either fits both states; Shown fits only when bCursor is true, and Hidden only when it is
    // false.
    return rule == ECursor::Either || (rule == ECursor::Shown) == bCursor;
}

} // namespace

EDiagrKeyAction MesswDiagrKeyAction(int keyCode, int modifiers, bool bCursor)
{
    // Other modifier bits are dropped here, so they never stop Plain or the exact-match rules from
    // fitting.
    const int mods = modifiers & (wxMOD_CONTROL | wxMOD_SHIFT | wxMOD_ALT | wxMOD_META);
    // Row order decides where rules overlap. Ctrl+Left with the cursor shown meets the Ctrl row
    // first and gives CursorBackwardBig. With the cursor hidden, both Shown rows fail on the
    // cursor rule and the Any row gives ScrollBackward.
    for (const TKeyRow& row : kKeys) {
        if (row.key == keyCode && Fits(row.mods, mods) && Fits(row.cursor, bCursor))
            return row.action;
    }
    return EDiagrKeyAction::None;
}

void DoMesswDiagrKeyAction(CMesswDiagrView& view, EDiagrKeyAction action)
{
    switch (action) {
    case A::None:
    case A::NotizAdd: break;
    case A::AutoScaleY: view.AutoScaleY(); break;
    // The toggles pass the negated current flag, so pressing C twice restores the first state.
    case A::ToggleCursor: view.ShowCursor(!view.m_bCursor); break;
    case A::ToggleRaster: view.ShowRaster(!view.m_bRaster); break;
    case A::ToggleLangBez: view.ToggleLangBez(); break;
    case A::StandardY: view.SetStandardY(); break;
    case A::ZoomInX: view.ZoomInX(); break;
    case A::ZoomOutX: view.ZoomOutX(); break;
    case A::ZoomInY: view.ZoomInY(); break;
    case A::ZoomOutY: view.ZoomOutY(); break;
    case A::CursorToTotalBegin: view.MoveCursorToTotalBegin(); break;
    case A::CursorToTotalEnd: view.MoveCursorToTotalEnd(); break;
    case A::CursorToDayBegin: view.CursorToDayBegin(); break;
    case A::CursorToDayEnd: view.CursorToDayEnd(); break;
    case A::AlignDayBegin: view.AlignDayBegin(); break;
    case A::AlignDayEnd: view.AlignDayEnd(); break;
    case A::CursorBackward: view.MoveCursorBackward(false); break;
    case A::CursorBackwardBig: view.MoveCursorBackward(true); break;
    case A::CursorForward: view.MoveCursorForward(false); break;
    case A::CursorForwardBig: view.MoveCursorForward(true); break;
    case A::ScrollBackward: view.ScrollX(false); break;
    case A::ScrollForward: view.ScrollX(true); break;
    // Up moves the window to later days and Down to earlier ones; Ctrl selects the step of 7.
    case A::NextDay: view.NaechsteTage(1); break;
    case A::NextWeek: view.NaechsteTage(7); break;
    case A::PreviousDay: view.VorherigeTage(1); break;
    case A::PreviousWeek: view.VorherigeTage(7); break;
    case A::ScrollUp: view.ScrollY(true); break;
    case A::ScrollDown: view.ScrollY(false); break;
    }
}

bool GetCursorZeitp(const CMesswDiagrView& view, TDatumUhrzeit& zeitp)
{
    // Both checks come before m_CursorTag and m_CursorTZp are used as indices into the day arrays.
    if (!view.m_bCursor || !view.HasCursorPos())
        return false;
    const TMesswTag& tag = view.GetGraphsData()->MesswTage().Tag(view.m_CursorTag);
    // The day supplies the date; the point supplies only its time of day.
    zeitp = TDatumUhrzeit(tag.m_Datum, tag.Zeitp(view.m_CursorTZp).m_Zeit);
    return true;
}
