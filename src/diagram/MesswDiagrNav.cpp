// Loading around the visible days, moving the window by days, and the cursor of the diagram's
// view.
#include "diagram/MesswDiagrView.h"

#include "diagram/MesswDiagrHost.h"
#include "diagram/MesswTageLoader.h"

#include <wx/debug.h>

#include <algorithm>

namespace
{
// The point of a day nearest to ms; the later one on a tie. -1 for a day without points.
int NearestInTag(const TMesswTag& tag, int ms)
{
    // An empty day has no nearest point. A pre of -1 selects point 0, and a pre at the last point
    // selects that point.
    if (tag.AnzZeitp() == 0)
        return -1;
    const int pre = tag.FindPreZeitp(ms);
    const int nxt = pre + 1;
    if (pre == -1)
        return 0;
    if (nxt >= tag.AnzZeitp())
        return pre;
    // Strict < gives ties to the later point: with points at 1000 and 2000 ms, ms 1500 returns
    // nxt.
    return ms - tag.Zeitp(pre).m_Zeit.GetMs() < tag.Zeitp(nxt).m_Zeit.GetMs() - ms ? pre : nxt;
}
} // namespace

int64_t CMesswDiagrView::ZpPos(int iTag, int iTZp) const
{
    // Position on the diagram's time axis: the day's index in the loaded arrays times the day
    // length, plus the point's time of day. Positions therefore count from m_BasisTag, not from a
    // fixed date.
    return int64_t(iTag) * TMsProTag + m_pGraphsData->MesswTage().Tag(iTag).Zeitp(iTZp).m_Zeit.GetMs();
}

bool CMesswDiagrView::HasTage() const
{
    return m_pGraphsData->MesswTage().AnzTage() > 0;
}

bool CMesswDiagrView::IsCursorVisible() const
{
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    // Indices are checked before Tag() is reached, so a cursor on a day or point that no longer
    // exists counts as not visible.
    if (m_CursorTag < 0 || m_CursorTag >= tage.AnzTage() || m_CursorTZp < 0 ||
        m_CursorTZp >= tage.Tag(m_CursorTag).AnzZeitp())
        return false;
    return IsInDsplX(static_cast<double>(ZpPos(m_CursorTag, m_CursorTZp)));
}

bool CMesswDiagrView::IsLastTagBarelyVisible() const
{
    // The last visible day is barely visible when at most 9% of the window lies in it and the
    // window ends before 34560000 ms into that day. Example: a 172800000 ms window ending 10000000
    // ms into its last day gives share 5 and passes both tests. One-day or empty windows never
    // qualify.
    const double span = m_DsplXMax - m_DsplXMin;
    if (GetAnzDsplTage() <= 1 || !(span > 0))
        return false;
    const double lastStart = double(GetDsplTagIdxN()) * TMsProTag;
    const int64_t share = static_cast<int64_t>((m_DsplXMax - lastStart) * 100 / span);
    const int64_t tod = static_cast<int64_t>(m_DsplXMax) - static_cast<int64_t>(lastStart);
    return share <= 9 && tod < 34560000;
}

TDatum CMesswDiagrView::GetAktTag() const
{
    const TDatum last = GetDsplTagN();
    if (!last.IsValid())
        return last;
    // Reports the day before the last one when that last day is only barely visible.
    return IsLastTagBarelyVisible() ? AddTage(last, -1) : last;
}

// With bAsLast the date becomes the last visible day: with 3 days shown, date D gives first day
// D-2. bTolerant lets a barely visible last day hang over, which gives D-1.
void CMesswDiagrView::SetNewDsplTag1(const TDatum& datum, bool bAsLast, bool bTolerant)
{
    if (!bAsLast) {
        m_NewDsplTag1 = datum;
        return;
    }
    int back = GetAnzDsplTage() - 1;
    if (bTolerant && back > 0 && IsLastTagBarelyVisible())
        --back;
    m_NewDsplTag1 = AddTage(datum, -back);
}

void CMesswDiagrView::NotifyDsplTage()
{
    const TDatum first = GetDsplTag1();
    const int count = GetAnzDsplTage();
    // The host is told only when the first day or the count changes, so the page's note period is
    // set only then.
    if (first == m_DsplTag1 && count == m_AnzDsplTage)
        return;
    m_DsplTag1 = first;
    m_AnzDsplTage = count;
    m_Host.SetNotizenZeitraum(first, GetDsplTagN());
}

