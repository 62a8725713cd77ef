// The time stamps of records from loggers that store only their step counter.
#include "readout/ReadOut.h"

#include "comm/Logger.h"
#include "comm/StepCounter.h"
#include "device/DevList.h"
#include "device/LoggerData.h"
#include "readout/ReadOutUi.h"

#include <algorithm>
#include <cstdint>

namespace {

// Marks records first to last skipped; returns how many were not skipped before.
int SkipBis(TLoggedData& data, int first, int last)
{
    int anz = 0;
    for (int i = first; i <= last; ++i) {
        TLoggedZeitp& zp = *data.m_ZpPtrArr[static_cast<size_t>(i)];
        if (!zp.m_bSkip)
            ++anz;
        zp.m_bSkip = true;
    }
    return anz;
}

constexpr int64_t kMinuteMs = 60000;

} // namespace

bool CReadOut::IsZeitstempelVomZaehler(CLogger* pLogger, const CDevList& devs)
{
    if (pLogger->HasAbsTimeStamps())
        return false;
    // The memory read-out stamps the records from the device's own clock.
    for (int i = 0; i < devs.GetAnzDev(); ++i) {
        if (devs[static_cast<unsigned>(i)].HasDevRTC())
            return false;
    }
    return true;
}

bool CReadOut::SetZeitstempel(TLoggedData& data, CLogger* pLogger, int counterNow, const wxDateTime& rdOutZeit,
                              const CDevList& devs, IBusyCursor* pBusy, int* pAnzVerworfen,
                              const TZeitstempelRahmen& rahmen)
{
    int anzVerworfen = 0;
    if (pAnzVerworfen)
        *pAnzVerworfen = 0;
    wxCHECK_MSG(pLogger, false, "pLogger");
    if (!IsZeitstempelVomZaehler(pLogger, devs))
        return true;
    const int anz = data.GetAnzZeitp();
    auto& zps = data.m_ZpPtrArr;
    // Records before iErst are decided already (stored before, or placed after the stored
    // ones); records skipped are counted through for the steps between the others all the same.
    const int iErst = std::max(0, rahmen.iErst);
    auto anzOffen = [&zps, iErst](int last) {
        return static_cast<int>(
            std::count_if(zps.begin() + iErst, zps.begin() + last + 1, [](const auto& zp) { return !zp->m_bSkip; }));
    };
    if (iErst >= anz || anzOffen(anz - 1) == 0)
        return true;
    const bool bFragen = !m_bSilent && rahmen.bFragen;
    const int64_t maxWrap = rahmen.maxWrapSchritte;

    // Drops records iErst to last: they cannot be placed in time.
    auto verwerfen = [&](int last) {
        anzVerworfen += SkipBis(data, iErst, last);
        if (pAnzVerworfen)
            *pAnzVerworfen = anzVerworfen;
    };
    auto start = [pBusy] {
        if (pBusy)
            pBusy->Start();
    };
    auto stop = [pBusy] {
        if (pBusy)
            pBusy->Stop();
    };

    const int64_t unit = pLogger->GetTimeStampUnitMs();
    TLoggedZeitp& newest = *zps[static_cast<size_t>(anz - 1)];

    bool bAnchored = false;
    if (bFragen) {
        stop();
        TZeitbasisAntwort basis;
        if (!GetReadOutUi().AskZeitbasis(m_pParent, basis))
            return false;
        start();
        if (!basis.bConnected) {
            newest.SetZeitUtc(LokalZuUtcMs(TDatumUhrzeit(basis.Datum, basis.Zeit)));
            bAnchored = true;
        }
    }
    if (!bAnchored) {
        // 64 bits from the start: the counters are the logger's, not to be trusted to be close.
        const int64_t steps = ZaehlerSchritte(newest.m_RelZeitstempel, counterNow, maxWrap);
        int64_t diff = steps * unit;
        if (steps < 0) {
            // The counter started again after the newest record: its distance is unknown.
            if (!bFragen) {
                verwerfen(anz - 1);
                return true;
            }
            stop();
            TUnterbrechungAntwort antwort;
            if (!GetReadOutUi().AskUnterbrechung(m_pParent, TDatumUhrzeit(rdOutZeit), anzOffen(anz - 1), antwort))
                return false;
            start();
            if (antwort.bVerwerfen) {
                verwerfen(anz - 1);
                return true;
            }
            diff = antwort.Minuten * kMinuteMs;
        }
        newest.SetZeitUtc(rdOutZeit.GetValue().GetValue() - diff);
    }

    // As instants: local times would repeat an hour when summer time ends.
    const int64_t anker = newest.GetZeitUtc();
    int64_t summe = 0;
    for (int i = anz - 2; i >= iErst; --i) {
        const TLoggedZeitp& next = *zps[static_cast<size_t>(i + 1)];
        TLoggedZeitp& zp = *zps[static_cast<size_t>(i)];
        int64_t gap = ZaehlerSchritte(zp.m_RelZeitstempel, next.m_RelZeitstempel, maxWrap) * unit;
        if (gap <= 0) {
            // Two records without time between them: the recording was interrupted. What
            // comes before is stored already, or cannot be placed.
            const int offen = anzOffen(i);
            if (offen == 0)
                return true;
            if (!bFragen) {
                verwerfen(i);
                return true;
            }
            stop();
            TUnterbrechungAntwort antwort;
            if (!GetReadOutUi().AskUnterbrechung(m_pParent, next.m_Zeitstempel, offen, antwort))
                return false;
            start();
            if (antwort.bVerwerfen) {
                verwerfen(i);
                return true;
            }
            gap = antwort.Minuten * kMinuteMs;
        }
        summe += gap;
        zp.SetZeitUtc(anker - summe);
    }
    return true;
}
