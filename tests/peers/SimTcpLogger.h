#pragma once
// The simulated Ethernet logger on a loopback TCP port (127.0.0.1 only).
//
// - One connection is served at a time. The program reconnects during read-outs and after busy
//   answers; a new connection replaces the one being served (the old one is closed), so a
//   program that reconnects before the logger noticed the close is never kept waiting.
// - Every accepted connection starts with a fresh parser (a half request does not carry over).
// - Disconnect fault: the first half of the answer is sent, then the socket is closed; the
//   program reads those bytes and then end of file. The next connection is served normally.

#include "peers/SimPeerBase.h"

#include <string>

class SimTcpLogger : public SimPeerBase
{
public:
    explicit SimTcpLogger(ESimLoggerKind kind = ESimLoggerKind::Ethernet);
    ~SimTcpLogger() override;

    // Listens on 127.0.0.1:port (0 = a free port) and starts serving; false with a reason.
    bool Start(int port = 0, std::string* error = nullptr);
    int Port() const { return m_Port; }
    // Closes the connection being served (the logger "loses" it); the port keeps listening.
    void DropConnection() { m_DropRequested.store(true); }

private:
    void Serve() override;
    std::vector<int> InputFds() const override { return {m_Listen, m_Conn.load()}; }
    // When the program runs in this process: its socket of the connection being served keeps a
    // short write back until the one before it is acknowledged (Nagle's algorithm), and the
    // logger delays that acknowledgement.
    bool InputOnItsWay() const override;
    void CloseConnection();

    int m_Listen = -1;
    std::atomic<int> m_Conn{-1}; // read by InputFds on the program's thread
    int m_Port = 0;
    std::atomic<bool> m_DropRequested{false};
};