void CMesswDiagrView::LoadMesswData(bool bReload, bool bKeepCursor)
{
    TMesswTage& tage = m_pGraphsData->MesswTage();
    // A requested first day is consumed here and reset, so each request is loaded once.
    const bool pending = m_NewDsplTag1.IsValid();
    const TDatum first = pending ? m_NewDsplTag1 : GetDsplTag1();
    m_NewDsplTag1 = TDatum();
    if (!first.IsValid())
        return; // nothing was ever loaded and no day is asked for
    const int n = GetStdXRangeTage(m_StdRangeX);
    // Loads n days of margin on each side: first day F, n 2 and 3 shown days give from F-2, count
    // 7 and to F+5.
    const TDatum from = AddTage(first, -n);
    const int count = GetAnzDsplTage() + 2 * n;
    const TDatum to = AddTage(from, count);
    // Without a reload or a request, nothing is loaded while the loaded days already cover from ..
    // to.
    if (!bReload && !pending && tage.AnzTage() > 0 && m_BasisTag <= from &&
        AddTage(m_BasisTag, tage.AnzTage()) >= to)
        return;

    const bool keepCursor = bKeepCursor && m_CursorTag != -1;
    TDatum cursorDatum = m_CursorDatum;
    // The cursor's date is read before loading, because loading rebuilds the day arrays and the
    // day indices shift with the new base day.
    if (keepCursor && m_CursorTag < tage.AnzTage())
        cursorDatum = tage.Tag(m_CursorTag).m_Datum;

    m_Host.LoadMesswTage(*m_pGraphsData, from, count, GetStdXRangeMinDist(m_StdRangeX), bReload);

    if (keepCursor) {
        const int i = tage.FindTag(cursorDatum);
        // The point index is kept as it is on the found day; if the day is gone or has too few
        // points, the cursor is hidden.
        if (i != -1 && m_CursorTZp >= 0 && m_CursorTZp < tage.Tag(i).AnzZeitp())
            SetCursorZp(i, m_CursorTZp);
        else
            m_CursorTag = -1;
    }
    const int d = tage.FindTag(first);
    wxCHECK_RET(d != -1, "iDsplDay1New != -1");
    const int64_t oldStart = static_cast<int64_t>(m_DsplXMin);
    // Moves the window to day index d and keeps its time of day and width. An old start of day 1
    // plus 5000 ms with d 2 becomes day 2 plus 5000 ms, and the end moves by the same amount.
    const int64_t newStart = int64_t(d) * TMsProTag + oldStart % TMsProTag;
    m_DsplXMax = m_DsplXMax + static_cast<double>(newStart - oldStart);
    m_DsplXMin = static_cast<double>(newStart);
    m_BasisTag = from;
    // The last ms of the loaded days.
    m_TotalX = count * TMsProTag - 1;
}

// Day moves ---------------------------------------------------------------------------------

CMesswDiagrView::TCursorMerk CMesswDiagrView::MerkCursor() const
{
    // Remembers the cursor as an offset from the first visible day plus a time of day. This
    // happens only when the cursor is valid and on a visible day; otherwise merk keeps its
    // defaults.
    TCursorMerk merk;
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    if (m_CursorTag >= GetDsplTagIdx1() && m_CursorTag <= GetDsplTagIdxN() && m_CursorTag < tage.AnzTage() &&
        m_CursorTZp >= 0 && m_CursorTZp < tage.Tag(m_CursorTag).AnzZeitp()) {
        merk.bVisibleDay = true;
        merk.dayOffset = m_CursorTag - GetDsplTagIdx1();
        merk.ms = tage.Tag(m_CursorTag).Zeitp(m_CursorTZp).m_Zeit.GetMs();
    }
    return merk;
}

void CMesswDiagrView::PlaceCursor(const TCursorMerk& merk)
{
    // The target has the same offset and time relative to the new first visible day, or is the
    // window's middle when nothing was remembered. The nearest visible point is taken, and the
    // cursor is hidden when the visible days hold no point.
    const int64_t target = merk.bVisibleDay
                               ? int64_t(merk.dayOffset + GetDsplTagIdx1()) * TMsProTag + merk.ms
                               : static_cast<int64_t>(m_DsplXMin + (m_DsplXMax - m_DsplXMin) * 0.5);
    int tag = -1, zp = -1;
    if (FindNearestZp(target, tag, zp, true))
        SetCursorZp(tag, zp);
    else
        m_CursorTag = -1;
}

void CMesswDiagrView::FinishDayMove()
{
    NotifyDsplTage();
    Invalidate();
}

