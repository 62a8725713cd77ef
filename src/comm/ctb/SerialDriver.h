#pragma once
// The serial driver's requests beyond the terminal interface: modem control lines, line-error
// counters and the custom speed divisor. Only a real serial line answers them (a pseudo-terminal
// refuses them with ENOTTY), so they go through this seam, which tests replace with a fake.
//
// Every call returns what ioctl returns: 0 (or another non-negative value) on success, -1 with
// errno set on failure.

#include <linux/serial.h>

namespace ctb {

class ISerialDriver
{
public:
    virtual ~ISerialDriver() = default;
    // Modem line bits (TIOCM_...): read all, write all, switch the given ones on, switch them off.
    virtual int GetModemLines(int fd, int* bits) = 0;
    virtual int SetModemLines(int fd, int bits) = 0;
    virtual int SetModemBits(int fd, int bits) = 0;
    virtual int ClearModemBits(int fd, int bits) = 0;
    // The driver's interrupt counters, break, framing, overrun and parity counts among them.
    virtual int GetCounters(int fd, serial_icounter_struct* counters) = 0;
    // The driver's serial settings: base rate, flags, custom divisor.
    virtual int GetSerial(int fd, serial_struct* serial) = 0;
    virtual int SetSerial(int fd, const serial_struct* serial) = 0;
};

// The driver every serial port uses: the real ioctls unless a test installed another.
ISerialDriver& GetSerialDriver();
// Installs a driver (not owned; it must outlive its use); null restores the real one.
void SetSerialDriver(ISerialDriver* pDriver);

} // namespace ctb
