/*
 * Drives a serial line through a non-blocking, exclusively claimed terminal descriptor in raw
 * mode. OpenDevice builds the termios from the stored SerialSettings; the later setters start from
 * the cached m_Termios and re-cache what was applied. Rates that termios can name use its speed
 * constants, and the others run at the 38400 speed with the driver's custom divisor. Read hands
 * out put-back bytes before it touches the device. The error-counter requests compare the driver's
 * counters with snapshots from the open and from the last query.
 */
#include "comm/ctb/SerialPort.h"

#include "comm/ctb/Fifo.h"
#include "comm/ctb/SerialDriver.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ctb {

namespace {

int ApplyNow(int fd, const termios& t)
{
    int result;
    do
        result = ::tcsetattr(fd, TCSANOW, &t);
    while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

SerialPort::SerialPort() = default;

SerialPort::~SerialPort()
{
    CloseDevice();
}

const char* SerialPort::ClassName()
{
    return "ctb::SerialPort";
}

speed_t SerialPort::SpeedOf(int rate)
{
    switch (rate) {
    case 150: return B150;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 921600: return B921600;
    // Every rate not listed, 38400 itself included, maps to B38400, so an unlisted rate opened by
    // OpenDevice already runs at the speed its custom divisor needs.
    default: return B38400;
    }
}

void SerialPort::BuildTermios(termios& t, const SerialSettings& settings)
{
    const speed_t speed = SpeedOf(settings.baud);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);

    // Mark and space are "stick" parity: the parity bit is fixed to 1 (odd) or 0 (even).
    t.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CMSPAR);
    switch (settings.parity) {
    case ParityOdd: t.c_cflag |= PARENB | PARODD; break;
    case ParityEven: t.c_cflag |= PARENB; break;
    case ParityMark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case ParitySpace: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    // Any stop-bit count but 2 means one stop bit; likewise, any word length but 5, 6 or 7 means
    // 8.
    if (settings.stopbits == 2)
        t.c_cflag |= CSTOPB;
    else
        t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
    switch (settings.wordlen) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    if (settings.rtscts)
        t.c_cflag |= CRTSCTS;
    else
        t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);

    // Raw bytes both ways. INLCR, IGNCR and PARMRK would also alter bytes (0x0A, 0x0D, 0xFF).
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHOE | ECHONL | ISIG | IEXTEN);
    t.c_iflag &= ~static_cast<tcflag_t>(BRKINT | INPCK | ISTRIP | ICRNL | INLCR | IGNCR | PARMRK | IXON |
                                        IXOFF | IXANY);
    // IGNPAR drops received bytes that have a parity or framing error instead of passing them on.
    t.c_iflag |= IGNPAR;
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    if (settings.xonxoff)
        t.c_iflag |= IXON | IXOFF;
    // With VMIN and VTIME both 0, a read returns at once with whatever is there, which matches the
    // O_NONBLOCK open.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
}

int SerialPort::CloseDevice()
{
    // A second CloseDevice returns 9 without touching any descriptor.
    if (m_Fd < 0)
        return 9;
    ::tcflush(m_Fd, TCOFLUSH);
    // Give up the exclusive claim: a pseudo-terminal keeps it beyond the close otherwise.
    ::ioctl(m_Fd, TIOCNXCL);
    // Not retried on EINTR: the descriptor is gone either way on Linux.
    const int result = ::close(m_Fd);
    m_Fd = -1;
    return result;
}

