// The memory read-out of the serial and Ethernet loggers: the whole stored range of the ring
// memory, block by block, into raw records, then decoded through the setup's device objects.
//
// Memory: 0x80000 linear bytes in record slots of R bytes. The logger addresses it with 24-bit
// addresses whose bit 8 is unused: lin(a) = ((a >> 1) & 0x7FF00) + (a & 0xFF).

#include "comm/LgrReadout.h"

#include "app/Components.h"
#include "comm/Interface.h"
#include "comm/LgrVKordPxHub.h"
#include "comm/LgrWire.h"
#include "comm/StepCounter.h"
#include "device/DevList.h"
#include "device/LoggerData.h"

#include <wx/debug.h>

#include <algorithm>

using namespace lgrwire;

namespace lgrmem {

int Lin(int adr) { return ((adr >> 1) & 0x7FF00) + (adr & 0xFF); }

int LoggerAdr(int lin) { return (lin / 256) * 512 + lin % 256; }

int RecordSize(const CDevList& devs)
{
    int frame = 0;
    for (int i = 0; i < devs.GetAnzDev(); ++i)
        frame = std::max(frame, devs[static_cast<unsigned>(i)].GetLoggerFrameSize());
    int slot = 8;
    while (slot < frame + CounterSize && slot < MaxSlot)
        slot *= 2;
    if (frame + CounterSize > MaxSlot) {
        wxFAIL_MSG("record slot above 128 bytes");
        return 16;
    }
    return slot * devs.GetAnzDev();
}

int BytesPerRecord(const CDevList& devs)
{
    int b = CounterSize;
    for (int i = 0; i < devs.GetAnzDev(); ++i)
        b += devs[static_cast<unsigned>(i)].GetLoggerFrameSize();
    return b;
}

int RecordCount(int startAdr, int endAdr, int recordSize)
{
    if (startAdr > endAdr)
        return MemSize / recordSize; // wrapped: every slot holds a record
    const int d = Lin(endAdr) / recordSize;
    return (d + 1) * recordSize > MemSize ? d : d + 1;
}

int RecordsPerRequest(bool tcp, int recordSize)
{
    const int bytes = tcp ? MaxRequestTcp : MaxRequestSerial;
    // Eight large devices make a record bigger than a TCP request: one record each then.
    return std::clamp(bytes / recordSize, 1, MaxRecordsPerRequest);
}

} // namespace lgrmem

namespace {

using namespace lgrmem;

constexpr std::uint8_t CMD_BLOCK = 0xAC;
constexpr std::uint8_t CMD_END = 0xAD;
constexpr int MaxPiece = 10000;      // bytes of one Read of a block answer
constexpr int RepeatsPerSize = 3;    // repeats of a failed block before the block size halves
constexpr int TcpRenewBytes = 0x20000; // memory read between two TCP reconnections
constexpr int TcpRenewPauseMs = 50;

// One block request of n records from the linear address; answer n x B bytes plus their sum.
bool ReadBlock(CInterface* itf, int lin, int n, int bytesPerRecord, TBytes& data)
{
    const int adr = LoggerAdr(lin);
    TBytes req{CMD_BLOCK, static_cast<std::uint8_t>(adr & 0xFF), static_cast<std::uint8_t>((adr >> 8) & 0xFF),
               static_cast<std::uint8_t>((adr >> 16) & 0xFF), static_cast<std::uint8_t>(n)};
    req.push_back(Summe(req));
    if (!Send(itf, req))
        return false;

    const int total = n * bytesPerRecord + 1;
    data.assign(static_cast<size_t>(total), 0);
    for (int done = 0; done < total;) {
        const int piece = std::min(MaxPiece, total - done);
        if (itf->Read(&data[static_cast<size_t>(done)], piece) != piece)
            return false;
        done += piece;
    }
    return Summe(data.data(), total - 1) == data.back();
}

// Copies the records of a good block into the raw result, in the layout of the logging mode.
void StoreBlock(const TBytes& data, int n, int bytesPerRecord, int recordSize, int lin, int logMode,
                const CDevList& devs, TLgrRawData& raw, int k)
{
    const int anzDev = devs.GetAnzDev();
    for (int j = 0; j < n; ++j) {
        const std::uint8_t* rec = &data[static_cast<size_t>(j * bytesPerRecord)];
        TLgrRawZeitp& zp = raw.Zeitp(static_cast<unsigned>(k + j));
        zp.m_Lin = lin + j * recordSize;
        int pos = 0;
        auto copyFrame = [&](int iDev) {
            TByteArray& frame = zp.Dev(static_cast<unsigned>(iDev));
            std::copy(rec + pos, rec + pos + frame.m_Size, frame.Data());
            pos += frame.m_Size;
        };
        auto takeCounter = [&] {
            zp.m_Counter = Get24(rec + pos);
            pos += CounterSize;
        };
        if (logMode == 1) {
            // CAN: the counter, then every frame in header order.
            takeCounter();
            for (int i = 0; i < anzDev; ++i)
                copyFrame(i);
        } else {
            // Data line: frame 1, the counter, frame 2 (when there is a second device).
            copyFrame(0);
            takeCounter();
            for (int i = 1; i < anzDev; ++i)
                copyFrame(i);
        }
    }
}

// Renews a TCP connection after every 128 KiB of memory read; false when it cannot be opened.
bool RenewTcp(CInterface* itf, int recordSize, int recordsRead, int& renewals)
{
    if ((TcpRenewBytes / recordSize) * renewals >= recordsRead)
        return true;
    itf->Close();
    CLgrBaseVKordPxHub::Sleep(TcpRenewPauseMs);
    if (!itf->Open())
        return false;
    ++renewals;
    return true;
}

void SendEnd(CInterface* itf)
{
    // The answer does not matter: the records are read by now.
    Retry(itf, [&] {
        TBytes a;
        return Exchange(itf, TBytes{CMD_END}, a, 1) && a[0] == CMD_END;
    });
}

} // namespace

