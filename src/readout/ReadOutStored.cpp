#include "readout/ReadOutStored.h"

#include "comm/StepCounter.h"
#include "device/LoggerData.h"

#include <algorithm>
#include <cstdlib>
#include <climits>

namespace {

// See TReadOutStored::Toleranz: a second for the day files' whole seconds, and this part of a
// span (50 ppm, a generous drift of a logger's clock).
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

// A record of the stand at a local time of the day files, with the offset that time has here.
TAuslesestand SatzAm(int zaehler, int adresse, const TDatumUhrzeit& lokal)
{
    TAuslesestand s;
    s.m_bValid = true;
    s.m_Zaehler = zaehler;
    s.m_Adresse = adresse;
    s.m_Zeitp = lokal;
    int offset = 0;
    UtcMsZuLokal(LokalZuUtcMs(lokal), &offset);
    s.m_UtcOffsetMin = offset;
    return s;
}

} // namespace

TReadOutStored::TReadOutStored(const TAuslesestand& stand, const TDatumUhrzeit& lastLog,
                               std::vector<TStoredZeitp> stored, int unitMs)
    : m_Stand(stand), m_LastLog(lastLog), m_Stored(std::move(stored)), m_UnitMs(unitMs),
      m_AbMs(TLoggedZeitp::kUtcUnbekannt)
{
    if (!m_Stand.m_bValid || !m_Stand.m_Zeitp.IsValid())
        return;
    m_VorlaufS = m_Stand.m_VorlaufS;
    if (m_Stand.Describes(lastLog))
        m_Lage = ELage::Aktuell;
    else if (!m_Stand.m_Neuester && m_Stand.m_Zeitp.GanzeSekunde() < lastLog.GanzeSekunde() && StandPunkt() >= 0)
        m_Lage = ELage::Veraltet;
}

TReadOutStored TReadOutStored::NachStand(const TAuslesestand& stand, const TDatumUhrzeit& lastLog, int unitMs)
{
    TReadOutStored r(TAuslesestand(), lastLog, {}, unitMs);
    r.m_Stand = stand;
    r.m_VorlaufS = stand.m_VorlaufS;
    // The logger tells which records it added since the stand's one was read.
    r.m_bGenau = true;
    if (stand.HasLoggerMarke() && stand.m_Zeitp.IsValid())
        r.Erkannt(-1, {EBasis::Davor, stand, stand.GetZeitUtc(), true}, true);
    return r;
}

bool TReadOutStored::StoredSeit(const TAuslesestand& stand, const TDatumUhrzeit& lastLog,
                                TDatumUhrzeit* pSeit)
{
    if (!stand.m_bValid || !stand.m_Zeitp.IsValid() || !(stand.m_Zeitp.GanzeSekunde() < lastLog.GanzeSekunde()))
        return false;
    *pSeit = stand.m_Zeitp.GanzeSekunde();
    return true;
}

int TReadOutStored::StandPunkt() const
{
    const TDatumUhrzeit s = m_Stand.m_Zeitp.GanzeSekunde();
    for (size_t i = m_Stored.size(); i-- > 0;) {
        const TDatumUhrzeit p = m_Stored[i].m_Zeitstempel.GanzeSekunde();
        if (p == s)
            return static_cast<int>(i);
        if (p < s)
            break;
    }
    return -1;
}

void TReadOutStored::SetBasisInDaten(const TLoggedData& data, int i, const TDatumUhrzeit& p)
{
    const TLoggedZeitp& zp = At(data, i);
    Erkannt(i, {EBasis::InDaten, SatzAm(zp.m_RelZeitstempel, zp.m_LoggerAdr, p), Ms(p), true}, true);
}

void TReadOutStored::Erkannt(int iStored, const TBasis& basis, bool bGenau)
{
    m_iStored = iStored;
    m_Basis = basis;
    m_AbMs = basis.ms;
    m_bGenau = bGenau;
}

int64_t TReadOutStored::Toleranz(int64_t spanneMs) const
{
    return m_UnitMs + kToleranzSekundeMs + std::max<int64_t>(0, spanneMs) / kDriftTeiler;
}

bool TReadOutStored::PasstSeitStand(int64_t ms, int64_t rdOutMs) const
{
    // With room for a PC clock set back meanwhile. A clock now before the stored time was set
    // (or was ahead then): only the room counts.
    const int64_t vergangen = std::max<int64_t>(0, rdOutMs - m_Stand.GetZeitUtc());
    return ms <= vergangen + kUhrSpielraumMs + Toleranz(vergangen);
}

