/*
 * Decides, record by record in logged order, which read records are left out, and counts each
 * reason on the filter. Records already flagged are passed over. SkipOldZeitp compares records
 * before m_iNeuAb with the newest point kept so far. Records from m_iNeuAb on are compared with
 * the new record kept last.
 */
#include "readout/ReadOutFilter.h"

#include "device/LoggerData.h"

TReadOutFilter::TReadOutFilter(const TDatumUhrzeit& lastLogZeitp)
    : m_LastLogZeitp(lastLogZeitp), m_LastKeptZeitp(lastLogZeitp)
{
}

void TReadOutFilter::SkipInvalidZeitp(TLoggedData& data)
{
    for (auto& zp : data.m_ZpPtrArr) {
        if (zp->m_bSkip || zp->m_Zeitstempel.IsValid())
            continue;
        zp->m_bSkip = true;
        ++m_AnzInvalid;
    }
}

void TReadOutFilter::SkipOldZeitp(TLoggedData& data)
{
    bool bOffen = false;
    for (size_t i = 0; i < data.m_ZpPtrArr.size(); ++i) {
        TLoggedZeitp* zp = data.m_ZpPtrArr[i].get();
        if (zp->m_bSkip)
            continue;
        if (static_cast<int64_t>(i) >= m_iNeuAb) {
            SkipOldNeu(*zp, bOffen);
            continue;
        }
        // The day files keep whole seconds: a point in the second of one kept before would be
        // stored at the same time.
        if (zp->m_Zeitstempel.GanzeSekunde() <= m_LastKeptZeitp.GanzeSekunde()) {
            zp->m_bSkip = true;
            // Repeats of the newest stored point count as stored only while nothing later than it
            // has been kept; after that they are overlap.
            if (m_bStoredBisLastLog && m_LastKeptZeitp == m_LastLogZeitp) {
                ++m_AnzStored;
                continue;
            }
            CountOld(false);
        } else {
            m_LastKeptZeitp = zp->m_Zeitstempel;
            ++m_AnzGehalten;
        }
    }
}

void TReadOutFilter::SkipOldNeu(TLoggedZeitp& zp, bool& bOffen)
{
    // Once a new record's instant, in whole seconds, is at or before the one kept last, it and
    // every record after it stay open for the logger to keep.
    if (bOffen || GanzeSekundeMs(zp.GetZeitUtc()) <= GanzeSekundeMs(m_LastKeptUtcMs)) {
        zp.m_bSkip = true;
        bOffen = true;
        ++m_AnzNeuOffen;
        return;
    }
    // Later in instant but not in local time, as in the hour that comes twice: the day files can
    // never hold it, so it counts as overlap.
    if (zp.m_Zeitstempel.GanzeSekunde() <= m_NeuLastKeptLokal.GanzeSekunde()) {
        zp.m_bSkip = true;
        CountOld(true);
        return;
    }
    m_LastKeptUtcMs = zp.GetZeitUtc();
    m_NeuLastKeptLokal = zp.m_Zeitstempel;
    if (m_LastKeptZeitp < zp.m_Zeitstempel)
        m_LastKeptZeitp = zp.m_Zeitstempel;
    ++m_AnzGehalten;
}

void TReadOutFilter::CountOld(bool bNeu)
{
    ++m_AnzOld;
    if (bNeu)
        ++m_AnzNeuUeberschneidung;
    else if (m_LastLogZeitp < m_LastKeptZeitp)
        ++m_AnzBackwards;
}