int SerialPort::OpenDevice(const char* devname, void* dcs)
{
    // New settings are stored before anything can fail, so they are kept even when the open fails.
    if (dcs)
        m_Settings = *static_cast<SerialSettings*>(dcs);
    if (m_Fd >= 0)
        CloseDevice();
    if (!devname) {
        errno = ENOENT;
        return -1;
    }
    // O_NOCTTY keeps the line from becoming the controlling terminal; O_NONBLOCK keeps open from
    // waiting for the carrier and makes reads and writes non-blocking.
    int fd;
    do
        fd = ::open(devname, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    // An opened descriptor is then claimed with TIOCEXCL: further opens of the line fail with
    // EBUSY for unprivileged processes until CloseDevice gives up the claim.
    if (fd < 0)
        return -1;
    ::ioctl(fd, TIOCEXCL);

    // Settings of something that is no terminal would be garbage: refuse it as an open failure.
    termios t;
    if (::tcgetattr(fd, &t) < 0) {
        const int err = errno;
        ::close(fd);
        // errno is saved across close, which may change it, so the caller sees why tcgetattr
        // failed.
        errno = err;
        return -1;
    }
    std::strncpy(m_DevName, devname, sizeof m_DevName - 1);
    m_DevName[sizeof m_DevName - 1] = '\0';

    BuildTermios(t, m_Settings);

    if (ApplyNow(fd, t) < 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    m_Fd = fd;
    m_Termios = t;
    // Put-back bytes left from an earlier device must not be read from the new one.
    m_pFifo->Clear();

    // Counters and divisor are real-driver features; a line without them still works.
    serial_icounter_struct counters = {};
    // The result is ignored: on failure, the zeroed counters become both snapshots.
    GetSerialDriver().GetCounters(fd, &counters);
    m_CountersAtOpen = counters;
    m_CountersLast = counters;

    if (!IsStandardRate(m_Settings.baud))
        SetCustomDivisor(m_Settings.baud);
    return fd;
}

int SerialPort::SetCustomDivisor(int rate)
{
    if (rate <= 0)
        return -1;
    ISerialDriver& driver = GetSerialDriver();
    serial_struct serial = {};
    if (driver.GetSerial(m_Fd, &serial) < 0)
        return -1;
    // The flags are replaced, not merged: only the custom speed and low latency flags remain set.
    serial.flags = ASYNC_SPD_CUST | ASYNC_LOW_LATENCY;
    // Integer division: baud_base 115200 with rate 14400 gives divisor 8; rate 100000 gives 1,
    // which runs at 115200.
    serial.custom_divisor = serial.baud_base / rate;
    return driver.SetSerial(m_Fd, &serial) < 0 ? -1 : 0;
}

int SerialPort::IsOpen()
{
    return m_Fd >= 0 ? 1 : 0;
}

int SerialPort::Read(char* buf, size_t len)
{
    // While put-back bytes wait, only they are returned, even if there are fewer than len; the
    // device is read on a later call.
    if (m_pFifo->Items() > 0)
        return m_pFifo->Read(buf, static_cast<int>(len));
    ssize_t n;
    do
        n = ::read(m_Fd, buf, len);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    return static_cast<int>(n);
}

int SerialPort::Write(const char* buf, size_t len)
{
    ssize_t n;
    do
        n = ::write(m_Fd, buf, len);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    return static_cast<int>(n);
}

int SerialPort::ToggleLines(int bits)
{
    ISerialDriver& driver = GetSerialDriver();
    int state = 0;
    if (driver.GetModemLines(m_Fd, &state) < 0)
        return -1;
    // Each set bit flips its line; clear bits keep the state that was read just before.
    return driver.SetModemLines(m_Fd, state ^ bits);
}

int SerialPort::ClrLines(int bits)
{
    return GetSerialDriver().ClearModemBits(m_Fd, bits);
}

int SerialPort::GetLines()
{
    int state = 0;
    if (GetSerialDriver().GetModemLines(m_Fd, &state) < 0)
        return -1;
    return state & 0x1FF;
}

int SerialPort::SetLines(int bits)
{
    return GetSerialDriver().SetModemBits(m_Fd, bits);
}

int SerialPort::SendBreak(int duration)
{
    return ::tcsendbreak(m_Fd, duration);
}

int SerialPort::SetBaudRate(int rate)
{
    if (rate <= 0)
        return -1;
    if (!IsStandardRate(rate)) {
        // The driver applies the divisor only while the line runs at the 38400 speed.
        termios t = m_Termios;
        ::cfsetispeed(&t, B38400);
        ::cfsetospeed(&t, B38400);
        // If either step fails, the result is -1 and m_Settings.baud stays unchanged.
        if (ApplyNow(m_Fd, t) < 0 || SetCustomDivisor(rate) < 0)
            return -1;
        ::tcgetattr(m_Fd, &m_Termios);
        m_Settings.baud = rate;
        return 0;
    }
    termios t = m_Termios;
    const speed_t speed = SpeedOf(rate);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    if (ApplyNow(m_Fd, t) < 0)
        return -1;
    m_Settings.baud = rate;
    return ::tcgetattr(m_Fd, &m_Termios);
}

int SerialPort::SetParityBit(bool mark)
{
    ::tcdrain(m_Fd);
    // The tcdrain above lets bytes already queued leave with the old parity before the change.
    termios t = m_Termios;
    t.c_cflag |= PARENB | CMSPAR;
    if (mark)
        t.c_cflag |= PARODD;
    else
        t.c_cflag &= ~static_cast<tcflag_t>(PARODD);
    // m_Termios changes only when the driver has accepted the setting.
    if (ApplyNow(m_Fd, t) == 0)
        m_Termios = t;
    return 0;
}

int SerialPort::Ioctl(int cmd, void* args)
{
    switch (cmd) {
    case IoctlReset: return SendBreak(0);
    case IoctlGetErrors: {
        if (!args)
            return -1;
        serial_icounter_struct now = {};
        const int result = GetSerialDriver().GetCounters(m_Fd, &now);
        if (result < 0)
            return result;
        auto* errors = static_cast<SerialErrors*>(args);
        // Counts since the open: frame at 5 when opened and 7 now gives frame 2.
        errors->brk = now.brk - m_CountersAtOpen.brk;
        errors->frame = now.frame - m_CountersAtOpen.frame;
        errors->overrun = now.overrun - m_CountersAtOpen.overrun;
        errors->parity = now.parity - m_CountersAtOpen.parity;
        // This also moves the since-last-query baseline, so a following query reports only changes
        // after this call.
        m_CountersLast = now;
        return 0;
    }
    case IoctlBreakSinceLastQuery:
    case IoctlFramingSinceLastQuery:
    case IoctlOverrunSinceLastQuery:
    case IoctlParitySinceLastQuery: {
        if (!args)
            return -1;
        serial_icounter_struct now = {};
        const int result = GetSerialDriver().GetCounters(m_Fd, &now);
        if (result < 0)
            return result;
        bool changed = false;
        switch (cmd) {
        case IoctlBreakSinceLastQuery: changed = now.brk != m_CountersLast.brk; break;
        case IoctlFramingSinceLastQuery: changed = now.frame != m_CountersLast.frame; break;
        case IoctlOverrunSinceLastQuery: changed = now.overrun != m_CountersLast.overrun; break;
        default: changed = now.parity != m_CountersLast.parity; break;
        }
        *static_cast<int*>(args) = changed ? 1 : 0;
        // All four queries share one baseline, so a framing query also hides a break that came
        // since the last query from the next break query.
        m_CountersLast = now;
        return 0;
    }
    case IoctlBytesWaiting:
        if (!args)
            return -1;
        // Counts only the bytes waiting in the driver, not the put-back bytes held in the Fifo.
        return ::ioctl(m_Fd, FIONREAD, static_cast<int*>(args));
    case IoctlSetParityBit:
        if (!args)
            return -1;
        // Only the value 1 selects mark; every other value selects space.
        return SetParityBit(*static_cast<int*>(args) == 1);
    default: return -1;
    }
}

} // namespace ctb
