#pragma once
// A matrix of one-byte flags, one row per device: the counter values a statistics load wants
// (one flag per analog value of every device), or the bookkeeping of the computation (one flag
// per item of a cache entry: which readings are known). It counts the flags set, so
// completeness is a comparison, not a scan.

#include <cstddef>
#include <cstdint>
#include <vector>

class CDevList;
class TStatCacheEntry;

class TStatMesswFlags
{
public:
    TStatMesswFlags() = default;
    // One flag per analog value of each device of the list.
    explicit TStatMesswFlags(const CDevList& devList);
    // One flag per item of each device of the entry.
    explicit TStatMesswFlags(const TStatCacheEntry& entry);

    // Sets the flag; true when it was not set before. Outside the matrix: nothing, false.
    bool Set(int iDev, int i);
    bool Get(int iDev, int i) const
    {
        return iDev >= 0 && iDev < AnzDev() && i >= 0 && i < AnzFlags(iDev) &&
               m_Flags[static_cast<size_t>(iDev)][static_cast<size_t>(i)] != 0;
    }
    // ORs a matrix of the same shape into this one (rows or flags beyond this shape are ignored).
    void Merge(const TStatMesswFlags& other);
    // Clears every flag, keeping the shape.
    void Reset();

    int AnzDev() const { return static_cast<int>(m_Flags.size()); }
    int AnzFlags(int iDev) const { return static_cast<int>(m_Flags[static_cast<size_t>(iDev)].size()); }
    int GetTotal() const { return m_Total; }
    int GetCount() const { return m_Count; }
    bool IsComplete() const { return m_Count == m_Total; }

private:
    std::vector<std::vector<uint8_t>> m_Flags;
    int m_Total = 0;
    int m_Count = 0;
};
