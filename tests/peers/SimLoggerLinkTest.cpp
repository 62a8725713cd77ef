// The simulated loggers over their real transports: a pseudo-terminal pair and a loopback TCP
// port, driven with raw reads and writes as the program would.

#include "peers/RawClient.h"
#include "peers/SimLogger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

// The answer of a framed request longer than two bytes is acknowledged with "!C".
TBytes AskFramed(TRawClient& cl, const TBytes& req, size_t answerBytes)
{
    // The answer is acknowledged only when it is longer than two bytes, so an empty answer after a
    // timeout is followed by no stray "!C" before the next request.
    TBytes ans = cl.Ask(req, answerBytes);
    if (ans.size() > 2)
        cl.Send({'!', 'C'});
    return ans;
}

// The serving thread counts a write after it returned: give it a moment to catch up.
TSimStats StatsWhenOut(const SimLoggerCore& core, uint64_t bytesOut)
{
    // Gives up after two seconds and returns the last counters it read, so the caller's EXPECT
    // reports any shortfall instead of the test hanging.
    const auto deadline = TClock::now() + std::chrono::seconds(2);
    TSimStats st = core.GetStats();
    while (st.bytesOut < bytesOut && TClock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        st = core.GetStats();
    }
    return st;
}

// Each test gets a freshly started serial logger and a client opened on its pseudo-terminal's
// slave path; a fatal assertion in SetUp keeps the test body from running.
class SerialLoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_Lgr.Start(&error)) << error;
        ASSERT_TRUE(m_Cl.OpenSerial(m_Lgr.SlavePath())) << m_Lgr.SlavePath();
    }

    SimSerialLogger m_Lgr;
    TRawClient m_Cl;
};

class TcpLoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // Port 0 lets the logger bind any free port; Port() then reports the one it got, which
        // must be positive before the client connects.
        ASSERT_TRUE(m_Lgr.Start(0, &error)) << error;
        ASSERT_GT(m_Lgr.Port(), 0);
        ASSERT_TRUE(m_Cl.ConnectTcp(m_Lgr.Port()));
    }

    SimTcpLogger m_Lgr;
    TRawClient m_Cl;
};

} // namespace

TEST_F(SerialLoggerTest, ProbeVersionsAndCriterionByteForByte)
{
    // Checksums of these framed exchanges are plain byte sums: the request's last byte 0x48 is
    // 0x20+0x10+0x18, and the answer's last byte 0x9C is 0x21+123, the sum of the bytes after the
    // two echoed ones.
    m_Lgr.Core().SetVersions(123, 0x21);
    // The 0x18 answer carries 0xA8, the type 168 of a serial logger.
    EXPECT_EQ(AskFramed(m_Cl, {0x20, 0x10, 0x18, 0, 0, 0, 0, 0x48}, 5), (TBytes{0x10, 0x18, 0xA8, 0x01, 0xA9}));
    EXPECT_EQ(AskFramed(m_Cl, {0x20, 0x10, 0x29, 0, 0, 0, 0, 0x59}, 5), (TBytes{0x10, 0x29, 0x21, 123, 0x9C}));
    EXPECT_EQ(m_Cl.Ask({0x96, 0x83}, 1), TBytes{0x83});
    EXPECT_EQ(m_Cl.Ask({0x95}, 3), (TBytes{0x95, 0x83, 0x18}));
    // Nothing beyond the four answers may follow within 50 ms.
    EXPECT_TRUE(m_Cl.RecvFor(50).empty());

    // Bytes out are 5+5+1+3 = 14; bytes in are two framed requests of 8 bytes, each followed by a
    // 2-byte "!C", plus 2 and 1, so 23; the two "!C" are the two acks.
    const TSimStats st = StatsWhenOut(m_Lgr.Core(), 5u + 5 + 1 + 3);
    EXPECT_EQ(st.acks, 2);
    EXPECT_EQ(st.bytesIn, 8u + 2 + 8 + 2 + 2 + 1);
    EXPECT_EQ(st.bytesOut, 5u + 5 + 1 + 3);
}

TEST_F(SerialLoggerTest, HeaderLengthsPerMode)
{
    struct TCase
    {
        bool can;
        std::string letters;
        std::vector<int> frames;
        size_t length;
    };
    // One 13-byte data-line device gives a 13-byte header, two devices give 14, five CAN devices
    // give 18.
    const TCase cases[] = {
        {false, "M", {13}, 13},
        {false, "MN", {61, 59}, 14},
        {true, "JNHMK", {8, 8, 8, 8, 8}, 18},
    };
    for (const TCase& c : cases) {
        if (c.can)
            m_Lgr.Core().SetCan(c.letters, c.frames, {});
        else
            m_Lgr.Core().SetDataLine(c.letters, c.frames);
        // Asks for up to 64 bytes so that the header's true length shows; the third argument
        // limits the wait when fewer bytes come.
        const TBytes h = m_Cl.Ask({0xAA}, 64, 300);
        EXPECT_EQ(h.size(), c.length) << c.letters;
        // The guard keeps back() off an empty vector when nothing was answered; the last header
        // byte is the sum of all bytes before it.
        if (!h.empty()) {
            EXPECT_EQ(h.back(), Sum8(h, 0, h.size() - 1)) << c.letters;
        }
    }
}

