#pragma once
// The single keys of the measured-value diagram, without the window: which action a key press
// (the toolkit's key code and its wxMOD_ modifiers) means, and what each action does to the
// view. The canvas passes a key on when its action is None and tells the page about the
// actions that concern it (the tools of cursor and grid, the add-note dialog).

#include "app/DatumUhrzeit.h"

class CMesswDiagrView;

enum class EDiagrKeyAction {
    None, // not a key of the diagram: passed on
    AutoScaleY,
    ToggleCursor, // the page's cursor tool follows
    ToggleRaster, // the page's grid tool follows
    ToggleLangBez,
    NotizAdd, // the page opens the add-note dialog at the cursor (when it has a position)
    StandardY,
    ZoomInX,
    ZoomOutX,
    ZoomInY,
    ZoomOutY,
    CursorToTotalBegin,
    CursorToTotalEnd,
    CursorToDayBegin,
    CursorToDayEnd,
    AlignDayBegin, // without cursor: the window to the shown day's start
    AlignDayEnd,
    CursorBackward,
    CursorBackwardBig,
    CursorForward,
    CursorForwardBig,
    ScrollBackward, // without cursor: the time window moves
    ScrollForward,
    NextDay,
    NextWeek,
    PreviousDay,
    PreviousWeek,
    ScrollUp, // the value window
    ScrollDown,
};

// The action of a key. Letters count only without modifiers (N only with Shift alone; Z and U
// also with Ctrl alone, for the value axis); the navigation keys take Ctrl as "further" and
// ignore the other modifiers. bCursor: the cursor is shown.
EDiagrKeyAction MesswDiagrKeyAction(int keyCode, int modifiers, bool bCursor);

// Carries the action out on the view. NotizAdd and None change nothing.
void DoMesswDiagrKeyAction(CMesswDiagrView& view, EDiagrKeyAction action);

// The time of the cursor's time point; false when the cursor is hidden or has no position.
bool GetCursorZeitp(const CMesswDiagrView& view, TDatumUhrzeit& zeitp);