void CMesswDiagrView::NaechsteTage(int n)
{
    if (!HasTage())
        return;
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    const TCursorMerk merk = MerkCursor();
    const int count = GetAnzDsplTage();
    // Searches forward, from the day n after the first visible one, for a loaded day with points.
    // If that day lies within the window, the window starts at i0; if it lies beyond, the window
    // shifts so the day is last. Example: count 3, i0 5 and the first points at day 9 give first
    // day 7.
    const int i0 = GetDsplTagIdx1() + n;
    TDatum newFirst;
    if (i0 >= 0 && i0 < tage.AnzTage()) {
        for (int i = i0; i < tage.AnzTage(); ++i) {
            if (tage.Tag(i).AnzZeitp() > 0) {
                newFirst = tage.Tag(i >= i0 + count ? i - (count - 1) : i0).m_Datum;
                break;
            }
        }
    }
    // When no loaded day qualifies, the host's log days decide. The next log day after t-1 is the
    // first one at or after t; if it lies k >= count days from t, the window ends on it. Without
    // later logs, the last log day becomes the first shown day, but only if it lies after the
    // current first day.
    if (!newFirst.IsValid()) {
        const TDatum t = AddTage(GetDsplTag1(), n);
        const TDatum next = m_Host.GetNxtLogTag(AddTage(t, -1));
        if (next.IsValid()) {
            const int k = next.DiffTage(t);
            newFirst = k < count ? t : AddTage(t, k - (count - 1));
        } else {
            const TDatum last = m_Host.GetLastLogTag();
            if (!last.IsValid() || last <= GetDsplTag1())
                return;
            newFirst = last;
        }
    }
    // Order matters here: the load consumes the request and renumbers the days before PlaceCursor
    // turns the remembered offset into positions.
    SetNewDsplTag1(newFirst, false, false);
    LoadMesswData(false, false);
    PlaceCursor(merk);
    FinishDayMove();
}

void CMesswDiagrView::VorherigeTage(int n)
{
    if (!HasTage())
        return;
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    const TCursorMerk merk = MerkCursor();
    const int count = GetAnzDsplTage();
    // Mirrors NaechsteTage: it searches backward from the day n before the last visible one and
    // fixes the last visible day, which SetNewDsplTag1 with bAsLast turns into the first.
    const int i0 = GetDsplTagIdxN() - n;
    TDatum newLast;
    if (i0 >= 0 && i0 < tage.AnzTage()) {
        for (int i = i0; i >= 0; --i) {
            if (tage.Tag(i).AnzZeitp() > 0) {
                newLast = tage.Tag(i <= i0 - count ? i + (count - 1) : i0).m_Datum;
                break;
            }
        }
    }
    // When the previous log day lies k >= count days before t, the window starts on it: newLast is
    // prev plus count-1.
    if (!newLast.IsValid()) {
        const TDatum t = AddTage(GetDsplTagN(), -n);
        const TDatum prev = m_Host.GetPreLogTag(AddTage(t, 1));
        if (prev.IsValid()) {
            const int k = t.DiffTage(prev);
            newLast = k < count ? t : AddTage(prev, count - 1);
        } else {
            const TDatum firstLog = m_Host.GetFirstLogTag();
            // Without earlier logs, the first log day becomes the last visible day, but only if it
            // lies before the current last one.
            if (!firstLog.IsValid() || firstLog >= GetDsplTagN())
                return;
            newLast = firstLog;
        }
    }
    SetNewDsplTag1(newLast, true, false);
    LoadMesswData(false, false);
    PlaceCursor(merk);
    FinishDayMove();
}

void CMesswDiagrView::ShowTag(const TDatum& datum)
{
    wxCHECK_RET(datum.IsValid(), "ShowTag needs a valid date");
    const TCursorMerk merk = MerkCursor();
    // The date becomes the last visible day. With a barely visible last day, the window starts one
    // day later, so the date is the last fully shown day.
    SetNewDsplTag1(datum, true, true);
    LoadMesswData(false, false);
    PlaceCursor(merk);
    FinishDayMove();
}

void CMesswDiagrView::MoveCursorToTotalBegin()
{
    const TDatum d = m_Host.GetFirstLogTag();
    if (!d.IsValid())
        return;
    // The first log day becomes the first visible day. After the load, the cursor goes to its
    // first point, or is hidden when the day has none.
    SetNewDsplTag1(d, false, false);
    LoadMesswData(false, false);
    const int i = m_pGraphsData->MesswTage().FindTag(d);
    wxCHECK_RET(i != -1, "iTagNew != -1");
    if (m_pGraphsData->MesswTage().Tag(i).AnzZeitp() > 0) {
        SetCursorZp(i, 0);
        ShowZeitp(ZpPos(i, 0), 1);
    } else {
        m_CursorTag = -1;
    }
    FinishDayMove();
}

