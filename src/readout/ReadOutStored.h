#pragma once
// Which records a read-out brings are stored already, which are new, and where the new ones go
// in time: one rule for the read-out and for the catch-up before the logger is cleared.
//
// What tells: the record the last read-out left beside the day files (TAuslesestand) with the
// logger's own marks of the newest stored record, the day files' newest points, and the
// records themselves.
// - The marks count only where the stored record is found in this memory (address, step
//   counter and values) and its time by this run's clock does not show it to be a later record
//   that came to the same place after the counter restarted.
// - A record older than the day files (a run killed after writing them, or a day file that
//   failed to write) still tells where the stored records begin; the points written after it
//   are matched to the records after that one by one, values and all.
// - Without either, the newest stored points are looked for by their values near their times.
// - Records are known as new where they can have been made after the newest stored one: the
//   counter links them to it (it is found in memory, or the memory's first record follows its
//   counter), or a restart of the counter fits in the time since it was stored (a power cut
//   after a clear). A logger whose records cannot have come after it is another logger: their
//   own times and the overlap rule decide, and no record is moved by marks that were not found.
// - Records known as new follow the newest stored one and each other: one that its own time
//   (the read-out time, a PC clock set back, a power cut of the logger) puts at or before the
//   one before it goes a second after that one, as close as the day files keep apart; those
//   after it keep their own times unless they too come before. So a clock error moves no later
//   record once their own times come after the stored ones again.
// - The PC clock against the logger's steps: where the counter links the stored record to now,
//   the time this run's clock gives that record, against the time the clock of its own run gave
//   it, tells how far the clock was set meanwhile. A clock found ahead (kept in the stand) and
//   then set back by as much was put right: the records go at their own times again, also
//   before points stored while it was ahead. A clock behind (set back further, or not found
//   ahead before) places the records it links by their steps from the stored one; records
//   nothing links follow the stored ones.
// Times are worked out as instants (ms since 1970 UTC) and only then made local, so that the
// hour that comes twice when summer time ends moves nothing.
//
// Use: construct, then Vorher before the records get their time stamps (it places the records
// that follow the stored one up to a fall of the counter, all of them with the clock behind,
// and says from where the read-out time places the rest), then Nachher, then NeuerStand for
// the record to keep (for each day written, where records go in among stored points).

#include "app/DatumUhrzeit.h"
#include "readout/ReadOutFilter.h"
#include "readout/ReadOutStand.h"

#include <cstdint>
#include <vector>

class TLoggedData;

class TReadOutStored
{
public:
    // How many of the newest stored points the search by values compares.
    static constexpr int kAnzStored = 4;
    // The most points the day files are read back for: more than a logger's memory holds.
    static constexpr int kMaxStored = 0x80000 / 16 + kAnzStored;
    // How far a PC clock may have been set (or summer time changed) between two read-outs for
    // the stored record found by its marks still to count as that record.
    static constexpr int64_t kUhrSpielraumMs = int64_t(3) * 3600 * 1000;
    // How far the clock's setting as the record file keeps it may be off, beyond a single
    // measurement's tolerance: it sums the settings measured, each off by up to a step.
    static constexpr int64_t kUhrMessSpielMs = int64_t(2) * 60 * 1000;

    // stand: as loaded (invalid when missing or damaged). lastLog: the day files' newest point
    // (year 0 without day files). stored: the day files' newest points, oldest first: at least
    // kAnzStored, and all from StoredSeit on when it names a time. unitMs: the logger's step.
    TReadOutStored(const TAuslesestand& stand, const TDatumUhrzeit& lastLog, std::vector<TStoredZeitp> stored,
                   int unitMs);
    // For the records a logger added since it was read: they follow the record the stand names.
    // lastLog: the day files' newest point now.
    static TReadOutStored NachStand(const TAuslesestand& stand, const TDatumUhrzeit& lastLog, int unitMs);

    // From which point on the rule needs the day files' points (true), beyond the newest few:
    // when the stand's record is older than the day files' newest point (a run that ended
    // before it kept its record, or records stored before points of a PC clock that was ahead).
    static bool StoredSeit(const TAuslesestand& stand, const TDatumUhrzeit& lastLog, TDatumUhrzeit* pSeit);