TEST_F(SerialLoggerTest, WrappedMemoryReadAcrossTheEndThenFromTheBeginning)
{
    // Largest frame 61 + 3 = 64 fits the 64-byte slot, times two devices gives R 128; B = 3 + 61 +
    // 59 = 123; 0x80000 / 128 = 4096 slots.
    m_Lgr.Core().SetDataLine("MN", {61, 59}); // R 128, B 123, 4096 slots
    ASSERT_EQ(m_Lgr.Core().SlotCount(), 4096);
    // 4106 records in 4096 slots: records 4096..4105 overwrite slots 0..9, so the newest sits in
    // slot 9 and the oldest in slot 10; record k carries counter 7000 + 2k.
    m_Lgr.Core().AppendPatternRecords(4096 + 10, 7000, 2);
    const TBytes h = m_Cl.Ask({0xAA}, 14);
    ASSERT_EQ(h.size(), 14u);
    // The header holds the 24-bit start address at offset 7 and the end address at offset 10;
    // start above end shows the ring has wrapped.
    const uint32_t start = Get24(h, 7);
    const uint32_t end = Get24(h, 10);
    EXPECT_GT(start, end);
    EXPECT_EQ(SimLoggerMemory::Lin(start), 10u * 128);
    EXPECT_EQ(SimLoggerMemory::Lin(end), 9u * 128);

    // Four records before the end of the ring and four after it.
    const TBytes ans = m_Cl.Ask(BlockRequest(SimLoggerMemory::Address(4092u * 128), 8), 8 * 123 + 1);
    // Slots 4092..4095 hold records 4092..4095, and the read wraps to slots 0..3, which hold
    // records 4096..4099; the answer is 8 × 123 wire bytes plus one sum byte.
    ASSERT_EQ(ans.size(), 8u * 123 + 1);
    EXPECT_EQ(ans.back(), Sum8(ans, 0, ans.size() - 1));
    for (uint32_t j = 0; j < 8; ++j) {
        const uint32_t record = j < 4 ? 4092 + j : 4096 + (j - 4);
        const uint32_t counter = 7000 + 2 * record;
        const size_t at = j * 123;
        // Two data-line devices lay out a record as frame 1 (bytes 0..60), counter (61..63), frame
        // 2 (64..122).
        EXPECT_EQ(Get24(ans, at + 61), counter) << j;
        EXPECT_EQ(TBytes(ans.begin() + static_cast<long>(at), ans.begin() + static_cast<long>(at + 61)),
                  SimLoggerMemory::PatternFrame(counter, 0, 61));
        EXPECT_EQ(TBytes(ans.begin() + static_cast<long>(at + 64), ans.begin() + static_cast<long>(at + 123)),
                  SimLoggerMemory::PatternFrame(counter, 1, 59));
    }
    // Address 0 is slot 0, which now holds record 4096, so its counter is 7000 + 8192; 124 is one
    // record of 123 bytes plus the sum.
    const TBytes first = m_Cl.Ask(BlockRequest(0, 1), 124);
    ASSERT_EQ(first.size(), 124u);
    EXPECT_EQ(Get24(first, 61), 7000u + 2 * 4096);
    EXPECT_EQ(m_Cl.Ask({0xAD}, 1), TBytes{0xAD});
}

// A fault names the command, the kind, the first call it hits and for how many calls, plus a count
// used by some kinds.
TEST_F(SerialLoggerTest, BadChecksumAndBusyFaultsByCallNumber)
{
    m_Lgr.Core().SetDataLine("M", {13});
    m_Lgr.Core().AppendPatternRecords(40, 0, 1);
    // Bad sum on the second block request only; busy on the first two header requests.
    m_Lgr.Core().AddFault({0xAC, ESimFault::BadSum, 2, 1, 0});
    m_Lgr.Core().AddFault({0xAA, ESimFault::Busy, 1, 2, 0});

    // A busy header request is answered by the single byte 0xAA.
    EXPECT_EQ(m_Cl.Ask({0xAA}, 13, 300), TBytes{0xAA});
    EXPECT_EQ(m_Cl.Ask({0xAA}, 13, 300), TBytes{0xAA});
    EXPECT_EQ(m_Cl.Ask({0xAA}, 13).size(), 13u);

    // Ten records of B = 13 + 3 = 16 bytes plus the sum byte make 161.
    const TBytes req = BlockRequest(0, 10);
    const TBytes b1 = m_Cl.Ask(req, 161);
    const TBytes b2 = m_Cl.Ask(req, 161);
    const TBytes b3 = m_Cl.Ask(req, 161);
    ASSERT_EQ(b2.size(), 161u);
    EXPECT_EQ(b1.back(), Sum8(b1, 0, 160));
    // Only the second block's sum is off by one; the third equals the first, so the fault hit one
    // call, and the count of 0xAC calls is 3.
    EXPECT_EQ(b2.back(), static_cast<uint8_t>(Sum8(b2, 0, 160) + 1));
    EXPECT_EQ(b3, b1);
    EXPECT_EQ(m_Lgr.Core().Calls(0xAC), 3);

    // A block request with a wrong sum is not answered at all.
    TBytes bad = req;
    // The request's last byte is its sum, so raising it by one makes the request malformed.
    bad.back() = static_cast<uint8_t>(bad.back() + 1);
    EXPECT_TRUE(m_Cl.Ask(bad, 161, 200).empty());
}

