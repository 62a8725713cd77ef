#pragma once
// The leaving-out step of one read-out: which read records are not stored, and how many of
// each kind, for the report that follows (CReadOut::ReportSkippedZeitp).
//
// Records are left out by setting their skip flag; a record already skipped is not looked at
// again, so no record is counted twice. On the file road one filter lives across all logged
// files of the read-out and carries the newest kept point from one file to the next.

#include "app/DatumUhrzeit.h"
#include "device/Messwerte.h"

#include <cstdint>
#include <vector>

class TLoggedData;

// A point already in the customer's day files: its time stamp (whole seconds) and values.
struct TStoredZeitp
{
    TDatumUhrzeit m_Zeitstempel;
    TZpMessw m_ZpMessw;
};

struct TReadOutFilter
{
    // Both points start at the newest point already stored; all counts at zero.
    explicit TReadOutFilter(const TDatumUhrzeit& lastLogZeitp);

    // Skips every record whose time stamp is not a valid date and time.
    void SkipInvalidZeitp(TLoggedData& data);
    // In logged order: skips every record not later than the newest kept so far (so also one
    // equal to the newest stored point); a later record becomes the newest kept.
    void SkipOldZeitp(TLoggedData& data);

    // How many of the newest stored points AlignToStored compares.
    static constexpr int kAnzStored = 4;
    // For records timed by the logger's step counter, before SkipOldZeitp. Their time stamps
    // are worked out anew at every read-out from that moment, so a record read before comes
    // again up to a step (and the drift of the logger's clock) away from where it was stored;
    // comparing times alone would store it twice, or take a new record for an old one. This
    // finds the newest stored point (the last of `stored`, the newest points oldest first)
    // among the records and moves it and the records before it onto the stored time line, so
    // that SkipOldZeitp leaves them out as not newer; records after it that would come before
    // it move on with it by their steps. Only a record with the stored point's values, whose
    // records before it have the values of the stored points before it (as far as both go),
    // and no further than a step, a second and 50 ppm of the time since the stored point from
    // it, counts as that point; of several, the one nearest in time. Records skipped or
    // without a valid time stamp are not looked at. True when the point was found.
    bool AlignToStored(TLoggedData& data, const std::vector<TStoredZeitp>& stored, const TDatumUhrzeit& rdOutZeit,
                       int unitMs);

    TDatumUhrzeit m_LastLogZeitp;  // newest point in the customer's day files before the read-out
    TDatumUhrzeit m_LastKeptZeitp; // newest point kept so far
    int32_t m_AnzInvalid = 0;      // skipped for an invalid time stamp
    int32_t m_AnzOld = 0;          // skipped as not newer than the newest kept
    // Of m_AnzOld, those skipped when a new record had already been kept: the time went
    // backwards inside the new records.
    int32_t m_AnzBackwards = 0;
    // Dropped while the time stamps were assigned (counter restarted, recording interrupted):
    // records that got no time stamp at all, so not invalid ones. The caller enters the count
    // of SetZeitstempel for the report.
    int32_t m_AnzVerworfen = 0;
};
