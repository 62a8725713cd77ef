#pragma once
// What the pseudo-terminal and the TCP transport of the simulated logger share: the core they
// serve, the serving thread with its stop flag, and paced writes.
//
// Every wait is a poll of at most 20 ms followed by a look at the stop flag, so Stop() (and the
// destructor) returns within about that time plus one chunk of a paced write. A write that makes
// no progress for 5 seconds (nobody reads the other end) is given up and its rest discarded.

#include "peers/SimLoggerCore.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

class SimPeerBase
{
public:
    SimPeerBase(const SimPeerBase&) = delete;
    SimPeerBase& operator=(const SimPeerBase&) = delete;

    SimLoggerCore& Core() { return m_Core; }
    const SimLoggerCore& Core() const { return m_Core; }

    // Wire pacing in bytes per second, both directions, 0 = as fast as the transport goes.
    // 115200 Bd with 8N1 is 11520 bytes per second. May be changed while serving.
    void SetByteRate(int bytesPerSecond) { m_Rate.store(bytesPerSecond > 0 ? bytesPerSecond : 0); }

    // Stops serving and joins the thread; the transport stays allocated until destruction.
    void Stop();
    bool IsRunning() const { return m_Thread.joinable(); }

    // For a test's line time-outs, which a line takes when it starts to wait: waits until every
    // logger serving now has handled the bytes that reached it, at most timeoutMs, and tells
    // whether the request handled last of all was left without its whole answer, so that only
    // such a wait need be short. False when no logger serves or the wait ran out.
    static bool LastRequestUnanswered(int timeoutMs);

protected:
    explicit SimPeerBase(ESimLoggerKind kind);
    virtual ~SimPeerBase(); // derived destructors call Stop() first: the thread runs their Serve()

    void StartThread();
    virtual void Serve() = 0;
    bool Stopping() const { return m_Stop.load(); }
    // The serving thread marks the time it takes input and decides on it, or changes its
    // descriptors: from a wake-up until the answer is decided (or, for an answer that leaves the
    // line waiting, written).
    void SetHandling(bool on) { m_bHandling.store(on); }
    // After the core has taken input: a whole answer is decided, so handling ends here; one that
    // leaves the line waiting counts once it is sent.
    void AnswerDecided()
    {
        if (!m_Core.GetLastRequest().bUnanswered)
            SetHandling(false);
    }
    // Where input may wait that the serving thread has not taken yet (-1: none).
    virtual std::vector<int> InputFds() const = 0;
    // The other end holds bytes back that it has written but not sent yet.
    virtual bool InputOnItsWay() const { return false; }

    // Bytes that arrived: they occupy the wire before any answer may start.
    void OnReceived(size_t count);
    // Writes all bytes (paced); false on an error, a closed other end, stop or the stall limit.
    bool WriteAll(int fd, const std::vector<uint8_t>& bytes, bool socket);
    // Drops a request that stayed unfinished for a second, so a lost byte cannot wedge the parser.
    void CheckStaleInput();

private:
    void SleepUntil(std::chrono::steady_clock::time_point when);
    // Every byte that reached the logger has been handled.
    bool Settled() const;

    SimLoggerCore m_Core;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_bHandling{false};
    std::atomic<int> m_Rate{0};
    std::chrono::steady_clock::time_point m_WireFree{};
    std::chrono::steady_clock::time_point m_LastInput{};
};
