/*
 * Runs a one-connection-at-a-time HTTP server on a loopback ephemeral port. Start optionally loads
 * a TLS context, binds and listens, then starts Run on its own thread. Run polls the listening
 * socket and hands each accepted socket to Serve. Serve reads one request, lets the handler fill a
 * response, records the request under m_Mutex, and writes the response with its injected delays
 * and cuts. m_bStop is the only signal to the thread: Run, Serve and Pause check it, and Stop sets
 * it and joins before any socket or TLS context is released.
 */
#include "httppeers/LoopbackHttpServer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Once this much head has arrived without a blank line, reading stops and the connection is
// dropped unanswered.
const std::size_t kMaxHead = 64 * 1024;
// Caps how much body a Content-Length can make the server wait for.
const std::size_t kMaxBody = 1024 * 1024;
const int kMaxPauseMs = 5000;

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Leading spaces and tabs go, and trailing ones plus a CR; a blank string gives an empty one.
// Example: " 12\r" gives "12".
std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Any status not listed here still gets a reason phrase, "Status", so the status line stays well
// formed.
const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// One accepted connection, plain or TLS.
class TConn
{
public:
    // Borrows fd and ssl: Serve frees the SSL object and Run closes the socket.
    TConn(int fd, SSL* ssl) : m_Fd(fd), m_Ssl(ssl) {}
    // A result of zero or less ends reading in Serve. With the 5 s receive timeout, an idle peer
    // also ends it this way, since the call then fails with something other than EINTR.
    int Recv(char* buf, int len)
    {
        if (m_Ssl != nullptr)
            return SSL_read(m_Ssl, buf, len);
        for (;;) {
            const ssize_t got = ::recv(m_Fd, buf, static_cast<size_t>(len), 0);
            if (got < 0 && errno == EINTR)
                continue;
            return static_cast<int>(got);
        }
    }
    // Loops over partial writes until all bytes are out. MSG_NOSIGNAL keeps a peer that has
    // already closed from raising SIGPIPE in the test process; the send then just fails.
    bool SendAll(const char* data, std::size_t len)
    {
        while (len > 0) {
            int sent;
            if (m_Ssl != nullptr) {
                sent = SSL_write(m_Ssl, data, static_cast<int>(len));
            } else {
                const ssize_t s = ::send(m_Fd, data, len, MSG_NOSIGNAL);
                if (s < 0 && errno == EINTR)
                    continue;
                sent = static_cast<int>(s);
            }
            if (sent <= 0)
                return false;
            data += sent;
            len -= static_cast<std::size_t>(sent);
        }
        return true;
    }

private:
    int m_Fd;
    SSL* m_Ssl;
};

} // namespace

// Scans the headers in arrival order, lowering both sides, so the first match wins.
std::string THttpRequest::Header(const std::string& name) const
{
    const std::string key = Lower(name);
    for (const auto& h : headers)
        if (Lower(h.first) == key)
            return h.second;
    return std::string();
}

CLoopbackHttpServer::CLoopbackHttpServer(THandler handler) : m_Handler(std::move(handler)) {}

CLoopbackHttpServer::~CLoopbackHttpServer()
{
    Stop();
}

bool CLoopbackHttpServer::Start(const std::string& certFile, const std::string& keyFile)
{
    // The TLS context is set up before any socket exists, so a bad certificate or key returns
    // false with nothing to clean up.
    if (!certFile.empty()) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        if (ctx == nullptr || SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            SSL_CTX_free(ctx);
            return false;
        }
        m_pTls = ctx;
    }
    m_ListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_ListenFd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname reads the chosen port back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(m_ListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_ListenFd, 8) != 0 ||
        ::getsockname(m_ListenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(m_ListenFd);
        m_ListenFd = -1;
        return false;
    }
    m_Port = ntohs(addr.sin_port);
    // Reset before the thread starts, so a server can run again after Stop.
    m_bStop = false;
    m_Thread = std::thread(&CLoopbackHttpServer::Run, this);
    return true;
}

void CLoopbackHttpServer::Stop()
{
    // The thread is joined before the listening socket is closed, so Run never polls a closed
    // descriptor. Every step tolerates a server that never started or has already stopped, which
    // the destructor relies on.
    m_bStop = true;
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_ListenFd >= 0)
        ::close(m_ListenFd);
    m_ListenFd = -1;
    SSL_CTX_free(static_cast<SSL_CTX*>(m_pTls));
    m_pTls = nullptr;
}

std::vector<THttpRequest> CLoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Hands out a copy, taken under the lock, because the server thread appends to the list.
    return m_Requests;
}

void CLoopbackHttpServer::ClearRequests()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Requests.clear();
}

