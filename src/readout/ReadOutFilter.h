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

// Records a read-out dropped while it placed them in time, and whether a later read-out with
// someone to answer could still place them (nothing after them was placed, so nothing newer was
// stored before them).
struct TVerworfen
{
    int anz = 0;
    bool bZuordenbar = false;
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

    TDatumUhrzeit m_LastLogZeitp;  // newest point in the customer's day files before the read-out
    TDatumUhrzeit m_LastKeptZeitp; // newest point kept so far
    int32_t m_AnzInvalid = 0;      // skipped for an invalid time stamp
    int32_t m_AnzOld = 0;          // skipped as not newer than the newest kept
    // Of m_AnzOld, those skipped when a new record had already been kept: the time went
    // backwards inside the new records.
    int32_t m_AnzBackwards = 0;
    // Dropped while the time stamps were assigned (counter restarted, recording interrupted):
    // records that got no time stamp at all, so not invalid ones. The caller enters them for
    // the report.
    TVerworfen m_Verworfen;
    // Read again and known to be stored already (TReadOutStored): none of the counts above.
    int32_t m_AnzStored = 0;
    // Set when the logger still holds the records stored last time and has no marks of its
    // own to tell them (logged files): points not later than the newest stored one, before any
    // later point was kept, count as stored rather than as overlap.
    bool m_bStoredBisLastLog = false;
};
