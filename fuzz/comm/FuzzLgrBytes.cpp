// The byte protocol of the serial and Ethernet loggers (comm/LgrVKordPxHub.h, comm/LgrWire.h):
// every answer the program reads comes from the input. Byte 0 chooses the back-end (bit 0:
// serial or Ethernet logger) and the devices of the setup (bits 1-2); the rest is the logger's
// answers, one per request the program writes: a 16-bit little-endian length and that many
// bytes (cut at the input's end). As on the serial line, a new request throws away what is left
// of the previous answer.
// Promises checked: every operation ends with a result of its kind (no hang: the reads are
// bounded by the input); a header read names at most 8 devices and mode 0 or 1; a CAN device
// table holds at most 8 devices; the current values answer with a TReadMwResult; the memory
// read-out answers with a TRdOutResult, leaves the result empty on failure and makes no more
// time points than the bytes it read could hold.
#include "FuzzUtil.h"

#include "comm/Interface.h"
#include "comm/LgrVKordPxHub.h"
#include "comm/Logger.h"
#include "device/DevList.h"
#include "device/Device.h"
#include "device/LoggerData.h"

#include "peers/SimLoggerCore.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A connection whose logger answers with the input's bytes.
class CFuzzItf : public CInterface
{
public:
    CFuzzItf(const std::uint8_t* data, std::size_t size) : m_Data(data), m_Size(size) {}
    bool Open() override { return true; }
    wxString GetErrTxt() override { return wxString(); }
    void Close() override {}
    int Write(const unsigned char*, int len) override
    {
        std::size_t n = 0;
        if (m_Size - m_Pos >= 2) {
            n = m_Data[m_Pos] | static_cast<std::size_t>(m_Data[m_Pos + 1]) << 8;
            m_Pos += 2;
        } else {
            m_Pos = m_Size;
        }
        n = std::min(n, m_Size - m_Pos);
        m_Answer = m_Data + m_Pos;
        m_AnswerLen = n;
        m_Pos += n;
        return len;
    }
    int Read(unsigned char* pBuf, int len) override
    {
        FUZZ_CHECK(len >= 0);
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(len), m_AnswerLen);
        std::copy(m_Answer, m_Answer + n, pBuf);
        m_Answer += n;
        m_AnswerLen -= n;
        m_BytesRead += n;
        return static_cast<int>(n);
    }
    int GetRetryCount() override { return 2; }

    std::size_t m_BytesRead = 0;

private:
    const std::uint8_t* m_Data;
    std::size_t m_Size;
    std::size_t m_Pos = 0;
    const std::uint8_t* m_Answer = nullptr;
    std::size_t m_AnswerLen = 0;
};

void NoSleep(int) {}

// The setup's devices for selector s (bits 1-2 of byte 0).
void MakeDevs(int s, CDevList& devs)
{
    switch (s) {
    case 0:
        devs.AddDev(DEVTYP_MK120, 0, 0);
        break;
    case 1:
        devs.AddDev(DEVTYP_MK300, 0, 0);
        devs.AddDev(DEVTYP_MK210, 0, 0);
        break;
    case 2:
        devs.AddDev(DEVTYP_MK120, 0, 0);
        devs.AddDev(DEVTYP_MK150, 0, 0);
        devs.AddDev(DEVTYP_MK210, 0, 0);
        break;
    default:
        break;
    }
}

bool IsReadMw(int r)
{
    return r >= READMW_OK && r <= READMW_FREMD_DEV;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInit();
    if (size == 0)
        return 0;
    CLgrBaseVKordPxHub::SetSleepHook(&NoSleep);
    const int sel = data[0];
    CFuzzItf itf(data + 1, size - 1);
    std::unique_ptr<CLgrBaseVKordPxHub> lgr;
    if (sel & 1)
        lgr = std::make_unique<CLgrPxHub>();
    else
        lgr = std::make_unique<CLgrVKord>();
    CDevList devs;
    MakeDevs((sel >> 1) & 3, devs);

    int type = 0;
    CLogger::DetectLoggerType(&itf, &type);
    int v1 = 0, v2 = 0;
    if (lgr->ReadVersions(&itf, &v1, &v2)) {
        lgr->GetFirmwareTxt(v1);
        lgr->GetBootSectorTxt(v2);
    }
    int mode = 0;
    if (lgr->GetMode(&itf, &mode))
        FUZZ_CHECK(mode >= LGRMODE_UNBEKANNT && mode <= LGRMODE_BOOT);
    int krit = 0, wert = 0;
    lgr->GetAbspKrit(&itf, &krit, &wert);
    TCanDevTable table;
    if (lgr->GetCanDevTable(&itf, &table))
        FUZZ_CHECK(table.AnzDev >= 0 && table.AnzDev <= TCanDevTable::TAnzDevMax);
    TLgrHeader header;
    if (lgr->ReadHeader(&itf, &header)) {
        FUZZ_CHECK(header.Devs.size() <= 8);
        FUZZ_CHECK(header.LogMode == 0 || header.LogMode == 1);
    }
    if (devs.GetAnzDev() >= 1) {
        TByteArray v1a, v2a;
        int wait = -1;
        FUZZ_CHECK(IsReadMw(lgr->ReadMwDL1(&itf, &v1a, &devs[0], &wait)));
        if (devs.GetAnzDev() >= 2)
            FUZZ_CHECK(IsReadMw(lgr->ReadMwDL2(&itf, &v1a, &devs[0], &v2a, &devs[1], &wait)));
        FUZZ_CHECK(IsReadMw(lgr->ReadMwCanFrame(&itf, 1, &v1a, &devs[0], &wait)));
    }
    const std::size_t before = itf.m_BytesRead;
    TLoggedData result;
    int counter = 0;
    const int rc = lgr->ReadoutLoggedData(&itf, &result, &counter, &devs, nullptr, nullptr);
    FUZZ_CHECK(rc >= RDOUT_OK && rc <= RDOUT_TYP_UNBEKANNT);
    if (rc != RDOUT_OK)
        FUZZ_CHECK(result.GetAnzZeitp() == 0);
    // Every record takes at least its frame bytes on the wire.
    FUZZ_CHECK(static_cast<std::size_t>(result.GetAnzZeitp()) <= itf.m_BytesRead - before);
    CLgrBaseVKordPxHub::SetSleepHook(nullptr);
    return 0;
}

