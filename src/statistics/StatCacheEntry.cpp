/*
 * Builds and checks one cached statistics entry: for each wanted reading of each device, the first
 * and the last value across a span of day files, kept only when both share a unit. The constructor
 * lays out the items from the wanted flags, sorted by reading index. Compute fills them, and
 * IsValid later decides from the newest file's index, date and modification time whether they
 * still hold. Compute walks the files newest first, can take over an older entry computed from the
 * same first file, and keeps its per-item bookkeeping in TFinder.
 */
#include "statistics/StatCacheEntry.h"

#include "device/Messwerte.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "statistics/StatLoadProgress.h"
#include "statistics/StatMesswFlags.h"

#include <wx/debug.h>

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

// Reads the file's modification time through POSIX stat and converts it to local time at
// millisecond resolution; returns false when either call fails, leaving out untouched.
bool GetFileModZeit(const wxString& path, TDatumUhrzeit& out)
{
    struct stat st;
    if (::stat(path.fn_str(), &st) != 0)
        return false;
    struct tm tm;
    const time_t sec = st.st_mtim.tv_sec;
    if (::localtime_r(&sec, &tm) == nullptr)
        return false;
    // struct tm counts months from 0 and years from 1900; nanoseconds 123456789 give 123 ms.
    out = TDatumUhrzeit(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec,
                        static_cast<int>(st.st_mtim.tv_nsec / 1000000));
    return true;
}

namespace {
bool ModZeit(const TLogFileName& file, TDatumUhrzeit& out, TStatLoadCounts* counts)
{
    if (counts)
        ++counts->m_StatCalls;
    return GetFileModZeit(file.GetFullPath(), out);
}
} // namespace

TStatCacheEntry::TStatCacheEntry(const TStatMesswFlags& wanted)
{
    // Items are added for increasing mw, so each device's list is sorted by m_Mw with no repeats,
    // which FindItem's binary search needs.
    m_DevItems.resize(static_cast<size_t>(wanted.AnzDev()));
    for (int d = 0; d < wanted.AnzDev(); ++d) {
        for (int mw = 0; mw < wanted.AnzFlags(d); ++mw) {
            if (!wanted.Get(d, mw))
                continue;
            TStatCacheItem it;
            it.m_Mw = mw;
            it.m_Eh.m_pBereich = GetEhBereich(ehKeine);
            m_DevItems[static_cast<size_t>(d)].push_back(it);
        }
    }
}

const TStatCacheItem* TStatCacheEntry::FindItem(int iDev, int iMw) const
{
    if (iDev < 0 || iDev >= static_cast<int>(m_DevItems.size()))
        return nullptr;
    const std::vector<TStatCacheItem>& items = m_DevItems[static_cast<size_t>(iDev)];
    // Binary search on m_Mw; for example, items with m_Mw 1, 4, 7 and iMw 5 stop at 7, which does
    // not match, so the result is null.
    const auto it = std::lower_bound(items.begin(), items.end(), iMw,
                                     [](const TStatCacheItem& a, int mw) { return a.m_Mw < mw; });
    return it != items.end() && it->m_Mw == iMw ? &*it : nullptr;
}

TStatCacheItem* TStatCacheEntry::FindItem(int iDev, int iMw)
{
    return const_cast<TStatCacheItem*>(static_cast<const TStatCacheEntry*>(this)->FindItem(iDev, iMw));
}

bool TStatCacheEntry::IsValid(int iLogBeg, int iLogEnd, const TLogFileList& list,
                              TStatLoadCounts* counts) const
{
    // Span, index range, date and modification time of the newest file must all match what Compute
    // stored; the stat comes last so the cheaper checks can reject first.
    if (iLogEnd - iLogBeg != m_LogSpan || iLogEnd < 0 || iLogEnd >= list.GetCount())
        return false;
    const TLogFileName& file = list[iLogEnd];
    if (file.GetDatum() != m_LogDatum)
        return false;
    TDatumUhrzeit mod;
    return ModZeit(file, mod, counts) && mod == m_LogModZeit;
}