void CMesswDiagrView::MoveCursorToTotalEnd()
{
    const TDatum d = m_Host.GetLastLogTag();
    if (d.IsValid()) {
        // The last log day becomes the last visible day, and the cursor goes to its last point. An
        // empty last day leaves the cursor hidden and the window aligned to the day's end; without
        // any log file, today is shown that way.
        SetNewDsplTag1(d, true, false);
        LoadMesswData(false, false);
        const TMesswTage& tage = m_pGraphsData->MesswTage();
        const int i = tage.FindTag(d);
        wxCHECK_RET(i != -1, "iTagNew != -1");
        if (tage.Tag(i).AnzZeitp() > 0) {
            SetCursorZp(i, tage.Tag(i).AnzZeitp() - 1);
            ShowZeitp(ZpPos(m_CursorTag, m_CursorTZp), 3);
            FinishDayMove();
            return;
        }
        ShowZeitp(int64_t(i) * TMsProTag, 8);
    } else {
        SetNewDsplTag1(m_Host.GetHeute(), true, false);
        LoadMesswData(false, false);
    }
    m_CursorTag = -1;
    AlignDayEnd();
}

void CMesswDiagrView::ChangeStandardRangeX(int index)
{
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    // Without a base day or loaded days there is no anchor: only the range is set, with a window
    // from 0 over the new span.
    if (!m_BasisTag.IsValid() || !HasTage()) {
        SetStandardRangeX(index);
        SetDsplRangeX(0, GetMaxSpanX());
        return;
    }
    const bool hasCursor = m_CursorTag >= 0 && m_CursorTag < tage.AnzTage() && m_CursorTZp >= 0 &&
                           m_CursorTZp < tage.Tag(m_CursorTag).AnzZeitp();
    int64_t anchorPos;
    double f = 0.5;
    // The anchor keeps its place in the window: a shown, visible cursor keeps its fraction f;
    // otherwise the window's middle stays in the middle.
    if (hasCursor && m_bCursor && IsCursorVisible()) {
        anchorPos = ZpPos(m_CursorTag, m_CursorTZp);
        f = (static_cast<double>(anchorPos) - m_DsplXMin) / (m_DsplXMax - m_DsplXMin);
    } else {
        anchorPos = static_cast<int64_t>(m_DsplXMin + (m_DsplXMax - m_DsplXMin) * 0.5);
    }
    // Splits the anchor position into whole days after m_BasisTag and a time of day.
    const TDatumUhrzeit anchor(AddTage(m_BasisTag, static_cast<int>(anchorPos / TMsProTag)),
                               TUhrzeit(static_cast<int>(anchorPos % TMsProTag)));
    TDatumUhrzeit cursor;
    if (hasCursor)
        cursor = TDatumUhrzeit(tage.Tag(m_CursorTag).m_Datum, tage.Tag(m_CursorTag).Zeitp(m_CursorTZp).m_Zeit);

    SetStandardRangeX(index);
    const int span = GetMaxSpanX();
    // Subtracting through wxDateTime lets the new start fall on the previous date. Example: f 0.25
    // and a 4-hour span start the window 1 hour before the anchor.
    const TDatumUhrzeit start(anchor.GetWxDateTime() -
                              wxTimeSpan::Milliseconds(static_cast<wxLongLong>(static_cast<int64_t>(span * f))));
    SetNewDsplTag1(start.m_Datum, false, false);
    SetDsplRangeX(start.m_Zeit.GetMs(), int64_t(start.m_Zeit.GetMs()) + span);
    // Reloads even when the days are covered, because the margin and minimum distance passed to
    // the load depend on the range just set.
    LoadMesswData(true, false);

    if (hasCursor) {
        const int i = tage.FindTag(cursor.m_Datum);
        // The cursor goes to the point of its old day nearest its old time; if that day is no
        // longer loaded, the cursor is hidden.
        const int zp = i == -1 ? -1 : NearestInTag(tage.Tag(i), cursor.m_Zeit.GetMs());
        wxASSERT_MSG(i == -1 || zp != -1, "iCursorTZpNew != -1");
        if (zp == -1)
            m_CursorTag = -1;
        else
            SetCursorZp(i, zp);
    }
    FinishDayMove();
}

// Cursor ------------------------------------------------------------------------------------

