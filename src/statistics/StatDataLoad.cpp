/*
 * Runs the statistics load. For each time point it finds the period's daily files, keeps the cache
 * of that point's year loaded, and reuses the slot's entry when it still matches the files and has
 * every wanted value. Otherwise it computes a new entry and stores it. It then writes the graphs'
 * consumption into the point. The cache is saved when the year changes and at the end, only if an
 * entry was stored and writing is allowed, and a busy guard brackets the whole run.
 */
#include "statistics/StatDataLoad.h"

#include "app/ConfigTorvel.h"
#include "customer/ConfigKunde.h"
#include "device/DevList.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFileList.h"
#include "statistics/StatDataCache.h"
#include "statistics/StatDiagrData.h"
#include "statistics/StatMesswFlags.h"

#include <wx/debug.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace {
// StopBusy runs in the destructor, so the busy state ends on every return from LoadGraphsData;
// copying is deleted so it cannot be stopped twice.
class TBusyGuard
{
public:
    explicit TBusyGuard(IStatLoadUi* ui) : m_pUi(ui)
    {
        if (m_pUi)
            m_pUi->StartBusy();
    }
    ~TBusyGuard()
    {
        if (m_pUi)
            m_pUi->StopBusy();
    }
    TBusyGuard(const TBusyGuard&) = delete;
    TBusyGuard& operator=(const TBusyGuard&) = delete;

private:
    IStatLoadUi* m_pUi;
};

// The oldest and the newest daily file of the period; false when it has none.
bool FindLogFiles(const TLogFileList& list, const TStatZeitp& zp, int& iBeg, int& iEnd)
{
    // When FindDay has no file for the first day, FindNxtDay supplies iBeg; a file dated after
    // m_DatumBis means the period has none.
    iBeg = list.FindDay(zp.m_DatumVon);
    if (iBeg < 0)
        iBeg = list.FindNxtDay(zp.m_DatumVon);
    if (iBeg < 0 || list[iBeg].GetDatum() > zp.m_DatumBis)
        return false;
    // When the first file already lies on the period's last day, no second search is needed and
    // the period has one file.
    if (list[iBeg].GetDatum() < zp.m_DatumBis) {
        iEnd = list.FindDay(zp.m_DatumBis);
        if (iEnd < 0)
            iEnd = list.FindPreDay(zp.m_DatumBis);
    } else
        iEnd = iBeg;
    wxCHECK_MSG(iEnd >= iBeg, false, "iLogEnd >= iLogBeg");
    return true;
}

// Week and month views show one bar per day and use day slots, the year view month slots, the
// ten-year view the single year slot; that works because the loop loads the cache of each point's
// own year first.
TStatCacheEntry* GetSlot(const CStatDataCache& cache, int xRange, const TDatum& d)
{
    switch (xRange) {
    case STAT_XRANGE_WOCHE:
    case STAT_XRANGE_MONAT: return cache.GetDayEntry(d.m_Monat, d.m_Tag);
    case STAT_XRANGE_JAHR: return cache.GetMonthEntry(d.m_Monat);
    case STAT_XRANGE_10JAHRE: return cache.GetYearEntry();
    default: wxFAIL_MSG("Assert failure"); return nullptr;
    }
}

// Stores the entry and gives it back; an unknown range keeps it nowhere (null).
TStatCacheEntry* SetSlot(CStatDataCache& cache, int xRange, const TDatum& d,
                         std::unique_ptr<TStatCacheEntry> e)
{
    // The pointer is taken before the move empties e; it stays valid because the cache now owns
    // the entry. In the default case e is destroyed on return.
    TStatCacheEntry* p = e.get();
    switch (xRange) {
    case STAT_XRANGE_WOCHE:
    case STAT_XRANGE_MONAT: cache.SetDayEntry(d.m_Monat, d.m_Tag, std::move(e)); return p;
    case STAT_XRANGE_JAHR: cache.SetMonthEntry(d.m_Monat, std::move(e)); return p;
    case STAT_XRANGE_10JAHRE: cache.SetYearEntry(std::move(e)); return p;
    default: wxFAIL_MSG("Assert failure"); return nullptr;
    }
}

void SaveIfChanged(CStatDataCache& cache, const TStatDataLoadParam& param)
{
    // Skips when nothing was stored, when writing is not allowed, or when no year has been loaded
    // yet.
    if (!cache.IsChanged() || param.bReadOnly || cache.GetYear() == -1)
        return;
    if (cache.Save() && param.pCounts)
        ++param.pCounts->m_CacheSaves;
}
} // namespace

