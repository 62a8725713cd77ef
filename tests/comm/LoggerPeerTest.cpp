// The serial and Ethernet back-ends in conversation with the simulated loggers: the serial logger
// on a pseudo-terminal behind a real CComPort, the Ethernet logger on a loopback port behind a
// real CTcpPort. What the program reads must be what the logger holds.

#include "app/ByteArray.h"
#include "comm/ComPort.h"
#include "comm/LgrReadout.h"
#include "comm/LgrVKordPxHub.h"
#include "comm/TcpPort.h"
#include "device/DevList.h"
#include "device/LoggerData.h"
#include "device/Messwerte.h"
#include "device/SetupData.h"
#include "peers/SimLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Collects each sleep the logger protocol asks for through the sleep hook, so a test can check
// waits without actually sleeping.
std::vector<int> g_Sleeps;
void CountSleep(int ms) { g_Sleeps.push_back(ms); }

// The values the program must decode from a frame the logger holds.
TDevMessw Decode(const CDevice& dev, const std::vector<uint8_t>& frameBytes)
{
    // A frame is converted in two steps, first into the device's record of GetLogMesswSize bytes,
    // then into analog and digital values. The test compares values, not bytes.
    TByteArray frame(static_cast<int>(frameBytes.size()));
    std::copy(frameBytes.begin(), frameBytes.end(), frame.Data());
    TByteArray record(dev.GetLogMesswSize());
    dev.GetDevMessw(record, frame);
    TDevMessw values(dev.GetAnzAnalog(), dev.GetAnzDigital());
    dev.GetLogMessw(values, record);
    return values;
}

// Every point read must carry the pattern record of its counter, oldest first with step 1.
void ExpectPatternRecords(const TLoggedData& data, const CDevList& devs, uint32_t firstCounter, int count)
{
    ASSERT_EQ(data.GetAnzZeitp(), count);
    for (int k = 0; k < count; ++k) {
        const TLoggedZeitp& zp = *data.m_ZpPtrArr[static_cast<size_t>(k)];
        // The counter is kept to 24 bits. With a first counter of 0xFFFF11, record 238 carries
        // 0xFFFFFF and record 239 carries 0.
        const uint32_t counter = (firstCounter + static_cast<uint32_t>(k)) & 0xFFFFFF;
        ASSERT_EQ(zp.m_RelZeitstempel, static_cast<int>(counter)) << "record " << k;
        for (int d = 0; d < devs.GetAnzDev(); ++d) {
            const CDevice& dev = devs[static_cast<unsigned>(d)];
            // The pattern depends on the counter, the device index and the frame size, so a record
            // read from the wrong place or for the wrong device fails to match.
            const auto frame = SimLoggerMemory::PatternFrame(counter, d, dev.GetLoggerFrameSize());
            ASSERT_TRUE(zp.m_ZpMessw.m_DevMessw[static_cast<size_t>(d)].SameValues(Decode(dev, frame)))
                << "record " << k << " device " << d;
        }
    }
}

class SerialPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Sleeps.clear();
        // Sleeps are recorded, not slept, for every test of this fixture; TearDown removes the
        // hook.
        CLgrBaseVKordPxHub::SetSleepHook(&CountSleep);
        std::string err;
        ASSERT_TRUE(m_Peer.Start(&err)) << err;
        const wxString path = m_Peer.SlavePath();
        // The hook must be set before the port is created and opened, so that port 0 resolves to
        // the peer's pseudo-terminal.
        CComPort::SetDevicePathHook([path](int) { return path; });
        m_Port = std::make_unique<CComPort>(0, 115200);
        ASSERT_TRUE(m_Port->Open()) << m_Port->GetErrTxt();
    }
    void TearDown() override
    {
        // The port is released before the hooks it was opened through are cleared.
        m_Port.reset();
        CComPort::SetDevicePathHook(nullptr);
        CLgrBaseVKordPxHub::SetSleepHook(nullptr);
    }

    // m_Peer is declared before m_Port, so as members it is destroyed after the port.
    SimSerialLogger m_Peer;
    std::unique_ptr<CComPort> m_Port;
    CLgrVKord m_Lgr;
};

