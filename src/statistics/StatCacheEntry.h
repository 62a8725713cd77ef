#pragma once
// One cached statistics result: the first and last reading of every wanted counter value of
// every device in one period (a day, a month or a year), with the fingerprint of the daily log
// files it was taken from.

#include "app/DatumUhrzeit.h"
#include "device/Einheit.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CStatDataLoadProgressInfo;
class TLogFileList;
class TStatMesswFlags;
struct TStatLoadCounts;

// The readings of one counter value of one device. Unit code 0: no reading was found.
struct TStatCacheItem
{
    int m_Mw = -1;           // analog value index within the device, 0-based
    TMwEinheit m_Eh;         // unit of both readings
    int32_t m_WertErst = 0;  // earliest reading of the period, in the unit's smallest step
    int32_t m_WertLetzt = 0; // latest reading of the period

    bool HasWert() const { return m_Eh.m_Einheit != ehKeine; }
    // Last minus first reading, in 64 bits so that two readings far apart cannot overflow.
    int64_t GetVerbrauch() const { return static_cast<int64_t>(m_WertLetzt) - m_WertErst; }
};

class TStatCacheEntry
{
public:
    // Date of the newest daily file of the period when the entry was computed.
    TDatum m_LogDatum;
    // Local modification time of that file, to the millisecond.
    TDatumUhrzeit m_LogModZeit;
    // Index of the newest minus index of the oldest daily file of the period in the sorted
    // list of the customer's files (files minus one); always 0 for a day.
    int m_LogSpan = 0;
    // One vector per device in device-list order, each sorted by ascending value index.
    std::vector<std::vector<TStatCacheItem>> m_DevItems;

    // The item of that device and value (binary search), null when there is none.
    const TStatCacheItem* FindItem(int iDev, int iMw) const;
    TStatCacheItem* FindItem(int iDev, int iMw);

    // An entry with one item per wanted value of each device, in ascending value order, no
    // readings.
    explicit TStatCacheEntry(const TStatMesswFlags& wanted);
    TStatCacheEntry() = default;

    // Still the result for the period's files iLogBeg..iLogEnd of the list: the same number of
    // files, the newest one of the same day and with the same modification time. Changes to
    // older files of the period are not noticed. Null counts are allowed.
    bool IsValid(int iLogBeg, int iLogEnd, const TLogFileList& list, TStatLoadCounts* counts = nullptr) const;
    // Has an item (with or without readings) for every wanted value.
    bool HasAllMessw(const TStatMesswFlags& wanted) const;
    // Finds the first and last reading of every item in the files iLogBeg..iLogEnd (newest
    // first, then the oldest ones for the first readings). Only the first and last frame of
    // every layout block are examined. `older`, the slot's previous entry, spares the files it
    // covered when its first file and its newest file are still in place. progress and counts
    // may be null.
    void Compute(int iLogBeg, int iLogEnd, const TLogFileList& list, const TStatCacheEntry* older,
                 CStatDataLoadProgressInfo* progress, TStatLoadCounts* counts = nullptr);
};

// The local modification time of a file to the millisecond; false when it cannot be had.
bool GetFileModZeit(const wxString& path, TDatumUhrzeit& out);
