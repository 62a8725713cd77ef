#include "readout/ReadOutStored.h"

#include "comm/StepCounter.h"
#include "device/LoggerData.h"

#include <algorithm>

namespace {

// A step, a second for the day files' whole seconds, and this part of the time since the
// stored point (50 ppm, a generous drift of a logger's clock) is how far a record read before
// may have moved.
constexpr int64_t kToleranzSekundeMs = 1000;
constexpr int64_t kDriftTeiler = 20000;

// Instants of what carries only a local time (the day files' points, the read-out's clock).
int64_t Ms(const TDatumUhrzeit& t)
{
    return LokalZuUtcMs(t);
}

int64_t Ms(const wxDateTime& t)
{
    return t.GetValue().GetValue();
}

TDatumUhrzeit GanzeSekunde(TDatumUhrzeit t)
{
    t.m_Zeit.m_MSek = 0;
    return t;
}

bool Usable(const TLoggedZeitp& zp)
{
    return !zp.m_bSkip && zp.m_Zeitstempel.IsValid();
}

const TLoggedZeitp& At(const TLoggedData& data, int i)
{
    return *data.m_ZpPtrArr[static_cast<size_t>(i)];
}

TLoggedZeitp& At(TLoggedData& data, int i)
{
    return *data.m_ZpPtrArr[static_cast<size_t>(i)];
}

int Anz(const TLoggedData& data)
{
    return static_cast<int>(data.m_ZpPtrArr.size());
}

// Marks records from..to skipped as stored.
void SkipAsStored(TLoggedData& data, int from, int to, TReadOutFilter& filter)
{
    for (int i = std::max(0, from); i <= to; ++i) {
        TLoggedZeitp& zp = At(data, i);
        if (!zp.m_bSkip)
            ++filter.m_AnzStored;
        zp.m_bSkip = true;
    }
}

// The records right before record k against the stored points before the newest, in order,
// as far as both go (a record left out ends the comparison). A logger cleared since holds
// nothing older than its first record, so with more than one point stored a first record is
// never the stored newest.
bool PredecessorsMatch(const TLoggedData& data, int k, const std::vector<TStoredZeitp>& stored, size_t from)
{
    const int m = static_cast<int>(stored.size() - from);
    if (m >= 2 && k == 0)
        return false;
    for (int j = 1; j < m && j <= k; ++j) {
        const TLoggedZeitp& zp = At(data, k - j);
        if (!Usable(zp))
            break;
        if (!zp.m_ZpMessw.SameValues(stored[stored.size() - 1 - static_cast<size_t>(j)].m_ZpMessw))
            return false;
    }
    return true;
}

} // namespace

TReadOutStored::TReadOutStored(const TAuslesestand& stand, const TDatumUhrzeit& lastLog,
                               std::vector<TStoredZeitp> stored, int unitMs)
    : m_Stand(stand), m_LastLog(lastLog), m_Stored(std::move(stored)), m_UnitMs(unitMs),
      m_AbMs(TLoggedZeitp::kUtcUnbekannt)
{
    if (!m_Stand.m_bValid || !m_Stand.m_Zeitp.IsValid())
        return;
    if (m_Stand.Describes(lastLog))
        m_Lage = ELage::Aktuell;
    else if (GanzeSekunde(m_Stand.m_Zeitp) < GanzeSekunde(lastLog) && StandPunkt() >= 0)
        m_Lage = ELage::Veraltet;
}

TReadOutStored TReadOutStored::NachStand(const TAuslesestand& stand, int unitMs)
{
    TReadOutStored r(TAuslesestand(), stand.m_Zeitp, {}, unitMs);
    r.m_Stand = stand;
    // The logger tells which records it added since the stand's one was read.
    r.m_bGenau = true;
    if (stand.HasLoggerMarke() && stand.m_Zeitp.IsValid()) {
        r.SetBasis(EBasis::Davor, stand.m_Zaehler, stand.m_Adresse, stand.GetZeitUtc(), true);
    }
    return r;
}

bool TReadOutStored::StoredSeit(const TAuslesestand& stand, const TDatumUhrzeit& lastLog,
                                TDatumUhrzeit* pSeit)
{
    if (!stand.m_bValid || !stand.m_Zeitp.IsValid() || !(GanzeSekunde(stand.m_Zeitp) < GanzeSekunde(lastLog)))
        return false;
    *pSeit = GanzeSekunde(stand.m_Zeitp);
    return true;
}