TEST_F(SerialPeerTest, DetectionVersionsModeAndCriterion)
{
    m_Peer.Core().SetDataLine("N", {13});
    m_Peer.Core().SetVersions(123, 0x25);
    int type = 0;
    ASSERT_TRUE(CLogger::DetectLoggerType(m_Port.get(), &type));
    EXPECT_EQ(type, LOGGER_VKORD);
    int v1 = 0, v2 = 0;
    ASSERT_TRUE(m_Lgr.ReadVersions(m_Port.get(), &v1, &v2));
    // VKord firmware 123 is shown as "12.3", one digit after the point, unlike the PX-HUB's
    // "1.23".
    EXPECT_EQ(m_Lgr.GetFirmwareTxt(v1), "12.3");
    int mode = -5;
    ASSERT_TRUE(m_Lgr.GetMode(m_Port.get(), &mode));
    EXPECT_EQ(mode, LGRMODE_DL1);

    // Writing criterion 1 with value 60 stores the single byte 0x83 on the peer, and reading it
    // back gives the same pair.
    ASSERT_TRUE(m_Lgr.SetAbspKrit(m_Port.get(), 1, 60));
    EXPECT_EQ(m_Peer.Core().GetAbspKritByte(), 0x83);
    int krit = 0, wert = 0;
    ASSERT_TRUE(m_Lgr.GetAbspKrit(m_Port.get(), &krit, &wert));
    EXPECT_EQ(krit, 1);
    EXPECT_EQ(wert, 60);
    // At least the probe and the version request were acknowledged.
    EXPECT_GE(m_Peer.Core().GetStats().acks, 2); // probe and versions acknowledged
}

// A logger in its boot loader is still detected as the serial type, and only GetMode reports
// LGRMODE_BOOT.
TEST_F(SerialPeerTest, BootLoaderIsASerialLoggerInMode3)
{
    m_Peer.Core().SetDataLine("N", {13});
    m_Peer.Core().SetBootLoader(true);
    int type = 0;
    ASSERT_TRUE(CLogger::DetectLoggerType(m_Port.get(), &type));
    EXPECT_EQ(type, LOGGER_VKORD);
    int mode = 0;
    ASSERT_TRUE(m_Lgr.GetMode(m_Port.get(), &mode));
    EXPECT_EQ(mode, LGRMODE_BOOT);
}

TEST_F(SerialPeerTest, WrappedMemoryIsReadOldestFirst)
{
    m_Peer.Core().SetDataLine("N", {13}); // MK120: R = 16, 32768 slots
    const int slots = m_Peer.Core().SlotCount();
    ASSERT_EQ(slots, 32768);
    // Writing 1000 records more than the 32768 slots hold overwrites the oldest 1000. The oldest
    // record left has counter 100 + 1000 = 1100, and the start address lies above the end address.
    m_Peer.Core().AppendPatternRecords(slots + 1000, 100, 1); // wrapped, start in the middle
    // The step counter is one past the last record's counter (100 + 33767), and the read-out
    // reports it unchanged.
    m_Peer.Core().SetStepCounter(100 + slots + 1000);
    ASSERT_GT(m_Peer.Core().GetStartAddress(), m_Peer.Core().GetEndAddress());

    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK120, 0, 0));
    TLoggedData data;
    int counter = 0;
    std::vector<int> progress;
    // A capture-free lambda converts to the plain function pointer the read-out expects; obj is
    // &progress, and total is the slot count, not the number of records read.
    auto cb = [](void* obj, int done, int total, int kind) {
        EXPECT_EQ(total, 32768);
        EXPECT_EQ(kind, 0);
        static_cast<std::vector<int>*>(obj)->push_back(done);
        return 0;
    };
    ASSERT_EQ(m_Lgr.ReadoutLoggedData(m_Port.get(), &data, &counter, &devs, &progress, cb), RDOUT_OK);
    EXPECT_EQ(counter, 100 + slots + 1000);
    ExpectPatternRecords(data, devs, 100 + 1000, slots);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), slots);
    // Exactly one 0xAD request is sent during the whole read-out.
    EXPECT_EQ(m_Peer.Core().Calls(0xAD), 1);
    // No device clock: the read-out job stamps the points later.
    EXPECT_FALSE(data.m_ZpPtrArr[0]->m_Zeitstempel.m_Datum.IsValid());
}

