// The serial-port library on a real pseudo-terminal; the test plays the far end on the master.

#include "comm/ctb/SerialPort.h"
#include "comm/PtyPair.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <termios.h>
#include <thread>
#include <utility>

namespace {

using TClock = std::chrono::steady_clock;

long MsSince(TClock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start).count());
}

class SerialPortTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Pty.IsOk()); }

    int OpenPort(const char* protocol = "8N1", int baud = 115200)
    {
        m_Fd = m_Port.Open(m_Pty.SlavePath().c_str(), baud, protocol, ctb::FlowNone);
        return m_Fd;
    }
    // Waits until n bytes sent down the line wait at the open port; false when they are not
    // there within 2 s.
    bool WaitBytesWaiting(int n)
    {
        const auto deadline = TClock::now() + std::chrono::seconds(2);
        int waiting = 0;
        while (m_Port.Ioctl(ctb::IoctlBytesWaiting, &waiting) == 0 && waiting < n && TClock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return waiting >= n;
    }
    // The line settings as the open port left them.
    termios Settings() const
    {
        termios t = {};
        ::tcgetattr(m_Fd, &t);
        return t;
    }

    TPtyPair m_Pty;
    ctb::SerialPort m_Port;
    int m_Fd = -1;
};

} // namespace

struct TFrameCase
{
    ctb::SerialSettings settings;
    tcflag_t size;
    tcflag_t parity; // PARENB, PARODD, CMSPAR as they must be
    bool twoStop;
};

ctb::SerialSettings Frame(int wordlen, int parity, int stopbits)
{
    ctb::SerialSettings s;
    s.baud = 115200;
    s.wordlen = static_cast<uint8_t>(wordlen);
    s.parity = parity;
    s.stopbits = static_cast<uint8_t>(stopbits);
    return s;
}

// A pseudo-terminal always runs 8 bits without parity, so the frame format is checked on the
// settings the port hands to the device.
TEST(SerialTermios, FrameFormat)
{
    const TFrameCase cases[] = {
        {Frame(8, ctb::ParityNone, 1), CS8, 0, false},
        {Frame(7, ctb::ParityEven, 2), CS7, PARENB, true},
        {Frame(5, ctb::ParitySpace, 1), CS5, PARENB | CMSPAR, false},
        {Frame(6, ctb::ParityOdd, 1), CS6, PARENB | PARODD, false},
        {Frame(8, ctb::ParityMark, 2), CS8, PARENB | CMSPAR | PARODD, true},
        {Frame(9, ctb::ParityNone, 1), CS8, 0, false}, // no such size: 8 bits
    };
    for (const TFrameCase& c : cases) {
        SCOPED_TRACE(ctb::SerialSettings(c.settings).GetSettings());
        // A device left in a cooked, odd-parity, 7-bit, two-stop-bit state by someone else.
        termios t = {};
        t.c_cflag = CS7 | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CLOCAL | HUPCL | CREAD;
        t.c_iflag = BRKINT | INPCK | ISTRIP | ICRNL | INLCR | IGNCR | PARMRK | IXON | IXOFF | IXANY | IMAXBEL;
        t.c_lflag = ICANON | ECHO | ECHOE | ECHONL | ISIG | IEXTEN | ECHOCTL;
        t.c_oflag = OPOST | ONLCR;
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 5;
        ctb::SerialPort::BuildTermios(t, c.settings);
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parity);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStop);
        EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B115200));
        EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B115200));
        // Raw: no line editing, echo, output processing or byte translation; reads return at once.
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHOE | ECHONL | ISIG | IEXTEN), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_iflag &
                      (BRKINT | INPCK | ISTRIP | ICRNL | INLCR | IGNCR | PARMRK | IXON | IXOFF | IXANY),
                  0u);
        EXPECT_NE(t.c_iflag & IGNPAR, 0u);
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
        // Flags of neither concern keep their values.
        EXPECT_EQ(t.c_cflag & (CLOCAL | HUPCL | CREAD), static_cast<tcflag_t>(CLOCAL | HUPCL | CREAD));
        EXPECT_NE(t.c_iflag & IMAXBEL, 0u);
        EXPECT_NE(t.c_lflag & ECHOCTL, 0u);
    }
}

