#pragma once
// Time-outs of the logger lines for tests that talk to simulated loggers in this process.
//
// The real time-outs (3 s a transfer on TCP, 0.5 s a try on a serial line) are tested with the
// lines themselves (ComPortTest, TcpPortTest). Here a line that starts to wait first lets the
// simulated loggers handle what it sent: when the request they handled last was left without
// its whole answer, the wait is short, kSilenceMs, which tells silence from an answer and keeps
// a test of a silent logger quick; otherwise the answer is on its way, and the wait is
// kAnswerMs, which a busy machine that keeps the logger from running for a second and more
// never reaches.

#include "comm/ComPort.h"
#include "comm/TcpPort.h"
#include "peers/SimPeerBase.h"

class TLineTimeouts
{
public:
    static constexpr int kAnswerMs = 10000;
    static constexpr int kSilenceMs = 300;

    TLineTimeouts()
    {
        CTcpPort::SetTransferTimeoutHook(&Timeout);
        CComPort::SetReadTimeoutHook(&Timeout);
    }
    ~TLineTimeouts()
    {
        CTcpPort::SetTransferTimeoutHook(nullptr);
        CComPort::SetReadTimeoutHook(nullptr);
    }
    TLineTimeouts(const TLineTimeouts&) = delete;
    TLineTimeouts& operator=(const TLineTimeouts&) = delete;

private:
    static int Timeout(int len)
    {
        return (SimPeerBase::LastRequestUnanswered(kAnswerMs) ? kSilenceMs : kAnswerMs) + len / 10;
    }
};
