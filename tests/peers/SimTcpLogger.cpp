/*
 * Serves the simulated logger over TCP on the loopback interface. Start makes the listening socket
 * once and remembers the port actually bound; Serve then polls the listener and at most one
 * connection. A new connection replaces the old one and discards any half-read request. Each
 * received chunk goes through the core, its answer is written paced, and the connection is closed
 * on a failed write or when Feed asks for a drop. m_Conn is swapped atomically, so the serving
 * thread, a requested drop and the destructor can all call CloseConnection and the descriptor is
 * closed once.
 */
#include "peers/SimTcpLogger.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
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
        // On any failure it records the call and errno text and closes the half-made socket, so
        // the next Start begins again from a fresh socket.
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
        // The port the kernel actually assigned; this matters when port 0 was asked for.
        m_Port = ntohs(addr.sin_port);
    }
    StartThread();
    return true;
}

void SimTcpLogger::CloseConnection()
{
    const int conn = m_Conn.exchange(-1);
    if (conn < 0)
        return;
    ::shutdown(conn, SHUT_RDWR);
    ::close(conn);
}

// The client runs in this same process, so its socket can be found by scanning /proc/self/fd for a
// socket whose own address and port equal this connection's peer. SIOCOUTQNSD then gives the bytes
// it has queued but not yet sent; any such bytes mean input is still on its way. Descriptors that
// are not sockets fail getsockname and are skipped. The scan stops at the first match.
bool SimTcpLogger::InputOnItsWay() const
{
    const int conn = m_Conn.load();
    sockaddr_in far{};
    socklen_t len = sizeof far;
    if (conn < 0 || ::getpeername(conn, reinterpret_cast<sockaddr*>(&far), &len) != 0)
        return false;
    // The program's socket is the one of this process whose own address is the far end.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return false;
    bool bHeld = false;
    while (const dirent* entry = ::readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        sockaddr_in own{};
        len = sizeof own;
        if (fd == conn || ::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &len) != 0 ||
            own.sin_family != AF_INET || own.sin_port != far.sin_port ||
            own.sin_addr.s_addr != far.sin_addr.s_addr)
            continue;
        int unsent = 0;
        bHeld = ::ioctl(fd, SIOCOUTQNSD, &unsent) == 0 && unsent > 0;
        break;
    }
    ::closedir(dir);
    return bHeld;
}

void SimTcpLogger::Serve()
{
    std::array<uint8_t, 4096> buf{};
    std::vector<uint8_t> out;
    while (!Stopping()) {
        // Closing the connection changes the descriptors, so it counts as handling.
        SetHandling(true);
        if (m_DropRequested.exchange(false))
            CloseConnection();
        std::array<pollfd, 2> pfd{{{m_Listen, POLLIN, 0}, {m_Conn.load(), POLLIN, 0}}};
        SetHandling(false);
        const int ready = ::poll(pfd.data(), pfd[1].fd >= 0 ? 2 : 1, 20);
        SetHandling(true);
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
                // Bytes left from an earlier connection must not merge with the new client's first
                // request.
                Core().ResetInput();
                Core().CountConnection();
                continue; // poll again with the new connection
            }
        }
        // POLLHUP and POLLERR also lead to recv, which then returns 0 or an error and the
        // connection is closed below.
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
        AnswerDecided();
        const bool sent = out.empty() || WriteAll(m_Conn, out, true);
        // Closing the connection after the write changes the descriptors, so handling is set again
        // even if AnswerDecided cleared it.
        SetHandling(true);
        if (!sent || drop)
            CloseConnection();
    }
    SetHandling(false);
}
