// The statistics cache file "stat<year>.lgs" (statistics/StatDataCache.h).
// Promises checked: a failed Parse leaves every slot empty and the cache unchanged, also in a
// cache that held entries; what parsed is unchanged, serializes, parses back to the same
// entries and serializes to the same bytes; Serialize depends on the slots only (a cache filled
// slot by slot with copies of the entries writes the same bytes); Load of the same bytes as a
// file gives what Parse gave.
#include "FuzzUtil.h"

#include "statistics/StatDataCache.h"

#include <memory>

namespace {

bool SameEntry(const TStatCacheEntry* a, const TStatCacheEntry* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->m_LogDatum != b->m_LogDatum || a->m_LogModZeit != b->m_LogModZeit || a->m_LogSpan != b->m_LogSpan ||
        a->m_DevItems.size() != b->m_DevItems.size())
        return false;
    for (size_t d = 0; d < a->m_DevItems.size(); ++d) {
        const std::vector<TStatCacheItem>& x = a->m_DevItems[d];
        const std::vector<TStatCacheItem>& y = b->m_DevItems[d];
        if (x.size() != y.size())
            return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].m_Mw != y[i].m_Mw || x[i].m_Eh.m_Einheit != y[i].m_Eh.m_Einheit ||
                x[i].m_Eh.m_pBereich != y[i].m_Eh.m_pBereich || x[i].m_WertErst != y[i].m_WertErst ||
                x[i].m_WertLetzt != y[i].m_WertLetzt)
                return false;
    }
    return true;
}

bool SameCache(const CStatDataCache& a, const CStatDataCache& b)
{
    if (!SameEntry(a.GetYearEntry(), b.GetYearEntry()))
        return false;
    for (int m = 1; m <= 12; ++m) {
        if (!SameEntry(a.GetMonthEntry(m), b.GetMonthEntry(m)))
            return false;
        for (int d = 1; d <= 31; ++d)
            if (!SameEntry(a.GetDayEntry(m, d), b.GetDayEntry(m, d)))
                return false;
    }
    return true;
}

bool IsEmpty(const CStatDataCache& c)
{
    const CStatDataCache empty(wxEmptyString);
    return SameCache(c, empty);
}

std::unique_ptr<TStatCacheEntry> Copy(const TStatCacheEntry* e)
{
    return e ? std::unique_ptr<TStatCacheEntry>(new TStatCacheEntry(*e)) : nullptr;
}

TStatCacheItem Item(int mw, int eh, int32_t erst, int32_t letzt)
{
    TStatCacheItem it;
    it.m_Mw = mw;
    it.m_Eh.m_Einheit = static_cast<TEinheit>(eh);
    it.m_Eh.m_pBereich = GetEhBereich(eh);
    it.m_WertErst = erst;
    it.m_WertLetzt = letzt;
    return it;
}