TReadOutStored::TWeg TReadOutStored::Weg(const TLoggedData& data, int zaehler, int ab, int counterNow,
                                         int64_t maxWrap) const
{
    TWeg weg;
    const int n = Anz(data);
    weg.bis.assign(static_cast<size_t>(std::max(0, n - ab)), -1);
    int64_t summe = 0;
    int prev = zaehler;
    for (int j = ab; j <= n; ++j) {
        const int next = j < n ? At(data, j).m_RelZeitstempel : counterNow;
        const int64_t s = ZaehlerSchritte(prev, next, maxWrap);
        // A counter that stands still between two records started again as well.
        if (s < 0 || (s == 0 && j < n))
            return weg;
        summe += s;
        prev = next;
        if (j < n)
            weg.bis[static_cast<size_t>(j - ab)] = summe;
        else
            weg.jetzt = summe;
    }
    return weg;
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
    const int64_t steps = Weg(data, m_Stand.m_Zaehler, k + 1, counterNow, kMaxWrapSchritte).jetzt;
    if (steps < 0)
        return k;
    const int64_t unit = m_UnitMs;
    const int64_t standMs = m_Stand.GetZeitUtc();
    const int64_t abstand = rdOutMs - steps * unit - standMs;
    // Besides the tolerance, the room a PC clock may have been set by, or half the counter's
    // steps where that is more: a recurrence needs as many steps again.
    const int64_t schwelle = std::max<int64_t>(kUhrSpielraumMs, int64_t(m_Stand.m_Zaehler) * unit / 2) +
                             Toleranz(rdOutMs - standMs);
    // A PC clock set far on since makes the stored record look that late too; the records
    // before it still tell it from a recurrence, which would have other records before it.
    return abstand <= schwelle || VorgaengerPassen(data, k, iPunkt, kAnzStored - 1, true) ? k : -1;
}

bool TReadOutStored::VorgaengerPassen(const TLoggedData& data, int k, int iPunkt, int anz, bool bAlle) const
{
    if (bAlle && (k < anz || iPunkt < anz))
        return false;
    // A logger cleared since holds nothing older than its first record, so where points came
    // before the stored newest a first record is never it.
    if (!bAlle && anz >= 1 && iPunkt >= 1 && k == 0)
        return false;
    for (int j = 1; j <= anz && j <= k && j <= iPunkt; ++j) {
        const TLoggedZeitp& zp = At(data, k - j);
        // As a hint, a record without a place in time ends the comparison.
        if (!bAlle && !Usable(zp))
            break;
        if (!zp.m_ZpMessw.SameValues(m_Stored[static_cast<size_t>(iPunkt - j)].m_ZpMessw))
            return false;
    }
    return true;
}

bool TReadOutStored::FolgtStand(const TLoggedData& data, int64_t rdOutMs) const
{
    if (Anz(data) == 0 || !m_Stand.HasLoggerMarke() || m_UnitMs <= 0)
        return false;
    const int64_t s = ZaehlerSchritte(m_Stand.m_Zaehler, At(data, 0).m_RelZeitstempel);
    return s >= 0 && PasstSeitStand(s * m_UnitMs, rdOutMs);
}

bool TReadOutStored::NeustartPasst(const TLoggedData& data, int counterNow, int64_t rdOutMs) const
{
    const int n = Anz(data);
    if (n == 0 || m_UnitMs <= 0)
        return false;
    // The counter starts from 0 with the power; each fall ends a start that counted up to the
    // record before it. Those spans follow each other, so together they fit in the time since.
    int64_t schritte = 0;
    int prev = At(data, 0).m_RelZeitstempel;
    for (int j = 1; j <= n; ++j) {
        const int next = j < n ? At(data, j).m_RelZeitstempel : counterNow;
        if (ZaehlerSchritte(prev, next) < 0)
            schritte += prev;
        prev = next;
    }
    schritte += prev;
    return PasstSeitStand(schritte * m_UnitMs, rdOutMs);
}