TEST_F(SerialPeerTest, TwoDataLineDevicesWithADeviceClock)
{
    m_Peer.Core().SetDataLine("vZ", {61, 59}); // MK300 and MK210, both with a clock
    // Clock bytes behind the values: second, minute, hour, day, month, year - 2000.
    auto frame = [](int size, int rtcPos, int k, int hour) {
        std::vector<uint8_t> f(static_cast<size_t>(size), 0);
        f[static_cast<size_t>(rtcPos)] = static_cast<uint8_t>(k % 60);
        f[static_cast<size_t>(rtcPos) + 1] = static_cast<uint8_t>(k / 60);
        f[static_cast<size_t>(rtcPos) + 2] = static_cast<uint8_t>(hour);
        f[static_cast<size_t>(rtcPos) + 3] = 5;
        f[static_cast<size_t>(rtcPos) + 4] = 3;
        f[static_cast<size_t>(rtcPos) + 5] = 24;
        f[0] = static_cast<uint8_t>(k); // a value that differs from record to record
        return f;
    };
    const int n = 40;
    for (int k = 0; k < n; ++k)
        m_Peer.Core().AppendRecord({frame(61, 55, k, 10), frame(59, 53, k, 22)}, 7 + static_cast<uint32_t>(k));

    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK300, 0, 0));
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK210, 0, 0));
    TLoggedData data;
    int counter = 0;
    ASSERT_EQ(m_Lgr.ReadoutLoggedData(m_Port.get(), &data, &counter, &devs, nullptr, nullptr), RDOUT_OK);
    ASSERT_EQ(data.GetAnzZeitp(), n);
    for (int k = 0; k < n; ++k) {
        const TLoggedZeitp& zp = *data.m_ZpPtrArr[static_cast<size_t>(k)];
        EXPECT_EQ(zp.m_RelZeitstempel, 7 + k);
        EXPECT_TRUE(zp.m_ZpMessw.m_DevMessw[0].SameValues(Decode(devs[0], frame(61, 55, k, 10))));
        EXPECT_TRUE(zp.m_ZpMessw.m_DevMessw[1].SameValues(Decode(devs[1], frame(59, 53, k, 22))));
        // Only the first device with a clock stamps the points.
        EXPECT_EQ(zp.m_Zeitstempel.m_Datum, TDatum(5, 3, 2024));
        // The second device stores hour 22, yet every point carries hour 10 from the first device.
        EXPECT_EQ(zp.m_Zeitstempel.m_Zeit.GetMs(), TUhrzeit(10, k / 60, k % 60, 0).GetMs());
    }
}

TEST_F(SerialPeerTest, HeaderChecksAgainstTheSetup)
{
    m_Peer.Core().SetDataLine("N", {13});
    m_Peer.Core().AppendPatternRecords(5, 0, 1);
    TLoggedData data;
    int counter = 0;

    CDevList two;
    ASSERT_TRUE(two.AddDev(DEVTYP_MK120, 0, 0));
    ASSERT_TRUE(two.AddDev(DEVTYP_MK120, 0, 0));
    // The peer's header names one MK120, so a setup with two devices is refused with
    // RDOUT_ANZ_DEV, and a setup with an MK110 is refused with RDOUT_TYP_DEV.
    EXPECT_EQ(m_Lgr.ReadoutLoggedData(m_Port.get(), &data, &counter, &two, nullptr, nullptr), RDOUT_ANZ_DEV);

    CDevList other;
    ASSERT_TRUE(other.AddDev(DEVTYP_MK110, 0, 0));
    EXPECT_EQ(m_Lgr.ReadoutLoggedData(m_Port.get(), &data, &counter, &other, nullptr, nullptr), RDOUT_TYP_DEV);
    EXPECT_EQ(data.GetAnzZeitp(), 0);
    // Both refusals happen before any 0xAC block request, and data stays empty.
    EXPECT_EQ(m_Peer.Core().Calls(0xAC), 0);

    m_Peer.Core().ClearMemory();
    CDevList one;
    ASSERT_TRUE(one.AddDev(DEVTYP_MK120, 0, 0));
    // An empty memory gives RDOUT_KEINE_DATEN, again without any block request.
    EXPECT_EQ(m_Lgr.ReadoutLoggedData(m_Port.get(), &data, &counter, &one, nullptr, nullptr), RDOUT_KEINE_DATEN);
    EXPECT_EQ(m_Peer.Core().Calls(0xAC), 0);
}