int TReadOutStored::StandPunkt() const
{
    const TDatumUhrzeit s = GanzeSekunde(m_Stand.m_Zeitp);
    for (size_t i = m_Stored.size(); i-- > 0;) {
        const TDatumUhrzeit p = GanzeSekunde(m_Stored[i].m_Zeitstempel);
        if (p == s)
            return static_cast<int>(i);
        if (p < s)
            break;
    }
    return -1;
}

void TReadOutStored::SetBasis(EBasis art, int zaehler, int adresse, int64_t ms, bool bZaehlerFolgt)
{
    m_Basis.art = art;
    m_Basis.zaehler = zaehler;
    m_Basis.adresse = adresse;
    m_Basis.ms = ms;
    m_Basis.bZaehlerFolgt = bZaehlerFolgt;
    m_AbMs = ms;
}

int TReadOutStored::FindMarke(const TLoggedData& data, int iPunkt, int counterNow, int64_t rdOutMs) const
{
    if (iPunkt < 0)
        return -1;
    const TZpMessw& werte = m_Stored[static_cast<size_t>(iPunkt)].m_ZpMessw;
    const int n = Anz(data);
    // One memory address holds one record at a time: at most one record can carry the marks.
    int k = 0;
    while (k < n && !(At(data, k).m_LoggerAdr == m_Stand.m_Adresse &&
                      At(data, k).m_RelZeitstempel == m_Stand.m_Zaehler))
        ++k;
    if (k == n || !At(data, k).m_ZpMessw.SameValues(werte))
        return -1;

    // Its time by this run's clock, over the steps up to now. After a restart the counter can
    // bring the same marks again at the same place, but not before it has counted as many
    // steps again: such a record lies far later than the stored one. Where the counter fell on
    // the way, its time cannot be told and the marks count.
    int64_t steps = 0;
    int prev = At(data, k).m_RelZeitstempel;
    for (int j = k + 1; j <= n; ++j) {
        const int next = j < n ? At(data, j).m_RelZeitstempel : counterNow;
        const int64_t s = ZaehlerSchritte(prev, next);
        if (s < 0)
            return k;
        steps += s;
        prev = next;
    }
    const int64_t unit = m_UnitMs;
    const int64_t standMs = m_Stand.GetZeitUtc();
    const int64_t abstand = rdOutMs - steps * unit - standMs;
    const int64_t vergangen = std::max<int64_t>(0, rdOutMs - standMs);
    const int64_t schwelle = std::max<int64_t>(kUhrSpielraumMs, int64_t(m_Stand.m_Zaehler) * unit / 2) +
                             unit + kToleranzSekundeMs + vergangen / kDriftTeiler;
    return abstand > schwelle ? -1 : k;
}

bool TReadOutStored::FolgtStand(const TLoggedData& data, int64_t rdOutMs) const
{
    if (Anz(data) == 0 || !m_Stand.HasLoggerMarke() || m_UnitMs <= 0)
        return false;
    const int64_t s = ZaehlerSchritte(m_Stand.m_Zaehler, At(data, 0).m_RelZeitstempel);
    if (s < 0)
        return false;
    // No more steps than the time since allows, with room for a PC clock set back meanwhile.
    const int64_t vergangen = rdOutMs - m_Stand.GetZeitUtc();
    return s * m_UnitMs <=
           vergangen + kUhrSpielraumMs + m_UnitMs + std::max<int64_t>(0, vergangen) / kDriftTeiler;
}