namespace {

// Reads N records from the linear address linFirst on, continuing at the beginning of the
// memory after its last whole slot, into a raw result sized here. A TRdOutResult.
int ReadRecords(CInterface* itf, const THeaderAntwort& header, const CDevList& devs, int linFirst, int N,
                TLgrRawData* pRaw, void* pCbkObj, TLoggerCallback cb)
{
    const int anzDev = devs.GetAnzDev();
    const int R = RecordSize(devs);
    const int B = BytesPerRecord(devs);
    if (cb)
        cb(pCbkObj, 0, N, 0);

    pRaw->m_ZpArr.resize(static_cast<size_t>(N));
    for (TLgrRawZeitp& zp : pRaw->m_ZpArr) {
        zp.m_DataDevs.resize(static_cast<size_t>(anzDev));
        for (int i = 0; i < anzDev; ++i)
            zp.m_DataDevs[static_cast<size_t>(i)].SetSize(devs[static_cast<unsigned>(i)].GetLoggerFrameSize());
    }

    const bool tcp = itf->IsTcpStream();
    int P = RecordsPerRequest(tcp, R);
    // Records from the first address to the end of the memory; the rest follows from address 0.
    const int u = std::max(0, MemSize / R - linFirst / R);
    int renewals = 1;
    int failures = 0;
    TBytes data;
    for (int k = 0; k < N;) {
        g_UiYield.YieldNow(nullptr, false);
        int n = std::min(P, N - k);
        int lin = 0;
        if (k < u) {
            n = std::min(n, u - k);
            lin = linFirst + k * R;
        } else {
            lin = (k - u) * R;
        }

        if (!ReadBlock(itf, lin, n, B, data)) {
            if (++failures <= RepeatsPerSize)
                continue;
            if (P == 1) {
                pRaw->m_ZpArr.clear();
                return RDOUT_KOMM_FEHLER;
            }
            P /= 2;
            failures = 0;
            continue;
        }
        failures = 0;
        StoreBlock(data, n, B, R, lin, header.LogMode, devs, *pRaw, k);
        if (cb)
            cb(pCbkObj, k + n, N, 0);
        if (tcp && !RenewTcp(itf, R, k + n, renewals)) {
            pRaw->m_ZpArr.clear();
            return RDOUT_KOMM_FEHLER;
        }
        k += n;
    }
    SendEnd(itf);
    return RDOUT_OK;
}

// The header must name the list's devices in order.
int CheckDevices(const THeaderAntwort& header, const CDevList& devs)
{
    const int anzDev = devs.GetAnzDev();
    if (static_cast<int>(header.DevIDs.size()) != anzDev)
        return RDOUT_ANZ_DEV;
    for (int i = 0; i < anzDev; ++i) {
        if (header.DevIDs[static_cast<size_t>(i)] != devs[static_cast<unsigned>(i)].GetDevTyp())
            return RDOUT_TYP_DEV;
    }
    return RDOUT_OK;
}

bool IsEmpty(const THeaderAntwort& header)
{
    return header.StartAdr > EmptyAdr - 1 || header.EndAdr > EmptyAdr - 1;
}

} // namespace

