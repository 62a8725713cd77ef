// The serial logger connection on a pseudo-terminal: the test maps a port number to the slave
// and plays the logger on the master.

#include "comm/ComPort.h"
#include "comm/FakeSerialDriver.h"
#include "comm/PtyPair.h"

#include "support/WithoutRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Elapsed milliseconds on the steady clock, which a wall-clock change cannot shift.
long MsSince(TClock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start).count());
}

// Only this number maps to the pseudo-terminal's slave; the hook sends every other number to a
// path that does not exist.
const int g_Port = 7;

class ComPortTest : public ::testing::Test
{
protected:
    // The device-path hook is static state shared by all CComPort objects, so TearDown resets both
    // hooks for the tests that follow. A failed ASSERT here skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(m_Pty.IsOk());
        const wxString path = wxString::FromUTF8(m_Pty.SlavePath());
        CComPort::SetDevicePathHook(
            [path](int n) { return n == g_Port ? path : wxString("/nonexistent/port"); });
    }
    void TearDown() override
    {
        CComPort::SetDevicePathHook(nullptr);
        CComPort::SetReadTimeoutHook(nullptr);
    }

    // The string is cut to the count Read returned; zero or a negative count gives an empty
    // string.
    std::string ReadString(CComPort& port, int len)
    {
        std::string buf(static_cast<size_t>(len), '\0');
        const int n = port.Read(reinterpret_cast<unsigned char*>(&buf[0]), len);
        buf.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return buf;
    }
    int WriteString(CComPort& port, const std::string& bytes)
    {
        return port.Write(reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
    }

    TPtyPair m_Pty;
};

// Expected open error: the fixed first line followed by the case's detail, decoded from UTF-8
// because the text has non-ASCII letters.
wxString ErrTxt(const char* detail)
{
    return wxString::FromUTF8("Fehler beim Öffnen der Schnittstelle.\n") + wxString::FromUTF8(detail);
}

} // namespace

TEST(ComPortNames, PortNameAndDevicePath)
{
    EXPECT_EQ(CComPort::GetPortName(0), "ttyUSB0");
    EXPECT_EQ(CComPort::GetPortName(12), "ttyUSB12");
    EXPECT_EQ(CComPort::GetDevicePath(0), "/dev/ttyUSB0");
    EXPECT_EQ(CComPort::GetDevicePath(255), "/dev/ttyUSB255");
    // A serial connection is expected to allow 3 tries.
    EXPECT_EQ(CComPort(0, 115200).GetRetryCount(), 3);
}

// No bytes arrive, so Read returns nothing only after its timeout. The bounds of 501 ms and 2000
// ms bracket that wait with slack for a busy machine.
TEST_F(ComPortTest, SilentLoggerReadTimesOutAfterLenBy10Plus500Ms)
{
    CComPort port(g_Port, 115200);
    ASSERT_TRUE(port.Open());
    const auto start = TClock::now();
    EXPECT_EQ(ReadString(port, 10), "");
    const long ms = MsSince(start);
    EXPECT_GE(ms, 501);
    EXPECT_LT(ms, 2000);
}

// Tests of silent loggers shorten the wait; the hook learns each read's length.
TEST_F(ComPortTest, ReadTimeoutGivenByTheTestHook)
{
    std::vector<int> lens;
    // The hook records each requested length and shortens the wait to 50 ms. One entry of 10 shows
    // that it is asked once per Read with that Read's length.
    CComPort::SetReadTimeoutHook([&lens](int len) {
        lens.push_back(len);
        return 50;
    });
    CComPort port(g_Port, 115200);
    ASSERT_TRUE(port.Open());
    const auto start = TClock::now();
    EXPECT_EQ(ReadString(port, 10), "");
    EXPECT_LT(MsSince(start), 500);
    EXPECT_EQ(lens, std::vector<int>{10});
}

// Three of ten bytes arrive, so Read waits out the timeout and returns the three. A full ten-byte
// answer returns without that wait.
TEST_F(ComPortTest, PartialAnswerGivesTheCountReceived)
{
    CComPort port(g_Port, 115200);
    ASSERT_TRUE(port.Open());
    ASSERT_TRUE(m_Pty.Send("\x01\x02\x03"));
    const auto start = TClock::now();
    EXPECT_EQ(ReadString(port, 10), "\x01\x02\x03");
    EXPECT_GE(MsSince(start), 501);

    // A complete answer is returned as soon as it is there.
    ASSERT_TRUE(m_Pty.Send("0123456789"));
    const auto start2 = TClock::now();
    EXPECT_EQ(ReadString(port, 10), "0123456789");
    EXPECT_LT(MsSince(start2), 400);
}

// WaitArrived makes sure the stale 11 bytes are already in the slave's input before Write. Write
// must drop them, so the next Read sees only "ok".
TEST_F(ComPortTest, WriteDiscardsALateAnswerFirst)
{
    ASSERT_TRUE(m_Pty.Watch());
    CComPort port(g_Port, 115200);
    ASSERT_TRUE(port.Open());
    ASSERT_TRUE(m_Pty.Send("late answer"));
    ASSERT_TRUE(m_Pty.WaitArrived(11));
    EXPECT_EQ(WriteString(port, "cmd"), 3);
    EXPECT_EQ(m_Pty.Receive(3, 1000), "cmd");
    ASSERT_TRUE(m_Pty.Send("ok"));
    EXPECT_EQ(ReadString(port, 2), "ok");
}