TEST_F(SerialPeerTest, FaultsThatAReadOutSurvives)
{
    m_Peer.Core().SetDataLine("N", {13});
    // 1000 records need four blocks: three of 255 and one of 235.
    m_Peer.Core().AppendPatternRecords(1000, 50, 1); // four blocks of 255 records
    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK120, 0, 0));

    struct Case
    {
        const char* name;
        TSimFault fault;
        // The number of times a damaged or cut block is asked for again.
        int extraBlocks; // block requests beyond the four good ones
    };
    const Case cases[] = {
        {"bad checksum on the second block", {0xAC, ESimFault::BadSum, 2, 1, 0}, 1},
        {"answer cut in the third block", {0xAC, ESimFault::Disconnect, 3, 1, 0}, 1},
        {"busy twice", {0xAA, ESimFault::Busy, 1, 2, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only faults and statistics are reset, so every case reads the same 1000 records starting
        // at counter 50.
        m_Peer.Core().ClearFaults();
        m_Peer.Core().ResetStats();
        m_Peer.Core().AddFault(c.fault);
        // g_Sleeps is cleared in each case, so the check after the loop sees only the sleeps of
        // the last case, "busy twice".
        g_Sleeps.clear();
        TLoggedData data;
        int counter = 0;
        ASSERT_EQ(m_Lgr.ReadoutLoggedData(m_Port.get(), &data, &counter, &devs, nullptr, nullptr), RDOUT_OK);
        ExpectPatternRecords(data, devs, 50, 1000);
        EXPECT_EQ(m_Peer.Core().Calls(0xAC), 4 + c.extraBlocks);
    }
    // The busy logger was waited for 3 s each time, the port closed and opened again.
    EXPECT_EQ(g_Sleeps, std::vector<int>(6, 1000));
}

TEST_F(SerialPeerTest, FaultsThatEndAReadOut)
{
    m_Peer.Core().SetDataLine("N", {13});
    m_Peer.Core().AppendPatternRecords(100, 0, 1);
    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK120, 0, 0));

    // Each fault makes the read-out give up with RDOUT_KOMM_FEHLER and leaves data empty, even
    // though the faulted records are otherwise valid.
    const struct
    {
        const char* name;
        TSimFault fault;
    } cases[] = {
        {"header names more devices than it sends", {0xAA, ESimFault::HeaderCountExtra, 1, -1, 1}},
        {"a logger that stays busy", {0xAA, ESimFault::Busy, 1, -1, 0}},
        {"every block damaged", {0xAC, ESimFault::BadSum, 1, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Peer.Core().ClearFaults();
        m_Peer.Core().AddFault(c.fault);
        TLoggedData data;
        int counter = 0;
        EXPECT_EQ(m_Lgr.ReadoutLoggedData(m_Port.get(), &data, &counter, &devs, nullptr, nullptr),
                  RDOUT_KOMM_FEHLER);
        EXPECT_EQ(data.GetAnzZeitp(), 0);
    }
}

TEST_F(SerialPeerTest, DeleteAndCurrentValues)
{
    m_Peer.Core().SetDataLine("N", {13});
    m_Peer.Core().AppendPatternRecords(10, 0, 1);
    // Value i is 3·i, so byte 12 reads back as 36.
    std::vector<uint8_t> values(13);
    for (int i = 0; i < 13; ++i)
        values[static_cast<size_t>(i)] = static_cast<uint8_t>(3 * i);
    m_Peer.Core().SetCurrentValues(0, values);

    std::unique_ptr<CDevice> mk120(CDevice::Create(DEVTYP_MK120));
    TByteArray got;
    int wait = -1;
    ASSERT_EQ(m_Lgr.ReadMwDL1(m_Port.get(), &got, mk120.get(), &wait), READMW_OK);
    // A logger that answers at once reports a wait of 0; after the busy answer on the second
    // request, the wait becomes 10.
    EXPECT_EQ(wait, 0);
    ASSERT_EQ(got.m_Size, 13);
    EXPECT_EQ(got[12], 36);

    m_Peer.Core().AddFault({0xAB, ESimFault::Busy, 2, 1, 0}); // the second request
    ASSERT_EQ(m_Lgr.ReadMwDL1(m_Port.get(), &got, mk120.get(), &wait), READMW_OK);
    EXPECT_EQ(wait, 10);

    ASSERT_TRUE(m_Lgr.DeleteLoggedData(m_Port.get()));
    // Deleting leaves the peer's start address at SimLoggerMemory::EMPTY.
    EXPECT_EQ(m_Peer.Core().GetStartAddress(), SimLoggerMemory::EMPTY);
}

// Uses no fixture: it has its own peer and port 3, and that peer stays silent to every 0x18 probe.
TEST(SerialPeerSilentTest, NoLoggerIsNoDetection)
{
    SimSerialLogger peer;
    ASSERT_TRUE(peer.Start());
    peer.Core().AddFault({0x18, ESimFault::Silent, 1, -1, 0});
    const wxString path = peer.SlavePath();
    CComPort::SetDevicePathHook([path](int) { return path; });
    CComPort port(3, 115200);
    ASSERT_TRUE(port.Open());
    int type = 0;
    EXPECT_FALSE(CLogger::DetectLoggerType(&port, &type));
    EXPECT_EQ(type, -1);
    // Detection sends the probe three times before it gives up and sets the type to -1.
    EXPECT_EQ(peer.Core().Calls(0x18), 3);
    CComPort::SetDevicePathHook(nullptr);
}

class EthernetPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Sleeps.clear();
        CLgrBaseVKordPxHub::SetSleepHook(&CountSleep);
        std::string err;
        ASSERT_TRUE(m_Peer.Start(0, &err)) << err;
        TSetupData setup;
        setup.Schnittstelle = SST_TCP;
        setup.Logger = LOGGER_PXHUB;
        setup.IP = "127.0.0.1";
        setup.Port = m_Peer.Port();
        // The interface comes from a TCP setup through CInterface::Create, so the test goes
        // through the same factory as a setup record; m_Itf owns it.
        m_Itf.reset(CInterface::Create(setup));
        ASSERT_TRUE(m_Itf->Open()) << m_Itf->GetErrTxt();
    }
    // Only the hook needs clearing here: as members, the interface is destroyed before the peer.
    void TearDown() override { CLgrBaseVKordPxHub::SetSleepHook(nullptr); }

    SimTcpLogger m_Peer;
    std::unique_ptr<CInterface> m_Itf;
    CLgrPxHub m_Lgr;
};