TEST_F(SerialLoggerTest, DisconnectFaultLeavesTheBlockShort)
{
    m_Lgr.Core().AppendPatternRecords(20, 0, 1);
    m_Lgr.Core().AddFault({0xAC, ESimFault::Disconnect, 1, 1, 0});
    // The cut falls half-way through the 160 record bytes, after 80; the next request on the same
    // pseudo-terminal is answered in full.
    const TBytes cut = m_Cl.Ask(BlockRequest(0, 10), 161, 300);
    EXPECT_EQ(cut.size(), 80u);
    EXPECT_EQ(m_Cl.Ask(BlockRequest(0, 10), 161).size(), 161u);
}

TEST_F(SerialLoggerTest, PortReopenedByTheProgramStillAnswers)
{
    // Closing and reopening the slave side, as the program does, must leave the logger answering
    // 0x81 with 0xA8.
    m_Cl.Close();
    ASSERT_TRUE(m_Cl.OpenSerial(m_Lgr.SlavePath()));
    EXPECT_EQ(m_Cl.Ask({0x81}, 1), TBytes{0xA8});
}

TEST_F(SerialLoggerTest, PacedWireTakesItsLineTime)
{
    m_Lgr.Core().AppendPatternRecords(300, 0, 1);
    // 11520 bytes per second is 115200 Bd with 8N1 framing.
    m_Lgr.SetByteRate(11520);
    // Reset so that the counters checked below cover only this one request.
    m_Lgr.Core().ResetStats();
    const auto t0 = TClock::now();
    // 255 records of 16 bytes plus the sum are 4081 bytes; 5000 ms leaves room for the paced
    // transfer.
    const TBytes ans = m_Cl.Ask(BlockRequest(0, 255), 255 * 16 + 1, 5000);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - t0).count();
    ASSERT_EQ(ans.size(), 255u * 16 + 1);
    // 4087 bytes at 11520 bytes/s are 355 ms on the wire; chunks leave at the start of their slot.
    EXPECT_GE(ms, 330);
    const TSimStats st = StatsWhenOut(m_Lgr.Core(), 255u * 16 + 1);
    // The block request itself is 6 bytes.
    EXPECT_EQ(st.bytesIn, 6u);
    EXPECT_EQ(st.bytesOut, 255u * 16 + 1);
}

TEST_F(TcpLoggerTest, EthernetCommandsWithHandshakes)
{
    // The Ethernet logger answers 0x18 with 0xA3, type 163.
    EXPECT_EQ(AskFramed(m_Cl, FramedRequest(0x18), 5), (TBytes{0x10, 0x18, 0xA3, 0x01, 0xA4}));
    const TBytes net = AskFramed(m_Cl, {0x20, 0x10, 0x33, 0, 0, 0, 0, 0x63}, 20);
    ASSERT_EQ(net.size(), 20u);
    // The sum of the 0x33 answer covers its 17 bytes from offset 2.
    EXPECT_EQ(net[19], Sum8(net, 2, 17));

    // 0x34 is answered by "!C" alone, and the block that follows is acknowledged the same way; the
    // logger keeps the block, as bytes 3 and 12 show.
    EXPECT_EQ(m_Cl.Ask({0x20, 0x10, 0x34, 0, 0, 0, 0, 0x64}, 2), (TBytes{'!', 'C'}));
    TBytes block = {1, 0, 0, 127, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0x10, 0x27, 0x50, 0x00};
    block.push_back(Sum8(block));
    EXPECT_EQ(m_Cl.Ask(block, 2), (TBytes{'!', 'C'}));
    EXPECT_EQ(m_Lgr.Core().GetNetBlock()[3], 127);
    EXPECT_EQ(m_Lgr.Core().GetNetBlock()[12], 5);

    // The value written with 0x32 is read back with 0x31.
    EXPECT_EQ(AskFramed(m_Cl, FramedRequest(0x32, 17), 7), (TBytes{0x10, 0x32, 17, 0, 0, 0, 17}));
    EXPECT_EQ(AskFramed(m_Cl, {0x20, 0x10, 0x31, 0, 0, 0, 0, 0x61}, 7), (TBytes{0x10, 0x31, 17, 0, 0, 0, 17}));
    EXPECT_EQ(m_Cl.Ask({0x81}, 1), TBytes{0xA8}); // the last "!C" is behind us once this is answered
    // The four acks are the "!C" that AskFramed sent after the 0x18, 0x33, 0x32 and 0x31 answers.
    EXPECT_EQ(m_Lgr.Core().GetStats().acks, 4);
}

