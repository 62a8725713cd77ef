// Cursor steps of the diagram's view: by a time point, by a share of the window, to the edges
// of its day and to a pixel column.
#include "diagram/MesswDiagrView.h"

#include "diagram/MesswDiagrHost.h"

#include <wx/debug.h>

// A small step takes the time point after the cursor, or the first one at or after the window's
// middle when there is no cursor. A big step takes the point at or after the cursor plus a 24th of
// the span. Visible days are captured first so PlaceMovedCursor can tell whether the cursor left
// them.
void CMesswDiagrView::MoveCursorForward(bool bBig)
{
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    if (!HasTage())
        return;
    const bool wasVisible = IsCursorVisible();
    const int visFirst = GetDsplTagIdx1(), visLast = GetDsplTagIdxN();
    const bool hasCursor = m_CursorTag >= 0 && m_CursorTag < tage.AnzTage();
    int tag = -1, zp = -1;
    bool jump = false;
    if (!hasCursor || !bBig) {
        if (!hasCursor) {
            const int64_t target = static_cast<int64_t>(m_DsplXMin + (m_DsplXMax - m_DsplXMin) * 0.5);
            if (FindNearestZp(target, tag, zp, false)) {
                // The nearest point may lie before the target, so the next one is taken; running
                // past the day's end is handled below.
                if (ZpPos(tag, zp) < target)
                    ++zp;
            } else if (m_pGraphsData->m_bNachTag) {
                jump = true;
            } else {
                return;
            }
        } else {
            tag = m_CursorTag;
            zp = m_CursorTZp + 1;
        }
    } else {
        // In a window of one day a big step is about an hour.
        const int64_t target = ZpPos(m_CursorTag, m_CursorTZp) + Span() / 24;
        if (FindNearestZp(target, tag, zp, false)) {
            if (ZpPos(tag, zp) < target)
                ++zp;
        } else if (m_pGraphsData->m_bNachTag) {
            jump = true;
        } else {
            // With no point near the target and no later logged record, the cursor goes to its
            // day's last point.
            tag = m_CursorTag;
            zp = tage.Tag(tag).AnzZeitp() - 1;
        }
    }
    // Past the day's end, the cursor moves on to the next loaded day with points. With none, it
    // jumps to the next logged record if there is one, or else stays on the last point of the day
    // it was on.
    if (!jump && zp >= tage.Tag(tag).AnzZeitp()) {
        const int cur = tag;
        if (!NextZpWithPoints(tag, zp)) {
            if (m_pGraphsData->m_bNachTag)
                jump = true;
            else
                zp = tage.Tag(cur).AnzZeitp() - 1;
        }
    }
    if (jump) {
        // The jump loads the logged day after the last loaded day as the first displayed day and
        // puts the cursor on its first point.
        const TDatum d = m_Host.GetNxtLogTag(tage.Tag(tage.AnzTage() - 1).m_Datum);
        wxCHECK_RET(d.IsValid(), "dtNxtDay.IsValid()");
        SetNewDsplTag1(d, true, false);
        LoadMesswData(false, false);
        tag = tage.FindTag(d);
        wxCHECK_RET(tag != -1, "iNxtDay != -1");
        zp = 0;
    }
    PlaceMovedCursor(tag, zp, jump, visFirst, visLast, wasVisible ? 4 : 3);
}