TEST_F(EthernetPeerTest, DetectionNetworkSettingsAndCanNode)
{
    int type = 0;
    ASSERT_TRUE(CLogger::DetectLoggerType(m_Itf.get(), &type));
    EXPECT_EQ(type, LOGGER_PXHUB);

    std::array<uint8_t, 17> block{};
    // Read back through the expectations below, the IP address is stored in reverse (wire[3] is
    // Ip[0] = 192, wire[0] is Ip[3] = 10). The ports are two bytes, low byte first: 0x10, 0x27
    // give 10000, and 80, 0 give 80.
    const uint8_t wire[17] = {10, 1, 168, 192, 0, 255, 255, 255, 1, 1, 168, 192, 7, 0x10, 0x27, 80, 0};
    std::copy(std::begin(wire), std::end(wire), block.begin());
    m_Peer.Core().SetNetBlock(block);
    TPxHubNetCfg cfg;
    ASSERT_TRUE(m_Lgr.GetPxHubNetCfg(m_Itf.get(), &cfg));
    EXPECT_EQ(cfg.Ip[0], 192);
    EXPECT_EQ(cfg.Ip[3], 10);
    EXPECT_EQ(cfg.Adr2[0], 255);
    EXPECT_EQ(cfg.PxNr, 7);
    EXPECT_EQ(cfg.QkPort, 10000);
    EXPECT_EQ(cfg.HttpPort, 80);

    cfg.Ip[3] = 20;
    cfg.HttpPort = 8080;
    ASSERT_TRUE(m_Lgr.SetPxHubNetCfg(m_Itf.get(), &cfg));
    const auto written = m_Peer.Core().GetNetBlock();
    EXPECT_EQ(written[0], 20);
    // 8080 is 0x1F90, so byte 15 becomes 0x90 and byte 16 becomes 0x1F.
    EXPECT_EQ(written[15], 8080 & 0xFF);
    EXPECT_EQ(written[16], 8080 >> 8);
    EXPECT_EQ(written[4], 0); // the second address goes back as it was read

    ASSERT_TRUE(m_Lgr.SetPxHubCanNode(m_Itf.get(), 42));
    int node = 0;
    ASSERT_TRUE(m_Lgr.GetPxHubCanNode(m_Itf.get(), &node));
    EXPECT_EQ(node, 42);
}

