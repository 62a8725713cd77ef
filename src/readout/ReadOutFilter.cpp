#include "readout/ReadOutFilter.h"

#include "device/LoggerData.h"
#include "readout/StepCounter.h"

#include <algorithm>

namespace {

// A step, a second for the day files' whole seconds, and this part of the time since the
// stored point (50 ppm, a generous drift of a logger's clock) is how far a record read before
// may have moved.
constexpr int64_t kToleranzSekundeMs = 1000;
constexpr int64_t kDriftTeiler = 20000;

int64_t Ms(const TDatumUhrzeit& t)
{
    return t.GetWxDateTime().GetValue().GetValue();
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

// The records right before record k against the stored points before the newest, in order,
// as far as both go (a record left out ends the comparison). A logger cleared since holds
// nothing older than its first record, so with more than one point stored a first record is
// never the stored newest.
bool PredecessorsMatch(const TLoggedData& data, int k, const std::vector<TStoredZeitp>& stored)
{
    const int m = static_cast<int>(stored.size());
    if (m >= 2 && k == 0)
        return false;
    for (int j = 1; j < m && j <= k; ++j) {
        const TLoggedZeitp& zp = *data.m_ZpPtrArr[static_cast<size_t>(k - j)];
        if (!Usable(zp))
            break;
        if (!zp.m_ZpMessw.SameValues(stored[static_cast<size_t>(m - 1 - j)].m_ZpMessw))
            return false;
    }
    return true;
}

} // namespace

TReadOutFilter::TReadOutFilter(const TDatumUhrzeit& lastLogZeitp)
    : m_LastLogZeitp(lastLogZeitp), m_LastKeptZeitp(lastLogZeitp)
{
}

void TReadOutFilter::SkipInvalidZeitp(TLoggedData& data)
{
    for (auto& zp : data.m_ZpPtrArr) {
        if (zp->m_bSkip || zp->m_Zeitstempel.IsValid())
            continue;
        zp->m_bSkip = true;
        ++m_AnzInvalid;
    }
}

void TReadOutFilter::SkipOldZeitp(TLoggedData& data)
{
    for (auto& zp : data.m_ZpPtrArr) {
        if (zp->m_bSkip)
            continue;
        // The day files keep whole seconds: a point in the second of one kept before would be
        // stored at the same time.
        if (GanzeSekunde(zp->m_Zeitstempel) <= GanzeSekunde(m_LastKeptZeitp)) {
            zp->m_bSkip = true;
            if (m_bStoredBisLastLog && m_LastKeptZeitp == m_LastLogZeitp) {
                ++m_AnzStored;
                continue;
            }
            ++m_AnzOld;
            if (m_LastLogZeitp < m_LastKeptZeitp)
                ++m_AnzBackwards;
        } else {
            m_LastKeptZeitp = zp->m_Zeitstempel;
        }
    }
}

int TReadOutFilter::AlignToStored(TLoggedData& data, const std::vector<TStoredZeitp>& stored,
                                  const TDatumUhrzeit& rdOutZeit, int unitMs)
{
    if (stored.empty() || unitMs <= 0 || !stored.back().m_Zeitstempel.IsValid())
        return -1;
    const TStoredZeitp& newest = stored.back();
    const int64_t ts = Ms(newest.m_Zeitstempel);
    const int64_t toleranz =
        unitMs + kToleranzSekundeMs + std::max<int64_t>(0, Ms(rdOutZeit) - ts) / kDriftTeiler;

    auto& zps = data.m_ZpPtrArr;
    const int n = static_cast<int>(zps.size());
    int found = -1;
    int64_t foundAbstand = 0;
    for (int k = 0; k < n; ++k) {
        const TLoggedZeitp& zp = *zps[static_cast<size_t>(k)];
        if (!Usable(zp))
            continue;
        const int64_t d = Ms(zp.m_Zeitstempel) - ts;
        const int64_t abstand = d < 0 ? -d : d;
        if (abstand > toleranz || (found >= 0 && abstand >= foundAbstand))
            continue;
        if (!zp.m_ZpMessw.SameValues(newest.m_ZpMessw) || !PredecessorsMatch(data, k, stored))
            continue;
        found = k;
        foundAbstand = abstand;
    }
    if (found < 0)
        return -1;

    // The found record and those before it go onto the stored times; the later ones keep
    // their own unless they would not come after the stored point.
    const int64_t delta = Ms(zps[static_cast<size_t>(found)]->m_Zeitstempel) - ts;
    for (int i = 0; i < n; ++i) {
        TLoggedZeitp& zp = *zps[static_cast<size_t>(i)];
        if (Usable(zp) && (i <= found || delta < 0))
            zp.m_Zeitstempel = zp.m_Zeitstempel.PlusMs(-delta);
    }
    return found;
}

int TReadOutFilter::SkipStored(TLoggedData& data, const TAuslesestand& stand, const TZpMessw& storedNewest,
                               int* pAnzDavor)
{
    if (pAnzDavor)
        *pAnzDavor = 0;
    if (!stand.TellsStored())
        return 0;
    auto& zps = data.m_ZpPtrArr;
    auto carries = [](const TLoggedZeitp& zp, int zaehler, int adresse) {
        return zp.m_LoggerAdr == adresse && zp.m_RelZeitstempel == zaehler;
    };
    // One memory address holds one record at a time: at most one record can match.
    int found = -1;
    for (size_t k = 0; k < zps.size() && found < 0; ++k) {
        if (carries(*zps[k], stand.m_Zaehler, stand.m_Adresse) && zps[k]->m_ZpMessw.SameValues(storedNewest))
            found = static_cast<int>(k);
    }
    // Without its oldest stored record (overwritten since) nothing older is left either.
    int first = 0;
    for (int k = 0; k <= found && stand.m_AdresseAb >= 0; ++k) {
        if (carries(*zps[static_cast<size_t>(k)], stand.m_ZaehlerAb, stand.m_AdresseAb)) {
            first = k;
            break;
        }
    }
    for (int k = first; k <= found; ++k)
        zps[static_cast<size_t>(k)]->m_bSkip = true;
    m_AnzStored = found + 1 - first;
    if (pAnzDavor && found >= 0)
        *pAnzDavor = first;
    return found + 1;
}

void TReadOutFilter::FollowStored(TLoggedData& data, int iErst, const TAuslesestand& stand, int unitMs)
{
    if (!stand.m_bValid || !stand.m_Zeitp.IsValid())
        return;
    auto& zps = data.m_ZpPtrArr;
    const int n = static_cast<int>(zps.size());
    int first = std::max(0, iErst);
    while (first < n && !Usable(*zps[static_cast<size_t>(first)]))
        ++first;
    if (first >= n)
        return;
    const TLoggedZeitp& zpFirst = *zps[static_cast<size_t>(first)];
    // The day files keep whole seconds: a record in the second of the stand's point would be
    // stored at its time.
    if (GanzeSekunde(zpFirst.m_Zeitstempel) > GanzeSekunde(stand.m_Zeitp))
        return;
    const int64_t ts = Ms(stand.m_Zeitp);
    const int64_t t = Ms(zpFirst.m_Zeitstempel);
    int64_t steps = stand.m_Zaehler >= 0 ? ZaehlerSchritte(stand.m_Zaehler, zpFirst.m_RelZeitstempel) : -1;
    if (steps <= 0)
        steps = 1;
    const int64_t delta = ts + steps * unitMs - t;
    for (int i = first; i < n; ++i) {
        TLoggedZeitp& zp = *zps[static_cast<size_t>(i)];
        if (Usable(zp))
            zp.m_Zeitstempel = zp.m_Zeitstempel.PlusMs(delta);
    }
}