    // Before the time stamps. Marks the records known as stored skipped (counted in the
    // filter's m_AnzStored); for records timed by the step counter (bVomZaehler), places those
    // that follow the stored one up to a fall of the counter from its stored time. Returns the
    // index from which the records are still to be placed by the read-out time.
    int Vorher(TLoggedData& data, TReadOutFilter& filter, int counterNow, const wxDateTime& rdOutZeit,
               bool bVomZaehler);
    // The most steps a fall of the counter may bridge as its wrap at this read-out: bounded by
    // the time since the stored newest record where every record not known as stored came
    // after it. Valid after Vorher.
    int64_t MaxWrapSchritte(const wxDateTime& rdOutZeit) const;
    // After the time stamps: leaves out invalid ones, finds the stored newest by its values
    // where nothing else told, places records known as new after the ones before them, and
    // leaves out what is not newer than what is kept (the filter's counts).
    void Nachher(TLoggedData& data, TReadOutFilter& filter, const wxDateTime& rdOutZeit);

    // Of the records SetZeitstempel dropped (anz from index iErst on), those after the newest
    // one known as stored: the others are stored, or could never be. Valid after Nachher.
    int VerworfenNachBasis(int iErst, int anz) const;

    // The record to keep for the next read-out after the records of data not skipped were
    // stored: the newest of them, or the stored newest found in memory, or what was known.
    // Invalid when there is nothing to keep.
    TAuslesestand NeuerStand(const TLoggedData& data) const;
    // The same once the records up to index bis are stored (those after it not yet).
    TAuslesestand NeuerStand(const TLoggedData& data, int bis) const;

    // A record at this time comes at or before the day files' newest point as they were before
    // this read-out: its day's records go in among the stored points, not after them.
    bool GehtUnterGespeicherte(const TDatumUhrzeit& zeit) const;

    // How much earlier than the stored newest record the records known as new may lie because
    // the PC clock, found ahead before, was put right (ms; 0 normally). Valid after Vorher.
    int64_t GetKorrekturMs() const { return m_KorrekturMs; }

    // Whether the records up to the last one known as stored are exactly the stored ones and
    // every later one is known as new.
    bool IsGenau() const { return m_bGenau; }

private:
    enum class ELage { Keine, Aktuell, Veraltet };
    // Where the newest stored record is known to be.
    enum class EBasis
    {
        Keine,   // nowhere: values near their times decide
        InDaten, // it is record m_iStored of this memory
        Davor,   // it came before the memory's first record (cleared since, or gone from it)
    };
    // The newest stored record where it is known: its marks (-1 where there are none), its
    // time as the day files keep it with that time's UTC offset (m_Satz), and its instant.
    // bVerknuepft: the records after it count their steps from it (it is in the data, or the
    // memory's first record follows it on the counter), so steps from it tell times.
    struct TBasis
    {
        EBasis art = EBasis::Keine;
        TAuslesestand satz;
        int64_t ms = 0;
        bool bVerknuepft = false;
    };