// Sleeps in 10 ms steps so Stop is noticed quickly. A wait of zero or less returns true at once;
// false means the server is stopping and the caller should give up on the response.
bool CLoopbackHttpServer::Pause(int ms) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::min(ms, kMaxPauseMs));
    while (std::chrono::steady_clock::now() < end) {
        if (m_bStop)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void CLoopbackHttpServer::Run()
{
    while (!m_bStop) {
        pollfd pfd{m_ListenFd, POLLIN, 0};
        // The 100 ms timeout bounds how long a stop request goes unnoticed while no client
        // connects.
        const int ready = ::poll(&pfd, 1, 100);
        if (ready <= 0)
            continue;
        const int fd = ::accept4(m_ListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // These timeouts bound each Recv and SendAll in Serve, so a silent or stalled client
        // cannot hold the only serving thread for long.
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        // Turns off Nagle's algorithm so each piece of the body leaves when sent, which keeps the
        // injected pauses between pieces visible to the client.
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Serve(fd);
        ::close(fd);
    }
}

void CLoopbackHttpServer::Serve(int fd)
{
    SSL* ssl = nullptr;
    if (m_pTls != nullptr) {
        ssl = SSL_new(static_cast<SSL_CTX*>(m_pTls));
        // A refused or failed handshake is counted, and the OpenSSL error queue is cleared so it
        // does not leak into later calls on this thread.
        if (ssl == nullptr || SSL_set_fd(ssl, fd) != 1 || SSL_accept(ssl) != 1) {
            ERR_clear_error();
            SSL_free(ssl);
            ++m_FailedHandshakes;
            return;
        }
    }
    TConn conn(fd, ssl);

    // Head, then as much body as Content-Length names (bounded).
    std::string data;
    std::size_t headEnd = std::string::npos;
    char buf[4096];
    // Reading stops at the blank line, at kMaxHead bytes, or when Recv reports end, error or
    // timeout. headEnd is recomputed on every pass, so it reflects all data read so far.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos && data.size() < kMaxHead) {
        const int got = conn.Recv(buf, sizeof buf);
        if (got <= 0)
            break;
        data.append(buf, static_cast<std::size_t>(got));
    }
    if (headEnd == std::string::npos) {
        // Only a connection that sent nothing at all counts as failed; a partial head is dropped
        // silently.
        if (data.empty())
            ++m_FailedHandshakes;
        SSL_free(ssl);
        return;
    }
    THttpRequest req;
    const std::string head = data.substr(0, headEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const auto sp1 = requestLine.find(' ');
    const auto sp2 = requestLine.find(' ', sp1 + 1);
    req.method = requestLine.substr(0, sp1);
    // Example: "GET /x HTTP/1.1" gives sp1 3 and sp2 6, so the target is "/x". A line without
    // spaces becomes the method with an empty target.
    req.target = sp1 == std::string::npos ? std::string() : requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    while (lineEnd != std::string::npos) {
        const std::size_t next = head.find("\r\n", lineEnd + 2);
        // Each header line runs from just after one CRLF to the next, or to the end of the head.
        // Splitting at the first colon keeps values like "h:443" whole, and lines without a colon
        // are skipped.
        const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            req.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        lineEnd = next;
    }
    std::size_t bodyLen = 0;
    const std::string cl = req.Header("Content-Length");
    if (!cl.empty())
        bodyLen = std::min<std::size_t>(std::strtoul(cl.c_str(), nullptr, 10), kMaxBody);
    // Body bytes may already have arrived with the head; they count toward the length, and
    // anything past it is cut off below.
    req.body = data.substr(headEnd + 4);
    while (req.body.size() < bodyLen) {
        const int got = conn.Recv(buf, sizeof buf);
        if (got <= 0)
            break;
        req.body.append(buf, static_cast<std::size_t>(got));
    }
    req.body.resize(std::min(req.body.size(), bodyLen));

    THttpResponse resp;
    // The handler runs on the server thread, so any state it shares with the test needs its own
    // locking. The request is recorded after the handler and before any delay, so it is listed
    // even if the response never arrives.
    m_Handler(req, resp);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(req);
    }

    bool ok = Pause(resp.delayMs);
    // Nothing is sent if Stop interrupts the delay.
    std::string out = "HTTP/1.1 " + std::to_string(resp.status) + " " + Reason(resp.status) + "\r\n";
    // Content-Length always names the full body, even when cutAfter or pieces deliver less. The
    // handler's headers follow these two and cannot replace them.
    out += "Content-Length: " + std::to_string(resp.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& h : resp.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "\r\n";
    ok = ok && conn.SendAll(out.data(), out.size());

    // Example: a 10-byte body with cutAfter 5 and pieces {4 bytes, 100 ms} and {3 bytes, 0 ms}
    // sends 4 bytes, pauses, then sends 1 byte and stops. Without the cut it sends 4, 3, and then
    // the last 3 at once.
    const std::size_t bodyEnd = std::min(resp.cutAfter, resp.body.size());
    std::size_t pos = 0;
    for (const auto& piece : resp.pieces) {
        if (!ok || pos >= bodyEnd)
            break;
        const std::size_t n = std::min(piece.first, bodyEnd - pos);
        ok = conn.SendAll(resp.body.data() + pos, n) && Pause(piece.second);
        pos += n;
    }
    if (ok && pos < bodyEnd)
        conn.SendAll(resp.body.data() + pos, bodyEnd - pos);
    if (ssl != nullptr) {
        // close_notify is sent only for complete responses, so a cut response ends as a truncated
        // TLS stream.
        if (resp.cutAfter == std::string::npos)
            SSL_shutdown(ssl);
        SSL_free(ssl);
    }
}