int TReadOutStored::MatchLuecke(const TLoggedData& data, int g, int iPunkt) const
{
    const size_t first = static_cast<size_t>(iPunkt) + 1;
    const int nachher = static_cast<int>(m_Stored.size() - first);
    if (iPunkt < 0 || nachher <= 0 || g + nachher > Anz(data))
        return -1;
    // Values alone repeat (a logger cleared again since the stand, the same values every
    // time): each record must also lie as many steps after the one before as its point lies
    // after the point before, to within the tolerance, as the times are worked out anew.
    int prevZaehler = m_Stand.m_Zaehler;
    int64_t prevMs = Ms(m_Stored[static_cast<size_t>(iPunkt)].m_Zeitstempel);
    for (int i = 0; i < nachher; ++i) {
        const TLoggedZeitp& zp = At(data, g + i);
        const TStoredZeitp& pt = m_Stored[first + static_cast<size_t>(i)];
        if (!zp.m_ZpMessw.SameValues(pt.m_ZpMessw))
            return -1;
        const int64_t ptMs = Ms(pt.m_Zeitstempel);
        if (prevZaehler >= 0 && m_UnitMs > 0) {
            const int64_t steps = ZaehlerSchritte(prevZaehler, zp.m_RelZeitstempel);
            const int64_t dt = ptMs - prevMs;
            if (steps < 0 || std::abs(steps * m_UnitMs - dt) > Toleranz(dt))
                return -1;
        }
        prevZaehler = zp.m_RelZeitstempel;
        prevMs = ptMs;
    }
    return g + nachher - 1;
}

void TReadOutStored::Erkennen(const TLoggedData& data, int counterNow, int64_t rdOutMs)
{
    const int iPunkt = StandPunkt();
    // The stand's record in this memory, found by its marks.
    const int k = !m_Stand.m_bGeloescht && m_Stand.HasLoggerMarke() ? FindMarke(data, iPunkt, counterNow, rdOutMs) : -1;
    const TBasis standBasis{EBasis::InDaten, m_Stand, m_Stand.GetZeitUtc(), true};
    // Where the records not known as stored begin: after it; at the memory's first record where
    // the logger was cleared since, or where the memory went round past the stored record or
    // was emptied (its marks not found while the stand is current).
    int g = -1;
    if (m_Stand.m_bGeloescht || (k < 0 && m_Stand.HasLoggerMarke() && m_Lage == ELage::Aktuell))
        g = 0;
    else if (k >= 0)
        g = k + 1;
    if (g < 0)
        return;
    if (m_Lage != ELage::Aktuell) {
        // Points stored after the stand's (a run that ended before it kept its record) are the
        // records after where the stored ones end, one by one. Where they are not, the records
        // up to the stand's are still known as stored, but no later one as new.
        const int bis = MatchLuecke(data, g, iPunkt);
        if (bis >= 0)
            SetBasisInDaten(data, bis, m_Stored.back().m_Zeitstempel);
        else if (k >= 0)
            Erkannt(k, standBasis, false);
        return;
    }
    if (k >= 0) {
        Erkannt(k, standBasis, true);
        return;
    }
    // Cleared since, or the stored records gone: the records came after the stand's one only
    // where they can have. Their steps count from it only where the counter follows it; a
    // restart of the counter breaks that link. Another logger in its place, whose counter
    // tells of more time than has passed, has records of its own times.
    const bool bVerknuepft = FolgtStand(data, rdOutMs);
    if (bVerknuepft || NeustartPasst(data, counterNow, rdOutMs))
        Erkannt(-1, {EBasis::Davor, m_Stand, m_Stand.GetZeitUtc(), bVerknuepft}, true);
}

int TReadOutStored::Vorher(TLoggedData& data, TReadOutFilter& filter, int counterNow, const wxDateTime& rdOutZeit,
                           bool bVomZaehler)
{
    m_bVomZaehler = bVomZaehler;
    if (m_Lage != ELage::Keine)
        Erkennen(data, counterNow, Ms(rdOutZeit));
    if (bVomZaehler)
        UhrMessen(data, counterNow, rdOutZeit);
    SkipAsStored(data, 0, m_iStored, filter);
    m_EigenMs.assign(static_cast<size_t>(Anz(data)), TLoggedZeitp::kUtcUnbekannt);
    if (!bVomZaehler || !m_Basis.bVerknuepft || m_Basis.satz.m_Zaehler < 0)
        return m_iStored + 1;
    return PlaceFromBasis(data, counterNow, rdOutZeit);
}