bool TReadOutStored::MatchLuecke(const TLoggedData& data, int g, int iPunkt)
{
    const size_t first = static_cast<size_t>(iPunkt) + 1;
    const int nachher = static_cast<int>(m_Stored.size() - first);
    if (iPunkt < 0 || nachher <= 0 || g + nachher > Anz(data))
        return false;
    // Values alone repeat (a logger cleared again since the stand, the same values every
    // time): each record must also lie as many steps after the one before as its point lies
    // after the point before, to within a step and a second, as the times are worked out anew.
    int prevZaehler = m_Stand.m_Zaehler;
    int64_t prevMs = Ms(m_Stored[static_cast<size_t>(iPunkt)].m_Zeitstempel);
    for (int i = 0; i < nachher; ++i) {
        const TLoggedZeitp& zp = At(data, g + i);
        const TStoredZeitp& pt = m_Stored[first + static_cast<size_t>(i)];
        if (!zp.m_ZpMessw.SameValues(pt.m_ZpMessw))
            return false;
        const int64_t ptMs = Ms(pt.m_Zeitstempel);
        if (prevZaehler >= 0 && m_UnitMs > 0) {
            const int64_t steps = ZaehlerSchritte(prevZaehler, zp.m_RelZeitstempel);
            const int64_t dt = ptMs - prevMs;
            const int64_t diff = steps * m_UnitMs - dt;
            if (steps < 0 || diff > m_UnitMs + kToleranzSekundeMs + dt / kDriftTeiler ||
                -diff > m_UnitMs + kToleranzSekundeMs + dt / kDriftTeiler)
                return false;
        }
        prevZaehler = zp.m_RelZeitstempel;
        prevMs = ptMs;
    }
    const TLoggedZeitp& last = At(data, g + nachher - 1);
    m_iStored = g + nachher - 1;
    SetBasis(EBasis::InDaten, last.m_RelZeitstempel, last.m_LoggerAdr, Ms(m_Stored.back().m_Zeitstempel),
             true);
    return true;
}

void TReadOutStored::Erkennen(const TLoggedData& data, int counterNow, int64_t rdOutMs)
{
    const int iPunkt = StandPunkt();
    int g = -1; // where the records not known as stored begin
    if (m_Stand.m_bGeloescht) {
        g = 0;
    } else if (m_Stand.HasLoggerMarke()) {
        const int k = FindMarke(data, iPunkt, counterNow, rdOutMs);
        if (k >= 0) {
            m_iStored = k;
            SetBasis(EBasis::InDaten, m_Stand.m_Zaehler, m_Stand.m_Adresse, m_Stand.GetZeitUtc(), true);
            g = k + 1;
        } else if (m_Lage == ELage::Aktuell) {
            // The memory went round past the stored record, or was emptied: the stored
            // records are gone from it.
            g = 0;
        }
    }
    if (g < 0)
        return;
    m_AbMs = m_Stand.GetZeitUtc();
    // Points stored after the stand's (a run that ended before it kept its record) are the
    // records after where the stored ones end, one by one.
    m_bGenau = m_Lage == ELage::Aktuell || MatchLuecke(data, g, iPunkt);
    if (m_bGenau && m_Basis.art == EBasis::Keine) {
        // Cleared since, or the stored records gone: every record came after the stand's one.
        // Its steps count from it only where the counter follows it; a restart of the counter
        // or another logger in its place breaks that link.
        SetBasis(EBasis::Davor, m_Stand.m_Zaehler, m_Stand.m_Adresse, m_Stand.GetZeitUtc(),
                 FolgtStand(data, rdOutMs));
    }
}

int TReadOutStored::Vorher(TLoggedData& data, TReadOutFilter& filter, int counterNow, const wxDateTime& rdOutZeit,
                           bool bVomZaehler)
{
    m_bVomZaehler = bVomZaehler;
    if (m_Lage != ELage::Keine)
        Erkennen(data, counterNow, Ms(rdOutZeit));
    SkipAsStored(data, 0, m_iStored, filter);
    if (!bVomZaehler || !m_Basis.bZaehlerFolgt || m_Basis.zaehler < 0)
        return m_iStored + 1;
    return PlaceFromBasis(data, counterNow, MaxWrapSchritte(rdOutZeit));
}

int TReadOutStored::PlaceFromBasis(TLoggedData& data, int counterNow, int64_t maxWrap)
{
    const int n = Anz(data);
    const int first = m_iStored + 1;
    int prev = m_Basis.zaehler;
    int f = first;
    while (f < n && ZaehlerSchritte(prev, At(data, f).m_RelZeitstempel, maxWrap) > 0) {
        prev = At(data, f).m_RelZeitstempel;
        ++f;
    }
    // Without a fall of the counter, before the newest record or after it, the read-out time
    // places them all.
    if (f == n && ZaehlerSchritte(prev, counterNow, maxWrap) >= 0)
        return first;
    int64_t summe = 0;
    prev = m_Basis.zaehler;
    for (int i = first; i < f; ++i) {
        TLoggedZeitp& zp = At(data, i);
        summe += ZaehlerSchritte(prev, zp.m_RelZeitstempel, maxWrap) * m_UnitMs;
        prev = zp.m_RelZeitstempel;
        zp.SetZeitUtc(m_Basis.ms + summe);
    }
    return f;
}

