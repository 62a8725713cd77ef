#pragma once
// The leaving-out step of one read-out: which read records are not stored, and how many of
// each kind, for the report that follows (CReadOut::ReportSkippedZeitp).
//
// Records are left out by setting their skip flag; a record already skipped is not looked at
// again, so no record is counted twice. On the file road one filter lives across all logged
// files of the read-out and carries the newest kept point from one file to the next.

#include "app/DatumUhrzeit.h"
#include "device/Messwerte.h"

#include <climits>
#include <cstdint>
#include <vector>

class TLoggedData;
struct TLoggedZeitp;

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

// Records known as new that the PC clock put at or before the record before them, and that
// went right after it: how many, and the most one went later than the clock said.
struct TNachgerueckt
{
    int anz = 0;
    int64_t maxMs = 0;
    void Add(int64_t ms)
    {
        ++anz;
        maxMs = ms > maxMs ? ms : maxMs;
    }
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
    // Of m_AnzOld, those not known as new skipped when a new record had already been kept: the
    // time went backwards inside the new records.
    int32_t m_AnzBackwards = 0;
    // Of m_AnzOld, those known as new (see m_iNeuAb): new records that the day files cannot hold
    // as their local time is stored already. Never old records read again, so an overlap in
    // every reset mode.
    int32_t m_AnzNeuUeberschneidung = 0;
    // Dropped while the time stamps were assigned (counter restarted, recording interrupted):
    // records that got no time stamp at all, so not invalid ones. The caller enters them for
    // the report.
    TVerworfen m_Verworfen;
    // Read again and known to be stored already (TReadOutStored): none of the counts above.
    int32_t m_AnzStored = 0;
    // Records from this index on are known as new (TReadOutStored): they come after the stored
    // record they follow (m_LastKeptUtcMs, m_NeuLastKeptLokal), not after the day files' newest
    // point, which may have been stored while the PC clock was ahead. One whose instant is not
    // later than the one kept before it is counted in m_AnzNeuOffen, and so is every record
    // after it: they stay on the logger for a later read-out, as a stored later one would put
    // them before the stored ones for good. One whose instant is later but whose local time is
    // not (the hour that comes twice in autumn, a PC moved to a zone further west) cannot be
    // held by the day files: counted as overlap (never storable). INT_MAX: none known.
    int m_iNeuAb = INT_MAX;
    // The instant and the local time of the record kept last among those known as new.
    int64_t m_LastKeptUtcMs = 0;
    TDatumUhrzeit m_NeuLastKeptLokal{0, 0, 0, 0, 0, 0, 0};
    // Records kept for the day files.
    int32_t m_AnzGehalten = 0;
    int32_t m_AnzNeuOffen = 0;
    // Records known as new placed later than the read-out time put them, by more than a step
    // (TReadOutStored).
    TNachgerueckt m_Nachgerueckt;
    // Set when the logger still holds the records stored last time and has no marks of its
    // own to tell them (logged files): points not later than the newest stored one, before any
    // later point was kept, count as stored rather than as overlap.
    bool m_bStoredBisLastLog = false;

    // Records left out that a later read-out could still store, which the logger must keep:
    // known as new but left out, and, where nobody chose to drop them (bSilent), those dropped
    // while they were placed in time that a read-out with someone to answer can still place.
    int AnzNochSpeicherbar(bool bSilent) const
    {
        return m_AnzNeuOffen + (bSilent && m_Verworfen.bZuordenbar ? m_Verworfen.anz : 0);
    }

private:
    void SkipOldNeu(TLoggedZeitp& zp, bool& bOffen);
    // One more left out as not newer: known as new (bNeu), or backwards where a new one was kept
    // before it.
    void CountOld(bool bNeu);
};