bool TStatCacheEntry::HasAllMessw(const TStatMesswFlags& wanted) const
{
    for (int d = 0; d < wanted.AnzDev(); ++d)
        for (int mw = 0; mw < wanted.AnzFlags(d); ++mw)
            if (wanted.Get(d, mw) && FindItem(d, mw) == nullptr)
                return false;
    return true;
}

namespace {
// The readings being found for every item of an entry, with their bookkeeping.
class TFinder
{
public:
    explicit TFinder(TStatCacheEntry& entry)
        : m_Entry(entry), m_LastKnown(entry), m_FirstKnown(entry), m_FileLast(entry), m_FileFirst(entry)
    {
        // m_Erst and m_Letzt mirror m_DevItems: one reading per device and item index j, not per
        // reading number m_Mw.
        m_Erst.resize(entry.m_DevItems.size());
        m_Letzt.resize(entry.m_DevItems.size());
        for (size_t d = 0; d < entry.m_DevItems.size(); ++d) {
            m_Erst[d].resize(entry.m_DevItems[d].size());
            m_Letzt[d].resize(entry.m_DevItems[d].size());
        }
    }

    bool AllLastKnown() const { return m_LastKnown.IsComplete(); }
    bool AllFirstKnown() const { return m_FirstKnown.IsComplete(); }

    // The older entry's readings for the files it covered.
    void TakeOver(const TStatCacheEntry& older)
    {
        for (int d = 0; d < AnzDev(); ++d) {
            const std::vector<TStatCacheItem>& items = m_Entry.m_DevItems[static_cast<size_t>(d)];
            for (int j = 0; j < static_cast<int>(items.size()); ++j) {
                const TStatCacheItem* o = older.FindItem(d, items[static_cast<size_t>(j)].m_Mw);
                if (o == nullptr)
                    continue;
                TMwAnalog& letzt = Letzt(d, j);
                // A last reading found in newer files is kept, since the older entry covers only
                // older files.
                if (!m_LastKnown.Get(d, j)) {
                    Assign(letzt, *o, o->m_WertLetzt);
                    m_LastKnown.Set(d, j);
                }
                // The older entry's first reading comes from its oldest file, so it replaces any
                // first reading found so far, but only when its unit matches the last reading.
                if (letzt.m_Einheit == o->m_Eh.m_Einheit) {
                    Assign(Erst(d, j), *o, o->m_WertErst);
                    m_FirstKnown.Set(d, j);
                }
            }
        }
    }

    // Phase 1: the first and the last frame of every layout block, newest file first.
    void ReadFileBackwards(CLogFile& file)
    {
        m_FileLast.Reset();
        m_FileFirst.Reset();
        TZpMessw zp;
        TMwAnalog mw;
        // Modes alternate first, last, first and so on, so frames come as each layout block's
        // first and then last frame, in file order; the loop ends when ReadDataFrame returns
        // nonzero.
        for (int mode = CLogFile::rmSegmentFirst; file.ReadDataFrame(nullptr, &zp, mode) == 0;
             mode = mode == CLogFile::rmSegmentFirst ? CLogFile::rmSegmentLast : CLogFile::rmSegmentFirst) {
            ForEachValue(zp, mw, [&](int d, int j) {
                TMwAnalog& letzt = Letzt(d, j);
                TMwAnalog& erst = Erst(d, j);
                // The last reading was taken from a newer file, so only the first matching frame
                // of this file may move the first reading back.
                if (m_LastKnown.Get(d, j)) {
                    if (!m_FirstKnown.Get(d, j) && !m_FileFirst.Get(d, j) &&
                        mw.m_Einheit == letzt.m_Einheit) {
                        erst = mw;
                        m_FileFirst.Set(d, j);
                    }
                    return;
                }
                // Each later frame overwrites letzt, so after the file it holds the file's newest
                // value; a unit change restarts erst, so units A, A, B put erst at the B frame.
                letzt = mw;
                m_FileLast.Set(d, j);
                if (!m_FileFirst.Get(d, j) || erst.m_Einheit != mw.m_Einheit) {
                    erst = mw;
                    m_FileFirst.Set(d, j);
                }
            });
        }
        // This file's last readings are marked known only now, so frames later in the same file
        // can still overwrite them.
        m_LastKnown.Merge(m_FileLast);
    }