TEST_F(ComPortTest, WriteIsNotHeldForEverByADeviceThatNeverPauses)
{
    CComPort port(g_Port, 115200);
    ASSERT_TRUE(port.Open());
    std::atomic<bool> stop{false};
    // The thread floods the master with 4096-byte blocks for up to 8 s and yields when the write
    // fails. stop ends it early, and the join before the checks keeps it from outliving m_Pty.
    std::thread chatter([&] {
        const std::string block(4096, 'n');
        const auto end = TClock::now() + std::chrono::seconds(8);
        while (!stop && TClock::now() < end) {
            if (::write(m_Pty.Master(), block.data(), block.size()) < 0)
                std::this_thread::yield();
        }
    });
    const auto start = TClock::now();
    const int written = WriteString(port, "cmd");
    const long ms = MsSince(start);
    stop = true;
    chatter.join();
    EXPECT_EQ(written, 3);
    EXPECT_LT(ms, 4000);
}

TEST_F(ComPortTest, AllByteValuesPassUnchanged)
{
    std::string all;
    // All 256 byte values, zero and control bytes included, must pass both ways without being
    // changed or dropped.
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    CComPort port(g_Port, 115200);
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(WriteString(port, all), 256);
    EXPECT_EQ(m_Pty.Receive(256, 2000), all);
    ASSERT_TRUE(m_Pty.Send(all));
    EXPECT_EQ(ReadString(port, 256), all);
}

TEST_F(ComPortTest, OpenCloseAndOpenAgain)
{
    auto port = std::make_unique<CComPort>(g_Port, 115200);
    // Unopened: nothing moves, nothing waits.
    unsigned char buf[4] = {};
    const auto start = TClock::now();
    EXPECT_EQ(port->Read(buf, 4), 0);
    EXPECT_EQ(port->Write(buf, 4), 0);
    EXPECT_LT(MsSince(start), 200);

    ASSERT_TRUE(port->Open());
    port->Close();
    // A second Close must be harmless, and the port must open again afterwards.
    port->Close();
    ASSERT_TRUE(port->Open());
    EXPECT_EQ(WriteString(*port, "x"), 1);
    EXPECT_EQ(m_Pty.Receive(1, 1000), "x");
    port.reset(); // closes

    // The line was given up: a process without root's rights gets it.
    EXPECT_EQ(RunWithoutRoot([] { return CComPort(g_Port, 115200).Open() ? 0 : 1; }), 0);
}

// The driver object installs itself as the serial driver for its lifetime. Open is expected to set
// DTR and clear RTS, and Close to clear DTR and set RTS, in that order.
TEST_F(ComPortTest, OpenAndCloseSwitchTheModemLines)
{
    TFakeSerialDriver driver;
    CComPort port(g_Port, 115200);
    ASSERT_TRUE(port.Open());
    port.Close();
    const std::vector<std::string> expected = {"on 2", "off 4", "off 2", "on 4"}; // DTR 2, RTS 4
    EXPECT_EQ(driver.LineCalls(), expected);

    // Probing a port changes no line.
    driver.calls.clear();
    EXPECT_TRUE(CComPort::IsPortAvailable(g_Port));
    EXPECT_TRUE(driver.LineCalls().empty());
}

TEST_F(ComPortTest, PortAvailability)
{
    EXPECT_TRUE(CComPort::IsPortAvailable(g_Port));
    // g_Port + 1 maps to the nonexistent path. The probe of g_Port must close the port again,
    // because the Open below needs it free.
    EXPECT_FALSE(CComPort::IsPortAvailable(g_Port + 1));
    // The probe closed the port again.
    CComPort port(g_Port, 115200);
    EXPECT_TRUE(port.Open());
}

struct TOpenErrorCase
{
    const char* path;
    const char* detail;
};

TEST_F(ComPortTest, OpenFailureTexts)
{
    const TOpenErrorCase cases[] = {
        {"/nonexistent/ttyUSB0", "Schnittstelle nicht vorhanden."},
        {"/etc/passwd/ttyUSB0", "Allgemeine Fehlernummer: 20"}, // ENOTDIR
        {"/dev/null", "Allgemeine Fehlernummer: 25"},           // ENOTTY: no terminal
    };
    for (const TOpenErrorCase& c : cases) {
        SCOPED_TRACE(c.path);
        const wxString path = c.path;
        // Every port number maps to the case's path. /etc/passwd is a file, so a path below it
        // gives ENOTDIR, and /dev/null opens but is no terminal.
        CComPort::SetDevicePathHook([path](int) { return path; });
        CComPort port(0, 115200);
        EXPECT_FALSE(port.Open());
        EXPECT_EQ(port.GetErrTxt(), ErrTxt(c.detail));
    }
}

// The port stays held by this process while a child without root's rights tries it and must get
// the busy text, not the permission text.
TEST_F(ComPortTest, PortHeldByAnotherProgramGivesTheBusyText)
{
    CComPort holder(g_Port, 115200);
    ASSERT_TRUE(holder.Open());
    const int result = RunWithoutRoot([] {
        CComPort port(g_Port, 115200);
        if (port.Open())
            return 1;
        const wxString expected =
            ErrTxt("Zugriff verweigert. Möglicherweise wird die Schnittstelle derzeit von "
                   "einer anderen Anwendung verwendet.");
        return port.GetErrTxt() == expected ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(ComPortTest, PortWithoutPermissionGivesTheAccessText)
{
    // With mode 0 only root could still open the slave, so the check runs without root.
    ASSERT_EQ(::chmod(m_Pty.SlavePath().c_str(), 0), 0);
    const int result = RunWithoutRoot([] {
        CComPort port(g_Port, 115200);
        if (port.Open())
            return 1;
        const wxString expected = ErrTxt("Zugriff verweigert. Möglicherweise fehlt die Berechtigung für den "
                                         "Zugriff auf die Schnittstelle.");
        return port.GetErrTxt() == expected ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
}
