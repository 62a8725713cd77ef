#include "comm/LoopbackServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Binding port 0 lets the kernel pick a free port, and getsockname reads the chosen number back.
// Returns the socket, or -1 with *port untouched.
int BindLoopback(int* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(addr.sin_port);
    return fd;
}

} // namespace

TLoopbackServer::TLoopbackServer()
{
    m_Listen = BindLoopback(&m_Port);
    // Backlog of 4. A listen failure closes the socket, so IsOk reports false.
    if (m_Listen >= 0 && ::listen(m_Listen, 4) != 0) {
        ::close(m_Listen);
        m_Listen = -1;
    }
}

TLoopbackServer::~TLoopbackServer()
{
    // The accepted connection is closed before the listener.
    CloseConnection();
    if (m_Listen >= 0)
        ::close(m_Listen);
}

// Returns 0 when no socket could be bound. Otherwise the port is released again when the socket
// closes here.
int TLoopbackServer::UnusedPort()
{
    int port = 0;
    const int fd = BindLoopback(&port);
    if (fd < 0)
        return 0;
    ::close(fd);
    return port;
}

bool TLoopbackServer::Accept(int timeoutMs)
{
    // Any previous connection is dropped first, so m_Conn always belongs to the latest accept.
    CloseConnection();
    pollfd p = {m_Listen, POLLIN, 0};
    // Only a ready connection (poll result 1) reaches accept4. A timeout (0) or error (-1) returns
    // false instead of blocking in accept.
    if (::poll(&p, 1, timeoutMs) != 1)
        return false;
    m_Conn = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
    return m_Conn >= 0;
}

bool TLoopbackServer::Send(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. A partial send
        // continues from done.
        const ssize_t n = ::send(m_Conn, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool TLoopbackServer::WaitDelivered(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int unacked = 0;
        // SIOCOUTQ gives the sent bytes the peer has not yet acknowledged. The loop checks it
        // every millisecond until it reaches zero or the deadline passes.
        if (m_Conn < 0 || ::ioctl(m_Conn, SIOCOUTQ, &unacked) != 0)
            return false;
        if (unacked == 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string TLoopbackServer::Receive(size_t n, int timeoutMs)
{
    using TClock = std::chrono::steady_clock;
    const auto deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    std::string got;
    while (got.size() < n) {
        // The remaining time is recomputed each round, so all polls together stay within
        // timeoutMs.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
        if (left.count() <= 0)
            break;
        pollfd p = {m_Conn, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) != 1)
            break;
        char buf[4096];
        // Never asks for more than is still missing, so later bytes stay in the socket for the
        // next call.
        const ssize_t r = ::recv(m_Conn, buf, std::min(sizeof buf, n - got.size()), 0);
        // 0 means the peer closed; what was collected so far is returned.
        if (r <= 0)
            break;
        got.append(buf, static_cast<size_t>(r));
    }
    return got;
}

void TLoopbackServer::CloseConnection()
{
    // With no connection this does nothing, so Accept and the destructor may call it at any time.
    if (m_Conn >= 0) {
        ::close(m_Conn);
        m_Conn = -1;
    }
}
