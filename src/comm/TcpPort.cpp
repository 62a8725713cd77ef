/*
 * Connects a non-blocking IPv4 TCP socket and moves whole buffers over it, each transfer bounded
 * by one deadline on the monotonic clock. Open resolves the host, starts the connect and polls for
 * the outcome in one-second waits. Write first drains stale input and then sends, while Read
 * collects until len bytes have come. PollUntil carries the waits of both. The two file-wide hooks
 * let tests replace the connect wait and the transfer time-out for every instance at once.
 */
#include "comm/TcpPort.h"

#include "app/Components.h"

#include <wx/intl.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// Eleven waits of 1000 ms bound a connect attempt to about 11 s; the GUI is yielded only after
// each of the first ten.
const int g_ConnectWaits = 11;
const int g_ConnectWaitMs = 1000;

// Milliseconds left until the deadline, 0 once it has passed.
int MsLeft(TClock::time_point deadline)
{
    // duration_cast truncates, so 250.7 ms left gives 250, which is returned as 251.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
    if (left.count() <= 0)
        return 0;
    // Round up so a poll does not return just before the deadline and spin.
    return static_cast<int>(left.count()) + 1;
}

// Waits for events on fd until the deadline; > 0 ready, 0 time-out, < 0 error. EINTR resumes
// the wait with the time that is left.
int PollUntil(int fd, short events, TClock::time_point deadline)
{
    for (;;) {
        // Checked again after every EINTR, so repeated signals cannot stretch the wait beyond the
        // deadline.
        if (TClock::now() >= deadline)
            return 0;
        pollfd p = {fd, events, 0};
        const int result = ::poll(&p, 1, MsLeft(deadline));
        if (result < 0 && errno == EINTR)
            continue;
        // A poll that ran out of time returns 0 and loops back to the deadline check, which ends
        // the wait once the deadline has really passed.
        if (result != 0)
            return result;
    }
}

int RealConnectWait(int fd, int timeoutMs)
{
    return PollUntil(fd, POLLOUT, TClock::now() + std::chrono::milliseconds(timeoutMs));
}

CTcpPort::TConnectWait g_ConnectWait;

// The IPv4 address of host, or false when it cannot be resolved.
bool Resolve(const wxString& host, in_addr* addr)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const wxScopedCharBuffer name = host.utf8_str();
    // Only the first IPv4 result's address is taken; Open fills in the port itself.
    if (::getaddrinfo(name.data(), nullptr, &hints, &found) != 0 || !found)
        return false;
    *addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
}

CTcpPort::TTransferTimeout g_TransferTimeout;

// The time-out of one transfer of len bytes.
TClock::time_point TransferDeadline(int len)
{
    if (g_TransferTimeout)
        return TClock::now() + std::chrono::milliseconds(g_TransferTimeout(len));
    // Example: 25000 bytes give 25000 / 10000 + 3 = 5 s; every transfer below 10000 bytes gets 3
    // s.
    return TClock::now() + std::chrono::seconds(len / 10000 + 3);
}

} // namespace

CTcpPort::CTcpPort(const wxString& host, int port) : m_Host(host), m_Port(port) {}

CTcpPort::~CTcpPort()
{
    Close();
}

void CTcpPort::SetConnectWaitHook(TConnectWait wait)
{
    g_ConnectWait = std::move(wait);
}

void CTcpPort::SetTransferTimeoutHook(TTransferTimeout timeout)
{
    g_TransferTimeout = std::move(timeout);
}

wxString CTcpPort::GetErrTxt()
{
    return _("Verbindung konnte nicht hergestellt werden.");
}

void CTcpPort::Close()
{
    if (m_Sock >= 0) {
        ::close(m_Sock);
        m_Sock = -1;
    }
}

bool CTcpPort::Open()
{
    Close();
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    // Example: port 70000 keeps 70000 & 0xFFFF = 4464.
    addr.sin_port = htons(static_cast<std::uint16_t>(m_Port & 0xFFFF));
    if (!Resolve(m_Host, &addr.sin_addr))
        return false;

    // Non-blocking from the start, so connect returns at once and every later send or recv can be
    // bounded by a deadline.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool connected = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
        connected = true;
    } else if (errno == EINPROGRESS || errno == EINTR) {
        const TConnectWait wait = g_ConnectWait ? g_ConnectWait : TConnectWait(&RealConnectWait);
        for (int i = 0; i < g_ConnectWaits; ++i) {
            // A result of 0 is a full wait without an outcome; the loop then goes on to the next
            // wait.
            const int outcome = wait(fd, g_ConnectWaitMs);
            if (outcome < 0)
                break;
            if (outcome > 0) {
                int err = 0;
                socklen_t errLen = sizeof err;
                // Writability only says that the attempt ended; SO_ERROR tells a refused connect
                // from an established one.
                connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &errLen) == 0 && err == 0;
                break;
            }
            // Keep the window painted while an unreachable logger keeps us waiting.
            if (i + 1 < g_ConnectWaits)
                g_UiYield.Yield(nullptr, false);
        }
    }
    // On every failure path the new socket is closed, and m_Sock stays -1 from the Close above.
    if (!connected) {
        ::close(fd);
        return false;
    }
    m_Sock = fd;
    return true;
}

int CTcpPort::Write(const unsigned char* pBuf, int len)
{
    if (m_Sock < 0 || !pBuf || len < 0)
        return -1;
    const TClock::time_point deadline = TransferDeadline(len);

    // What the logger sent after an earlier read gave up belongs to no command of ours.
    char discard[512];
    // The drain ends at the first recv that finds nothing, sees the peer closed (0) or fails. A
    // peer that keeps sending is cut off once the deadline passes, and that same deadline also
    // bounds the send below.
    for (;;) {
        const ssize_t n = ::recv(m_Sock, discard, sizeof discard, MSG_DONTWAIT);
        if (n > 0 && TClock::now() < deadline)
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }

    int done = 0;
    while (done < len) {
        // MSG_NOSIGNAL turns a send to a closed peer into an EPIPE error instead of a SIGPIPE
        // signal.
        const ssize_t n = ::send(m_Sock, pBuf + done, static_cast<size_t>(len - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        // A full send buffer waits for room, but only until the deadline that the drain above
        // already used up in part.
        if (PollUntil(m_Sock, POLLOUT, deadline) <= 0)
            return -1;
    }
    return done;
}

int CTcpPort::Read(unsigned char* pBuf, int len)
{
    if (m_Sock < 0 || !pBuf || len < 0)
        return -1;
    // Bytes that arrived before a time-out are lost to the caller: the result is -1, not a short
    // count.
    const TClock::time_point deadline = TransferDeadline(len);
    int done = 0;
    while (done < len) {
        const ssize_t n = ::recv(m_Sock, pBuf + done, static_cast<size_t>(len - done), 0);
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n == 0)
            return -1; // the peer closed before all bytes came
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        if (PollUntil(m_Sock, POLLIN, deadline) <= 0)
            return -1;
    }
    return done;
}
