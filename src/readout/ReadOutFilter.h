#pragma once
// The leaving-out step of one read-out: which read records are not stored, and how many of
// each kind, for the report that follows (CReadOut::ReportSkippedZeitp).
//
// Records are left out by setting their skip flag; a record already skipped is not looked at
// again, so no record is counted twice. On the file road one filter lives across all logged
// files of the read-out and carries the newest kept point from one file to the next.

#include "app/DatumUhrzeit.h"
#include "device/Messwerte.h"
#include "readout/ReadOutStand.h"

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
    // In logged order: skips every record not later than the newest kept so far in whole
    // seconds, as the day files keep them (so also one equal to the newest stored point); a
    // later record becomes the newest kept.
    void SkipOldZeitp(TLoggedData& data);

    // The records the day files hold already, told by the logger's own marks: the record that
    // carries the stand's step counter at the stand's memory address with the values of the
    // newest stored point (storedNewest), and every record before it back to the stand's
    // oldest stored one when it names one. They are left out without being counted: they are
    // neither overlaps nor records to place in time. Returns the index after the found record
    // (0 when the stand has no marks, the logger was cleared since, or no record carries them:
    // the memory went round past it or was emptied outside the program); *pAnzDavor (may be
    // null) receives how many records before the stored run were never stored.
    int SkipStored(TLoggedData& data, const TAuslesestand& stand, const TZpMessw& storedNewest,
                   int* pAnzDavor = nullptr);
    // For records timed by the step counter after the stored ones (from index iErst on): when
    // the first of them would not come after the stand's point in the day files (whole seconds),
    // the new records move on so that it follows the stand's point by its steps (by one step
    // where the counters cannot tell).
    // The steps and the read-out time place records to within about a step; this keeps a
    // record recorded just after the stored one from being taken for an old one.
    void FollowStored(TLoggedData& data, int iErst, const TAuslesestand& stand, int unitMs);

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
    // without a valid time stamp are not looked at. The index of the record found, -1 when
    // none was. Only for data stored before the logger's marks were kept (TAuslesestand), and
    // only for a logger that is never cleared, which brings every stored record again.
    int AlignToStored(TLoggedData& data, const std::vector<TStoredZeitp>& stored, const TDatumUhrzeit& rdOutZeit,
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
    // Read again and known to be stored already (SkipStored): none of the counts above.
    int32_t m_AnzStored = 0;
    // Set when the logger still holds the records stored last time and has no marks of its
    // own to tell them (logged files): points not later than the newest stored one, before any
    // later point was kept, count as stored rather than as overlap.
    bool m_bStoredBisLastLog = false;
};
