#pragma once
// The Ethernet logger's connection: one TCP stream over IPv4. Transfers are all or nothing:
// each Read or Write moves exactly len bytes within len / 10000 + 3 s, or reports -1.

#include "comm/Interface.h"

#include <functional>

class CTcpPort : public CInterface
{
public:
    // host: name or dotted address; port: only its low 16 bits count.
    CTcpPort(const wxString& host, int port);
    ~CTcpPort() override;
    CTcpPort(const CTcpPort&) = delete;
    CTcpPort& operator=(const CTcpPort&) = delete;

    // Resolves the host and connects, waiting up to 11 times 1 s for the outcome and letting
    // the GUI catch up between the waits. A host that cannot be resolved simply fails.
    bool Open() override;
    // "Verbindung konnte nicht hergestellt werden."
    wxString GetErrTxt() override;
    void Close() override;
    // Discards input already waiting (a late answer), then sends all len bytes.
    // Returns len, or -1 on an error, a time-out or when not connected.
    int Write(const unsigned char* pBuf, int len) override;
    // Returns len, or -1 on an error, a time-out, a peer that closed early, or when not connected.
    int Read(unsigned char* pBuf, int len) override;
    int GetRetryCount() override { return 1; }
    bool IsTcpStream() const override { return true; }

    // One wait for a connection attempt on socket fd, at most timeoutMs long: > 0 when the
    // attempt ended (established or refused), 0 when it is still going, < 0 on an error.
    using TConnectWait = std::function<int(int fd, int timeoutMs)>;
    // Test hook: replaces the wait; empty restores the real one.
    static void SetConnectWaitHook(TConnectWait wait);
    // Test hook: the time-out in ms of one transfer of len bytes; empty restores
    // len / 10000 + 3 s. Tests of a silent logger need not wait out the real one.
    using TTransferTimeout = std::function<int(int len)>;
    static void SetTransferTimeoutHook(TTransferTimeout timeout);

private:
    wxString m_Host;
    int m_Port;
    int m_Sock = -1; // connected socket, or -1
};