TEST_F(SerialPortTest, ProtocolTextsOpen)
{
    const std::pair<const char*, const char*> cases[] = {
        {"8N1", "8N1 115200"}, {"7e2", "7E2 115200"}, {"5S1", "5S1 115200"},
        {"6o1", "6O1 115200"}, {"8m2", "8M2 115200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ASSERT_GE(OpenPort(c.first), 0);
        EXPECT_EQ(m_Port.IsOpen(), 1);
        EXPECT_STREQ(m_Port.GetSettingsAsString(), c.second);
        const termios t = Settings();
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B115200));
        EXPECT_EQ(m_Port.Close(), 0);
    }
}

TEST_F(SerialPortTest, BadProtocolTextsFailWithoutOpening)
{
    for (const char* protocol : {"9N1", "8X1", "8N3", "4N1", "", "8N"}) {
        SCOPED_TRACE(protocol);
        errno = 0;
        EXPECT_EQ(OpenPort(protocol), -1);
        EXPECT_EQ(m_Port.IsOpen(), 0);
        EXPECT_EQ(errno, 0) << "the device was touched";
    }
}

TEST_F(SerialPortTest, FlowControlChoices)
{
    m_Fd = m_Port.Open(m_Pty.SlavePath().c_str(), 9600, "8N1", ctb::FlowXonXoff);
    ASSERT_GE(m_Fd, 0);
    termios t = Settings();
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    m_Port.Close();
    m_Fd = m_Port.Open(m_Pty.SlavePath().c_str(), 9600, "8N1", ctb::FlowRtsCts);
    ASSERT_GE(m_Fd, 0);
    t = Settings();
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
}

TEST_F(SerialPortTest, ClosingAClosedPortReturns9)
{
    EXPECT_EQ(m_Port.Close(), 9);
    ASSERT_GE(OpenPort(), 0);
    EXPECT_EQ(m_Port.Close(), 0);
    EXPECT_EQ(m_Port.IsOpen(), 0);
    EXPECT_EQ(m_Port.Close(), 9);
    EXPECT_EQ(m_Port.IsOpen(), 0);
}

TEST_F(SerialPortTest, OpenKeepsTheDeviceNameAndRefusesNonTerminals)
{
    ASSERT_GE(OpenPort(), 0);
    EXPECT_EQ(m_Port.GetDeviceName(), m_Pty.SlavePath());
    m_Port.Close();

    errno = 0;
    EXPECT_EQ(m_Port.Open("/dev/null", 115200, "8N1", ctb::FlowNone), -1);
    EXPECT_EQ(errno, ENOTTY);
    EXPECT_EQ(m_Port.IsOpen(), 0);

    EXPECT_EQ(m_Port.Open(0, 115200, "8N1", ctb::FlowNone), -1);
    EXPECT_EQ(m_Port.Open(-3, 115200, "8N1", ctb::FlowNone), -1);
    EXPECT_STREQ(m_Port.ClassName(), "ctb::SerialPort");
}

TEST_F(SerialPortTest, TimedReadReturnsWhatCameBeforeTheTimeOut)
{
    ASSERT_GE(OpenPort(), 0);
    ASSERT_TRUE(m_Pty.Send("abc"));
    char buf[10] = {};
    const auto start = TClock::now();
    EXPECT_EQ(m_Port.ReadTimed(buf, 10, 200), 3);
    const long ms = MsSince(start);
    EXPECT_GE(ms, 200);
    EXPECT_LT(ms, 1500);
    EXPECT_EQ(std::string(buf, 3), "abc");

    // All bytes there: no waiting for the time-out.
    ASSERT_TRUE(m_Pty.Send("0123456789"));
    const auto start2 = TClock::now();
    EXPECT_EQ(m_Port.ReadTimed(buf, 10, 5000), 10);
    EXPECT_LT(MsSince(start2), 2000);
    EXPECT_EQ(std::string(buf, 10), "0123456789");

    // A read error ends the call with what it has, not with -1.
    m_Port.Close();
    EXPECT_EQ(m_Port.ReadTimed(buf, 10, 5000), 0);
}

