// The time stamps of records from loggers that store only their step counter.
#include "readout/ReadOut.h"

#include "comm/Logger.h"
#include "device/DevList.h"
#include "device/LoggerData.h"
#include "readout/ReadOutUi.h"

#include <cstdint>

namespace {

// Marks records 0 to last skipped; returns how many were not skipped before.
int SkipBis(TLoggedData& data, int last)
{
    int anz = 0;
    for (int i = 0; i <= last; ++i) {
        TLoggedZeitp& zp = *data.m_ZpPtrArr[static_cast<size_t>(i)];
        if (!zp.m_bSkip)
            ++anz;
        zp.m_bSkip = true;
    }
    return anz;
}

constexpr int64_t kMinuteMs = 60000;

// The loggers' step counter has 24 bits and starts again at 0 after 2^24 steps (about 5.3 years
// at 10 s). A later counter below an earlier one is that wrap only when few steps lie across
// it; a larger fall is a restart of the counter (the logger lost power), which no step count
// bridges. Taking a restart for a wrap would place records years away, so the bound is tight.
constexpr int64_t kCounterRange = int64_t(1) << 24;
constexpr int64_t kMaxWrapSteps = int64_t(1) << 20; // about 121 days at 10 s

// Steps from counter `from` forward to counter `to`; -1 when `to` cannot follow `from`.
int64_t Schritte(int from, int to)
{
    if (to >= from)
        return static_cast<int64_t>(to) - from;
    const int64_t wrapped = static_cast<int64_t>(to) + kCounterRange - from;
    return wrapped > 0 && wrapped <= kMaxWrapSteps ? wrapped : -1;
}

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

bool CReadOut::SetZeitstempel(TLoggedData& data, CLogger* pLogger, int counterNow, const TDatumUhrzeit& rdOutZeit,
                              const CDevList& devs, IBusyCursor* pBusy, int* pAnzVerworfen)
{
    int anzVerworfen = 0;
    if (pAnzVerworfen)
        *pAnzVerworfen = 0;
    wxCHECK_MSG(pLogger, false, "pLogger");
    if (!IsZeitstempelVomZaehler(pLogger, devs))
        return true;
    const int anz = data.GetAnzZeitp();
    if (anz == 0)
        return true;

    // Drops records 0 to last: they cannot be placed in time.
    auto verwerfen = [&](int last) {
        anzVerworfen += SkipBis(data, last);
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
    auto& zps = data.m_ZpPtrArr;
    TLoggedZeitp& newest = *zps[static_cast<size_t>(anz - 1)];

    bool bAnchored = false;
    if (!m_bSilent) {
        stop();
        TZeitbasisAntwort basis;
        if (!GetReadOutUi().AskZeitbasis(m_pParent, basis))
            return false;
        start();
        if (!basis.bConnected) {
            newest.m_Zeitstempel = TDatumUhrzeit(basis.Datum, basis.Zeit);
            bAnchored = true;
        }
    }
    if (!bAnchored) {
        // 64 bits from the start: the counters are the logger's, not to be trusted to be close.
        const int64_t steps = Schritte(newest.m_RelZeitstempel, counterNow);
        int64_t diff = steps * unit;
        if (steps < 0) {
            // The counter started again after the newest record: its distance is unknown.
            if (m_bSilent) {
                verwerfen(anz - 1);
                return true;
            }
            stop();
            TUnterbrechungAntwort antwort;
            if (!GetReadOutUi().AskUnterbrechung(m_pParent, rdOutZeit, anz, antwort))
                return false;
            start();
            if (antwort.bVerwerfen) {
                verwerfen(anz - 1);
                return true;
            }
            diff = antwort.Minuten * kMinuteMs;
        }
        newest.m_Zeitstempel = rdOutZeit.PlusMs(-diff);
    }

    const TDatumUhrzeit anker = newest.m_Zeitstempel;
    int64_t summe = 0;
    for (int i = anz - 2; i >= 0; --i) {
        const TLoggedZeitp& next = *zps[static_cast<size_t>(i + 1)];
        TLoggedZeitp& zp = *zps[static_cast<size_t>(i)];
        int64_t gap = Schritte(zp.m_RelZeitstempel, next.m_RelZeitstempel) * unit;
        if (gap <= 0) {
            // Two records without time between them: the recording was interrupted.
            if (m_bSilent) {
                verwerfen(i);
                return true;
            }
            stop();
            TUnterbrechungAntwort antwort;
            if (!GetReadOutUi().AskUnterbrechung(m_pParent, next.m_Zeitstempel, i + 1, antwort))
                return false;
            start();
            if (antwort.bVerwerfen) {
                verwerfen(i);
                return true;
            }
            gap = antwort.Minuten * kMinuteMs;
        }
        summe += gap;
        zp.m_Zeitstempel = anker.PlusMs(-summe);
    }
    return true;
}