int TReadOutStored::PlaceFromBasis(TLoggedData& data, int counterNow, const wxDateTime& rdOutZeit)
{
    const int first = m_iStored + 1;
    const TWeg weg = Weg(data, m_Basis.satz.m_Zaehler, first, counterNow, MaxWrapSchritte(rdOutZeit));
    // Without a fall of the counter, before the newest record or after it, the read-out time
    // places them all, unless the PC clock is behind: the stored record's time and the steps
    // since tell their times then, where the clock would put them before the stored ones.
    const bool bNachSchritten = weg.jetzt >= 0 && m_bGenau && UhrZurueck(Ms(rdOutZeit));
    if (weg.jetzt >= 0 && !bNachSchritten)
        return first;
    // How much later than the clock of this run says the records go where it is behind: the
    // same for all of them, as they lie the same steps from the stored one and from now (the
    // record file keeps it, to measure the clock by next time).
    const int64_t versatz =
        bNachSchritten ? std::max<int64_t>(0, Schranke() + weg.jetzt * m_UnitMs - Ms(rdOutZeit)) : 0;
    int i = first;
    for (; i < Anz(data) && weg.bis[static_cast<size_t>(i - first)] >= 0; ++i) {
        const int64_t t = Schranke() + weg.bis[static_cast<size_t>(i - first)] * m_UnitMs;
        At(data, i).SetZeitUtc(t);
        m_EigenMs[static_cast<size_t>(i)] = t - versatz;
    }
    return i;
}

int64_t TReadOutStored::MaxWrapSchritte(const wxDateTime& rdOutZeit) const
{
    // Every record not known as stored was recorded after this point: no more steps than the
    // time since then holds (with a step and the drift of a logger's clock to spare) can lie
    // across a wrap of the counter. Otherwise older records may still be in memory.
    if (m_AbMs == TLoggedZeitp::kUtcUnbekannt || m_UnitMs <= 0)
        return kMaxWrapSchritte;
    const int64_t vergangen = std::max<int64_t>(0, Ms(rdOutZeit) - m_AbMs);
    return std::min(kMaxWrapSchritte, (vergangen + Toleranz(vergangen)) / m_UnitMs + 1);
}

int TReadOutStored::AlignByValues(const TLoggedData& data, int64_t rdOutMs) const
{
    if (m_Stored.empty() || m_UnitMs <= 0 || !m_Stored.back().m_Zeitstempel.IsValid())
        return -1;
    const int iNeuester = static_cast<int>(m_Stored.size()) - 1;
    const int anzVorher = std::min(iNeuester, kAnzStored - 1);
    const TStoredZeitp& newest = m_Stored.back();
    const int64_t ts = Ms(newest.m_Zeitstempel);
    const int64_t toleranz = Toleranz(rdOutMs - ts);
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
        if (!zp.m_ZpMessw.SameValues(newest.m_ZpMessw) || !VorgaengerPassen(data, k, iNeuester, anzVorher, false))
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

void TReadOutStored::UhrMessen(const TLoggedData& data, int counterNow, const wxDateTime& rdOutZeit)
{
    if (!m_bGenau || !m_Basis.bVerknuepft || m_Basis.satz.m_Zaehler < 0 || m_UnitMs <= 0)
        return;
    // Where the counter started again, no steps lead from the base to now.
    const int64_t steps = Weg(data, m_Basis.satz.m_Zaehler, m_iStored + 1, counterNow, MaxWrapSchritte(rdOutZeit)).jetzt;
    if (steps < 0)
        return;
    const int64_t rdOutMs = Ms(rdOutZeit);
    // The base's own time by this run's clock against the one the clock of its run gave it;
    // both lie somewhere in the base's step.
    const int64_t jetzt = rdOutMs - steps * m_UnitMs;
    const int64_t damals = m_Basis.ms - int64_t(m_Basis.satz.m_VersatzS) * 1000;
    const int64_t gestellt = jetzt - damals;
    if (std::abs(gestellt) <= Toleranz(rdOutMs - m_Basis.ms))
        return;
    const int64_t vorlaufMs = int64_t(m_VorlaufS) * 1000;
    // Set back after it was found ahead: as far as that, the clock was put right.
    if (gestellt < 0 && vorlaufMs > 0)
        m_KorrekturMs = std::min(-gestellt, vorlaufMs);
    m_VorlaufS = static_cast<int>(std::clamp<int64_t>((vorlaufMs + gestellt) / 1000, INT_MIN, INT_MAX));
}

bool TReadOutStored::UhrZurueck(int64_t rdOutMs) const
{
    // What the record file knows of the clock is a sum of measurements, each off by up to the
    // tolerance: a clock found behind by less than a few of those is taken as right.
    return int64_t(m_VorlaufS) * 1000 < -(Toleranz(rdOutMs - m_Basis.ms) + kUhrMessSpielMs);
}

int TReadOutStored::NeuAb() const
{
    return m_bGenau && m_Basis.art != EBasis::Keine ? m_iStored + 1 : INT_MAX;
}

void TReadOutStored::Follow(TLoggedData& data, TReadOutFilter& filter)
{
    // The read-out time places the records after a fall of the counter (the logger lost
    // power), and a PC clock set back puts records before the ones before them. They were made
    // after those all the same: each goes a second after the record before it, where it would
    // not come after it in the day files' whole seconds. The records after it keep their own
    // times unless they too come before, so no error is carried on to later records.
    m_EigenMs.resize(static_cast<size_t>(Anz(data)), TLoggedZeitp::kUtcUnbekannt);
    int64_t prevMs = Schranke();
    for (int i = NeuAb(); i < Anz(data); ++i) {
        TLoggedZeitp& zp = At(data, i);
        if (!Usable(zp))
            continue;
        const int64_t t = zp.GetZeitUtc();
        // Where the counter placed it, what this run's clock says is known already.
        if (m_EigenMs[static_cast<size_t>(i)] == TLoggedZeitp::kUtcUnbekannt)
            m_EigenMs[static_cast<size_t>(i)] = t;
        if (GanzeSekundeMs(t) <= GanzeSekundeMs(prevMs)) {
            const int64_t nach = (GanzeSekundeMs(prevMs) + 1) * 1000;
            // Within a step the read-out time cannot tell a record's time anyway.
            if (nach - t > m_UnitMs)
                filter.m_Nachgerueckt.Add(nach - t);
            zp.SetZeitUtc(nach);
        }
        prevMs = zp.GetZeitUtc();
    }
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
    const TDatumUhrzeit sekunde = newest.m_Zeitstempel.GanzeSekunde();
    if (!(zp.m_Zeitstempel.GanzeSekunde() == sekunde) || zp.m_ZpMessw.SameValues(newest.m_ZpMessw))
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
            SetBasisInDaten(data, found, m_Stored.back().m_Zeitstempel);
        }
    }
    if (m_bVomZaehler && m_bGenau) {
        Follow(data, filter);
        filter.m_iNeuAb = NeuAb();
        filter.m_LastKeptUtcMs = Schranke();
        filter.m_NeuLastKeptLokal = m_KorrekturMs == 0 ? m_Basis.satz.m_Zeitp : UtcMsZuLokal(Schranke());
    } else if (m_bVomZaehler) {
        AfterStoredSecond(data);
    }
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
    return NeuerStand(data, Anz(data) - 1);
}