TEST_F(SerialPortTest, PutBackBytesComeFirstAndAlone)
{
    ASSERT_GE(OpenPort(), 0);
    ASSERT_TRUE(m_Pty.Send("device"));
    ASSERT_TRUE(WaitBytesWaiting(6));
    EXPECT_TRUE(m_Port.PutBack('x'));
    EXPECT_TRUE(m_Port.PutBack('y'));
    char buf[16] = {};
    EXPECT_EQ(m_Port.Read(buf, sizeof buf), 2);
    EXPECT_EQ(std::string(buf, 2), "xy");
    EXPECT_EQ(m_Port.ReadTimed(buf, 6, 1000), 6);
    EXPECT_EQ(std::string(buf, 6), "device");

    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(m_Port.PutBack('z'));
    EXPECT_FALSE(m_Port.PutBack('z'));
}

struct TReadUntilCase
{
    const char* name;
    std::string input;
    const char* eos;
    char quote;
    int result;
    std::string data;
};

TEST_F(SerialPortTest, ReadUntilTerminator)
{
    const TReadUntilCase cases[] = {
        // The first CR starts a match that the b breaks: the CR is dropped, the b read again.
        {"broken match", std::string("a\rb\r\n"), "\r\n", 0, 1, "ab"},
        {"terminator at once", std::string("\r\nrest"), "\r\n", 0, 1, ""},
        {"quoted terminator is data", std::string("\"x\r\n\"y\r\n"), "\r\n", '"', 1, "\"x\r\n\"y"},
        {"single byte", std::string("abc;def"), ";", 0, 1, "abc"},
        {"past the first 512 bytes", std::string(1500, 'q') + "\r\n", "\r\n", 0, 1, std::string(1500, 'q')},
    };
    for (const TReadUntilCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPtyPair pty; // bytes left over by one case must not reach the next
        ctb::SerialPort port;
        ASSERT_GE(port.Open(pty.SlavePath().c_str(), 115200, "8N1", ctb::FlowNone), 0);
        ASSERT_TRUE(pty.Send(c.input));
        char* buf = nullptr;
        int count = -1;
        EXPECT_EQ(port.ReadUntil(buf, &count, c.eos, 2000, c.quote), c.result);
        ASSERT_NE(buf, nullptr);
        EXPECT_EQ(count, static_cast<int>(c.data.size()));
        EXPECT_EQ(std::string(buf), c.data);
        delete[] buf;
    }
}

TEST_F(SerialPortTest, ReadUntilGivesUpAtTheTimeOut)
{
    ASSERT_GE(OpenPort(), 0);
    ASSERT_TRUE(m_Pty.Send("abc\r"));
    char* buf = nullptr;
    int count = -1;
    const auto start = TClock::now();
    EXPECT_EQ(m_Port.ReadUntil(buf, &count, "\r\n", 150, 0), 0);
    const long ms = MsSince(start);
    EXPECT_GE(ms, 150);
    EXPECT_LT(ms, 1500);
    EXPECT_EQ(count, 3);
    EXPECT_STREQ(buf, "abc");
    delete[] buf;

    // A closed device is an error.
    m_Port.Close();
    EXPECT_EQ(m_Port.ReadUntil(buf, &count, "\r\n", 150, 0), -1);
    EXPECT_EQ(count, 0);
    delete[] buf;
}