std::unique_ptr<TStatCacheEntry> Entry(const TDatum& log, int span, int devices)
{
    std::unique_ptr<TStatCacheEntry> e(new TStatCacheEntry);
    e->m_LogDatum = log;
    e->m_LogModZeit = TDatumUhrzeit(log.m_Tag, log.m_Monat, log.m_Jahr, 23, 59, 58, 999);
    e->m_LogSpan = span;
    e->m_DevItems.resize(devices);
    for (int d = 0; d < devices; ++d) {
        e->m_DevItems[d].push_back(Item(0, 35, 1000 * d, 1000 * d + 250));
        e->m_DevItems[d].push_back(Item(5, 0, 0, 0));
        e->m_DevItems[d].push_back(Item(12, 36, -7, 0x7FFFFFFF));
    }
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    CStatDataCache cache(wxEmptyString);
    const bool ok = cache.Parse(data, size);
    FUZZ_CHECK(!cache.IsChanged());
    if (!ok)
        FUZZ_CHECK(IsEmpty(cache));

    // A cache that held entries and was changed reads the input the same way.
    CStatDataCache used(wxEmptyString);
    used.SetYearEntry(Entry(TDatum(1, 2, 2024), 3, 1));
    used.SetMonthEntry(7, Entry(TDatum(31, 7, 2024), 30, 2));
    used.SetDayEntry(12, 31, Entry(TDatum(31, 12, 2024), 0, 1));
    FUZZ_CHECK(used.Parse(data, size) == ok);
    FUZZ_CHECK(!used.IsChanged());
    FUZZ_CHECK(SameCache(used, cache));

    // The file reader (buffered stdio) reads what the memory reader read.
    FuzzScratchClear();
    FuzzScratchFile("stat2024.lgs", data, size);
    CStatDataCache loaded(FuzzScratchDir());
    loaded.Load(2024);
    FUZZ_CHECK(!loaded.IsChanged());
    FUZZ_CHECK(SameCache(loaded, cache));
    if (!ok)
        return 0;

    const std::string bytes = cache.Serialize();
    CStatDataCache back(wxEmptyString);
    FUZZ_CHECK(back.Parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    FUZZ_CHECK(!back.IsChanged());
    FUZZ_CHECK(SameCache(back, cache));
    FUZZ_CHECK(back.Serialize() == bytes);

    // Nothing but the slots goes into the file.
    CStatDataCache copy(wxEmptyString);
    copy.SetYearEntry(Copy(cache.GetYearEntry()));
    for (int m = 1; m <= 12; ++m) {
        copy.SetMonthEntry(m, Copy(cache.GetMonthEntry(m)));
        for (int d = 1; d <= 31; ++d)
            copy.SetDayEntry(m, d, Copy(cache.GetDayEntry(m, d)));
    }
    FUZZ_CHECK(copy.Serialize() == bytes);
    return 0;
}

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    CStatDataCache cache(wxEmptyString);
    seeds.Add("empty", cache.Serialize());

    cache.SetYearEntry(Entry(TDatum(14, 12, 2024), 348, 2));
    seeds.Add("year", cache.Serialize());

    std::string v0 = cache.Serialize();
    v0[sizeof CStatDataCache::kMagic] = 0; // version 0 is read as well
    seeds.Add("year_version0", v0);

    cache.SetYearEntry(nullptr);
    cache.SetMonthEntry(1, Entry(TDatum(31, 1, 2024), 30, 1));
    cache.SetMonthEntry(12, Entry(TDatum(14, 12, 2024), 13, 3));
    seeds.Add("months", cache.Serialize());

    CStatDataCache days(wxEmptyString);
    days.SetDayEntry(1, 1, Entry(TDatum(1, 1, 2024), 0, 1));
    days.SetDayEntry(2, 29, Entry(TDatum(29, 2, 2024), 0, 0));
    days.SetDayEntry(12, 31, Entry(TDatum(31, 12, 2024), 0, 2));
    seeds.Add("days", days.Serialize());

    cache.SetYearEntry(Entry(TDatum(14, 12, 2024), 348, 8));
    for (int d = 1; d <= 14; ++d)
        cache.SetDayEntry(12, d, Entry(TDatum(d, 12, 2024), 0, 2));
    seeds.Add("all_sections", cache.Serialize());

    // Every slot of a leap year with the largest device list: over 64 KB, so Load's reader
    // refills its buffer in the middle of the day records.
    CStatDataCache full(wxEmptyString);
    full.SetYearEntry(Entry(TDatum(31, 12, 2024), 365, 8));
    const int kTage[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        const int anzTage = kTage[m - 1];
        full.SetMonthEntry(m, Entry(TDatum(anzTage, m, 2024), anzTage - 1, 8));
        for (int d = 1; d <= anzTage; ++d)
            full.SetDayEntry(m, d, Entry(TDatum(d, m, 2024), 0, 8));
    }
    const std::string fullBytes = full.Serialize();
    FUZZ_CHECK(fullBytes.size() > 65536);
    seeds.Add("full_year", fullBytes);
}
