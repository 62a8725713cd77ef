/*
 * Answers the logger queries that need only the info file the HTTP connection already holds: its
 * kind, versions, storage interval and the devices its descriptor block names, plus the check of a
 * logged-file path. Each query parses the buffer again from offset 0 and writes the caller's
 * outputs only after parsing succeeded.
 */
#include "comm/LgrKWX.h"

#include "comm/HttpPort.h"
#include "comm/KwxDescr.h"
#include "device/SetupData.h"

namespace {

// The info file lies in the HTTP side's receive buffer; null when HttpSideOf gives no HTTP side,
// which makes every query below fail.
THttpRecvBuf* InfoBuf(CInterface* itf)
{
    CHttpPortBase* http = HttpSideOf(itf);
    return http ? http->GetRecvBuf() : nullptr;
}

// Hundredths shown as two digits: 138 gives "1.38", 201 gives "2.01".
wxString VersionTxt(int v) { return wxString::Format("%d.%02d", v / 100, v % 100); }

} // namespace

int CLgrKWX::GetInfoKind(const THttpRecvBuf& buf)
{
    unsigned pos = 0;
    const wxString kind = ReadLine(buf, &pos);
    if (kind == "KWX")
        return LOGGER_KWX;
    if (kind == "SDq5")
        return LOGGER_SDCARD;
    return LOGGER_UNBEKANNT;
}

bool CLgrKWX::ReadVersions(CInterface* itf, int* pVersion1, int* pVersion2)
{
    const THttpRecvBuf* buf = InfoBuf(itf);
    if (!buf)
        return false;
    TKwxInfoHeader header;
    unsigned pos = 0;
    if (!ParseInfoHeader(&header, *buf, &pos, true))
        return false;
    *pVersion1 = header.Version1;
    *pVersion2 = header.Version2;
    return true;
}

wxString CLgrKWX::GetFirmwareTxt(int version1) { return VersionTxt(version1); }

wxString CLgrKWX::GetBootSectorTxt(int version2) { return VersionTxt(version2); }

bool CLgrKWX::GetMode(CInterface* itf, int* pMode)
{
    if (!InfoBuf(itf))
        return false;
    *pMode = LGRMODE_CAN;
    return true;
}

bool CLgrKWX::GetAbspKrit(CInterface* itf, int* pKrit, int* pWert)
{
    const THttpRecvBuf* buf = InfoBuf(itf);
    if (!buf)
        return false;
    TKwxInfoHeader header;
    unsigned pos = 0;
    if (!ParseInfoHeader(&header, *buf, &pos, false))
        return false;
    *pKrit = 1;
    *pWert = header.StoreKrit;
    return true;
}

bool CLgrKWX::ReadHeader(CInterface* itf, TLgrHeader* pHeader)
{
    const THttpRecvBuf* buf = InfoBuf(itf);
    if (!buf)
        return false;
    TKwxInfoHeader info;
    TKwxDescrList descr;
    unsigned pos = 0;
    if (!ParseInfoHeader(&info, *buf, &pos, false) || !descr.Parse(*buf, &pos))
        return false;

    // At least one entry even when the block names no device; without devices the loop below
    // leaves that entry as constructed.
    pHeader->Devs.assign(std::max<size_t>(descr.Devs.size(), 1), TLgrHeaderDev());
    for (size_t i = 0; i < descr.Devs.size(); ++i) {
        const TKwxDevDescr& d = descr.Devs[i];
        TLgrHeaderDev& h = pHeader->Devs[i];
        SetDevId(&h, d.DevTyp);
        h.LogQuelle = d.Quelle == 'C' ? 1 : 0;
        h.Knoten = d.Knoten;
        h.Datensatz = d.Datensatz;
        // Sized to the largest index plus one, so every index below fits and gaps keep empty
        // names; two-part values take their names from the same list as analog ones.
        h.BezAnalog.assign(d.GetAnzAnalog(), wxString());
        for (const TKwxValDescr& v : d.Analog)
            h.BezAnalog[v.Index] = v.Bez;
        for (const TKwxEnergyDescr& e : d.Energie)
            h.BezAnalog[e.Index] = e.Bez;
        h.BezDigital.assign(d.GetAnzDigital(), wxString());
        for (const TKwxValDescr& v : d.Digital)
            h.BezDigital[v.Index] = v.Bez;
    }
    return true;
}

bool CLgrKWX::IsLoggedFilePath(const wxString& path)
{
    // '#' stands for a digit.
    static const char form[] = "/LOG/####/data_####_##_##_##_##_##.log";
    const size_t len = sizeof(form) - 1;
    // The length must equal the form's 38 characters, so every character is checked by position
    // and nothing can stand before or after the form.
    if (path.length() != len)
        return false;
    for (size_t i = 0; i < len; ++i) {
        const wxUniChar c = path[i];
        if (form[i] == '#' ? !(c >= '0' && c <= '9') : c != form[i])
            return false;
    }
    return true;
}