    // Phase 2: the first frame of every layout block, for first readings still missing.
    void ReadFileForwards(CLogFile& file)
    {
        TZpMessw zp;
        TMwAnalog mw;
        // Files are read oldest first, so the first frame matching the last reading's unit is the
        // earliest one and becomes final.
        while (!AllFirstKnown() && file.ReadDataFrame(nullptr, &zp, CLogFile::rmSegmentFirst) == 0) {
            ForEachValue(zp, mw, [&](int d, int j) {
                if (!m_FirstKnown.Get(d, j) && mw.m_Einheit == Letzt(d, j).m_Einheit) {
                    Erst(d, j) = mw;
                    m_FirstKnown.Set(d, j);
                }
            });
        }
    }

    // An item gets readings only when both are in the same unit.
    void Store()
    {
        for (int d = 0; d < AnzDev(); ++d) {
            std::vector<TStatCacheItem>& items = m_Entry.m_DevItems[static_cast<size_t>(d)];
            for (int j = 0; j < static_cast<int>(items.size()); ++j) {
                TStatCacheItem& it = items[static_cast<size_t>(j)];
                const TMwAnalog& letzt = Letzt(d, j);
                const TMwAnalog& erst = Erst(d, j);
                // A last reading in one unit with a first reading in another, or no frame at all,
                // clears the item to ehKeine with values 0.
                if (letzt.m_Einheit != ehKeine && erst.m_Einheit == letzt.m_Einheit) {
                    it.m_Eh = letzt;
                    it.m_WertErst = erst.m_Wert;
                    it.m_WertLetzt = letzt.m_Wert;
                } else {
                    it.m_Eh.m_Einheit = ehKeine;
                    it.m_Eh.m_pBereich = GetEhBereich(ehKeine);
                    it.m_WertErst = 0;
                    it.m_WertLetzt = 0;
                }
            }
        }
    }

private:
    int AnzDev() const { return static_cast<int>(m_Entry.m_DevItems.size()); }
    TMwAnalog& Erst(int d, int j) { return m_Erst[static_cast<size_t>(d)][static_cast<size_t>(j)]; }
    TMwAnalog& Letzt(int d, int j) { return m_Letzt[static_cast<size_t>(d)][static_cast<size_t>(j)]; }

    static void Assign(TMwAnalog& mw, const TStatCacheItem& item, int32_t wert)
    {
        mw.m_Einheit = item.m_Eh.m_Einheit;
        mw.m_pBereich = item.m_Eh.m_pBereich;
        mw.m_Wert = wert;
    }

    // Calls f(device, item) for every item whose value the frame has with a unit, the value
    // converted into mw.
    template <typename F> void ForEachValue(const TZpMessw& zp, TMwAnalog& mw, F f)
    {
        // Frames may describe fewer or more devices than the entry; only devices that both have
        // are compared.
        const int anzDev = std::min(AnzDev(), zp.AnzDev());
        for (int d = 0; d < anzDev; ++d) {
            const std::vector<TStatCacheItem>& items = m_Entry.m_DevItems[static_cast<size_t>(d)];
            const std::vector<TMwAnalog>& werte = zp.m_DevMessw[static_cast<size_t>(d)].m_Analog;
            for (int j = 0; j < static_cast<int>(items.size()); ++j) {
                const int v = items[static_cast<size_t>(j)].m_Mw;
                if (v < 0 || v >= static_cast<int>(werte.size()) ||
                    werte[static_cast<size_t>(v)].m_Einheit == ehKeine)
                    continue;
                mw.Set(werte[static_cast<size_t>(v)]);
                f(d, j);
            }
        }
    }

