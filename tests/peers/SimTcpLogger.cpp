#include "peers/SimTcpLogger.h"

#include <array>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

SimTcpLogger::SimTcpLogger(ESimLoggerKind kind) : SimPeerBase(kind) {}

SimTcpLogger::~SimTcpLogger()
{
    Stop();
    CloseConnection();
    if (m_Listen >= 0)
        ::close(m_Listen);
}

bool SimTcpLogger::Start(int port, std::string* error)
{
    if (IsRunning())
        return true;
    if (m_Listen < 0) {
        const auto fail = [&](const char* what) {
            if (error)
                *error = std::string(what) + ": " + std::strerror(errno);
            if (m_Listen >= 0)
                ::close(m_Listen);
            m_Listen = -1;
            return false;
        };
        m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_Listen < 0)
            return fail("socket");
        const int one = 1;
        ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(m_Listen, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
            return fail("bind");
        if (::listen(m_Listen, 8) != 0)
            return fail("listen");
        socklen_t len = sizeof addr;
        if (::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return fail("getsockname");
        m_Port = ntohs(addr.sin_port);
    }
    StartThread();
    return true;
}

void SimTcpLogger::CloseConnection()
{
    if (m_Conn < 0)
        return;
    ::shutdown(m_Conn, SHUT_RDWR);
    ::close(m_Conn);
    m_Conn = -1;
}

void SimTcpLogger::Serve()
{
    std::array<uint8_t, 4096> buf{};
    std::vector<uint8_t> out;
    while (!Stopping()) {
        if (m_DropRequested.exchange(false))
            CloseConnection();
        std::array<pollfd, 2> pfd{{{m_Listen, POLLIN, 0}, {m_Conn, POLLIN, 0}}};
        const int ready = ::poll(pfd.data(), m_Conn >= 0 ? 2 : 1, 20);
        if (ready <= 0) {
            CheckStaleInput();
            continue;
        }
        if (pfd[0].revents & POLLIN) {
            const int conn = ::accept4(m_Listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (conn >= 0) {
                CloseConnection();
                m_Conn = conn;
                const int one = 1;
                ::setsockopt(m_Conn, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                Core().ResetInput();
                Core().CountConnection();
                continue; // poll again with the new connection
            }
        }
        if (m_Conn < 0 || !(pfd[1].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = ::recv(m_Conn, buf.data(), buf.size(), 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0) {
            CloseConnection();
            continue;
        }
        OnReceived(static_cast<size_t>(n));
        out.clear();
        const bool drop = Core().Feed(buf.data(), static_cast<size_t>(n), out);
        if (!out.empty() && !WriteAll(m_Conn, out, true))
            CloseConnection();
        else if (drop)
            CloseConnection();
    }
}