int64_t TReadOutStored::MaxWrapSchritte(const wxDateTime& rdOutZeit) const
{
    // Every record not known as stored was recorded after this point: no more steps than the
    // time since then holds (with a step and the drift of a logger's clock to spare) can lie
    // across a wrap of the counter. Otherwise older records may still be in memory.
    if (m_AbMs == TLoggedZeitp::kUtcUnbekannt || m_UnitMs <= 0)
        return kMaxWrapSchritte;
    const int64_t vergangen = std::max<int64_t>(0, Ms(rdOutZeit) - m_AbMs);
    return std::min(kMaxWrapSchritte, vergangen / m_UnitMs + vergangen / m_UnitMs / kDriftTeiler + 2);
}

int TReadOutStored::AlignByValues(const TLoggedData& data, int64_t rdOutMs) const
{
    if (m_Stored.empty() || m_UnitMs <= 0 || !m_Stored.back().m_Zeitstempel.IsValid())
        return -1;
    const size_t from = m_Stored.size() - std::min<size_t>(m_Stored.size(), kAnzStored);
    const TStoredZeitp& newest = m_Stored.back();
    const int64_t ts = Ms(newest.m_Zeitstempel);
    const int64_t toleranz =
        m_UnitMs + kToleranzSekundeMs + std::max<int64_t>(0, rdOutMs - ts) / kDriftTeiler;
    int found = -1;
    int64_t foundAbstand = 0;
    for (int k = m_iStored + 1; k < Anz(data); ++k) {
        const TLoggedZeitp& zp = At(data, k);
        if (!Usable(zp))
            continue;
        const int64_t d = zp.GetZeitUtc() - ts;
        const int64_t abstand = d < 0 ? -d : d;
        if (abstand > toleranz || (found >= 0 && abstand >= foundAbstand))
            continue;
        if (!zp.m_ZpMessw.SameValues(newest.m_ZpMessw) || !PredecessorsMatch(data, k, m_Stored, from))
            continue;
        found = k;
        foundAbstand = abstand;
    }
    return found;
}

namespace {

// The first record from `from` on that has a place in time; the count when none has.
int FirstUsable(const TLoggedData& data, int from)
{
    int first = std::max(0, from);
    while (first < Anz(data) && !Usable(At(data, first)))
        ++first;
    return first;
}

// Moves the records from `first` on that have a place in time by delta milliseconds.
void ShiftFrom(TLoggedData& data, int first, int64_t delta)
{
    for (int i = first; i < Anz(data); ++i) {
        TLoggedZeitp& zp = At(data, i);
        if (Usable(zp))
            zp.PlusMs(delta);
    }
}

} // namespace

void TReadOutStored::Follow(TLoggedData& data, TReadOutFilter& filter) const
{
    if (!m_bGenau || m_Basis.art == EBasis::Keine || m_UnitMs <= 0)
        return;
    // The read-out time places the records after a fall of the counter (the logger lost
    // power), and a PC clock set back puts them before the ones before them. They were made
    // after those all the same: each goes a step after the record before it, where it would not
    // come after it in the day files' whole seconds. The records after it keep their steps.
    int64_t prevMs = m_Basis.ms;
    int prevZaehler = m_Basis.zaehler;
    bool bVerknuepft = m_Basis.bZaehlerFolgt;
    for (int i = m_iStored + 1; i < Anz(data); ++i) {
        TLoggedZeitp& zp = At(data, i);
        if (!Usable(zp))
            continue;
        const int64_t t = zp.GetZeitUtc();
        if (t / 1000 <= prevMs / 1000) {
            int64_t steps = prevZaehler >= 0 ? ZaehlerSchritte(prevZaehler, zp.m_RelZeitstempel) : -1;
            if (steps <= 0)
                steps = 1;
            const int64_t delta = prevMs + steps * m_UnitMs - t;
            // Only an emptied memory links the first record to the stored one. One far before
            // the stored one, further than a PC clock is set, is from another logger or from
            // before: these records are no new ones, their own times and the overlap rule
            // decide.
            if (!bVerknuepft && delta > kUhrSpielraumMs + m_UnitMs)
                return;
            ShiftFrom(data, i, delta);
        }
        bVerknuepft = true;
        prevMs = zp.GetZeitUtc();
        prevZaehler = zp.m_RelZeitstempel;
    }
    filter.m_iNeuAb = m_iStored + 1;
    filter.m_LastKeptUtcMs = m_Basis.ms;
}

