/*
 * Implements the logger commands over a CInterface. Each method builds its request bytes, sends
 * them through the lgrwire helpers Exchange, Framed and Recv, and checks the answer's length, echo
 * or checksum before it writes the caller's out-parameters. The configuration commands pass one
 * attempt as a lambda to Retry. The current-value reads make a single pass and return a READMW_
 * code instead of a bool. ReadHeader depends on GetCanDevTable for the CAN details of each device,
 * and every Sleep consults the one file-level hook that SetSleepHook sets.
 */
#include "comm/LgrVKordPxHub.h"

#include "comm/Interface.h"
#include "comm/LgrWire.h"
#include "device/Device.h"

#include <wx/debug.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace lgrwire;

namespace {

// One pointer is shared by every logger object. While it is null, Sleep falls back to the real
// thread sleep.
CLgrBaseVKordPxHub::TSleepHook g_SleepHook = nullptr;

// Command bytes of the one-byte commands.
constexpr std::uint8_t CMD_GET_MODE = 0x81;
constexpr std::uint8_t CMD_SET_MODE = 0x22;
constexpr std::uint8_t CMD_GET_KRIT = 0x95;
constexpr std::uint8_t CMD_SET_KRIT = 0x96;
constexpr std::uint8_t CMD_GET_CANTAB = 0x97;
constexpr std::uint8_t CMD_SET_CANTAB = 0x98;
constexpr std::uint8_t CMD_MESSW = 0xAB;
constexpr std::uint8_t CMD_DELETE = 0xAF;
// Framed commands.
constexpr std::uint8_t FRM_TYPE = 0x18;
constexpr std::uint8_t FRM_VERSIONS = 0x29;
constexpr std::uint8_t FRM_GET_NODE = 0x31;
constexpr std::uint8_t FRM_SET_NODE = 0x32;
constexpr std::uint8_t FRM_GET_NET = 0x33;
constexpr std::uint8_t FRM_SET_NET = 0x34;

// The criterion byte: above 128 an interval of (byte - 128) x 20 seconds, else a temperature
// change.
constexpr int KRIT_INTERVALL_BASIS = 128;
// Example: a byte of 131 means an interval of (131 - 128) x 20 = 60 seconds.
constexpr int KRIT_INTERVALL_SCHRITT = 20;

// Not-ready answers of the current-value reads.
constexpr std::uint8_t MW_NICHT_BEREIT_DL = 0xAB;
constexpr std::uint8_t MW_NICHT_BEREIT_CAN = 0xBA;
// The caller is told to wait this many seconds after the serial logger's not-ready byte, because
// that answer carries no wait time of its own.
constexpr int MW_WARTE_DL_SEK = 10;

// The network-settings block holds three four-octet addresses, the number byte and two 16-bit
// little-endian ports (4+4+4+1+2+2 = 17). Its checksum follows it on the wire.
constexpr int NET_BLOCK = 17;

// Only the exact two bytes '!' 'C' count as an acknowledgement; any other length or content is a
// failure.
bool IsAckC(const TBytes& b) { return b.size() == 2 && b[0] == '!' && b[1] == 'C'; }

// Reads the value bytes after a matching type byte: n values and the sum of type and values.
int ReadMwWerte(CInterface* itf, std::uint8_t typ, const CDevice* pDev, TByteArray* pValues, int* pWaitSek)
{
    // One Recv of n + 1 bytes takes the values and the trailing checksum together. The checksum is
    // the type byte already read plus the n values, cut to 8 bits.
    const int n = pDev->GetLoggerMesswSize();
    TBytes rest;
    if (!Recv(itf, rest, n + 1))
        return READMW_ZU_KURZ;
    if (static_cast<std::uint8_t>(typ + Summe(rest.data(), n)) != rest.back())
        return READMW_PRUEFSUMME;
    // The array only grows, so a larger buffer keeps its trailing bytes and only the first n are
    // overwritten.
    if (pValues->m_Size < n)
        pValues->SetSize(n);
    for (int i = 0; i < n; ++i)
        (*pValues)[i] = rest[static_cast<size_t>(i)];
    *pWaitSek = 0;
    return READMW_OK;
}

// The first byte of a current-value answer; false when none came.
bool ReadErstesByte(CInterface* itf, const TBytes& req, std::uint8_t& first)
{
    // Exchange takes exactly one byte here. The rest of the answer stays unread for the caller's
    // later Recv calls, so this read must come first.
    TBytes b;
    if (!Exchange(itf, req, b, 1))
        return false;
    first = b[0];
    return true;
}

} // namespace