// Mirrors MoveCursorForward: the earlier point, a 24th of the span back, the previous day with
// points, and finally a jump to the previous logged day.
void CMesswDiagrView::MoveCursorBackward(bool bBig)
{
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    if (!HasTage())
        return;
    const bool wasVisible = IsCursorVisible();
    const int visFirst = GetDsplTagIdx1(), visLast = GetDsplTagIdxN();
    const bool hasCursor = m_CursorTag >= 0 && m_CursorTag < tage.AnzTage();
    int tag = -1, zp = -1;
    bool jump = false;
    if (!hasCursor || !bBig) {
        if (!hasCursor) {
            const int64_t target = static_cast<int64_t>(m_DsplXMin + (m_DsplXMax - m_DsplXMin) * 0.5);
            if (FindNearestZp(target, tag, zp, false)) {
                // The nearest point may lie after the target, so the one before is taken; zp can
                // become -1, which is handled below.
                if (ZpPos(tag, zp) > target)
                    --zp;
            } else if (m_pGraphsData->m_bVorTag) {
                jump = true;
            } else {
                return;
            }
        } else {
            tag = m_CursorTag;
            zp = m_CursorTZp - 1;
        }
    } else {
        const int64_t target = ZpPos(m_CursorTag, m_CursorTZp) - Span() / 24;
        if (FindNearestZp(target, tag, zp, false)) {
            if (ZpPos(tag, zp) > target)
                --zp;
        } else if (m_pGraphsData->m_bVorTag) {
            jump = true;
        } else {
            tag = m_CursorTag;
            zp = 0;
        }
    }
    if (!jump && zp < 0) {
        const int cur = tag;
        if (!PrevZpWithPoints(tag, zp)) {
            if (m_pGraphsData->m_bVorTag)
                jump = true;
            else {
                tag = cur;
                zp = 0;
            }
        }
    }
    if (jump) {
        // The logged day before the first loaded day becomes the first displayed day, and the
        // cursor lands on its last point.
        const TDatum d = m_Host.GetPreLogTag(tage.Tag(0).m_Datum);
        wxCHECK_RET(d.IsValid(), "dtPreDay.IsValid()");
        SetNewDsplTag1(d, false, false);
        LoadMesswData(false, false);
        tag = tage.FindTag(d);
        wxCHECK_RET(tag != -1, "iPreDay != -1");
        zp = tage.Tag(tag).AnzZeitp() - 1;
    }
    PlaceMovedCursor(tag, zp, jump, visFirst, visLast, wasVisible ? 0 : 1);
}

void CMesswDiagrView::CursorToDayBegin()
{
    CursorToDayEdge(false);
}

void CMesswDiagrView::CursorToDayEnd()
{
    CursorToDayEdge(true);
}

void CMesswDiagrView::CursorToDayEdge(bool bEnd)
{
    // With no cursor on a displayed day that has points, the window is aligned to a day's begin or
    // end instead of moving the cursor.
    if (m_CursorTag < GetDsplTagIdx1() || m_CursorTag > GetDsplTagIdxN() ||
        m_CursorTag >= m_pGraphsData->MesswTage().AnzTage() ||
        m_pGraphsData->MesswTage().Tag(m_CursorTag).AnzZeitp() == 0) {
        if (bEnd)
            AlignDayEnd();
        else
            AlignDayBegin();
        return;
    }
    SetCursorZp(m_CursorTag, bEnd ? m_pGraphsData->MesswTage().Tag(m_CursorTag).AnzZeitp() - 1 : 0);
    // The window is scrolled only when the day's edge point lies outside it.
    if (!IsCursorVisible()) {
        ShowZeitp(ZpPos(m_CursorTag, m_CursorTZp), bEnd ? 3 : 1);
        NotifyDsplTage();
        m_bRedraw = true;
    }
    Repaint();
}

void CMesswDiagrView::SetCursorAtX(int x)
{
    // A plot width of 0 or less would divide by zero below.
    if (m_PlotWidth <= 0)
        return;
    // Linear mapping of the pixel column into the window: with min 0, max 1000, left 50 and width
    // 500, x 300 gives 0 + 250 * 1000 / 500 = 500.
    const int64_t pos = static_cast<int64_t>(m_DsplXMin + static_cast<double>(x - m_PlotLeft) *
                                                              (m_DsplXMax - m_DsplXMin) / m_PlotWidth);
    int tag = -1, zp = -1;
    if (FindNearestZp(pos, tag, zp, true)) {
        SetCursorZp(tag, zp);
        Repaint();
    }
}

void CMesswDiagrView::PlaceMovedCursor(int tag, int zp, bool jump, int visFirst, int visLast, int showMode)
{
    // A time point outside its day removes the cursor (m_CursorTag -1) instead of placing it.
    if (zp < 0 || zp >= m_pGraphsData->MesswTage().Tag(tag).AnzZeitp()) {
        // A logged day whose file gave no time points.
        m_CursorTag = -1;
        FinishDayMove();
        return;
    }
    SetCursorZp(tag, zp);
    // The days are reloaded when the cursor lands on a day that was not visible before the move;
    // after a jump this is never needed.
    const bool outsideOld = !jump && (tag < visFirst || tag > visLast);
    // A jump has already moved the window onto the day it loaded, even where the cursor lands
    // inside the window there.
    bool moved = jump;
    if (!IsCursorVisible()) {
        ShowZeitp(ZpPos(tag, zp), showMode);
        moved = true;
        if (outsideOld)
            LoadMesswData(false, true);
    } else if (outsideOld) {
        LoadMesswData(false, true);
    }
    if (moved) {
        m_bRedraw = true;
        NotifyDsplTage();
    }
    Repaint();
}
