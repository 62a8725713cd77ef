/*
 * Scales the progress of a load to units per time point and shows the progress window only for
 * long loads. The destructor hides the window again, so it stays up only while this object lives.
 */
#include "statistics/StatLoadProgress.h"

#include "statistics/StatDiagrData.h"

#include <wx/debug.h>

CStatDataLoadProgressInfo::CStatDataLoadProgressInfo(IStatLoadUi* ui, int xRange, int anzZeitp, int threshold)
    : m_pUi(ui)
{
    switch (xRange) {
    case STAT_XRANGE_WOCHE:
    case STAT_XRANGE_MONAT: m_Units = 1; break;
    case STAT_XRANGE_JAHR: m_Units = 31; break;
    case STAT_XRANGE_10JAHRE: m_Units = 366; break;
    default:
        wxFAIL_MSG("Assert failure");
        m_Units = 1;
        break;
    }
    const long total = static_cast<long>(anzZeitp) * m_Units;
    if (m_pUi != nullptr && total > threshold) {
        m_pUi->ShowProgress(static_cast<int>(total));
        m_bShown = true;
    }
}

CStatDataLoadProgressInfo::~CStatDataLoadProgressInfo()
{
    if (m_bShown)
        m_pUi->HideProgress();
}

void CStatDataLoadProgressInfo::Step(int n)
{
    if (!m_bShown)
        return;
    // Example: in the year range at index 2 with 5 files left, the gauge goes to 3 * 31 - 5 = 88.
    // A negative value is held at 0.
    const int value = (m_Index + 1) * m_Units - n;
    m_pUi->SetProgress(value < 0 ? 0 : value);
}