    // What Vorher finds from the stand, the day files and the records: which records are
    // stored, whether every later one is known as new, and the base they follow.
    void Erkennen(const TLoggedData& data, int counterNow, int64_t rdOutMs);
    // The stored point the stand names, among m_Stored; -1 when it is not there.
    int StandPunkt() const;
    // The record that carries the stand's marks with the stand point's values; -1 when none
    // does, or when its time by this run's clock shows it to be a recurrence.
    int FindMarke(const TLoggedData& data, int iPunkt, int counterNow, int64_t rdOutMs) const;
    // The memory's first record follows the stand's record on the step counter within the
    // time since it was stored.
    bool FolgtStand(const TLoggedData& data, int64_t rdOutMs) const;
    // Every record of the memory can have been made after the stand's record: the steps the
    // counter made since it last started from 0 (and before, from each earlier start to the
    // fall that ended it) fit in the time since, with room for a PC clock set meanwhile.
    bool NeustartPasst(const TLoggedData& data, int counterNow, int64_t rdOutMs) const;
    // A span of ms can lie between the stand's record and this read-out.
    bool PasstSeitStand(int64_t ms, int64_t rdOutMs) const;
    // Points of the day files after the stand's, matched one by one to the records from index
    // g on: the index of the record of the day files' newest point, -1 where they do not match.
    int MatchLuecke(const TLoggedData& data, int g, int iPunkt) const;
    // What is known: records 0 .. iStored are stored, the newest stored is basis, and (bGenau)
    // every later record is new. The one place that sets what NeuAb reads.
    void Erkannt(int iStored, const TBasis& basis, bool bGenau);
    // How far a time worked out from the logger's steps may lie from one worked out before, a
    // span apart, and still be the same: a step (where in it the record came), a second (the
    // day files' whole seconds) and the drift of a logger's clock over the span (0 for a span
    // below 0). Where a rule allows more, it says why.
    int64_t Toleranz(int64_t spanneMs) const;
    // The logger's steps from counter `zaehler` along the records from index ab on to
    // counterNow: per record its steps from there (bis[i - ab]), and to now; -1 from where the
    // counter falls (a restart, or a wrap beyond maxWrap) or stands still on the way, from
    // where steps tell no times. The one walk of the counter from the stored record.
    struct TWeg
    {
        std::vector<int64_t> bis;
        int64_t jetzt = -1;
    };
    TWeg Weg(const TLoggedData& data, int zaehler, int ab, int counterNow, int64_t maxWrap) const;
    // Places the records after the base up to the first fall of the counter (or up to the
    // newest, when the counter fell after it), and all of them by their steps where the PC
    // clock is behind; the index after the last one placed.
    int PlaceFromBasis(TLoggedData& data, int counterNow, const wxDateTime& rdOutZeit);
    // The PC clock is behind by more than its measurement may be off (the stored record's time
    // counts as right where the record file does not say the clock was ahead, less what was
    // set right since): records linked to it by the counter go by their steps from it. Valid
    // after UhrMessen.
    bool UhrZurueck(int64_t rdOutMs) const;
    // Records from this index on are known as new (INT_MAX: none): the one place that says so.
    int NeuAb() const;
    // The instant records known as new come after: the newest stored record's, earlier by a
    // correction of the PC clock.
    int64_t Schranke() const { return m_Basis.ms - m_KorrekturMs; }
    // How far the PC clock was set since the base was read, where the counter links the base
    // to now: sets m_KorrekturMs and m_VorlaufS.
    void UhrMessen(const TLoggedData& data, int counterNow, const wxDateTime& rdOutZeit);
    // The records right before record k are the stored points right before point iPunkt, by
    // their values, anz of them. bAlle: all anz must be there (a proof that k is not a record
    // that came again); else as far as both go, a record without a place in time ending the
    // comparison, and a first record is not the stored newest where points came before it (a
    // hint for the search by values).
    bool VorgaengerPassen(const TLoggedData& data, int k, int iPunkt, int anz, bool bAlle) const;
    // Records known as new come after the base and after each other, in the day files' whole
    // seconds; counts the ones moved for that in the filter.
    void Follow(TLoggedData& data, TReadOutFilter& filter);
    // Without a base: the first record, in the second of the newest stored point but not it,
    // moves on to the next second.
    void AfterStoredSecond(TLoggedData& data) const;
    // The newest stored points found among the records after the base by their values near
    // their times; the index, -1 when none.
    int AlignByValues(const TLoggedData& data, int64_t rdOutMs) const;
    // The day files' newest point, where it is later than the record s names.
    void MitNeuestem(TAuslesestand& s) const;
    // The newest stored record is record i of the data, stored at the day files' point p.
    void SetBasisInDaten(const TLoggedData& data, int i, const TDatumUhrzeit& p);

    TAuslesestand m_Stand;
    TDatumUhrzeit m_LastLog;
    std::vector<TStoredZeitp> m_Stored;
    int m_UnitMs;
    ELage m_Lage = ELage::Keine;
    bool m_bVomZaehler = false;

    // Records 0 .. m_iStored are stored (-1: none of this memory).
    int m_iStored = -1;
    // Every record after m_iStored is known as new (true), or some may be stored still (false).
    bool m_bGenau = false;
    TBasis m_Basis;
    // Every record not known as stored was made after this instant (for the wrap); unknown:
    // TLoggedZeitp::kUtcUnbekannt.
    int64_t m_AbMs;
    // See GetKorrekturMs; and how far the PC clock is ahead of the logger's steps, as far as
    // this run knows (seconds).
    int64_t m_KorrekturMs = 0;
    int m_VorlaufS = 0;
    // Per record: its instant by this run's clock, before Follow placed it or the counter
    // placed it from the stored newest (kUtcUnbekannt where neither looked); how much later it
    // was stored is measured from there.
    std::vector<int64_t> m_EigenMs;
};
