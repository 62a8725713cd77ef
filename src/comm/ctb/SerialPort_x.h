#pragma once
// The device-independent part of a serial port: its settings record, the settings text, and
// opening by device name with a protocol text such as "8N1" or by port number.

#include "comm/ctb/IOBase.h"

#include <cstdint>

namespace ctb {

enum Parity { ParityNone = 0, ParityOdd = 1, ParityEven = 2, ParityMark = 3, ParitySpace = 4 };

// Modem control lines; the values are the POSIX modem-control bits.
enum SerialLines {
    LinesDtr = 0x002,
    LinesRts = 0x004,
    LinesCts = 0x020,
    LinesDcd = 0x040,
    LinesRing = 0x080,
    LinesDsr = 0x100,
};

// Flow control for Open.
enum FlowControl { FlowNone = 0, FlowRtsCts = 1, FlowXonXoff = 2 };

// Device requests (Ioctl codes) of a serial port.
enum SerialIoctl {
    IoctlReset = 0,                 // no argument: sends a break of duration 0
    IoctlGetErrors = 256,           // SerialErrors*: line errors since open
    IoctlBreakSinceLastQuery = 257, // int*: 1 when a break came since the last query, else 0
    IoctlFramingSinceLastQuery = 258,
    IoctlOverrunSinceLastQuery = 259,
    IoctlParitySinceLastQuery = 260,
    IoctlBytesWaiting = 261, // int*: bytes in the input queue
    IoctlSetParityBit = 262, // int*: 1 mark parity, anything else space parity
};

// Line errors since the port was opened (IoctlGetErrors).
struct SerialErrors
{
    int brk;
    int frame;
    int overrun;
    int parity;
};

// Settings record of a serial port.
struct SerialSettings
{
    int baud = 38400;
    int parity = ParityNone;
    uint8_t wordlen = 8;  // 5..8
    uint8_t stopbits = 1; // 1 or 2
    bool rtscts = false;
    bool xonxoff = false;
    char text[16] = {};

    // "%i%c%i %i": word length, parity letter N/O/E/M/S, stop bits, baud rate, e.g.
    // "8N1 115200"; cut to 15 characters. Points into this record.
    const char* GetSettings();
};

class SerialPort_x : public IOBase
{
public:
    // Modem lines: flip, switch off, query (bits masked with 0x1FF, or -1), switch on.
    virtual int ToggleLines(int bits) = 0;
    virtual int ClrLines(int bits) = 0;
    virtual int GetLines() = 0;
    // The settings text of the port (SerialSettings::GetSettings).
    virtual const char* GetSettingsAsString();
    // Sends a break of the given duration (the terminal interface's meaning).
    virtual int SendBreak(int duration) = 0;
    // Changes the speed of the open port; -1 when the device refuses it.
    virtual int SetBaudRate(int rate) = 0;
    virtual int SetLines(int bits) = 0;
    // Mark parity (true) or space parity (false) once all output has gone.
    virtual int SetParityBit(bool mark) = 0;

    // protocol: word length '5'..'8', parity 'N','O','E','M','S' (either case), stop bits
    // '1'/'2'; flowctrl: FlowControl. Returns the descriptor, or -1: a bad protocol text
    // gives -1 without touching the device, a failed open -1 with errno telling why.
    int Open(const char* devname, int baudrate, const char* protocol = "8N1", int flowctrl = FlowNone);
    // Port number n >= 1 opens "/dev/ttyS<n-1>"; n <= 0 gives -1.
    int Open(int portnr, int baudrate, const char* protocol = "8N1", int flowctrl = FlowNone);

    // The 14 rates the terminal interface sets directly (38400 among them); any other rate
    // needs the driver's custom divisor.
    static bool IsStandardRate(int rate);

    const char* GetDeviceName() const { return m_DevName; }

protected:
    SerialSettings m_Settings;
    char m_DevName[32] = {}; // zero-terminated, at most 31 characters
};

} // namespace ctb
