#include "peers/SimPeerBase.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int POLL_MS = 20;
constexpr auto STALL_LIMIT = std::chrono::seconds(5);
constexpr auto STALE_INPUT = std::chrono::seconds(1);
constexpr auto WIRE_JITTER = std::chrono::milliseconds(5);

// The loggers serving now, for LastRequestUnanswered.
std::mutex g_ServingMutex;
std::vector<SimPeerBase*> g_Serving;

} // namespace

SimPeerBase::SimPeerBase(ESimLoggerKind kind) : m_Core(kind) {}

SimPeerBase::~SimPeerBase()
{
    Stop();
}

void SimPeerBase::StartThread()
{
    m_Stop.store(false);
    m_WireFree = std::chrono::steady_clock::now();
    m_LastInput = m_WireFree;
    m_Thread = std::thread([this] { Serve(); });
    std::lock_guard<std::mutex> lock(g_ServingMutex);
    g_Serving.push_back(this);
}

void SimPeerBase::Stop()
{
    {
        std::lock_guard<std::mutex> lock(g_ServingMutex);
        g_Serving.erase(std::remove(g_Serving.begin(), g_Serving.end(), this), g_Serving.end());
    }
    m_Stop.store(true);
    if (m_Thread.joinable())
        m_Thread.join();
}

bool SimPeerBase::Settled() const
{
    if (m_bHandling.load() || m_Core.GetLastRequest().bPending || InputOnItsWay())
        return false;
    // The descriptors stay as they are while the thread is not handling. A look at a pseudo
    // terminal also moves what the other side wrote into its input.
    std::vector<pollfd> fds;
    for (int fd : InputFds()) {
        if (fd >= 0)
            fds.push_back({fd, POLLIN, 0});
    }
    if (!fds.empty()) {
        if (::poll(fds.data(), fds.size(), 0) < 0)
            return false;
        if (std::any_of(fds.begin(), fds.end(), [](const pollfd& p) { return (p.revents & POLLIN) != 0; }))
            return false;
    }
    // The thread may have taken the input since the first look: then it is handling it still,
    // or has decided on it.
    return !m_bHandling.load() && !m_Core.GetLastRequest().bPending;
}

bool SimPeerBase::LastRequestUnanswered(int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(g_ServingMutex);
            if (g_Serving.empty())
                return false;
            if (std::all_of(g_Serving.begin(), g_Serving.end(),
                            [](const SimPeerBase* p) { return p->Settled(); })) {
                SimLoggerCore::TLastRequest last;
                for (const SimPeerBase* p : g_Serving) {
                    const SimLoggerCore::TLastRequest r = p->m_Core.GetLastRequest();
                    if (r.seq > last.seq)
                        last = r;
                }
                return last.bUnanswered;
            }
        }
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void SimPeerBase::SleepUntil(std::chrono::steady_clock::time_point when)
{
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= when || Stopping())
            return;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(when - now,
                                                                                  std::chrono::milliseconds(POLL_MS)));
    }
}

void SimPeerBase::OnReceived(size_t count)
{
    const auto now = std::chrono::steady_clock::now();
    m_LastInput = now;
    m_Core.CountIo(count, 0);
    const int rate = m_Rate.load();
    if (rate > 0)
        m_WireFree = std::max(now, m_WireFree)
                     + std::chrono::microseconds(static_cast<int64_t>(count) * 1000000 / rate);
}

void SimPeerBase::CheckStaleInput()
{
    if (m_Core.HasPartialInput() && std::chrono::steady_clock::now() - m_LastInput > STALE_INPUT)
        m_Core.ResetInput();
}

bool SimPeerBase::WriteAll(int fd, const std::vector<uint8_t>& bytes, bool socket)
{
    size_t done = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    while (done < bytes.size()) {
        if (Stopping())
            return false;
        // Paced: at most 10 ms worth of bytes per write, each starting when the wire is free.
        const int rate = m_Rate.load();
        size_t chunk = bytes.size() - done;
        if (rate > 0) {
            SleepUntil(m_WireFree);
            chunk = std::min(chunk, static_cast<size_t>(std::max(1, rate / 100)));
        }
        pollfd pfd{fd, POLLOUT, 0};
        const int ready = ::poll(&pfd, 1, POLL_MS);
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0) {
            if (std::chrono::steady_clock::now() - lastProgress > STALL_LIMIT)
                return false;
            continue;
        }
        const ssize_t n = socket ? ::send(fd, bytes.data() + done, chunk, MSG_NOSIGNAL)
                                 : ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        done += static_cast<size_t>(n);
        m_Core.CountIo(0, static_cast<size_t>(n));
        lastProgress = std::chrono::steady_clock::now();
        if (rate > 0) {
            // The chunk went on the wire when the wire was free, unless the write came clearly
            // later (the other end did not read): a few milliseconds of the peer's own sleep
            // overshoot must not add up to a slower line than the real one.
            const auto start = lastProgress - m_WireFree > WIRE_JITTER ? lastProgress : m_WireFree;
            m_WireFree = start + std::chrono::microseconds(static_cast<int64_t>(n) * 1000000 / rate);
        }
    }
    return true;
}
