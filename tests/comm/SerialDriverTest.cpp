// What the serial port computes from the driver's modem lines, counters and serial settings,
// with a fake driver in place of a real serial line.

#include "comm/FakeSerialDriver.h"
#include "comm/PtyPair.h"
#include "comm/ctb/SerialPort.h"

#include <gtest/gtest.h>

#include <termios.h>

namespace {

// Each test gets a fresh pty pair, fake driver and port. The tests set m_Driver's fields before
// calling the port and read them back afterwards, so they depend on the port's driver requests
// reaching m_Driver.
class SerialDriverTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp skips the test body, so no test runs without a usable slave path.
    void SetUp() override { ASSERT_TRUE(m_Pty.IsOk()); }

    // Opens 8N1 with no flow control and keeps the descriptor for Speed. Callers assert the result
    // is at least 0, because -1 means the open failed.
    int OpenPort(int baud)
    {
        m_Fd = m_Port.Open(m_Pty.SlavePath().c_str(), baud, "8N1", ctb::FlowNone);
        return m_Fd;
    }
    // The output speed is read back from the device. For custom rates this is B38400, and the real
    // rate is carried by the divisor. If tcgetattr fails, the zero-filled t is used as it is.
    speed_t Speed() const
    {
        termios t = {};
        ::tcgetattr(m_Fd, &t);
        return ::cfgetospeed(&t);
    }

    TPtyPair m_Pty;
    TFakeSerialDriver m_Driver;
    ctb::SerialPort m_Port;
    int m_Fd = -1;
};

// rx is set high so that a port counting it among the errors would spoil every difference the
// tests check.
serial_icounter_struct Counters(int brk, int frame, int overrun, int parity)
{
    serial_icounter_struct c = {};
    c.brk = brk;
    c.frame = frame;
    c.overrun = overrun;
    c.parity = parity;
    c.rx = 1000; // other counters must not count as errors
    return c;
}

} // namespace

// Only exact termios rates count as standard. Zero, negative values and rates between them do not.
// SpeedOf maps a non-standard rate such as 100000 to B38400, the code used together with the
// custom divisor.
TEST(SerialRates, StandardRates)
{
    for (int rate :
         {150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600})
        EXPECT_TRUE(ctb::SerialPort_x::IsStandardRate(rate)) << rate;
    for (int rate : {0, -9600, 110, 14400, 76800, 100000, 250000, 1000000})
        EXPECT_FALSE(ctb::SerialPort_x::IsStandardRate(rate)) << rate;
    EXPECT_EQ(ctb::SerialPort::SpeedOf(115200), static_cast<speed_t>(B115200));
    EXPECT_EQ(ctb::SerialPort::SpeedOf(100000), static_cast<speed_t>(B38400));
}

struct TRateCase
{
    int baud;
    speed_t speed;
    // When this is true, a setserial request must store the new flags and divisor. When it is
    // false, no setserial may be issued and the divisor must stay as preset.
    bool divisor; // the custom divisor is written
    int expectedDivisor;
};

TEST_F(SerialDriverTest, NonStandardRatesUseTheCustomDivisor)
{
    // The divisor is baud_base divided by the rate with integer division. For example, 1500000 /
    // 76800 = 19.53 gives 19. A rate of 0 must skip the division and the request.
    const TRateCase cases[] = {
        {38400, B38400, false, 0},  {115200, B115200, false, 0},
        {100000, B38400, true, 15}, // 1500000 / 100000
        {250000, B38400, true, 6},  // 1500000 / 250000
        {76800, B38400, true, 19},  // 1500000 / 76800, rounded down
        {0, B38400, false, 0},      // no rate: no division by zero
    };
    for (const TRateCase& c : cases) {
        SCOPED_TRACE(c.baud);
        // Clearing the call log means the "setserial" check sees only this case's open.
        m_Driver.calls.clear();
        // The flags and divisor 99 are preset so the test can tell whether the open overwrote them
        // or left them alone.
        m_Driver.serial = {};
        m_Driver.serial.baud_base = 1500000;
        m_Driver.serial.flags = ASYNC_SKIP_TEST | ASYNC_SPD_VHI;
        m_Driver.serial.custom_divisor = 99;
        ASSERT_GE(OpenPort(c.baud), 0);
        EXPECT_EQ(Speed(), c.speed);
        if (c.divisor) {
            // The previous flags are replaced, not merged.
            EXPECT_EQ(m_Driver.serial.flags, ASYNC_SPD_CUST | ASYNC_LOW_LATENCY);
            EXPECT_EQ(m_Driver.serial.custom_divisor, c.expectedDivisor);
            EXPECT_EQ(m_Driver.serial.baud_base, 1500000);
        } else {
            for (const std::string& call : m_Driver.calls)
                EXPECT_NE(call, "setserial");
            EXPECT_EQ(m_Driver.serial.custom_divisor, 99);
        }
        // The same m_Port is reopened in the next case, so it has to be closed first.
        m_Port.Close();
    }
}

