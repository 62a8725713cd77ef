/*
 * Sizes and keeps the flag matrix. Either constructor gives each device a zeroed row and adds the
 * row lengths into m_Total. Set marks a flag once and counts it in m_Count. Merge replays another
 * matrix's set flags through Set, so the count stays exact. Reset zeroes flags and count but keeps
 * rows and total. IsComplete relies on m_Count never passing m_Total, which holds because Set
 * refuses a flag that is already set.
 */
#include "statistics/StatMesswFlags.h"

#include "device/DevList.h"
#include "statistics/StatCacheEntry.h"

#include <algorithm>

TStatMesswFlags::TStatMesswFlags(const CDevList& devList)
{
    m_Flags.resize(static_cast<size_t>(devList.GetAnzDev()));
    for (int d = 0; d < devList.GetAnzDev(); ++d) {
        // A negative analog count is clamped to zero, so the row stays empty instead of being
        // sized from a negative int cast to size_t.
        const int anz = std::max(0, devList.Dev(static_cast<unsigned>(d)).GetAnzAnalog());
        m_Flags[static_cast<size_t>(d)].assign(static_cast<size_t>(anz), 0);
        // The total is the sum of all row lengths: devices with 4 and 2 analog values give 6.
        m_Total += anz;
    }
}

TStatMesswFlags::TStatMesswFlags(const TStatCacheEntry& entry)
{
    m_Flags.resize(entry.m_DevItems.size());
    for (size_t d = 0; d < entry.m_DevItems.size(); ++d) {
        m_Flags[d].assign(entry.m_DevItems[d].size(), 0);
        m_Total += static_cast<int>(entry.m_DevItems[d].size());
    }
}

bool TStatMesswFlags::Set(int iDev, int i)
{
    if (iDev < 0 || iDev >= AnzDev() || i < 0 || i >= AnzFlags(iDev))
        return false;
    uint8_t& f = m_Flags[static_cast<size_t>(iDev)][static_cast<size_t>(i)];
    // A flag set twice must not count twice, or m_Count could pass m_Total and IsComplete would
    // never hold again.
    if (f != 0)
        return false;
    f = 1;
    ++m_Count;
    return true;
}

void TStatMesswFlags::Merge(const TStatMesswFlags& other)
{
    // Only the shape both matrices share is walked: with 3 devices here and 5 in other, other's
    // devices 3 and 4 are ignored.
    const int anzDev = std::min(AnzDev(), other.AnzDev());
    for (int d = 0; d < anzDev; ++d) {
        const int anz = std::min(AnzFlags(d), other.AnzFlags(d));
        for (int i = 0; i < anz; ++i)
            if (other.m_Flags[static_cast<size_t>(d)][static_cast<size_t>(i)] != 0)
                Set(d, i);
    }
}

void TStatMesswFlags::Reset()
{
    for (auto& row : m_Flags)
        std::fill(row.begin(), row.end(), 0);
    // m_Total stays, so right after Reset IsComplete is true only for a matrix without flags.
    m_Count = 0;
}