bool TReadOutStored::GehtUnterGespeicherte(const TDatumUhrzeit& zeit) const
{
    return !(m_LastLog.GanzeSekunde() < zeit.GanzeSekunde());
}

TAuslesestand TReadOutStored::NeuerStand(const TLoggedData& data, int bis) const
{
    TAuslesestand s;
    const auto ende = data.m_ZpPtrArr.rend() - std::clamp(bis + 1, 0, Anz(data));
    const auto newest =
        std::find_if(ende, data.m_ZpPtrArr.rend(), [](const auto& zp) { return !zp->m_bSkip; });
    if (newest != data.m_ZpPtrArr.rend()) {
        s.m_bValid = true;
        if ((*newest)->m_LoggerAdr >= 0) {
            s.m_Zaehler = (*newest)->m_RelZeitstempel;
            s.m_Adresse = (*newest)->m_LoggerAdr;
        }
        s.SetZeitUtc((*newest)->GetZeitUtc());
        const size_t i = static_cast<size_t>(data.m_ZpPtrArr.rend() - newest - 1);
        // Placed later here, and by the day file's merge where its second was taken (the merge
        // may place it a second earlier too: that is no later).
        if (i < m_EigenMs.size() && m_EigenMs[i] != TLoggedZeitp::kUtcUnbekannt)
            s.m_VersatzS = static_cast<int>(std::max<int64_t>(0, ((*newest)->GetZeitUtc() - m_EigenMs[i]) / 1000));
        s.m_VorlaufS = m_VorlaufS;
        MitNeuestem(s);
        return s;
    }
    // Nothing new: the stored newest as found in memory, with its time as the day files keep
    // it (whatever zone the PC has now), or what was known.
    if (m_bGenau && m_Basis.art == EBasis::InDaten && m_Basis.satz.m_Adresse >= 0) {
        s = m_Basis.satz;
        // The next run measures the clock against the same record again: what this one found
        // must not count twice.
        s.m_VorlaufS = m_Stand.m_bValid ? m_Stand.m_VorlaufS : 0;
        MitNeuestem(s);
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

void TReadOutStored::MitNeuestem(TAuslesestand& s) const
{
    s.m_Neuester.reset();
    if (m_LastLog.m_Datum.m_Jahr > 0 && m_LastLog.IsValid() && s.m_Zeitp.GanzeSekunde() < m_LastLog.GanzeSekunde())
        s.m_Neuester = m_LastLog.GanzeSekunde();
}
