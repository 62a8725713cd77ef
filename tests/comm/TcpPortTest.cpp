// The Ethernet logger connection against a listener on 127.0.0.1 that the test drives.

#include "comm/TcpPort.h"
#include "comm/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <poll.h>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Elapsed milliseconds on the steady clock, so a clock adjustment during a test cannot break the
// timing bounds.
long MsSince(TClock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start).count());
}

// Returns the port's Write result unchanged: the byte count, or -1.
int WriteString(CTcpPort& port, const std::string& bytes)
{
    return port.Write(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// Reads len bytes; the result is -1 or the bytes.
std::pair<int, std::string> ReadString(CTcpPort& port, int len)
{
    // The buffer is trimmed to the count read. On -1 the string is empty and .first carries the
    // failure.
    std::string buf(static_cast<size_t>(len), '\0');
    const int n = port.Read(reinterpret_cast<unsigned char*>(&buf[0]), len);
    buf.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return {n, buf};
}

// The connection's hooks are static, so TearDown resets both of them. Otherwise a shortened
// time-out or scripted connect would carry over into later tests.
class TcpPortTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Server.IsOk()); }
    void TearDown() override
    {
        CTcpPort::SetConnectWaitHook(nullptr);
        CTcpPort::SetTransferTimeoutHook(nullptr);
    }

    // An open connection to the server, accepted on its side.
    void Connect(CTcpPort& port)
    {
        ASSERT_TRUE(port.Open());
        // The server must accept before it can receive from or send to this connection.
        ASSERT_TRUE(m_Server.Accept());
    }

    TLoopbackServer m_Server;
};

} // namespace

TEST_F(TcpPortTest, CommandAndAnswer)
{
    CTcpPort port("127.0.0.1", m_Server.Port());
    // This connection asks for one retry.
    EXPECT_EQ(port.GetRetryCount(), 1);
    Connect(port);
    EXPECT_EQ(WriteString(port, std::string("\x02\x18\x00\x03", 4)), 4);
    EXPECT_EQ(m_Server.Receive(4), std::string("\x02\x18\x00\x03", 4));
    ASSERT_TRUE(m_Server.Send("hello"));
    EXPECT_EQ(ReadString(port, 5), std::make_pair(5, std::string("hello")));
}

TEST_F(TcpPortTest, OnlyTheLow16BitsOfThePortCount)
{
    // Adding 0x10000 changes only bits above the low 16, so the connect still reaches the
    // listener.
    CTcpPort port("127.0.0.1", m_Server.Port() + 0x10000);
    Connect(port);
}

TEST_F(TcpPortTest, RefusedConnectionFailsWithItsText)
{
    // The connection to a port nobody listens on is refused at once, well before any connect wait
    // would run out.
    CTcpPort port("127.0.0.1", TLoopbackServer::UnusedPort());
    const auto start = TClock::now();
    EXPECT_FALSE(port.Open());
    EXPECT_LT(MsSince(start), 1000);
    EXPECT_EQ(port.GetErrTxt(), "Verbindung konnte nicht hergestellt werden.");
    unsigned char buf[2] = {};
    // A port that never opened fails Read and Write with -1.
    EXPECT_EQ(port.Read(buf, 2), -1);
    EXPECT_EQ(port.Write(buf, 2), -1);
}

// Only 3 of the 5 bytes arrive. Read waits out the full transfer time-out of about 3 s, then
// returns -1 instead of a short count.
TEST_F(TcpPortTest, PartialAnswerAtTheTimeOutIsAFailure)
{
    CTcpPort port("127.0.0.1", m_Server.Port());
    Connect(port);
    ASSERT_TRUE(m_Server.Send("abc"));
    const auto start = TClock::now();
    EXPECT_EQ(ReadString(port, 5).first, -1);
    const long ms = MsSince(start);
    EXPECT_GE(ms, 3000);
    EXPECT_LT(ms, 5000);
}

// Tests of silent loggers shorten the wait; the hook learns each transfer's length.
TEST_F(TcpPortTest, TransferTimeoutGivenByTheTestHook)
{
    std::vector<int> lens;
    // The hook is called with the requested length, and its return value, here 50, is used as the
    // wait in ms.
    CTcpPort::SetTransferTimeoutHook([&lens](int len) {
        lens.push_back(len);
        return 50;
    });
    CTcpPort port("127.0.0.1", m_Server.Port());
    Connect(port);
    ASSERT_TRUE(m_Server.Send("abc"));
    const auto start = TClock::now();
    EXPECT_EQ(ReadString(port, 5).first, -1);
    // The hook's 50 ms, far below the real time-out of 3 s.
    EXPECT_LT(MsSince(start), 1000);
    EXPECT_EQ(lens, std::vector<int>{5});
}