TEST_F(SerialPortTest, PseudoTerminalRefusesDriverRequestsAndStillWorks)
{
    // A pseudo-terminal has no modem lines, counters or divisor: the requests fail, the port
    // opens and moves bytes all the same.
    ASSERT_GE(OpenPort("8N1", 100000), 0);
    EXPECT_EQ(m_Port.GetLines(), -1);
    EXPECT_EQ(m_Port.SetLines(ctb::LinesDtr), -1);
    EXPECT_EQ(m_Port.ToggleLines(ctb::LinesRts), -1);
    ctb::SerialErrors errors = {7, 7, 7, 7};
    EXPECT_EQ(m_Port.Ioctl(ctb::IoctlGetErrors, &errors), -1);
    EXPECT_EQ(errors.brk, 7);
    int changed = 5;
    EXPECT_EQ(m_Port.Ioctl(ctb::IoctlOverrunSinceLastQuery, &changed), -1);
    EXPECT_EQ(changed, 5);

    ASSERT_EQ(m_Port.Write("ping", 4), 4);
    EXPECT_EQ(m_Pty.Receive(4, 1000), "ping");
}

TEST_F(SerialPortTest, ControlCodes)
{
    ASSERT_GE(OpenPort(), 0);
    ASSERT_TRUE(m_Pty.Send("12345"));
    ASSERT_TRUE(WaitBytesWaiting(5));
    int waiting = 0;
    ASSERT_EQ(m_Port.Ioctl(ctb::IoctlBytesWaiting, &waiting), 0);
    EXPECT_EQ(waiting, 5);

    // (A pseudo-terminal drops PARENB but keeps the stick and odd flags.)
    int mark = 1;
    EXPECT_EQ(m_Port.Ioctl(ctb::IoctlSetParityBit, &mark), 0);
    EXPECT_EQ(Settings().c_cflag & (CMSPAR | PARODD), static_cast<tcflag_t>(CMSPAR | PARODD));
    int space = 0;
    EXPECT_EQ(m_Port.Ioctl(ctb::IoctlSetParityBit, &space), 0);
    EXPECT_EQ(Settings().c_cflag & (CMSPAR | PARODD), static_cast<tcflag_t>(CMSPAR));

    EXPECT_EQ(m_Port.Ioctl(ctb::IoctlReset, nullptr), 0);
    EXPECT_EQ(m_Port.Ioctl(263, &mark), -1);
    EXPECT_EQ(m_Port.Ioctl(-1, &mark), -1);
    EXPECT_EQ(m_Port.Ioctl(ctb::IoctlBytesWaiting, nullptr), -1);
}

TEST_F(SerialPortTest, StandardRateChangeAppliesAtOnce)
{
    ASSERT_GE(OpenPort(), 0);
    EXPECT_EQ(m_Port.SetBaudRate(9600), 0);
    const termios t = Settings();
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_STREQ(m_Port.GetSettingsAsString(), "8N1 9600");
    EXPECT_EQ(m_Port.SetBaudRate(0), -1);
    EXPECT_STREQ(m_Port.GetSettingsAsString(), "8N1 9600");
}

TEST_F(SerialPortTest, TransfersWithTheCallersStopFlag)
{
    ASSERT_GE(OpenPort(), 0);
    char buf[8] = {};
    int stop = 1;
    EXPECT_EQ(m_Port.ReadWithFlag(buf, sizeof buf, &stop, true), 0);

    // Without a flag the loop runs until every byte has moved.
    ASSERT_TRUE(m_Pty.Send("abcdefgh"));
    EXPECT_EQ(m_Port.ReadWithFlag(buf, sizeof buf, nullptr, true), 8);
    EXPECT_EQ(std::string(buf, 8), "abcdefgh");

    // Another thread of the caller ends a read that would wait for ever. The time counts from
    // before that thread starts its wait, which cannot then end before it.
    stop = 0;
    const auto start = TClock::now();
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        __atomic_store_n(&stop, 1, __ATOMIC_RELEASE);
    });
    ASSERT_TRUE(m_Pty.Send("xy"));
    EXPECT_EQ(m_Port.ReadWithFlag(buf, sizeof buf, &stop, true), 2);
    stopper.join();
    EXPECT_GE(MsSince(start), 100);
    EXPECT_EQ(std::string(buf, 2), "xy");

    stop = 0;
    EXPECT_EQ(m_Port.WriteWithFlag("ping", 4, &stop, false), 4);
    EXPECT_EQ(m_Pty.Receive(4, 1000), "ping");
}
