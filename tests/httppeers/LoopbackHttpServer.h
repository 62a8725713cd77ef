#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) in a thread of the test process,
// plain or over TLS. It answers one request per connection and closes it; a handler decides
// the answer, and every request is recorded for the test to look at. Every wait is bounded:
// socket reads and writes give up after 5 s, pauses after at most 5 s, and Stop() ends the
// thread within about 100 ms.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct THttpRequest
{
    std::string method;
    std::string target; // as sent, e.g. "/LOG/infoh.log" or "/portal/trvl.php?mode=qk"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (case-insensitive); empty when absent.
    std::string Header(const std::string& name) const;
};

struct THttpResponse
{
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Faults. The whole body length is always announced in Content-Length.
    int delayMs = 0;                            // pause before the status line
    std::size_t cutAfter = std::string::npos;   // send only this many body bytes, then close
    // The body sent in pieces: bytes of each piece and the pause after it; what the pieces
    // leave over follows at once.
    std::vector<std::pair<std::size_t, int>> pieces;
};

class CLoopbackHttpServer
{
public:
    using THandler = std::function<void(const THttpRequest&, THttpResponse&)>;

    explicit CLoopbackHttpServer(THandler handler);
    ~CLoopbackHttpServer();
    CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
    CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;

    // Listens and starts the thread; TLS when a PEM certificate and key are given.
    bool Start(const std::string& certFile = std::string(), const std::string& keyFile = std::string());
    void Stop();
    int Port() const { return m_Port; }

    std::vector<THttpRequest> Requests() const;
    void ClearRequests();
    // Connections that ended before a request was read (e.g. a refused TLS handshake).
    int FailedHandshakes() const { return m_FailedHandshakes; }

private:
    void Run();
    void Serve(int fd);
    bool Pause(int ms) const;

    THandler m_Handler;
    int m_ListenFd = -1;
    int m_Port = 0;
    void* m_pTls = nullptr; // SSL_CTX*
    std::thread m_Thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_FailedHandshakes{0};
    mutable std::mutex m_Mutex;
    std::vector<THttpRequest> m_Requests;
};
