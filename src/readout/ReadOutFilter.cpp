#include "readout/ReadOutFilter.h"

#include "device/LoggerData.h"

namespace {

TDatumUhrzeit GanzeSekunde(TDatumUhrzeit t)
{
    t.m_Zeit.m_MSek = 0;
    return t;
}

} // namespace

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
        const bool bNeu = static_cast<int64_t>(i) >= m_iNeuAb;
        if (bNeu && bOffen) {
            zp->m_bSkip = true;
            ++m_AnzNeuOffen;
            continue;
        }
        // The day files keep whole seconds: a point in the second of one kept before would be
        // stored at the same time.
        if (GanzeSekunde(zp->m_Zeitstempel) <= GanzeSekunde(m_LastKeptZeitp)) {
            zp->m_bSkip = true;
            if (bNeu && zp->GetZeitUtc() / 1000 <= m_LastKeptUtcMs / 1000) {
                bOffen = true;
                ++m_AnzNeuOffen;
                continue;
            }
            if (m_bStoredBisLastLog && m_LastKeptZeitp == m_LastLogZeitp) {
                ++m_AnzStored;
                continue;
            }
            ++m_AnzOld;
            if (m_LastLogZeitp < m_LastKeptZeitp)
                ++m_AnzBackwards;
        } else {
            m_LastKeptZeitp = zp->m_Zeitstempel;
            if (bNeu)
                m_LastKeptUtcMs = zp->GetZeitUtc();
        }
    }
}