TEST_F(TcpLoggerTest, DisconnectInTheMiddleOfABlockThenReconnect)
{
    // With 16-byte records, a block of 32 is 513 bytes; the second block starts at linear 512
    // (record 32), logger address 1024, and is cut after half its 512 record bytes.
    m_Lgr.Core().AppendPatternRecords(64, 0, 1);
    m_Lgr.Core().AddFault({0xAC, ESimFault::Disconnect, 2, 1, 0});
    EXPECT_EQ(m_Cl.Ask(BlockRequest(0, 32), 513).size(), 513u);
    const TBytes cut = m_Cl.Ask(BlockRequest(SimLoggerMemory::Address(512), 32), 513);
    EXPECT_EQ(cut.size(), 256u);
    EXPECT_TRUE(m_Cl.SawEof());

    // After the cut the TCP side accepts a new connection and answers the same request in full,
    // with the same bytes up to the cut, counting two connections.
    ASSERT_TRUE(m_Cl.ConnectTcp(m_Lgr.Port()));
    const TBytes again = m_Cl.Ask(BlockRequest(SimLoggerMemory::Address(512), 32), 513);
    ASSERT_EQ(again.size(), 513u);
    EXPECT_EQ(TBytes(again.begin(), again.begin() + 256), cut);
    EXPECT_EQ(m_Lgr.Core().GetStats().connections, 2);
}

TEST_F(TcpLoggerTest, NewConnectionReplacesTheOldOne)
{
    TRawClient second;
    // Connecting a second client makes the logger serve it and close the first, whose read then
    // sees end of file within 500 ms.
    ASSERT_TRUE(second.ConnectTcp(m_Lgr.Port()));
    EXPECT_EQ(second.Ask({0x81}, 1), TBytes{0xA8});
    m_Cl.Recv(1, 500);
    EXPECT_TRUE(m_Cl.SawEof());
}

TEST_F(TcpLoggerTest, SilentAndGarbageAnswers)
{
    // The first 0x18 call gets no answer, the second 9 garbage bytes, the third the normal 5
    // bytes.
    m_Lgr.Core().AddFault({0x18, ESimFault::Silent, 1, 1, 0});
    m_Lgr.Core().AddFault({0x18, ESimFault::Garbage, 2, 1, 9});
    EXPECT_TRUE(m_Cl.Ask(FramedRequest(0x18), 5, 200).empty());
    EXPECT_EQ(m_Cl.Ask(FramedRequest(0x18), 64, 200).size(), 9u);
    EXPECT_EQ(m_Cl.Ask(FramedRequest(0x18), 5).size(), 5u);
}

TEST(SimLoggerStop, ReturnsPromptlyWhileNobodyReads)
{
    // Runs the same check once over the pseudo-terminal and once over TCP.
    for (bool tcp : {false, true}) {
        std::unique_ptr<SimSerialLogger> ser;
        std::unique_ptr<SimTcpLogger> net;
        TRawClient cl;
        if (tcp) {
            net = std::make_unique<SimTcpLogger>();
            // Start() with no arguments is used here for both kinds.
            ASSERT_TRUE(net->Start());
            net->Core().AppendPatternRecords(2000, 0, 1);
            ASSERT_TRUE(cl.ConnectTcp(net->Port()));
        } else {
            ser = std::make_unique<SimSerialLogger>();
            ASSERT_TRUE(ser->Start());
            ser->Core().AppendPatternRecords(2000, 0, 1);
            ASSERT_TRUE(cl.OpenSerial(ser->SlavePath()));
        }
        // Many large answers that the client never reads fill every buffer on the way.
        for (int i = 0; i < 40; ++i)
            cl.Send(BlockRequest(0, 255));
        // Gives the serving thread time to block on the full buffers before the logger is
        // destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto t0 = TClock::now();
        // Destroying the logger must stop its serving thread; one of the two pointers is empty and
        // resetting it does nothing.
        ser.reset();
        net.reset();
        EXPECT_LT(TClock::now() - t0, std::chrono::milliseconds(500)) << tcp;
    }
}
