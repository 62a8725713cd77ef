/*
 * Works out which day the statistics page shows next, from the daily log files and the time points
 * on screen. GetStatZeitraum reduces the shown list to its first and last periods. The moves
 * compare these with file days found through FindNxtDay and FindPreDay, and store the answer in
 * m_AktDatum.
 */
#include "statistics/StatDiagrNav.h"

#include "logfile/LogFileList.h"

#include <wx/debug.h>

namespace {

TDatum AddJahre(const TDatum& d, int jahre)
{
    return TDatum(d.GetWxDateTime() + wxDateSpan::Years(jahre));
}

bool IsXRange(int range)
{
    return range >= STAT_XRANGE_WOCHE && range <= STAT_XRANGE_10JAHRE;
}

} // namespace

bool GetStatZeitraum(const TStatZeitpList* list, TStatZeitraum& out)
{
    if (!list || list->GetAnzZeitp() == 0)
        return false;
    out.anz = list->GetAnzZeitp();
    out.firstVon = list->Zeitp(0).m_DatumVon;
    out.firstBis = list->Zeitp(0).m_DatumBis;
    out.lastVon = list->Zeitp(out.anz - 1).m_DatumVon;
    out.lastBis = list->Zeitp(out.anz - 1).m_DatumBis;
    return true;
}

void TStatDiagrNav::SetDatumLastLogTag(const TLogFileList& files)
{
    // Today is used only when there are no files; the X range is left as it is.
    if (!GotoLastLogTag(files))
        m_AktDatum = TDatum(wxDateTime::Today());
}

bool TStatDiagrNav::GotoLastLogTag(const TLogFileList& files)
{
    const int n = files.GetCount();
    if (n == 0)
        return false;
    m_AktDatum = files[n - 1].GetDatum();
    return true;
}

bool TStatDiagrNav::GotoFirstLogTag(const TLogFileList& files, const TStatZeitpList* shown)
{
    if (files.GetCount() == 0)
        return false;
    m_AktDatum = files[0].GetDatum();
    // The ten-year window ends with the year of the day shown. With ten time points and the oldest
    // file in year Y, the day moves to Y + 9, so the window covers Y to Y + 9.
    if (m_XRange == STAT_XRANGE_10JAHRE) {
        TStatZeitraum z;
        const int anz = GetStatZeitraum(shown, z) ? z.anz : 10;
        m_AktDatum = AddJahre(m_AktDatum, anz - 1);
    }
    return true;
}

bool TStatDiagrNav::GotoNxtZeitraum(const TLogFileList& files, const TStatZeitpList* shown)
{
    TStatZeitraum z;
    const int n = files.GetCount();
    if (n == 0 || !GetStatZeitraum(shown, z))
        return false;
    if (m_XRange != STAT_XRANGE_10JAHRE) {
        const int i = files.FindNxtDay(z.lastBis);
        // A negative index means no file follows the last day shown, so the period stays.
        if (i < 0)
            return false;
        m_AktDatum = files[i].GetDatum();
        return true;
    }
    // When the newest file is not after the last shown day, no later year holds data.
    if (!(z.lastBis < files[n - 1].GetDatum()))
        return false;
    const int i = files.FindNxtDay(z.firstBis);
    if (i < 0)
        return false;
    // Example: with the window Y to Y + 9, a first file after year Y that lies in Y + 3 shifts the
    // window to Y + 1 to Y + 10. One in Y + 15 instead gives Y + 6 to Y + 15.
    if (!(files[i].GetDatum() > z.lastBis))
        m_AktDatum = AddJahre(m_AktDatum, 1);
    else
        m_AktDatum = files[i].GetDatum();
    return true;
}

bool TStatDiagrNav::GotoPreZeitraum(const TLogFileList& files, const TStatZeitpList* shown)
{
    TStatZeitraum z;
    if (files.GetCount() == 0 || !GetStatZeitraum(shown, z))
        return false;
    if (m_XRange != STAT_XRANGE_10JAHRE) {
        const int i = files.FindPreDay(z.firstVon);
        if (i < 0)
            return false;
        m_AktDatum = files[i].GetDatum();
        return true;
    }
    if (!(z.firstVon > files[0].GetDatum()))
        return false;
    const int i = files.FindPreDay(z.lastVon);
    if (i < 0)
        return false;
    // Example: with the window Y to Y + 9, a last file before year Y + 9 that lies in Y - 4 sets
    // the day to Y + 5, so the window becomes Y - 4 to Y + 5.
    if (!(files[i].GetDatum() < z.firstVon))
        m_AktDatum = AddJahre(m_AktDatum, -1);
    else
        m_AktDatum = AddJahre(files[i].GetDatum(), z.anz - 1);
    return true;
}

TStatXRange GetXRangeEnum(int selection)
{
    wxCHECK_MSG(IsXRange(selection), STAT_XRANGE_WOCHE, "GetXRangeEnum");
    return static_cast<TStatXRange>(selection);
}

bool IsXRangeZtAuflEqual(TStatXRange a, TStatXRange b)
{
    wxCHECK_MSG(IsXRange(a) && IsXRange(b), false, "IsXRangeZtAuflEqual");
    // Week and month both show days; the year and ten years each only themselves.
    auto aufl = [](TStatXRange r) { return r == STAT_XRANGE_MONAT ? STAT_XRANGE_WOCHE : r; };
    return aufl(a) == aufl(b);
}