int CLgrBaseVKordPxHub::ReadoutRawLoggedData(CInterface* itf, TLgrRawData* pRaw, int* pCounter,
                                             const CDevList* pDevList, void* pCbkObj, TLoggerCallback cb)
{
    pRaw->m_ZpArr.clear();
    THeaderAntwort header;
    // The read-out lets the event loop run at once during busy waits, its dialog stays live.
    if (!HeaderWithBusyWaits(itf, header, true))
        return RDOUT_KOMM_FEHLER;
    *pCounter = header.Counter;
    m_ReadStartAdr = header.StartAdr;
    m_ReadEndAdr = header.EndAdr;
    m_ReadCounter = header.Counter;
    m_ReadSlots = 0;
    m_LastRead = TLgrRawZeitp();

    const CDevList& devs = *pDevList;
    const int rc = CheckDevices(header, devs);
    if (rc != RDOUT_OK)
        return rc;
    // A CAN header may name no device at all; its memory holds no record of ours, and the
    // record size below would be 0.
    if (devs.GetAnzDev() == 0 || IsEmpty(header))
        return RDOUT_KEINE_DATEN;
    const int R = RecordSize(devs);
    m_ReadSlots = MemSize / R;
    const int result = ReadRecords(itf, header, devs, Lin(header.StartAdr),
                                   RecordCount(header.StartAdr, header.EndAdr, R), pRaw, pCbkObj, cb);
    if (result == RDOUT_OK && !pRaw->m_ZpArr.empty())
        m_LastRead = pRaw->m_ZpArr.back();
    return result;
}

namespace {

bool SameRecord(const TLgrRawZeitp& a, const TLgrRawZeitp& b)
{
    if (a.m_Counter != b.m_Counter || a.m_Lin != b.m_Lin || a.m_DataDevs.size() != b.m_DataDevs.size())
        return false;
    for (size_t i = 0; i < a.m_DataDevs.size(); ++i) {
        const TByteArray& x = a.m_DataDevs[i];
        const TByteArray& y = b.m_DataDevs[i];
        if (x.m_Size != y.m_Size || !std::equal(x.Data(), x.Data() + x.m_Size, y.Data()))
            return false;
    }
    return true;
}

} // namespace

bool CLgrBaseVKordPxHub::MayHaveGoneRound(int counterNow) const
{
    // At most a record a step: a ring goes round past the last record read only after nearly
    // as many steps as it has slots; a counter that fell tells nothing.
    const int64_t steps = ZaehlerSchritte(m_ReadCounter, counterNow);
    return m_ReadCounter < 0 || steps < 0 || steps + 1 >= m_ReadSlots;
}

int CLgrBaseVKordPxHub::ReadoutAddedRawData(CInterface* itf, TLgrRawData* pRaw, int* pCounter,
                                            const CDevList* pDevList)
{
    pRaw->m_ZpArr.clear();
    const CDevList& devs = *pDevList;
    if (m_ReadEndAdr < 0 || m_ReadStartAdr > EmptyAdr - 1 || m_ReadEndAdr > EmptyAdr - 1 || devs.GetAnzDev() == 0 ||
        m_LastRead.m_Lin < 0)
        return RDOUT_NICHT_FORTLAUFEND;
    THeaderAntwort header;
    if (!HeaderWithBusyWaits(itf, header, true))
        return RDOUT_KOMM_FEHLER;
    const int rc = CheckDevices(header, devs);
    if (rc != RDOUT_OK)
        return rc;
    if (IsEmpty(header))
        return RDOUT_NICHT_FORTLAUFEND; // emptied since: what it held cannot be told
    const int R = RecordSize(devs);
    const int slots = MemSize / R;
    const int lastRead = Lin(m_ReadEndAdr) / R;
    const int added = ((Lin(header.EndAdr) / R - lastRead) % slots + slots) % slots;
    // The last record read must still be held, and where it was: a ring that went round past
    // it, or a memory emptied and filled anew, does not tell which records are new.
    if (added >= RecordCount(header.StartAdr, header.EndAdr, R) || MayHaveGoneRound(header.Counter))
        return RDOUT_NICHT_FORTLAUFEND;
    if (added == 0 && header.StartAdr == m_ReadStartAdr) {
        *pCounter = header.Counter;
        return RDOUT_KEINE_DATEN;
    }
    // Read from the last record read on, and see that it is the one read before.
    TLgrRawData raw;
    const int result = ReadRecords(itf, header, devs, lastRead * R, added + 1, &raw, nullptr, nullptr);
    if (result != RDOUT_OK)
        return result;
    if (!SameRecord(raw.m_ZpArr.front(), m_LastRead))
        return RDOUT_NICHT_FORTLAUFEND;
    *pCounter = header.Counter;
    m_ReadStartAdr = header.StartAdr;
    m_ReadEndAdr = header.EndAdr;
    m_ReadCounter = header.Counter;
    m_LastRead = raw.m_ZpArr.back();
    if (added == 0)
        return RDOUT_KEINE_DATEN;
    pRaw->m_ZpArr.assign(std::make_move_iterator(raw.m_ZpArr.begin() + 1), std::make_move_iterator(raw.m_ZpArr.end()));
    return RDOUT_OK;
}