TEST_F(EthernetPeerTest, CanHeaderTakesNodesAndFramesFromTheDeviceTable)
{
    // Each device has a frame size and a {node, record} pair; the "M" device is expected to read
    // as an MK150 on node 5 with record 2.
    m_Peer.Core().SetCan("NMZ", {13, 13, 59}, {{1, 1}, {5, 2}, {40, 1}});
    TLgrHeader h;
    ASSERT_TRUE(m_Lgr.ReadHeader(m_Itf.get(), &h));
    EXPECT_EQ(h.LogMode, 1);
    ASSERT_EQ(h.Devs.size(), 3u);
    EXPECT_EQ(h.Devs[1].DevID, DEVTYP_MK150);
    EXPECT_EQ(h.Devs[1].Knoten, 5);
    EXPECT_EQ(h.Devs[1].Datensatz, 2);
    EXPECT_EQ(h.Devs[2].Knoten, 40);

    // A device table that disagrees with the header fails it.
    std::array<TSimCanSlot, 8> slots{};
    // A table of eight default slots replaces the one that matched the header.
    m_Peer.Core().SetCanDevTable(2, slots);
    EXPECT_FALSE(m_Lgr.ReadHeader(m_Itf.get(), &h));
}

TEST_F(EthernetPeerTest, WholeMemoryWithReconnectionsEvery128KiB)
{
    m_Peer.Core().SetCan("NNN", {13, 13, 13}, {{1, 1}, {2, 1}, {3, 1}}); // R = 48, B = 42
    const int slots = m_Peer.Core().SlotCount();
    // slots + 17 records are written starting at 0xFFFF00, so the oldest record kept has counter
    // 0xFFFF11, and the 24-bit counter passes 0xFFFFFF during the read.
    m_Peer.Core().AppendPatternRecords(slots + 17, 0xFFFF00, 1); // the 24-bit counter wraps too
    CDevList devs;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(devs.AddDev(DEVTYP_MK120, 0, 0));
    TLoggedData data;
    int counter = 0;
    ASSERT_EQ(m_Lgr.ReadoutLoggedData(m_Itf.get(), &data, &counter, &devs, nullptr, nullptr), RDOUT_OK);
    ExpectPatternRecords(data, devs, 0xFFFF00 + 17, slots);
    // 10922 records of 48 bytes: a new connection after each 2730 records, four in all.
    EXPECT_EQ(m_Peer.Core().GetStats().connections, 1 + 4);
    EXPECT_EQ(g_Sleeps, std::vector<int>(4, 50));
}

TEST_F(EthernetPeerTest, ADroppedConnectionEndsTheReadOut)
{
    m_Peer.Core().SetDataLine("N", {13});
    m_Peer.Core().AppendPatternRecords(200, 0, 1);
    // Over TCP, a connection cut during a block ends the read-out with RDOUT_KOMM_FEHLER and no
    // points. On the serial line, a cut answer is asked for again.
    m_Peer.Core().AddFault({0xAC, ESimFault::Disconnect, 2, 1, 0});
    CDevList devs;
    ASSERT_TRUE(devs.AddDev(DEVTYP_MK120, 0, 0));
    TLoggedData data;
    int counter = 0;
    EXPECT_EQ(m_Lgr.ReadoutLoggedData(m_Itf.get(), &data, &counter, &devs, nullptr, nullptr), RDOUT_KOMM_FEHLER);
    EXPECT_EQ(data.GetAnzZeitp(), 0);
}

} // namespace