namespace {

// A connection to a simulated logger that keeps its answers in the harness's form.
class CRecordItf : public CInterface
{
public:
    explicit CRecordItf(SimLoggerCore& core) : m_Core(core) {}
    bool Open() override { return true; }
    wxString GetErrTxt() override { return wxString(); }
    void Close() override {}
    int Write(const unsigned char* pBuf, int len) override
    {
        std::vector<uint8_t> out;
        m_Core.Feed(pBuf, static_cast<size_t>(len), out);
        FUZZ_CHECK(out.size() <= 0xFFFF);
        m_Answers.push_back(static_cast<char>(out.size() & 0xFF));
        m_Answers.push_back(static_cast<char>(out.size() >> 8));
        m_Answers.append(out.begin(), out.end());
        m_Pending.assign(out.begin(), out.end());
        return len;
    }
    int Read(unsigned char* pBuf, int len) override
    {
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(len), m_Pending.size());
        std::copy(m_Pending.begin(), m_Pending.begin() + static_cast<long>(n), pBuf);
        m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<long>(n));
        return static_cast<int>(n);
    }
    int GetRetryCount() override { return 2; }

    std::string m_Answers;

private:
    SimLoggerCore& m_Core;
    std::vector<uint8_t> m_Pending;
};

// Runs the harness's sequence of operations against the simulated logger and returns the
// selector byte with the answers.
std::string Session(SimLoggerCore& core, int sel)
{
    CLgrBaseVKordPxHub::SetSleepHook(&NoSleep);
    CRecordItf itf(core);
    std::unique_ptr<CLgrBaseVKordPxHub> lgr;
    if (sel & 1)
        lgr = std::make_unique<CLgrPxHub>();
    else
        lgr = std::make_unique<CLgrVKord>();
    CDevList devs;
    MakeDevs((sel >> 1) & 3, devs);
    int type = 0, v1 = 0, v2 = 0, mode = 0, krit = 0, wert = 0, wait = 0, counter = 0;
    CLogger::DetectLoggerType(&itf, &type);
    lgr->ReadVersions(&itf, &v1, &v2);
    lgr->GetMode(&itf, &mode);
    lgr->GetAbspKrit(&itf, &krit, &wert);
    TCanDevTable table;
    lgr->GetCanDevTable(&itf, &table);
    TLgrHeader header;
    lgr->ReadHeader(&itf, &header);
    if (devs.GetAnzDev() >= 1) {
        TByteArray a, b;
        lgr->ReadMwDL1(&itf, &a, &devs[0], &wait);
        if (devs.GetAnzDev() >= 2)
            lgr->ReadMwDL2(&itf, &a, &devs[0], &b, &devs[1], &wait);
        lgr->ReadMwCanFrame(&itf, 1, &a, &devs[0], &wait);
    }
    TLoggedData result;
    const int rc = lgr->ReadoutLoggedData(&itf, &result, &counter, &devs, nullptr, nullptr);
    FUZZ_CHECK(rc == RDOUT_OK && result.GetAnzZeitp() > 0);
    CLgrBaseVKordPxHub::SetSleepHook(nullptr);
    return std::string(1, static_cast<char>(sel)) + itf.m_Answers;
}

} // namespace

void FuzzWriteSeeds(TFuzzSeeds& seeds)
{
    {
        SimLoggerCore core(ESimLoggerKind::Serial);
        core.SetDataLine("N", {13});
        core.SetVersions(123, 0x25);
        core.AppendPatternRecords(20, 100, 1);
        core.SetStepCounter(120);
        seeds.Add("serial-dl1", Session(core, 0));
    }
    {
        SimLoggerCore core(ESimLoggerKind::Serial);
        core.SetDataLine("vZ", {61, 59});
        core.AppendPatternRecords(8, 7, 1);
        core.SetStepCounter(15);
        seeds.Add("serial-dl2", Session(core, 2));
    }
    {
        SimLoggerCore core(ESimLoggerKind::Ethernet);
        core.SetCan("NMZ", {13, 13, 59}, {{1, 1}, {5, 2}, {40, 1}});
        core.AppendPatternRecords(6, 0xFFFFFE, 1);
        core.SetStepCounter(4);
        seeds.Add("ethernet-can", Session(core, 1 | 4));
    }
}
