// Deciding which records of a full logger memory are stored already: 32768 records with a record
// file that tells the stored newest, and with one a day (8640 points) behind the day files, so
// that every point written after it is matched to its record; against the plain leaving-out of
// records that are not newer than the stored newest over the same records. Both measured in the
// same run; the best of several runs each.

#include "BenchUtil.h"
#include "device/DevList.h"
#include "device/Device.h"
#include "device/LoggerData.h"
#include "readout/ReadOutStored.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr int kRecords = 32768;
constexpr int kUnit = 10000;
constexpr int kRuns = 20;

TLoggedInfo* MakeInfo(const CDevList& devs)
{
    auto* info = new TLoggedInfo(1);
    (*info)[0].m_DevTyp = devs[0].GetDevTyp();
    (*info)[0].m_BezAnalog.resize(static_cast<size_t>(devs[0].GetAnzAnalog()));
    (*info)[0].m_BezDigital.resize(static_cast<size_t>(devs[0].GetAnzDigital()));
    return info;
}

} // namespace

int main()
{
    wxInitializer init;
    CDevList devs;
    devs.AddDev(DEVTYP_MK110, 0, 0);
    TLoggedData data;
    data.AddZeitp(MakeInfo(devs), kRecords);
    const TDatumUhrzeit t0(1, 3, 2024, 0, 0, 0, 0);
    const int c0 = 100000;
    std::vector<TDatumUhrzeit> zeiten;
    for (int k = 0; k < kRecords; ++k) {
        TLoggedZeitp& zp = *data.m_ZpPtrArr[static_cast<size_t>(k)];
        zp.m_RelZeitstempel = c0 + k;
        zp.m_LoggerAdr = 16 * k;
        TMwAnalog& a = zp.m_ZpMessw.m_DevMessw[0].m_Analog[0];
        a.m_Einheit = dimlos;
        a.m_pBereich = GetEhBereich(dimlos);
        a.m_Wert = k % 977;
        zeiten.push_back(t0.PlusMs(int64_t(k) * kUnit));
    }
    // Stored up to record iLast; the record file names record iLast - hinter.
    const int iLast = kRecords - 100;
    bool ok = true;
    for (const int hinter : {0, 8640}) {
        std::vector<TStoredZeitp> stored;
        for (int k = iLast - hinter; k <= iLast; ++k)
            stored.push_back(TStoredZeitp{zeiten[static_cast<size_t>(k)],
                                          data.m_ZpPtrArr[static_cast<size_t>(k)]->m_ZpMessw});
        TAuslesestand stand;
        stand.m_bValid = true;
        stand.m_Zaehler = c0 + iLast - hinter;
        stand.m_Adresse = 16 * (iLast - hinter);
        stand.m_Zeitp = zeiten[static_cast<size_t>(iLast - hinter)];
        const TDatumUhrzeit lastLog = zeiten[static_cast<size_t>(iLast)];
        const TDatumUhrzeit rdOut = zeiten.back().PlusMs(kUnit);

        auto reset = [&] {
            for (int k = 0; k < kRecords; ++k) {
                TLoggedZeitp& zp = *data.m_ZpPtrArr[static_cast<size_t>(k)];
                zp.m_bSkip = false;
                zp.m_Zeitstempel = zeiten[static_cast<size_t>(k)];
            }
        };
        double best = 0;
        double baseline = 0;
        int anzStored = 0;
        for (int run = 0; run < kRuns; ++run) {
            reset();
            std::vector<TStoredZeitp> points = stored; // the job reads them from the day files
            auto t = std::chrono::steady_clock::now();
            TReadOutStored rule(stand, lastLog, std::move(points), kUnit);
            TReadOutFilter filter(lastLog);
            rule.Vorher(data, filter, c0 + kRecords, rdOut.GetWxDateTime(), true);
            rule.Nachher(data, filter, rdOut.GetWxDateTime());
            Keep(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
            anzStored = filter.m_AnzStored;

            reset();
            t = std::chrono::steady_clock::now();
            TReadOutFilter plain(lastLog);
            plain.SkipInvalidZeitp(data);
            plain.SkipOldZeitp(data);
            Keep(baseline, std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
        }
        std::printf("%d records, %d known as stored (a record file %d points behind)\n", kRecords, anzStored,
                    hinter);
        std::printf("rule %8.3f ms, leaving out the not newer %8.3f ms, ratio %.2f\n", best * 1e3,
                    baseline * 1e3, best / baseline);
        ok = ok && anzStored == iLast + 1;
    }
    return ok ? 0 : 1;
}