TStatMesswFlags BuildStatMesswFlags(const CDevList& devList, const TStatGraphAttrPtrArr& attrs,
                                    const CConfigKunde* config)
{
    TStatMesswFlags wanted(devList);
    for (int i = 0; i < attrs.GetCount(); ++i) {
        const TStatGraphAttr& a = attrs.Graph(static_cast<unsigned>(i));
        wanted.Set(a.m_Dev, a.m_Mw);
    }
    // With a null config only the graphs' values are wanted.
    if (config != nullptr)
        for (const TStatProfil& p : config->StatProfile.GetProfile())
            for (const TStatProfilGraph& g : p.Graphs)
                wanted.Set(g.Dev, g.Mw);
    return wanted;
}

void GetGraphsData(const TStatCacheEntry& entry, const TStatGraphAttrPtrArr& attrs, TStatZeitp& zp)
{
    // Only as many graphs as the point has value slots are filled; further entries of m_Messw are
    // not touched.
    const int anz = std::min(attrs.GetCount(), static_cast<int>(zp.m_Messw.size()));
    for (int i = 0; i < anz; ++i) {
        const TStatGraphAttr& a = attrs.Graph(static_cast<unsigned>(i));
        TMwAnalog& mw = zp.m_Messw[static_cast<size_t>(i)];
        // Each slot is reset first, so every skip below leaves unit code 0 and value 0.
        mw = TMwAnalog();
        mw.m_pBereich = GetEhBereich(ehKeine);
        const TStatCacheItem* it = entry.FindItem(a.m_Dev, a.m_Mw);
        if (it == nullptr) {
            wxFAIL_MSG("GetGraphsData");
            continue;
        }
        const int64_t verbrauch = it->GetVerbrauch();
        // Example: first 100, last 350 gives 250; a value outside the 32-bit range is skipped
        // instead of truncated.
        if (!it->HasWert() || verbrauch < std::numeric_limits<int32_t>::min() ||
            verbrauch > std::numeric_limits<int32_t>::max())
            continue;
        TMwAnalog like;
        like.m_Einheit = it->m_Eh.m_Einheit;
        like.m_pBereich = it->m_Eh.m_pBereich;
        mw.Init(like, static_cast<int>(verbrauch));
    }
}

void LoadGraphsData(const TStatDataLoadParam& param, const TStatGraphAttrPtrArr& attrs, TStatZeitpList& zeitp)
{
    wxCHECK_RET(param.pCfgTorvel && param.pLogFiles && param.pDevList, "LoadGraphsData");
    TBusyGuard busy(param.pUi);
    const TLogFileList& list = *param.pLogFiles;
    const wxString statDir =
        GetKundeStatDir(param.pCfgTorvel->Basisordner, param.pCfgTorvel->KundenVerwaltung.Aktuell);
    const int xRange = zeitp.GetXRange();
    CStatDataLoadProgressInfo progress(param.pUi, xRange, zeitp.GetAnzZeitp(), TStatProgressThreshold);
    const TStatMesswFlags wanted = BuildStatMesswFlags(*param.pDevList, attrs, param.pConfigKunde);
    CStatDataCache cache(statDir);

    for (int i = 0; i < zeitp.GetAnzZeitp(); ++i) {
        TStatZeitp& zp = zeitp.Zeitp(i);
        int iBeg, iEnd;
        // A point without files keeps its values and does not cause a cache load.
        if (!FindLogFiles(list, zp, iBeg, iEnd))
            continue;
        // The cache holds one year, so a point of another year saves the old one first; points
        // alternating between years reload the file each time.
        if (zp.m_Datum.m_Jahr != cache.GetYear()) {
            SaveIfChanged(cache, param);
            cache.Load(zp.m_Datum.m_Jahr);
            if (param.pCounts)
                ++param.pCounts->m_CacheLoads;
        }
        TStatCacheEntry* entry = GetSlot(cache, xRange, zp.m_Datum);
        progress.SetIndex(i);
        if (entry == nullptr || !entry->IsValid(iBeg, iEnd, list, param.pCounts) ||
            !entry->HasAllMessw(wanted)) {
            std::unique_ptr<TStatCacheEntry> neu(new TStatCacheEntry(wanted));
            // Compute runs before SetSlot because SetSlot deletes the old entry that Compute reads
            // through the older argument.
            neu->Compute(iBeg, iEnd, list, entry, &progress, param.pCounts);
            entry = SetSlot(cache, xRange, zp.m_Datum, std::move(neu));
            // Null only for an unknown range, where the new entry was already deleted; the point
            // keeps its values.
            if (entry == nullptr)
                continue;
        }
        GetGraphsData(*entry, attrs, zp);
    }
    // Saves the year of the last point handled.
    SaveIfChanged(cache, param);
}
