/*
 * Builds and fills the diagram's graph data. TGraphsData owns one attribute object per analog and
 * digital graph plus the loaded days and the one-record neighbour days, and its accessors hand out
 * a spare attribute on a bad index. ChooseGraphs picks from a profile the graphs the current
 * device list can still serve. FillGraphsData then copies device, value, names, colour and scale
 * into a TGraphsData built with the same counts.
 */
#include "diagram/MesswDiagrData.h"

#include "customer/MesswDiagrProfilData.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/Device.h"
#include "device/SetupData.h"

#include <wx/debug.h>

// The loaded days start empty (0, 0), while each neighbour holds room for exactly one time point.
// Attribute i is created with m_Index i.
TGraphsData::TGraphsData(int anzAna, int anzDig)
    : m_pMesswTage(new TMesswTage(anzAna, anzDig, 0, 0)), m_VorTag(anzAna, anzDig, 1, 0),
      m_NachTag(anzAna, anzDig, 1, 0)
{
    for (int i = 0; i < anzAna; ++i)
        m_AttrAnaPtrArr.emplace_back(new TGraphAttrAna(i));
    for (int i = 0; i < anzDig; ++i)
        m_AttrDigPtrArr.emplace_back(new TGraphAttrDig(i));
}

TGraphAttrAna& TGraphsData::Analog(unsigned index)
{
    // An index of -1 converts to a huge unsigned value and is caught by the same check.
    wxCHECK_MSG(index < m_AttrAnaPtrArr.size(), m_SpareAna, "index < m_AttrAnaPtrArr.size()");
    return *m_AttrAnaPtrArr[index];
}

const TGraphAttrAna& TGraphsData::Analog(unsigned index) const
{
    wxCHECK_MSG(index < m_AttrAnaPtrArr.size(), m_SpareAna, "index < m_AttrAnaPtrArr.size()");
    return *m_AttrAnaPtrArr[index];
}

TGraphAttrDig& TGraphsData::Digital(unsigned index)
{
    wxCHECK_MSG(index < m_AttrDigPtrArr.size(), m_SpareDig, "index < m_AttrDigPtrArr.size()");
    return *m_AttrDigPtrArr[index];
}

const TGraphAttrDig& TGraphsData::Digital(unsigned index) const
{
    wxCHECK_MSG(index < m_AttrDigPtrArr.size(), m_SpareDig, "index < m_AttrDigPtrArr.size()");
    return *m_AttrDigPtrArr[index];
}

TGraphAuswahl ChooseGraphs(const TProfil& profil, const CDevList& devList)
{
    TGraphAuswahl a;
    const int anzDev = devList.GetAnzDev();
    for (const TProfilGraphAna& g : profil.GraphsAna) {
        // The limit is checked before each graph, so at most TMaxDiagrGraphs pointers are kept and
        // the rest of the profile is ignored.
        if (a.AnzAnalog() >= TMaxDiagrGraphs)
            break;
        // The device index is checked against the list before the device's analog count is read.
        if (g.Dev >= 0 && g.Dev < anzDev && g.Mw >= 0 && g.Mw < devList.Dev(g.Dev).GetAnzAnalog())
            a.m_Ana.push_back(&g);
    }
    for (const TProfilGraphDig& g : profil.GraphsDig) {
        if (a.AnzDigital() >= TMaxDiagrGraphs)
            break;
        if (g.Dev >= 0 && g.Dev < anzDev && g.Mw >= 0 && g.Mw < devList.Dev(g.Dev).GetAnzDigital())
            a.m_Dig.push_back(&g);
    }
    return a;
}

namespace
{
wxString DevPrefix(const CDevList& devList, int dev)
{
    // Device index 1 gives "2/" when the list has more than one device; with a single device the
    // prefix is empty.
    return devList.GetAnzDev() > 1 ? wxString::Format("%d/", dev + 1) : wxString();
}

// The customer's record holds names for eight devices; one with fewer gives no user name
// rather than an assertion.
const TDevBez* DevBez(const TBezeichnungen& bez, int dev)
{
    return dev < bez.AnzDev() ? &bez.Dev(dev) : nullptr;
}
} // namespace

void FillGraphsData(TGraphsData& data, const TGraphAuswahl& auswahl, const CDevList& devList,
                    const TSetupData& setup, const TBezeichnungen& bez)
{
    // On a count mismatch nothing is filled, so the attributes keep their defaults.
    wxCHECK_RET(data.AnzAnalog() == auswahl.AnzAnalog() && data.AnzDigital() == auswahl.AnzDigital(),
                "graph data does not fit the chosen graphs");
    for (int k = 0; k < auswahl.AnzAnalog(); ++k) {
        const TProfilGraphAna& g = *auswahl.m_Ana[k];
        const CDevice& dev = devList.Dev(g.Dev);
        TGraphAttrAna& a = data.Analog(k);
        a.m_Dev = g.Dev;
        a.m_Mw = g.Mw;
        a.m_StdBez = DevPrefix(devList, g.Dev) + dev.GetStdBezAna(g.Mw, true, setup.GetDevLogMode(g.Dev));
        const TDevBez* pBez = DevBez(bez, g.Dev);
        // The user's name is used only when that device's name record reaches this value index;
        // otherwise the name stays empty.
        a.m_Bez = pBez != nullptr && g.Mw < pBez->GetAnzAna() ? pBez->GetBezAnalog(g.Mw) : wxString();
        a.m_Col = g.Col;
        a.m_bColOk = true;
        a.m_Skal = g.Skal;
        a.m_DsplMode = 1;
        // Only graphs whose value is a momentary value get a line.
        a.m_bDrawable = dev.IsMomentanwert(g.Mw);
    }
    for (int k = 0; k < auswahl.AnzDigital(); ++k) {
        const TProfilGraphDig& g = *auswahl.m_Dig[k];
        const CDevice& dev = devList.Dev(g.Dev);
        TGraphAttrDig& a = data.Digital(k);
        a.m_Dev = g.Dev;
        a.m_Mw = g.Mw;
        a.m_StdBez = DevPrefix(devList, g.Dev) + dev.GetStdBezDig(g.Mw, true, setup.GetDevLogMode(g.Dev));
        const TDevBez* pBez = DevBez(bez, g.Dev);
        a.m_Bez = pBez != nullptr && g.Mw < pBez->GetAnzDig() ? pBez->GetBezDigital(g.Mw) : wxString();
        a.m_Col = g.Col;
        a.m_bColOk = true;
        a.m_DsplMode = 1;
        a.m_bDrawable = true;
    }
}
