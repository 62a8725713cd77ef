#include "device/DevList.h"

#include "device/SetupData.h"

#include <wx/debug.h>

#include <algorithm>
#include <utility>

CDevList::CDevList(const TSetupData& setup)
{
    CreateFromSetup(setup);
}

CDevList::~CDevList() = default;

void CDevList::Clear()
{
    m_DevPtrArr.clear();
}

CDevice& CDevList::Ersatz() const
{
    // A configurable type with no values: callers that still use it find nothing to read.
    if (!m_pErsatz)
        m_pErsatz.reset(CDevice::Create(DEVTYP_PT510));
    m_pErsatz->SetAnzAnalog(0);
    m_pErsatz->SetAnzDigital(0);
    return *m_pErsatz;
}

CDevice& CDevList::Dev(unsigned iDev)
{
    wxCHECK_MSG(iDev < m_DevPtrArr.size(), Ersatz(), "iDev < m_DevPtrArr.size()");
    return *m_DevPtrArr[iDev];
}

const CDevice& CDevList::Dev(unsigned iDev) const
{
    wxCHECK_MSG(iDev < m_DevPtrArr.size(), Ersatz(), "iDev < m_DevPtrArr.size()");
    return *m_DevPtrArr[iDev];
}

bool CDevList::AddDev(int code, int anzAna, int anzDig)
{
    std::unique_ptr<CDevice> dev(CDevice::Create(code));
    if (!dev)
        return false;
    if (!dev->HasAnzMesswFix()) {
        dev->SetAnzAnalog(anzAna > 0 ? anzAna : 0);
        dev->SetAnzDigital(anzDig > 0 ? anzDig : 0);
    }
    m_DevPtrArr.push_back(std::move(dev));
    return true;
}

bool CDevList::CreateFromSetup(const TSetupData& setup)
{
    Clear();
    // A count above the record's slots (a record that was not verified) makes no devices
    // beyond them and is reported as a failure.
    const int anz = std::min(setup.GetAnzDev(), TAnzDevMax);
    for (int iDev = 0; iDev < anz; ++iDev) {
        if (!AddDev(setup.GetDevID(iDev), setup.GetAnzMwAna(iDev), setup.GetAnzMwDig(iDev)))
            return false;
    }
    return setup.GetAnzDev() <= TAnzDevMax;
}
