/*
 * Plays the program's side of the wire to a simulated logger in a test. A TRawClient owns one
 * descriptor, opened either on a serial device set to raw 115200 baud or as a loopback TCP
 * connection, and both end up non-blocking. Send and Recv loop with poll under deadlines, so a
 * silent peer cannot hang a test, and Ask chains the two for one request and its answer. The free
 * helpers build the two request frames and compute the 8-bit sums and 24-bit low-first values they
 * carry.
 */
#include "peers/RawClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

bool TRawClient::OpenSerial(const std::string& path)
{
    // Closing first lets one client be reopened. If a later step fails, m_Fd stays open until the
    // next Close or the destructor.
    Close();
    // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
    // O_NONBLOCK makes reads and writes return EAGAIN instead of waiting.
    m_Fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_Fd < 0)
        return false;
    termios tio{};
    if (::tcgetattr(m_Fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B115200);
    ::cfsetospeed(&tio, B115200);
    return ::tcsetattr(m_Fd, TCSANOW, &tio) == 0;
}

bool TRawClient::ConnectTcp(int port)
{
    Close();
    m_Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_Fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    // Loopback connects complete at once or fail at once.
    if (::connect(m_Fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
        return false;
    ::fcntl(m_Fd, F_SETFL, ::fcntl(m_Fd, F_GETFL) | O_NONBLOCK);
    return true;
}

void TRawClient::Close()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
    m_Fd = -1;
    m_Eof = false;
}

bool TRawClient::Send(const TBytes& bytes)
{
    size_t done = 0;
    // The two seconds cover the whole buffer. A peer that never drains it makes Send return false,
    // possibly after part of the bytes went out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (done < bytes.size() && std::chrono::steady_clock::now() < deadline) {
        const ssize_t n = ::send(m_Fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        // On the serial descriptor send fails with ENOTSOCK, so the same bytes go out with write
        // instead. MSG_NOSIGNAL keeps a closed socket from raising SIGPIPE.
        if (n < 0 && errno == ENOTSOCK) {
            const ssize_t w = ::write(m_Fd, bytes.data() + done, bytes.size() - done);
            if (w > 0)
                done += static_cast<size_t>(w);
            else if (w < 0 && errno != EAGAIN && errno != EINTR)
                return false;
        } else if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        if (done < bytes.size()) {
            // After a partial write it waits up to 10 ms for room, rather than spinning.
            pollfd pfd{m_Fd, POLLOUT, 0};
            ::poll(&pfd, 1, 10);
        }
    }
    return done == bytes.size();
}

TBytes TRawClient::Recv(size_t count, int timeoutMs)
{
    TBytes out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint8_t buf[4096];
    while (out.size() < count && m_Fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd pfd{m_Fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(left.count()));
        // A time-out or an interrupted poll goes back round, so the remaining time is recomputed
        // and the loop ends once none is left.
        if (ready <= 0)
            continue;
        // Never reads past count, so bytes of a following answer stay queued for the next call.
        // For example, count 10 with 6 bytes already in out reads at most 4.
        const size_t want = std::min(sizeof buf, count - out.size());
        const ssize_t n = ::read(m_Fd, buf, want);
        // A zero read (peer closed) or a hard error marks the end of the stream, which SawEof
        // reports until Close. EAGAIN after a wake-up just retries.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            m_Eof = true;
            break;
        }
        if (n > 0)
            out.insert(out.end(), buf, buf + n);
    }
    return out;
}

TBytes TRawClient::Ask(const TBytes& request, size_t answerBytes, int timeoutMs)
{
    if (!Send(request))
        return {};
    return Recv(answerBytes, timeoutMs);
}

// Example: FramedRequest(0x18) gives 20 10 18 00 00 00 00 48, where the last byte is
// 0x20+0x10+0x18.
TBytes FramedRequest(uint8_t cmd, uint8_t p1, uint8_t p2, uint8_t p3, uint8_t p4)
{
    TBytes req = {0x20, 0x10, cmd, p1, p2, p3, p4};
    req.push_back(Sum8(req));
    return req;
}

// Example: address 0x012345 with n 4 gives AC 45 23 01 04 19; the sum 0x119 is cut to its low
// byte. Address bits above 23 are dropped.
TBytes BlockRequest(uint32_t address, uint8_t n)
{
    TBytes req = {0xAC, static_cast<uint8_t>(address), static_cast<uint8_t>(address >> 8),
                  static_cast<uint8_t>(address >> 16), n};
    req.push_back(Sum8(req));
    return req;
}

uint8_t Sum8(const TBytes& bytes, size_t from, size_t count)
{
    unsigned sum = 0;
    // Adds count bytes starting at from, stopping at the end of bytes, and keeps the total modulo
    // 256. The default count means up to the end, and a from past the end gives 0.
    for (size_t i = from; i < bytes.size() && i - from < count; ++i)
        sum += bytes[i];
    return static_cast<uint8_t>(sum);
}

uint32_t Get24(const TBytes& bytes, size_t at)
{
    // Low byte first. at() throws std::out_of_range when fewer than three bytes follow at.
    return static_cast<uint32_t>(bytes.at(at)) | static_cast<uint32_t>(bytes.at(at + 1)) << 8
           | static_cast<uint32_t>(bytes.at(at + 2)) << 16;
}
