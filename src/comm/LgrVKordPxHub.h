#pragma once
// The back-ends of the serial/USB logger (CLgrVKord) and the Ethernet logger (CLgrPxHub). Both
// speak one byte protocol, implemented once in CLgrBaseVKordPxHub:
// - one-byte commands, some followed by parameter bytes, and framed commands of eight bytes
//   (0x20, 0x10, command, four parameter bytes, the 8-bit sum of the first seven);
// - every answer part is read with one Read of the expected length; a short count, a wrong echo
//   or a wrong checksum fails the try; a command is tried CInterface::GetRetryCount times, the
//   current-value reads once;
// - after a framed answer longer than two bytes the program acknowledges with "!C".
// The block read-out of the ring memory is in LgrReadout.cpp.

#include "app/ByteArray.h"
#include "comm/Logger.h"

#include <vector>

// The Ethernet logger's network settings; addresses in display order (first octet first).
struct TPxHubNetCfg
{
    int Ip[4] = {};
    int Adr2[4] = {};
    int Adr3[4] = {};
    int PxNr = 0;     // 0-255
    int QkPort = 0;   // 0-65535
    int HttpPort = 0; // 0-65535
};

// One record of the ring memory: each device's logger frame and the record's step counter.
struct TLgrRawZeitp
{
    std::vector<TByteArray> m_DataDevs;
    int m_Counter = 0; // 24 bits
    int m_Lin = -1;    // linear memory address of the record

    TByteArray& Dev(unsigned iDev);
};

struct TLgrRawData
{
    std::vector<TLgrRawZeitp> m_ZpArr;

    TLgrRawZeitp& Zeitp(unsigned iZeitp);
};

class CLgrBaseVKordPxHub : public CLogger
{
public:
    bool ReadVersions(CInterface* itf, int* pVersion1, int* pVersion2) override;
    bool GetMode(CInterface* itf, int* pMode) override;
    bool SetMode(CInterface* itf, int mode) override;
    bool GetAbspKrit(CInterface* itf, int* pKrit, int* pWert) override;
    // An interval the command byte cannot hold (below 20 s or from 2560 s on), or a temperature
    // value above 128, is refused without sending: the logger would read it back as the other
    // criterion.
    bool SetAbspKrit(CInterface* itf, int krit, int wert) override;
    // A table naming more than 8 devices fails the try.
    bool GetCanDevTable(CInterface* itf, TCanDevTable* pTable) override;
    // A count outside 0-8 is refused without sending.
    bool SetCanDevTable(CInterface* itf, const TCanDevTable* pTable) override;
    int ReadMwDL1(CInterface* itf, TByteArray* pValues, const CDevice* pDev, int* pWaitSek) override;
    int ReadMwDL2(CInterface* itf, TByteArray* pValues1, const CDevice* pDev1, TByteArray* pValues2,
                  const CDevice* pDev2, int* pWaitSek) override;
    int ReadMwCanFrame(CInterface* itf, int frame, TByteArray* pValues, const CDevice* pDev, int* pWaitSek) override;
    bool HasDevLogQuelle() override { return false; }
    // A busy logger is waited for (connection closed, 3 s, opened again) at most three times.
    bool ReadHeader(CInterface* itf, TLgrHeader* pHeader) override;
    bool HasLoggedFiles() override { return false; }
    int ReadoutLoggedData(CInterface* itf, TLoggedData* pData, int* pCounter, const CDevList* pDevList,
                          void* pCbkObj, TLoggerCallback cb) override;
    bool HasAbsTimeStamps() override { return false; }
    int GetTimeStampUnitMs() override { return 10000; }
    bool DeleteLoggedData(CInterface* itf) override;
    bool IsUnchangedSinceReadOut(CInterface* itf, const TDatumUhrzeit* pFrom, bool* pUnchanged) override;
    // The records from the slot after the last one read to the header's end address now.
    int ReadoutAddedData(CInterface* itf, TLoggedData* pData, int* pCounter, const CDevList* pDevList) override;

    // The block reading of ReadoutLoggedData alone: every stored record, oldest first.
    int ReadoutRawLoggedData(CInterface* itf, TLgrRawData* pRaw, int* pCounter, const CDevList* pDevList,
                             void* pCbkObj, TLoggerCallback cb);

    // The type probe of the detection: true with the type (168, 163 or -1) on a valid answer.
    static bool ProbeLoggerType(CInterface* itf, int* pType);

    // How the protocol waits (busy seconds, the pause after some acknowledgements and before a
    // reconnection). Tests replace it to count the waits instead of sleeping; null restores
    // the real sleep.
    using TSleepHook = void (*)(int ms);
    static void SetSleepHook(TSleepHook hook);
    static void Sleep(int ms);

private:
    // Whether the ring may have gone round whole since the read-out, by the steps counted.
    bool MayHaveGoneRound(int counterNow) const;
    // The block reading of ReadoutAddedData alone.
    int ReadoutAddedRawData(CInterface* itf, TLgrRawData* pRaw, int* pCounter, const CDevList* pDevList);

    // The header addresses the last read-out in this object read between; -1 before one.
    int m_ReadStartAdr = -1;
    int m_ReadEndAdr = -1;
    // The logger's step counter then, and the last record read, as the memory held it: the
    // records added after it are new only while it is still there.
    int m_ReadCounter = -1;
    int m_ReadSlots = 0;
    TLgrRawZeitp m_LastRead;
};

class CLgrVKord : public CLgrBaseVKordPxHub
{
public:
    // "%d.%d" of version / 10 and version % 10.
    wxString GetFirmwareTxt(int version1) override;
    // "%d.%d" of version / 16 and version % 16.
    wxString GetBootSectorTxt(int version2) override;
};

class CLgrPxHub : public CLgrVKord
{
public:
    // Both "%d.%02d" of version / 100 and version % 100.
    wxString GetFirmwareTxt(int version1) override;
    wxString GetBootSectorTxt(int version2) override;

    bool GetPxHubNetCfg(CInterface* itf, TPxHubNetCfg* pCfg);
    bool SetPxHubNetCfg(CInterface* itf, const TPxHubNetCfg* pCfg);
    bool GetPxHubCanNode(CInterface* itf, int* pNode);
    bool SetPxHubCanNode(CInterface* itf, int node);
};