// A rate change on an open port uses the same divisor rule: 24000000 / 1000000 = 24.
TEST_F(SerialDriverTest, SpeedChangeToACustomRate)
{
    m_Driver.serial.baud_base = 24000000;
    ASSERT_GE(OpenPort(115200), 0);
    EXPECT_EQ(m_Port.SetBaudRate(1000000), 0);
    EXPECT_EQ(Speed(), static_cast<speed_t>(B38400));
    EXPECT_EQ(m_Driver.serial.custom_divisor, 24);
    EXPECT_STREQ(m_Port.GetSettingsAsString(), "8N1 1000000");

    // When the driver refuses, SetBaudRate returns -1 and the settings text keeps the last rate
    // that was actually applied.
    m_Driver.refuse = true;
    EXPECT_EQ(m_Port.SetBaudRate(500000), -1);
    EXPECT_STREQ(m_Port.GetSettingsAsString(), "8N1 1000000");
}

// Open takes a snapshot of (1,2,3,4). Against the later (3,2,7,5), the differences are brk 2,
// frame 0, overrun 4 and parity 1.
TEST_F(SerialDriverTest, ErrorCountsSinceOpen)
{
    m_Driver.counters = Counters(1, 2, 3, 4);
    ASSERT_GE(OpenPort(115200), 0);
    m_Driver.counters = Counters(3, 2, 7, 5);
    ctb::SerialErrors errors = {};
    ASSERT_EQ(m_Port.Ioctl(ctb::IoctlGetErrors, &errors), 0);
    EXPECT_EQ(errors.brk, 2);
    EXPECT_EQ(errors.frame, 0);
    EXPECT_EQ(errors.overrun, 4);
    EXPECT_EQ(errors.parity, 1);

    // Still counted from the open, however often asked.
    m_Driver.counters = Counters(3, 4, 7, 5);
    ASSERT_EQ(m_Port.Ioctl(ctb::IoctlGetErrors, &errors), 0);
    // The value 4 - 2 shows the count is taken against the open's snapshot, not against the
    // previous query.
    EXPECT_EQ(errors.frame, 2);
    EXPECT_EQ(errors.brk, 2);
}

struct TChangeCase
{
    int code;
    serial_icounter_struct changed; // counters after one error of the code's kind
    serial_icounter_struct other;   // counters after errors of the other kinds only
};

