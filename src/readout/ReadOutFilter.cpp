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
    for (auto& zp : data.m_ZpPtrArr) {
        if (zp->m_bSkip)
            continue;
        if (zp->m_Zeitstempel <= m_LastKeptZeitp) {
            zp->m_bSkip = true;
            ++m_AnzOld;
            if (m_LastLogZeitp < m_LastKeptZeitp)
                ++m_AnzBackwards;
        } else {
            m_LastKeptZeitp = zp->m_Zeitstempel;
        }
    }
}