// A peer that closes early ends the read at once with -1; it does not wait out the 3 s time-out.
TEST_F(TcpPortTest, PeerClosingEarlyIsAFailure)
{
    CTcpPort port("127.0.0.1", m_Server.Port());
    Connect(port);
    ASSERT_TRUE(m_Server.Send("abc"));
    m_Server.CloseConnection();
    const auto start = TClock::now();
    EXPECT_EQ(ReadString(port, 5).first, -1);
    EXPECT_LT(MsSince(start), 1000);
}

TEST_F(TcpPortTest, WriteDiscardsInputThatIsWaiting)
{
    CTcpPort port("127.0.0.1", m_Server.Port());
    Connect(port);
    ASSERT_TRUE(m_Server.Send("late answer"));
    // The late bytes must have reached the client before Write, otherwise the discard would not be
    // tested.
    ASSERT_TRUE(m_Server.WaitDelivered());
    EXPECT_EQ(WriteString(port, "cmd"), 3);
    EXPECT_EQ(m_Server.Receive(3), "cmd");
    ASSERT_TRUE(m_Server.Send("ok"));
    EXPECT_EQ(ReadString(port, 2), std::make_pair(2, std::string("ok")));
}

TEST_F(TcpPortTest, LargeTransfersMoveEveryByte)
{
    std::string data(200000, '\0');
    // i * 7 cut to a byte gives a varying pattern, so a lost, doubled or reordered byte shows up
    // in the comparison.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7);
    CTcpPort port("127.0.0.1", m_Server.Port());
    Connect(port);
    std::string echoed;
    // The server reads in parallel, so a write far larger than a socket buffer always has a reader
    // draining it.
    std::thread peer([&] {
        echoed = m_Server.Receive(data.size(), 5000);
        m_Server.Send(echoed);
    });
    EXPECT_EQ(WriteString(port, data), static_cast<int>(data.size()));
    const auto answer = ReadString(port, static_cast<int>(data.size()));
    peer.join();
    EXPECT_EQ(echoed.size(), data.size());
    EXPECT_EQ(answer.first, static_cast<int>(data.size()));
    // Compared with EXPECT_TRUE so that a failure does not print 200000 bytes.
    EXPECT_TRUE(answer.second == data);
}

// The first writes after the peer closes can still succeed. The loop writes until one returns -1,
// and the process has to survive writing to a reset connection.
TEST_F(TcpPortTest, WriteToAClosedPeerFailsWithoutKillingTheProgram)
{
    CTcpPort port("127.0.0.1", m_Server.Port());
    Connect(port);
    m_Server.CloseConnection();
    const std::string block(65536, 'w');
    int result = 0;
    const auto end = TClock::now() + std::chrono::seconds(3);
    while (result != -1 && TClock::now() < end) {
        result = WriteString(port, block);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(result, -1);
}

TEST_F(TcpPortTest, ConnectWaitsElevenTimesOneSecondAtMost)
{
    std::vector<int> waits;
    // The hook takes the place of the wait on the connect attempt. Returning 0 reports that the
    // wait timed out.
    CTcpPort::SetConnectWaitHook([&](int, int ms) {
        waits.push_back(ms);
        return 0; // the attempt never ends
    });
    CTcpPort port("127.0.0.1", m_Server.Port());
    EXPECT_FALSE(port.Open());
    // Open retries the wait eleven times with 1000 ms each, then gives up. The port stays unusable
    // afterwards.
    EXPECT_EQ(waits, std::vector<int>(11, 1000));
    unsigned char buf[1] = {};
    EXPECT_EQ(port.Write(buf, 1), -1);
}

TEST_F(TcpPortTest, ConnectSucceedsOnALaterWait)
{
    int calls = 0;
    // The first two waits report a time-out. The third polls the real socket, so Open succeeds on
    // that attempt.
    CTcpPort::SetConnectWaitHook([&](int fd, int ms) {
        if (++calls < 3)
            return 0;
        pollfd p = {fd, POLLOUT, 0};
        return ::poll(&p, 1, ms);
    });
    CTcpPort port("127.0.0.1", m_Server.Port());
    EXPECT_TRUE(port.Open());
    EXPECT_EQ(calls, 3);
    ASSERT_TRUE(m_Server.Accept());
    EXPECT_EQ(WriteString(port, "x"), 1);
    EXPECT_EQ(m_Server.Receive(1), "x");
}

TEST_F(TcpPortTest, FailedWaitEndsTheConnect)
{
    int calls = 0;
    // A wait that returns -1 ends Open after that single call, with no further attempts.
    CTcpPort::SetConnectWaitHook([&](int, int) {
        ++calls;
        return -1;
    });
    CTcpPort port("127.0.0.1", m_Server.Port());
    EXPECT_FALSE(port.Open());
    EXPECT_EQ(calls, 1);
}
