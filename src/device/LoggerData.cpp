/*
 * Creates time points with value sets shaped by their block's device layout and appends them block
 * by block to a TLoggedData, which owns both the points and the layouts. It also bounds a logger's
 * announced record count by the bytes actually received.
 */
#include "device/LoggerData.h"

#include <wx/debug.h>

#include <new>
#include <stdexcept>

TLoggedZeitp::TLoggedZeitp(const TLoggedInfo* pInfo) : m_pInfo(pInfo)
{
    wxASSERT_MSG(pInfo, "pInfo");
    if (!pInfo)
        return;
    // Each device gets a TDevMessw sized by its analog and digital name vectors.
    m_ZpMessw.m_DevMessw.reserve(pInfo->size());
    for (const TLoggedDevInfo& dev : *pInfo)
        m_ZpMessw.m_DevMessw.emplace_back(static_cast<int>(dev.m_BezAnalog.size()),
                                          static_cast<int>(dev.m_BezDigital.size()));
}

void TLoggedZeitp::SetZeitUtc(int64_t utcMs)
{
    m_UtcMs = utcMs;
    m_Zeitstempel = UtcMsZuLokal(utcMs);
}

int64_t TLoggedZeitp::GetZeitUtc() const
{
    // Without an instant, the local time stamp is converted back.
    return m_UtcMs != kUtcUnbekannt ? m_UtcMs : LokalZuUtcMs(m_Zeitstempel);
}

int TLoggedData::AddZeitp(TLoggedInfo* info, unsigned count)
{
    wxASSERT_MSG(info, "info");
    if (!info)
        return -1;
    // Held in a unique_ptr from here on, so info is freed if it never reaches m_InfoPtrArr.
    std::unique_ptr<TLoggedInfo> owned(info);
    const size_t first = m_ZpPtrArr.size();
    // One reservation per block; a count beyond what memory allows fails the block cleanly
    // instead of ending the program.
    try {
        m_InfoPtrArr.push_back(std::move(owned));
        m_ZpPtrArr.reserve(first + count);
        for (unsigned i = 0; i < count; ++i)
            m_ZpPtrArr.push_back(std::make_unique<TLoggedZeitp>(info));
    } catch (const std::bad_alloc&) {
        // Drops any points already appended, so the count is back to where it was; the info stays
        // in m_InfoPtrArr.
        m_ZpPtrArr.resize(first);
        return -1;
    } catch (const std::length_error&) {
        m_ZpPtrArr.resize(first);
        return -1;
    }
    return static_cast<int>(first);
}

unsigned BoundZeitpAnzahl(unsigned announced, size_t bytesPresent, int recordSize)
{
    if (recordSize < 1)
        return 0;
    // For example, 1000 announced records of 16 bytes in 2500 bytes gives 156.
    const size_t whole = bytesPresent / static_cast<size_t>(recordSize);
    return whole < announced ? static_cast<unsigned>(whole) : announced;
}