void TReadOutStored::AfterStoredSecond(TLoggedData& data) const
{
    const int first = FirstUsable(data, m_iStored + 1);
    if (m_Stored.empty() || first >= Anz(data))
        return;
    // Nothing told where the stored records end. A record in the very second of the newest
    // stored point but with other values is not that point: it was made after it and came out
    // early within its step. The day files keep whole seconds, so it and those after it move
    // on to the next second, less than a second.
    const TLoggedZeitp& zp = At(data, first);
    const TStoredZeitp& newest = m_Stored.back();
    const TDatumUhrzeit sekunde = GanzeSekunde(newest.m_Zeitstempel);
    if (!(GanzeSekunde(zp.m_Zeitstempel) == sekunde) || zp.m_ZpMessw.SameValues(newest.m_ZpMessw))
        return;
    ShiftFrom(data, first, Ms(sekunde) + kToleranzSekundeMs - zp.GetZeitUtc());
}

void TReadOutStored::Nachher(TLoggedData& data, TReadOutFilter& filter, const wxDateTime& rdOutZeit)
{
    filter.SkipInvalidZeitp(data);
    if (m_bVomZaehler && !m_bGenau) {
        // Nothing exact to go by: the records' times are worked out anew at every read-out, so
        // a stored record comes again up to a step away from where it was stored.
        const int found = AlignByValues(data, Ms(rdOutZeit));
        if (found >= 0) {
            SkipAsStored(data, m_iStored + 1, found, filter);
            const TLoggedZeitp& zp = At(data, found);
            m_iStored = found;
            SetBasis(EBasis::InDaten, zp.m_RelZeitstempel, zp.m_LoggerAdr, Ms(m_Stored.back().m_Zeitstempel),
                     true);
            m_bGenau = true;
        }
    }
    if (m_bVomZaehler && m_bGenau)
        Follow(data, filter);
    else if (m_bVomZaehler)
        AfterStoredSecond(data);
    // Records with times of their own from a logger that still holds the stored ones: what is
    // not newer than the stored newest is stored, no overlap.
    filter.m_bStoredBisLastLog =
        !m_bVomZaehler && (m_Lage == ELage::Veraltet || (m_Stand.m_bValid && !m_Stand.m_bGeloescht));
    filter.SkipOldZeitp(data);
}

int TReadOutStored::VerworfenNachBasis(int iErst, int anz) const
{
    const int last = iErst + anz - 1;
    return std::max(0, last - std::max(m_iStored, iErst - 1));
}

TAuslesestand TReadOutStored::NeuerStand(const TLoggedData& data) const
{
    TAuslesestand s;
    const auto newest = std::find_if(data.m_ZpPtrArr.rbegin(), data.m_ZpPtrArr.rend(),
                                     [](const auto& zp) { return !zp->m_bSkip; });
    if (newest != data.m_ZpPtrArr.rend()) {
        s.m_bValid = true;
        if ((*newest)->m_LoggerAdr >= 0) {
            s.m_Zaehler = (*newest)->m_RelZeitstempel;
            s.m_Adresse = (*newest)->m_LoggerAdr;
        }
        s.SetZeitUtc((*newest)->GetZeitUtc());
        return s;
    }
    // Nothing new: the stored newest as found in memory, or what was known.
    if (m_bGenau && m_Basis.art == EBasis::InDaten && m_Basis.adresse >= 0) {
        s.m_bValid = true;
        s.m_Zaehler = m_Basis.zaehler;
        s.m_Adresse = m_Basis.adresse;
        s.SetZeitUtc(m_Basis.ms);
        return s;
    }
    if (m_Lage == ELage::Aktuell)
        return m_Stand;
    if (m_LastLog.m_Datum.m_Jahr > 0 && m_LastLog.IsValid()) {
        s.m_bValid = true;
        s.m_Zeitp = m_LastLog;
    }
    return s;
}
