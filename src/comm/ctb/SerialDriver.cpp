/*
 * Routes the driver requests through a replaceable global. By default, TRealSerialDriver turns
 * each call into one ioctl on the descriptor, and SetSerialDriver swaps in another implementation.
 */
#include "comm/ctb/SerialDriver.h"

#include <cerrno>
#include <sys/ioctl.h>

namespace ctb {

namespace {

// ioctl, retried when a signal interrupts it.
template <typename TArg> int Request(int fd, unsigned long request, TArg arg)
{
    // Retried only on EINTR; any other failure returns -1 with errno as ioctl left it.
    int result;
    do
        result = ::ioctl(fd, request, arg);
    while (result < 0 && errno == EINTR);
    return result;
}

class TRealSerialDriver : public ISerialDriver
{
public:
    int GetModemLines(int fd, int* bits) override { return Request(fd, TIOCMGET, bits); }
    // TIOCMSET, TIOCMBIS and TIOCMBIC take the bits by pointer, so each passes the address of its
    // own by-value copy.
    int SetModemLines(int fd, int bits) override { return Request(fd, TIOCMSET, &bits); }
    int SetModemBits(int fd, int bits) override { return Request(fd, TIOCMBIS, &bits); }
    int ClearModemBits(int fd, int bits) override { return Request(fd, TIOCMBIC, &bits); }
    int GetCounters(int fd, serial_icounter_struct* counters) override
    {
        return Request(fd, TIOCGICOUNT, counters);
    }
    int GetSerial(int fd, serial_struct* serial) override { return Request(fd, TIOCGSERIAL, serial); }
    int SetSerial(int fd, const serial_struct* serial) override { return Request(fd, TIOCSSERIAL, serial); }
};

TRealSerialDriver g_RealDriver;
ISerialDriver* g_pDriver = &g_RealDriver;

} // namespace

ISerialDriver& GetSerialDriver()
{
    return *g_pDriver;
}

void SetSerialDriver(ISerialDriver* pDriver)
{
    g_pDriver = pDriver ? pDriver : &g_RealDriver;
}

} // namespace ctb