void CMesswDiagrView::SetCursorZp(int iTag, int iTZp)
{
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    // Invalid indices raise an assertion and hide the cursor instead of being stored.
    if (!((iTag >= 0) && (iTag < tage.AnzTage()) && (iTZp >= 0) && (iTZp < tage.Tag(iTag).AnzZeitp()))) {
        wxFAIL_MSG("(iTag >= 0) && (iTag < m_pGraphsData->MesswTage().AnzTage()) && (iTZp >= 0) && "
                   "(iTZp < m_pGraphsData->MesswTage().Tag(iTag).AnzZeitp())");
        m_CursorTag = -1;
        return;
    }
    m_CursorTag = iTag;
    m_CursorTZp = iTZp;
}

bool CMesswDiagrView::FindNearestZp(int64_t pos, int& iTag, int& iTZp, bool bOnlyVisible) const
{
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    // With bOnlyVisible, only the visible days, clamped to the loaded ones, are searched.
    const int lo = bOnlyVisible ? std::max(GetDsplTagIdx1(), 0) : 0;
    const int hi = bOnlyVisible ? std::min(GetDsplTagIdxN(), tage.AnzTage() - 1) : tage.AnzTage() - 1;
    if (lo > hi)
        return false;
    // Negative positions map to day -1, and positions past the loaded days map to AnzTage();
    // inRange excludes both before Tag(day) is used.
    const int64_t day64 = pos >= 0 ? pos / TMsProTag : -1;
    const int day = static_cast<int>(std::min<int64_t>(day64, tage.AnzTage()));
    const bool inRange = day >= lo && day <= hi && tage.Tag(day).AnzZeitp() > 0;
    const int ms = static_cast<int>(pos - int64_t(day) * TMsProTag);
    int preTag = -1, preZp = -1, nxtTag = -1, nxtZp = -1;
    if (inRange) {
        const TMesswTag& tag = tage.Tag(day);
        // Between the day's first and last point, the answer is the nearest point of that day.
        // Outside that span, the day's last or first point becomes one candidate.
        if (ms >= tag.Zeitp(0).m_Zeit.GetMs() && ms <= tag.Zeitp(tag.AnzZeitp() - 1).m_Zeit.GetMs()) {
            iTag = day;
            iTZp = NearestInTag(tag, ms);
            return true;
        }
        if (ms > tag.Zeitp(tag.AnzZeitp() - 1).m_Zeit.GetMs()) {
            preTag = day;
            preZp = tag.AnzZeitp() - 1;
        } else {
            nxtTag = day;
            nxtZp = 0;
        }
    }
    // Scans backward for the last point of an earlier day and forward for the first point of a
    // later day; each scan stops at its first hit.
    for (int d = std::min(day - 1, hi); preTag == -1 && d >= lo; --d) {
        if (tage.Tag(d).AnzZeitp() > 0) {
            preTag = d;
            preZp = tage.Tag(d).AnzZeitp() - 1;
        }
    }
    for (int d = std::max(day + 1, lo); nxtTag == -1 && d <= hi; ++d) {
        if (tage.Tag(d).AnzZeitp() > 0) {
            nxtTag = d;
            nxtZp = 0;
        }
    }
    if (preTag == -1 && nxtTag == -1)
        return false;
    // The nearer candidate wins and the later one takes a tie, so a pos exactly midway between two
    // points gives nxt.
    if (nxtTag != -1 && (preTag == -1 || ZpPos(nxtTag, nxtZp) - pos <= pos - ZpPos(preTag, preZp))) {
        iTag = nxtTag;
        iTZp = nxtZp;
    } else {
        iTag = preTag;
        iTZp = preZp;
    }
    return true;
}

bool CMesswDiagrView::NextZpWithPoints(int& iTag, int& iTZp) const
{
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    // Only later days are searched; on false, iTag and iTZp are left unchanged.
    for (int d = iTag + 1; d < tage.AnzTage(); ++d) {
        if (tage.Tag(d).AnzZeitp() > 0) {
            iTag = d;
            iTZp = 0;
            return true;
        }
    }
    return false;
}

bool CMesswDiagrView::PrevZpWithPoints(int& iTag, int& iTZp) const
{
    const TMesswTage& tage = m_pGraphsData->MesswTage();
    // min clamps an iTag that lies past the loaded days; on false, the arguments stay unchanged.
    for (int d = std::min(iTag - 1, tage.AnzTage() - 1); d >= 0; --d) {
        if (tage.Tag(d).AnzZeitp() > 0) {
            iTag = d;
            iTZp = tage.Tag(d).AnzZeitp() - 1;
            return true;
        }
    }
    return false;
}