bool CLgrBaseVKordPxHub::IsUnchangedSinceReadOut(CInterface* itf, const TDatumUhrzeit*, bool* pUnchanged)
{
    *pUnchanged = false;
    THeaderAntwort header;
    if (!HeaderWithBusyWaits(itf, header, true))
        return false;
    // Every record moves the end address on (and, once the ring is full, the start with it);
    // a ring that may have gone round whole brings both back.
    *pUnchanged = m_ReadEndAdr >= 0 && header.StartAdr == m_ReadStartAdr && header.EndAdr == m_ReadEndAdr &&
                  !MayHaveGoneRound(header.Counter);
    return true;
}

namespace {

// The raw records as time points of pData, decoded through the list's devices.
int DecodeRaw(TLgrRawData& raw, const CDevList& devs, TLoggedData* pData)
{
    const int anzDev = devs.GetAnzDev();
    auto* info = new TLoggedInfo(static_cast<size_t>(anzDev));
    int rtcDev = -1;
    for (int i = 0; i < anzDev; ++i) {
        const CDevice& dev = devs[static_cast<unsigned>(i)];
        wxASSERT_MSG(dev.HasAnzMesswFix(), "devList[iDev].HasAnzMesswFix()");
        TLoggedDevInfo& di = (*info)[static_cast<size_t>(i)];
        di.m_DevTyp = dev.GetDevTyp();
        di.m_BezAnalog.resize(static_cast<size_t>(dev.GetAnzAnalog()));
        di.m_BezDigital.resize(static_cast<size_t>(dev.GetAnzDigital()));
        if (rtcDev < 0 && dev.HasDevRTC())
            rtcDev = i;
    }

    const int N = static_cast<int>(raw.m_ZpArr.size());
    const int first = pData->AddZeitp(info, static_cast<unsigned>(N));
    if (first < 0)
        return RDOUT_KOMM_FEHLER;

    TByteArray record;
    for (int k = 0; k < N; ++k) {
        TLgrRawZeitp& rz = raw.Zeitp(static_cast<unsigned>(k));
        TLoggedZeitp& zp = *pData->m_ZpPtrArr[static_cast<size_t>(first + k)];
        zp.m_RelZeitstempel = rz.m_Counter;
        zp.m_LoggerAdr = rz.m_Lin;
        for (int i = 0; i < anzDev; ++i) {
            const CDevice& dev = devs[static_cast<unsigned>(i)];
            record.SetSize(dev.GetLogMesswSize());
            dev.GetDevMessw(record, rz.Dev(static_cast<unsigned>(i)));
            dev.GetLogMessw(zp.m_ZpMessw.m_DevMessw[static_cast<size_t>(i)], record);
        }
        // Only the first device with a clock stamps the records.
        if (rtcDev >= 0)
            zp.m_Zeitstempel = devs[static_cast<unsigned>(rtcDev)].GetDevRtcZeit(rz.Dev(static_cast<unsigned>(rtcDev)));
    }
    return RDOUT_OK;
}

} // namespace

int CLgrBaseVKordPxHub::ReadoutLoggedData(CInterface* itf, TLoggedData* pData, int* pCounter,
                                          const CDevList* pDevList, void* pCbkObj, TLoggerCallback cb)
{
    TLgrRawData raw;
    const int result = ReadoutRawLoggedData(itf, &raw, pCounter, pDevList, pCbkObj, cb);
    if (result != RDOUT_OK)
        return result;
    return DecodeRaw(raw, *pDevList, pData);
}

int CLgrBaseVKordPxHub::ReadoutAddedData(CInterface* itf, TLoggedData* pData, int* pCounter,
                                         const CDevList* pDevList)
{
    TLgrRawData raw;
    const int result = ReadoutAddedRawData(itf, &raw, pCounter, pDevList);
    if (result != RDOUT_OK)
        return result;
    return DecodeRaw(raw, *pDevList, pData);
}
