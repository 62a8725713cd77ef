#pragma once
// The statistics page's moves between periods, without a window. It holds the X range and the
// day the page shows (the time points are the range's periods around that day) and decides,
// from the days of the daily log files and the time points shown now, which day comes next.
// The page loads and shows that day.

#include "app/DatumUhrzeit.h"
#include "statistics/StatDiagrData.h"

class TLogFileList;

// What the time points shown cover: the first and the last day of the first and of the last
// time point, and how many there are.
struct TStatZeitraum
{
    TDatum firstVon;
    TDatum firstBis;
    TDatum lastVon;
    TDatum lastBis;
    int anz = 0;
};
// The periods of the time points in `list`; false, with `out` unchanged, while there are none
// (no list, or an empty one).
bool GetStatZeitraum(const TStatZeitpList* list, TStatZeitraum& out);

class TStatDiagrNav
{
public:
    TStatXRange GetXRange() const { return m_XRange; }
    void SetXRange(TStatXRange range) { m_XRange = range; }
    const TDatum& GetAktDatum() const { return m_AktDatum; }
    void SetAktDatum(const TDatum& datum) { m_AktDatum = datum; }
    // The newest file's day; today when there are no files.
    void SetDatumLastLogTag(const TLogFileList& files);

    // Each move answers true when it set the day to show (the page then loads and shows it,
    // also when the day stayed the same) and false when nothing happens. Without daily log
    // files nothing happens; the period moves also need time points shown (`shown` may be null).
    // The newest file's day.
    bool GotoLastLogTag(const TLogFileList& files);
    // The oldest file's day; in the ten-year range as many years later as there are time points
    // shown less one (ten while none are), so that the oldest file's year is the first shown.
    bool GotoFirstLogTag(const TLogFileList& files, const TStatZeitpList* shown);
    // The next period with data. Week, month and year: the period of the first file after the
    // last day shown. Ten years: nothing once the newest file lies within the years shown; one
    // year on while a later year of the window holds data, else the first file after the first
    // year, whose year becomes the last of the ten.
    bool GotoNxtZeitraum(const TLogFileList& files, const TStatZeitpList* shown);
    // The previous period with data. Week, month and year: the period of the last file before
    // the first day shown. Ten years: nothing once the oldest file lies within the years shown;
    // one year back while an earlier year of the window holds data, else the last file before
    // the last year, whose year becomes the first of the ten.
    bool GotoPreZeitraum(const TLogFileList& files, const TStatZeitpList* shown);

private:
    TStatXRange m_XRange = STAT_XRANGE_WOCHE;
    TDatum m_AktDatum;
};

// The range of the range choice's entry (the choice lists the ranges in their order); a
// selection outside 0..3 asserts and gives one week.
TStatXRange GetXRangeEnum(int selection);
// Both ranges show the same kind of time point: week and month show days, the year months and
// ten years years. A range outside 0..3 asserts and gives false.
bool IsXRangeZtAuflEqual(TStatXRange a, TStatXRange b);
