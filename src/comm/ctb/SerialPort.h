#pragma once
// A serial port on a POSIX terminal device: opened for exclusive use, non-blocking and raw,
// with the speed and frame format of its settings record. Reads and writes never block; the
// timed loops of IOBase wait between them.

#include "comm/ctb/SerialPort_x.h"

#include <linux/serial.h>
#include <termios.h>

namespace ctb {

class SerialPort : public SerialPort_x
{
public:
    SerialPort();

    // 9 when not open (nothing changes); otherwise discards unsent output and closes.
    int CloseDevice() override;
    // dcs: SerialSettings* or null for the settings already held. An open port is closed
    // first. Returns the descriptor, or -1 with errno telling why (also when the device is
    // not a terminal).
    int OpenDevice(const char* devname, void* dcs) override;
    ~SerialPort() override;
    const char* ClassName() override;
    // SerialIoctl codes; -1 for others, for a missing argument, or when the driver refuses.
    int Ioctl(int cmd, void* args) override;
    int IsOpen() override;
    int Read(char* buf, size_t len) override;
    int Write(const char* buf, size_t len) override;
    int ToggleLines(int bits) override;
    int ClrLines(int bits) override;
    int GetLines() override;
    int SendBreak(int duration) override;
    // Standard rates set the speed directly; others run the line at the 38400 speed with the
    // driver's custom divisor. A rate <= 0 gives -1.
    int SetBaudRate(int rate) override;
    int SetLines(int bits) override;
    int SetParityBit(bool mark) override;

    // Turns the device's terminal settings t into those of a raw line with the given speed and
    // frame format; flags that neither concern leave the values the device had.
    static void BuildTermios(termios& t, const SerialSettings& settings);
    // The speed constant of a rate: its own for the standard rates, B38400 for every other.
    static speed_t SpeedOf(int rate);

private:
    // Lets the driver divide its base rate down to rate (custom speed, low latency).
    int SetCustomDivisor(int rate);

    int m_Fd = -1;
    termios m_Termios = {};
    serial_icounter_struct m_CountersAtOpen = {};
    serial_icounter_struct m_CountersLast = {};
};

} // namespace ctb