    TStatCacheEntry& m_Entry;
    std::vector<std::vector<TMwAnalog>> m_Erst;
    std::vector<std::vector<TMwAnalog>> m_Letzt;
    TStatMesswFlags m_LastKnown;
    TStatMesswFlags m_FirstKnown;
    TStatMesswFlags m_FileLast;  // this file found the item's last reading
    TStatMesswFlags m_FileFirst; // this file set the item's first reading
};

bool OpenLogFile(CLogFile& file, const TLogFileName& name, TStatLoadCounts* counts)
{
    if (counts)
        ++counts->m_FilesRead;
    return file.OpenRead(name) == 0;
}
} // namespace

void TStatCacheEntry::Compute(int iLogBeg, int iLogEnd, const TLogFileList& list,
                              const TStatCacheEntry* older, CStatDataLoadProgressInfo* progress,
                              TStatLoadCounts* counts)
{
    // Rejects a reversed or out-of-range span before anything changes; iLogBeg equal to iLogEnd
    // means one file.
    wxCHECK_RET(iLogEnd >= iLogBeg && iLogBeg >= 0 && iLogEnd < list.GetCount(), "iLogEnd >= iLogBeg");
    if (counts)
        ++counts->m_Computed;

    // The older entry counts only when it was computed from the same first file and its newest
    // file is still where it was.
    if (older != nullptr && !(iLogEnd - iLogBeg >= older->m_LogSpan &&
                              list[iLogBeg + older->m_LogSpan].GetDatum() == older->m_LogDatum))
        older = nullptr;

    // Span, newest date and its modification time are what IsValid compares later.
    m_LogSpan = iLogEnd - iLogBeg;
    m_LogDatum = list[iLogEnd].GetDatum();
    if (!ModZeit(list[iLogEnd], m_LogModZeit, counts))
        m_LogModZeit = TDatumUhrzeit(); // never equals a real time, so the entry is computed again

    TFinder finder(*this);
    if (finder.AllLastKnown()) { // nothing wanted
        finder.Store();
        return;
    }

    // kStop is the oldest file phase 1 looked at when it stopped early; files below it were not
    // read.
    int kStop = iLogBeg;
    bool stopped = false;
    for (int k = iLogEnd; k >= iLogBeg && !stopped; --k) {
        // Passes the count of files left in this pass; iLogBeg 10 and iLogEnd 14 give 5, 4, 3, 2,
        // 1.
        if (progress)
            progress->Step(k - iLogBeg + 1);
        // Once k falls below the older entry's newest date, every file from k down is one that
        // entry already covered, so its readings are taken instead of reading further.
        if (older != nullptr && list[k].GetDatum() < older->m_LogDatum) {
            finder.TakeOver(*older);
            older = nullptr;
            if (finder.AllLastKnown()) {
                kStop = k;
                stopped = true;
                break;
            }
        }
        CLogFile file;
        // A file that cannot be opened is skipped and adds nothing.
        if (OpenLogFile(file, list[k], counts)) {
            finder.ReadFileBackwards(file);
            file.Close();
        }
        if (finder.AllLastKnown()) {
            kStop = k;
            stopped = true;
        }
    }

    // Phase 2 is needed only after an early stop: without one, every file down to iLogBeg was read
    // and the first readings are final.
    if (stopped && kStop > iLogBeg && !finder.AllFirstKnown()) {
        for (int k = iLogBeg; k < kStop; ++k) {
            if (progress)
                progress->Step(kStop - k);
            // An older entry not used in phase 1 covers the oldest files, so it is tried before
            // any file is opened.
            if (older != nullptr) {
                finder.TakeOver(*older);
                older = nullptr;
                if (finder.AllFirstKnown())
                    break;
            }
            CLogFile file;
            if (OpenLogFile(file, list[k], counts)) {
                finder.ReadFileForwards(file);
                file.Close();
            }
            if (finder.AllFirstKnown())
                break;
        }
    }
    finder.Store();
}
