#pragma once
// The serial/USB logger's connection: a USB serial adapter "/dev/ttyUSB<n>", raw 8N1 without
// flow control. Reads and writes are bounded by time-outs and report short transfers by count.

#include "comm/Interface.h"

#include <functional>

namespace ctb {
class SerialPort;
}

class CComPort : public CInterface
{
public:
    // portNo: the n of "/dev/ttyUSB<n>"; baudRate: 115200 for the logger.
    CComPort(int portNo, int baudRate);
    ~CComPort() override;
    CComPort(const CComPort&) = delete;
    CComPort& operator=(const CComPort&) = delete;

    // Opens the port for exclusive use, raises DTR, drops RTS and gives the adapter 300 ms.
    bool Open() override;
    // "Fehler beim Öffnen der Schnittstelle." and a line that explains the last failed Open.
    wxString GetErrTxt() override;
    // Drops DTR, raises RTS and closes; unsent output is discarded. A closed port is left alone.
    void Close() override;
    // Discards input that is still arriving (a late answer), then writes for at most 100 ms.
    // Returns the bytes written, 0..len.
    int Write(const unsigned char* pBuf, int len) override;
    // Waits until len bytes came or len / 10 + 500 ms passed; returns the bytes read, 0..len.
    int Read(unsigned char* pBuf, int len) override;
    int GetRetryCount() override { return 3; }

    // "ttyUSB<n>", the name the logger search and the setup wizard list.
    static wxString GetPortName(int n);
    // True when port n can be opened (115200, "8N1"); it is closed again at once.
    static bool IsPortAvailable(int n);

    // The device path of port n: "/dev/ttyUSB<n>" unless a test hook maps it elsewhere.
    static wxString GetDevicePath(int n);
    // Test hook: maps a port number to a device path (a pseudo-terminal); empty restores the
    // USB adapters' paths.
    using TDevicePathHook = std::function<wxString(int)>;
    static void SetDevicePathHook(TDevicePathHook hook);
    // Test hook: the time-out in ms of a Read of len bytes; empty restores len / 10 + 500 ms.
    // Tests of a silent logger need not wait out the real one.
    using TReadTimeout = std::function<int(int len)>;
    static void SetReadTimeoutHook(TReadTimeout timeout);

private:
    int m_PortNo;
    int m_BaudRate;
    ctb::SerialPort* m_pSerPort;
    // errno of the last failed Open; later calls must not change the explanation.
    int m_OpenErr = 0;
};
