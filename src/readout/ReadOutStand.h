#pragma once
// What a read-out leaves for the next read-out of the same customer: the newest record stored
// in the day files as the logger itself knows it (its step counter and where its memory holds
// it), the time it was stored at, whether the logger was cleared after it, and what the runs
// measured of the PC clock against the logger's steps.
//
// Kept in "Auslesestand.xml" in the customer's log folder, beside the year folders, so that no
// list of day files takes it for one. The logger's own marks tell exactly which records it
// read out before are stored already, whatever the times worked out anew from its step
// counter say. How far the clock was found ahead and not yet put right, how much later than
// its clock said the stored record was placed, and the day files' newest point where records
// went in among stored ones, no later run can learn again from the day files: so a run writes
// the record that holds once a day file is in place before it puts that file there (StoreVorTag),
// and a stop or a failed write at any moment leaves what its day files hold. Lost all the same
// (the file deleted or damaged by hand), the next read-out looks for the stored records by
// their values near their times (TReadOutStored), and a clock found ahead counts as right: set
// right later, it counts as set back, and the records the counter links to the stored ones go
// as late as the clock was ahead until the logger's counter starts again.

#include "app/DatumUhrzeit.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>

struct TAuslesestand
{
    bool m_bValid = false;
    // The record's step counter (24 bits) and linear memory address; -1 when the logger gives
    // none (logged files) or the newest stored point came from no record of this logger.
    int m_Zaehler = -1;
    int m_Adresse = -1;
    // Its time stamp as the read-out worked it out, with milliseconds (the day files keep whole
    // seconds).
    TDatumUhrzeit m_Zeitp{0, 0, 0, 0, 0, 0, 0};
    // Its offset from UTC in minutes east, so that the time names one instant also in the hour
    // that comes twice in autumn; not known in files of the last version.
    std::optional<int> m_UtcOffsetMin;
    // The logger was cleared after the record was stored: nothing it holds now is stored.
    bool m_bGeloescht = false;
    // How much later than the PC clock said the record was placed (it would have come before
    // the records stored before it), in seconds; 0 in files without it.
    int m_VersatzS = 0;
    // How far the PC clock has been found ahead of the logger's steps and not yet set right
    // again, in seconds (below 0: behind); 0 in files without it.
    int m_VorlaufS = 0;
    // The day files' newest point where it is later than the record: records read after a PC
    // clock was put right went at their own times, before points stored while it was ahead.
    std::optional<TDatumUhrzeit> m_Neuester;
    // As loaded: the file also named a record being written (StoreVorTag), which Load decided.
    // Such a file is to be written anew at once, before a later write of that day's file could
    // make the size it names come true by chance.
    bool m_bEntschieden = false;

    // The instant of m_Zeitp: with its offset, or else the earlier where the local time comes
    // twice. m_Zeitp must be valid.
    int64_t GetZeitUtc() const;
    // Sets m_Zeitp and its offset to an instant.
    void SetZeitUtc(int64_t utcMs);

    bool HasLoggerMarke() const { return m_bValid && m_Zaehler >= 0 && m_Adresse >= 0; }
    // Whether this describes the day files as they end now (their newest point, whole seconds:
    // the record's, or m_Neuester); one older than that still tells where the stored records
    // end (TReadOutStored).
    bool Describes(const TDatumUhrzeit& lastLog) const;

    // logXDir / "Auslesestand.xml"
    static wxString GetPath(const wxString& logXDir);
    // Reads the record; anything but a complete record of a format we know leaves it invalid.
    // Where the file also names a record being written (StoreVorTag) and that day's file has
    // reached the size named with it, that record is the one read (also in a file that names
    // no record beside it).
    void Load(const wxString& logXDir);
    // Writes it through the atomic writer; false when that failed.
    bool Store(const wxString& logXDir) const;
    // Before a day file is put in place: writes this record (where it is valid) and beside it
    // `kommend`, the one that holds once the file of `tag` has exactly `groesse` bytes (the new
    // file's size). A run stopped on the way then leaves a record that tells exactly what the
    // day files hold, with what it measured of the PC clock, also where its points went in
    // among stored ones and the newest point did not change.
    bool StoreVorTag(const wxString& logXDir, const TAuslesestand& kommend, const TDatum& tag,
                     int64_t groesse) const;
};
