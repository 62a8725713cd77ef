#pragma once
// Short time-outs of the logger lines for tests that talk to simulated loggers in this process.
//
// A silent logger answers nothing, so every command to it lasts the line's whole time-out (3 s
// a transfer on TCP, 0.5 s a try on a serial line). The simulated loggers answer within
// milliseconds, so a much shorter time-out still tells an answer from silence, and a test of
// silence need not wait out the real one. The real time-outs themselves are tested with the
// lines (ComPortTest, TcpPortTest).

#include "comm/ComPort.h"
#include "comm/TcpPort.h"

class TShortLineTimeouts
{
public:
    static constexpr int kMs = 300;

    TShortLineTimeouts()
    {
        CTcpPort::SetTransferTimeoutHook([](int len) { return kMs + len / 10; });
        CComPort::SetReadTimeoutHook([](int len) { return kMs + len / 10; });
    }
    ~TShortLineTimeouts()
    {
        CTcpPort::SetTransferTimeoutHook(nullptr);
        CComPort::SetReadTimeoutHook(nullptr);
    }
    TShortLineTimeouts(const TShortLineTimeouts&) = delete;
    TShortLineTimeouts& operator=(const TShortLineTimeouts&) = delete;
};