void CLgrBaseVKordPxHub::SetSleepHook(TSleepHook hook) { g_SleepHook = hook; }

void CLgrBaseVKordPxHub::Sleep(int ms)
{
    // A set hook replaces the sleep completely, so a test runs without any real delay.
    if (g_SleepHook)
        g_SleepHook(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TByteArray& TLgrRawZeitp::Dev(unsigned iDev)
{
    // An out-of-range index fails the assertion in debug builds. Otherwise it returns one shared
    // static dummy, so every bad call reads and writes the same spare array.
    wxASSERT_MSG(iDev < m_DataDevs.size(), "iDev < m_DataDevs.size()");
    if (iDev >= m_DataDevs.size()) {
        static TByteArray ersatz;
        return ersatz;
    }
    return m_DataDevs[iDev];
}

TLgrRawZeitp& TLgrRawData::Zeitp(unsigned iZeitp)
{
    wxASSERT_MSG(iZeitp < m_ZpArr.size(), "iZeitp < m_ZpArr.size()");
    if (iZeitp >= m_ZpArr.size()) {
        static TLgrRawZeitp ersatz;
        return ersatz;
    }
    return m_ZpArr[iZeitp];
}

bool CLgrBaseVKordPxHub::ProbeLoggerType(CInterface* itf, int* pType)
{
    return Retry(itf, [&] {
        TBytes a;
        // The answer is five framed bytes. Byte 4 must equal the 8-bit sum of bytes 2 and 3; bytes
        // 0 and 1 are not inspected.
        if (!Framed(itf, FRM_TYPE, {}, a, 5) || static_cast<std::uint8_t>(a[2] + a[3]) != a[4])
            return false;
        // An unknown type byte still counts as a valid answer, so the probe returns true with type
        // -1.
        switch (a[2]) {
        case 0xA2: // boot loader
        case 0xA8:
        case 0xD1:
            *pType = 168;
            break;
        case 0xA3:
            *pType = 163;
            break;
        default:
            *pType = -1;
        }
        return true;
    });
}

bool CLgrBaseVKordPxHub::ReadVersions(CInterface* itf, int* pVersion1, int* pVersion2)
{
    return Retry(itf, [&] {
        TBytes a;
        if (!Framed(itf, FRM_VERSIONS, {}, a, 5) || static_cast<std::uint8_t>(a[2] + a[3]) != a[4])
            return false;
        *pVersion1 = a[3];
        *pVersion2 = a[2];
        return true;
    });
}

bool CLgrBaseVKordPxHub::GetMode(CInterface* itf, int* pMode)
{
    return Retry(itf, [&] {
        TBytes a;
        if (!Exchange(itf, TBytes{CMD_GET_MODE}, a, 1))
            return false;
        // An unlisted mode byte is still a successful read and is reported as LGRMODE_UNBEKANNT.
        switch (a[0]) {
        case 0xA8:
            *pMode = LGRMODE_DL1;
            break;
        case 0xD1:
            *pMode = LGRMODE_DL2;
            break;
        case 0xDC:
            *pMode = LGRMODE_CAN;
            break;
        case 0xA2:
            *pMode = LGRMODE_BOOT;
            break;
        default:
            *pMode = LGRMODE_UNBEKANNT;
        }
        return true;
    });
}

bool CLgrBaseVKordPxHub::SetMode(CInterface* itf, int mode)
{
    std::uint8_t m = 0;
    // Only modes 0 and 1 map to a byte. The logger's echo of that byte is the only check on the
    // answer.
    if (mode == 0) {
        m = 0x80;
    } else if (mode == 1) {
        m = 0x8C;
    } else {
        wxFAIL_MSG("SetMode: mode 0 or 1");
        return false;
    }
    return Retry(itf, [&] {
        TBytes a;
        return Exchange(itf, TBytes{CMD_SET_MODE, m}, a, 1) && a[0] == m;
    });
}

bool CLgrBaseVKordPxHub::GetAbspKrit(CInterface* itf, int* pKrit, int* pWert)
{
    return Retry(itf, [&] {
        TBytes a;
        if (!Exchange(itf, TBytes{CMD_GET_KRIT}, a, 3) || static_cast<std::uint8_t>(a[0] + a[1]) != a[2])
            return false;
        // Example: byte 140 gives criterion 1 with (140 - 128) x 20 = 240 seconds. Byte 128 itself
        // is not above the base, so it gives criterion 2 with value 128.
        const int v = a[1];
        if (v > KRIT_INTERVALL_BASIS) {
            *pKrit = 1;
            *pWert = (v - KRIT_INTERVALL_BASIS) * KRIT_INTERVALL_SCHRITT;
        } else {
            *pKrit = 2;
            *pWert = v;
        }
        return true;
    });
}

bool CLgrBaseVKordPxHub::SetAbspKrit(CInterface* itf, int krit, int wert)
{
    int b = 0;
    if (krit == 1) {
        // Integer division drops the remainder: 250 s gives 12 steps and byte 140, so the logger
        // reports 240 s. At most 127 steps fit, which is 2540 s.
        const int schritte = wert / KRIT_INTERVALL_SCHRITT;
        if (schritte < 1 || schritte > 255 - KRIT_INTERVALL_BASIS)
            return false;
        b = KRIT_INTERVALL_BASIS + schritte;
    } else if (krit == 2) {
        if (wert < 0 || wert > KRIT_INTERVALL_BASIS)
            return false;
        b = wert;
    } else {
        wxFAIL_MSG("SetAbspKrit: criterion 1 or 2");
        return false;
    }
    const auto byte = static_cast<std::uint8_t>(b);
    return Retry(itf, [&] {
        TBytes a;
        return Exchange(itf, TBytes{CMD_SET_KRIT, byte}, a, 1) && a[0] == byte;
    });
}

bool CLgrBaseVKordPxHub::GetCanDevTable(CInterface* itf, TCanDevTable* pTable)
{
    return Retry(itf, [&] {
        TBytes a;
        // The answer is 18 bytes: the count, eight node/frame pairs, and a checksum over the first
        // 17.
        if (!Exchange(itf, TBytes{CMD_GET_CANTAB}, a, 18) || Summe(a.data(), 17) != a[17])
            return false;
        if (a[0] > TCanDevTable::TAnzDevMax)
            return false;
        pTable->AnzDev = a[0];
        // All pairs are copied, including those past AnzDev.
        for (int j = 0; j < TCanDevTable::TAnzDevMax; ++j) {
            pTable->SetNode(j, a[static_cast<size_t>(1 + 2 * j)]);
            pTable->SetFrame(j, a[static_cast<size_t>(2 + 2 * j)]);
        }
        return true;
    });
}

bool CLgrBaseVKordPxHub::SetCanDevTable(CInterface* itf, const TCanDevTable* pTable)
{
    if (pTable->AnzDev < 0 || pTable->AnzDev > TCanDevTable::TAnzDevMax)
        return false;
    TBytes req{CMD_SET_CANTAB, static_cast<std::uint8_t>(pTable->AnzDev)};
    for (int j = 0; j < TCanDevTable::TAnzDevMax; ++j) {
        // Unused pairs are sent as zeros, so the request always has the full table length.
        const bool used = j < pTable->AnzDev;
        req.push_back(static_cast<std::uint8_t>(used ? pTable->GetNode(j) : 0));
        req.push_back(static_cast<std::uint8_t>(used ? pTable->GetFrame(j) : 0));
    }
    // The checksum covers the command byte too, because req already holds it. The answer of
    // GetCanDevTable has no command byte in its sum.
    req.push_back(Summe(req));
    return Retry(itf, [&] {
        TBytes a;
        // Success is the logger answering with the command byte itself.
        return Exchange(itf, req, a, 1) && a[0] == CMD_SET_CANTAB;
    });
}

int CLgrBaseVKordPxHub::ReadMwDL1(CInterface* itf, TByteArray* pValues, const CDevice* pDev, int* pWaitSek)
{
    std::uint8_t first = 0;
    if (!ReadErstesByte(itf, TBytes{CMD_MESSW}, first))
        return READMW_KEINE_ANTW;
    if (first == MW_NICHT_BEREIT_DL) {
        *pWaitSek = MW_WARTE_DL_SEK;
        return READMW_OK;
    }
    // A type byte other than the device's stops the read before any value bytes are taken.
    if (first != static_cast<std::uint8_t>(pDev->GetDevTyp()))
        return READMW_FREMD_DEV;
    return ReadMwWerte(itf, first, pDev, pValues, pWaitSek);
}

int CLgrBaseVKordPxHub::ReadMwDL2(CInterface* itf, TByteArray* pValues1, const CDevice* pDev1,
                                  TByteArray* pValues2, const CDevice* pDev2, int* pWaitSek)
{
    std::uint8_t first = 0;
    if (!ReadErstesByte(itf, TBytes{CMD_MESSW}, first))
        return READMW_KEINE_ANTW;
    if (first == MW_NICHT_BEREIT_DL) {
        *pWaitSek = MW_WARTE_DL_SEK;
        return READMW_OK;
    }
    if (first != static_cast<std::uint8_t>(pDev1->GetDevTyp()))
        return READMW_FREMD_DEV;

    // The answer is type 1, n1 values, type 2, n2 values and one checksum over everything before
    // it. For n1 = 3 and n2 = 2 that is 1+3+1+2+1 = 8 bytes. It is read in pieces so the second
    // type byte can be checked before its values are read.
    const int n1 = pDev1->GetLoggerMesswSize();
    const int n2 = pDev2->GetLoggerMesswSize();
    TBytes werte1, typ2, werte2;
    if (!Recv(itf, werte1, n1) || !Recv(itf, typ2, 1))
        return READMW_ZU_KURZ;
    if (typ2[0] != static_cast<std::uint8_t>(pDev2->GetDevTyp()))
        return READMW_FREMD_DEV;
    if (!Recv(itf, werte2, n2 + 1))
        return READMW_ZU_KURZ;
    const auto summe = static_cast<std::uint8_t>(first + Summe(werte1) + typ2[0] + Summe(werte2.data(), n2));
    if (summe != werte2.back())
        return READMW_PRUEFSUMME;

    // Neither array is written until the whole answer has passed its checksum.
    if (pValues1->m_Size < n1)
        pValues1->SetSize(n1);
    if (pValues2->m_Size < n2)
        pValues2->SetSize(n2);
    for (int i = 0; i < n1; ++i)
        (*pValues1)[i] = werte1[static_cast<size_t>(i)];
    for (int i = 0; i < n2; ++i)
        (*pValues2)[i] = werte2[static_cast<size_t>(i)];
    *pWaitSek = 0;
    return READMW_OK;
}

int CLgrBaseVKordPxHub::ReadMwCanFrame(CInterface* itf, int frame, TByteArray* pValues, const CDevice* pDev,
                                       int* pWaitSek)
{
    std::uint8_t first = 0;
    // The caller counts frames from 0, the wire from 1.
    if (!ReadErstesByte(itf, TBytes{CMD_MESSW, static_cast<std::uint8_t>(frame + 1)}, first))
        return READMW_KEINE_ANTW;
    // The CAN not-ready answer carries its own wait in seconds and a checksum over the not-ready
    // byte plus that wait.
    if (first == MW_NICHT_BEREIT_CAN) {
        TBytes ws;
        if (!Recv(itf, ws, 2))
            return READMW_ZU_KURZ;
        if (static_cast<std::uint8_t>(MW_NICHT_BEREIT_CAN + ws[0]) != ws[1])
            return READMW_PRUEFSUMME;
        // A wait of 0 would read as valid values that were never sent: wait a second instead.
        *pWaitSek = std::max<int>(ws[0], 1);
        return READMW_OK;
    }
    if (first != static_cast<std::uint8_t>(pDev->GetDevTyp()))
        return READMW_FREMD_DEV;
    return ReadMwWerte(itf, first, pDev, pValues, pWaitSek);
}

bool CLgrBaseVKordPxHub::ReadHeader(CInterface* itf, TLgrHeader* pHeader)
{
    THeaderAntwort a;
    if (!HeaderWithBusyWaits(itf, a, false))
        return false;

    pHeader->LogMode = a.LogMode;
    // The device list is rebuilt from default entries, so no field from an earlier header
    // survives.
    pHeader->Devs.assign(a.DevIDs.size(), TLgrHeaderDev());
    for (size_t i = 0; i < a.DevIDs.size(); ++i)
        pHeader->Devs[i].DevID = a.DevIDs[i];
    // Log mode 0 needs no CAN table. Any other mode takes node and frame from the table, and the
    // table must list exactly as many devices as the header names.
    if (a.LogMode == 0)
        return true;

    TCanDevTable table;
    if (!GetCanDevTable(itf, &table) || table.AnzDev != static_cast<int>(pHeader->Devs.size()))
        return false;
    for (int j = 0; j < table.AnzDev; ++j) {
        TLgrHeaderDev& dev = pHeader->Devs[static_cast<size_t>(j)];
        dev.LogQuelle = 1;
        dev.Knoten = table.GetNode(j);
        dev.Datensatz = table.GetFrame(j);
    }
    return true;
}

bool CLgrBaseVKordPxHub::DeleteLoggedData(CInterface* itf)
{
    return Retry(itf, [&] {
        TBytes a;
        return Exchange(itf, TBytes{CMD_DELETE}, a, 1) && a[0] == CMD_DELETE;
    });
}

// Example: version 23 shows as "2.3".
wxString CLgrVKord::GetFirmwareTxt(int version1) { return wxString::Format("%d.%d", version1 / 10, version1 % 10); }

wxString CLgrVKord::GetBootSectorTxt(int version2)
{
    // Example: version 35 shows as "2.3" (35 / 16 = 2, 35 % 16 = 3).
    return wxString::Format("%d.%d", version2 / 16, version2 % 16);
}

wxString CLgrPxHub::GetFirmwareTxt(int version1)
{
    // Example: version 105 shows as "1.05".
    return wxString::Format("%d.%02d", version1 / 100, version1 % 100);
}

wxString CLgrPxHub::GetBootSectorTxt(int version2)
{
    return wxString::Format("%d.%02d", version2 / 100, version2 % 100);
}

bool CLgrPxHub::GetPxHubCanNode(CInterface* itf, int* pNode)
{
    return Retry(itf, [&] {
        TBytes a;
        // The answer is seven framed bytes. The node is byte 2, and byte 6 must equal the sum of
        // bytes 2 to 5.
        if (!Framed(itf, FRM_GET_NODE, {}, a, 7) || Summe(&a[2], 4) != a[6])
            return false;
        *pNode = a[2];
        return true;
    });
}

bool CLgrPxHub::SetPxHubCanNode(CInterface* itf, int node)
{
    const auto n = static_cast<std::uint8_t>(node);
    return Retry(itf, [&] {
        TBytes a;
        // Setting the node succeeds only if the checked answer echoes the node that was written.
        return Framed(itf, FRM_SET_NODE, {n}, a, 7) && Summe(&a[2], 4) == a[6] && a[2] == n;
    });
}

bool CLgrPxHub::GetPxHubNetCfg(CInterface* itf, TPxHubNetCfg* pCfg)
{
    return Retry(itf, [&] {
        TBytes a;
        // The answer is 20 bytes: two leading bytes, the 17-byte block at offset 2, and the
        // block's checksum at offset 19.
        if (!Framed(itf, FRM_GET_NET, {}, a, 20) || Summe(&a[2], NET_BLOCK) != a[19])
            return false;
        const std::uint8_t* b = &a[2];
        for (int i = 0; i < 4; ++i) {
            // Octets are stored last first.
            pCfg->Ip[i] = b[3 - i];
            pCfg->Adr2[i] = b[7 - i];
            pCfg->Adr3[i] = b[11 - i];
        }
        pCfg->PxNr = b[12];
        // Ports are little-endian: the bytes 0x50 and 0x00 give port 80.
        pCfg->QkPort = b[13] | (b[14] << 8);
        pCfg->HttpPort = b[15] | (b[16] << 8);
        return true;
    });
}

bool CLgrPxHub::SetPxHubNetCfg(CInterface* itf, const TPxHubNetCfg* pCfg)
{
    // The block uses the same layout that GetPxHubNetCfg decodes, so reading back a written
    // configuration yields the same values.
    TBytes block(NET_BLOCK, 0);
    for (int i = 0; i < 4; ++i) {
        block[static_cast<size_t>(3 - i)] = static_cast<std::uint8_t>(pCfg->Ip[i]);
        block[static_cast<size_t>(7 - i)] = static_cast<std::uint8_t>(pCfg->Adr2[i]);
        block[static_cast<size_t>(11 - i)] = static_cast<std::uint8_t>(pCfg->Adr3[i]);
    }
    block[12] = static_cast<std::uint8_t>(pCfg->PxNr);
    block[13] = static_cast<std::uint8_t>(pCfg->QkPort & 0xFF);
    block[14] = static_cast<std::uint8_t>((pCfg->QkPort >> 8) & 0xFF);
    block[15] = static_cast<std::uint8_t>(pCfg->HttpPort & 0xFF);
    block[16] = static_cast<std::uint8_t>((pCfg->HttpPort >> 8) & 0xFF);
    block.push_back(Summe(block));

    // The framed command must be acknowledged with "!C" before the block is sent, and the block is
    // acknowledged the same way. Both steps run in one try, so a failure at either step restarts
    // from the framed command.
    return Retry(itf, [&] {
        TBytes a;
        if (!Framed(itf, FRM_SET_NET, {}, a, 2) || !IsAckC(a))
            return false;
        return Exchange(itf, block, a, 2) && IsAckC(a);
    });
}
