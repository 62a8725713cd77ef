#pragma once
// One cached statistics result: the first and last reading of every wanted counter value of
// every device in one period (a day, a month or a year), with the fingerprint of the daily log
// files it was taken from.

#include "app/DatumUhrzeit.h"
#include "device/Einheit.h"

#include <cstdint>
#include <vector>

// The readings of one counter value of one device. Unit code 0: no reading was found.
struct TStatCacheItem
{
    int m_Mw = -1;         // analog value index within the device, 0-based
    TMwEinheit m_Eh;       // unit of both readings
    int32_t m_WertErst = 0; // earliest reading of the period, in the unit's smallest step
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
};