// Each since-last-query code reports 1 only when its own counter rose, and every query makes the
// current counters the new reference. flag starts at -1 so the test can see it was written.
TEST_F(SerialDriverTest, ErrorsSinceTheLastQuery)
{
    const TChangeCase cases[] = {
        {ctb::IoctlBreakSinceLastQuery, Counters(1, 0, 0, 0), Counters(0, 1, 1, 1)},
        {ctb::IoctlFramingSinceLastQuery, Counters(0, 1, 0, 0), Counters(1, 0, 1, 1)},
        {ctb::IoctlOverrunSinceLastQuery, Counters(0, 0, 1, 0), Counters(1, 1, 0, 1)},
        {ctb::IoctlParitySinceLastQuery, Counters(0, 0, 0, 1), Counters(1, 1, 1, 0)},
    };
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.code);
        // The counters are zeroed before the open, so the open's reference is all zeros.
        m_Driver.counters = Counters(0, 0, 0, 0);
        ASSERT_GE(OpenPort(115200), 0);
        int flag = -1;
        ASSERT_EQ(m_Port.Ioctl(c.code, &flag), 0);
        EXPECT_EQ(flag, 0);
        m_Driver.counters = c.other;
        ASSERT_EQ(m_Port.Ioctl(c.code, &flag), 0);
        EXPECT_EQ(flag, 0) << "another kind of error counted";
        // The other kinds fall back to 0 here. Only the rise of the code's own kind decides the
        // flag.
        m_Driver.counters = c.changed;
        ASSERT_EQ(m_Port.Ioctl(c.code, &flag), 0);
        EXPECT_EQ(flag, 1);
        // The query took the counters as its new reference.
        ASSERT_EQ(m_Port.Ioctl(c.code, &flag), 0);
        EXPECT_EQ(flag, 0);
        m_Port.Close();
    }
}

// A full error query also becomes the reference: overrun rose to 3 before it, yet the overrun
// query that follows reports 0.
TEST_F(SerialDriverTest, ErrorCountQueryIsTheReferenceForTheNextQuery)
{
    ASSERT_GE(OpenPort(115200), 0);
    m_Driver.counters = Counters(0, 0, 3, 0);
    ctb::SerialErrors errors = {};
    ASSERT_EQ(m_Port.Ioctl(ctb::IoctlGetErrors, &errors), 0);
    int flag = -1;
    ASSERT_EQ(m_Port.Ioctl(ctb::IoctlOverrunSinceLastQuery, &flag), 0);
    EXPECT_EQ(flag, 0);
}

// A refused driver request returns -1 and leaves the caller's output untouched. A null output
// pointer also returns -1.
TEST_F(SerialDriverTest, RefusedCounterQueryLeavesTheResultsAlone)
{
    ASSERT_GE(OpenPort(115200), 0);
    m_Driver.refuse = true;
    ctb::SerialErrors errors = {5, 5, 5, 5};
    EXPECT_EQ(m_Port.Ioctl(ctb::IoctlGetErrors, &errors), -1);
    EXPECT_EQ(errors.overrun, 5);
    int flag = 7;
    EXPECT_EQ(m_Port.Ioctl(ctb::IoctlParitySinceLastQuery, &flag), -1);
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(m_Port.Ioctl(ctb::IoctlGetErrors, nullptr), -1);
}

// ToggleLines flips the given bits. Toggling DTR|RTS on DTR|CTS turns DTR off and RTS on, giving
// RTS|CTS.
TEST_F(SerialDriverTest, ModemLines)
{
    ASSERT_GE(OpenPort(115200), 0);
    m_Driver.lines = ctb::LinesDtr | ctb::LinesCts;
    EXPECT_EQ(m_Port.ToggleLines(ctb::LinesDtr | ctb::LinesRts), 0);
    EXPECT_EQ(m_Driver.lines, ctb::LinesRts | ctb::LinesCts);

    EXPECT_EQ(m_Port.SetLines(ctb::LinesDtr), 0);
    EXPECT_EQ(m_Port.ClrLines(ctb::LinesRts), 0);
    EXPECT_EQ(m_Driver.lines, ctb::LinesDtr | ctb::LinesCts);

    // Bits above the nine modem lines are not reported.
    m_Driver.lines = 0x7FF;
    // 0x7FF masked to the low nine bits gives 0x1FF.
    EXPECT_EQ(m_Port.GetLines(), 0x1FF);

    m_Driver.refuse = true;
    m_Driver.calls.clear();
    // Once the driver refuses, reads of the lines fail, and a toggle fails before it writes,
    // because it has to read the lines first.
    EXPECT_EQ(m_Port.GetLines(), -1);
    EXPECT_EQ(m_Port.ToggleLines(ctb::LinesDtr), -1);
    // A toggle that cannot read the lines writes nothing.
    for (const std::string& call : m_Driver.calls)
        EXPECT_EQ(call.rfind("set ", 0), std::string::npos) << call;
}
