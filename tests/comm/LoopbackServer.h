#pragma once
// A TCP listener on 127.0.0.1 standing in for the Ethernet logger; the test drives the
// accepted connection itself. Every wait is bounded.

#include <string>

class TLoopbackServer
{
public:
    TLoopbackServer();
    ~TLoopbackServer();
    TLoopbackServer(const TLoopbackServer&) = delete;
    TLoopbackServer& operator=(const TLoopbackServer&) = delete;

    bool IsOk() const { return m_Listen >= 0; }
    int Port() const { return m_Port; }

    // Accepts the next connection; false when none came within timeoutMs.
    bool Accept(int timeoutMs = 2000);
    bool Send(const std::string& bytes);
    // Waits until the other end's system has taken every byte sent (acknowledged: the bytes wait
    // in its receive buffer); false when that did not happen within timeoutMs.
    bool WaitDelivered(int timeoutMs = 2000);
    // Collects up to n bytes within timeoutMs (fewer when the peer closes or time runs out).
    std::string Receive(size_t n, int timeoutMs = 2000);
    // Closes the accepted connection.
    void CloseConnection();

    // A loopback port on which nothing listens (bound briefly, then released).
    static int UnusedPort();

private:
    int m_Listen = -1;
    int m_Conn = -1;
    int m_Port = 0;
};
