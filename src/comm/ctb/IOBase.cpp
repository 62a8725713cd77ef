/*
 * Builds the transfer loops of the device base on the non-blocking Read and Write of the derived
 * device. The timed and flagged loops call the device until len bytes have moved and stop without
 * an error result when the device fails. ReadUntil reads one byte at a time into a growing buffer
 * and uses the put-back Fifo to look at a byte again. TDeadline holds the clock arithmetic they
 * share.
 */
#include "comm/ctb/IOBase.h"

#include "comm/ctb/Fifo.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace ctb {

namespace {

using TClock = std::chrono::steady_clock;

// A point in time after which a transfer gives up; unbounded for NoTimeout.
class TDeadline
{
public:
    // bounded false: a deadline that never passes.
    TDeadline(bool bounded, std::chrono::milliseconds timeout)
        : m_bBounded(bounded), m_End(TClock::now() + timeout)
    {
    }
    // A transfer time-out in ms, where NoTimeout means none.
    static TDeadline FromTimeout(unsigned int timeout_ms)
    {
        // NoTimeout gives a deadline that never passes, so the loop then ends only when all bytes
        // have moved or the device fails.
        if (timeout_ms == IOBase::NoTimeout)
            return TDeadline(false, std::chrono::milliseconds(0));
        return TDeadline(true, std::chrono::milliseconds(timeout_ms));
    }
    bool Passed() const { return m_bBounded && TClock::now() >= m_End; }
    // Sleeps for step, but never beyond the deadline.
    void Sleep(std::chrono::milliseconds step) const
    {
        if (m_bBounded) {
            const auto left = m_End - TClock::now();
            if (left <= TClock::duration::zero())
                return;
            if (left < step) {
                std::this_thread::sleep_for(left);
                return;
            }
        }
        std::this_thread::sleep_for(step);
    }

private:
    bool m_bBounded;
    TClock::time_point m_End;
};

// The caller's flag may be set by another of its threads while we poll it.
bool FlagRaised(int* flag)
{
    // An acquire load, so what the raising thread wrote before raising the flag is visible here;
    // null counts as never raised.
    return flag && __atomic_load_n(flag, __ATOMIC_ACQUIRE) > 0;
}

template <typename TMove> int MoveTimed(size_t len, unsigned int timeout_ms, TMove move)
{
    const TDeadline deadline = TDeadline::FromTimeout(timeout_ms);
    size_t done = 0;
    for (;;) {
        const int n = move(done, len - done);
        // A device error ends the loop but keeps the count: the caller sees the bytes moved before
        // it, never -1.
        if (n < 0)
            break;
        done += static_cast<size_t>(n);
        // The deadline is checked only after a try, so even a time-out of 0 calls the device once.
        if (done >= len || deadline.Passed())
            break;
        if (n == 0)
            deadline.Sleep(std::chrono::milliseconds(1));
    }
    return static_cast<int>(done);
}

template <typename TMove> int MoveWithFlag(size_t len, int* flag, bool nice, TMove move)
{
    size_t done = 0;
    // The flag is checked before each try, so a flag raised beforehand moves nothing and returns
    // 0.
    while (done < len && !FlagRaised(flag)) {
        const int n = move(done, len - done);
        if (n < 0)
            break;
        done += static_cast<size_t>(n);
        if (n == 0 && nice)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return static_cast<int>(done);
}

} // namespace

IOBase::IOBase() : m_pFifo(new Fifo(PutBackSize)) {}

IOBase::~IOBase()
{
    delete m_pFifo;
}

const char* IOBase::ClassName()
{
    return "ctb::IOBase";
}

int IOBase::Close()
{
    return CloseDevice();
}

bool IOBase::PutBack(char ch)
{
    return m_pFifo->Put(ch) == 1;
}

int IOBase::ReadTimed(char* buf, size_t len, unsigned int timeout_ms)
{
    return MoveTimed(len, timeout_ms, [&](size_t at, size_t n) { return Read(buf + at, n); });
}

int IOBase::WriteTimed(const char* buf, size_t len, unsigned int timeout_ms)
{
    return MoveTimed(len, timeout_ms, [&](size_t at, size_t n) { return Write(buf + at, n); });
}

int IOBase::ReadWithFlag(char* buf, size_t len, int* flag, bool nice)
{
    return MoveWithFlag(len, flag, nice, [&](size_t at, size_t n) { return Read(buf + at, n); });
}

int IOBase::WriteWithFlag(const char* buf, size_t len, int* flag, bool nice)
{
    return MoveWithFlag(len, flag, nice, [&](size_t at, size_t n) { return Write(buf + at, n); });
}

int IOBase::ReadUntil(char*& readbuf, int* count, const char* eos, long timeout_ms, char quote)
{
    const size_t step = 512;
    size_t capacity = step;
    // One byte beyond the capacity keeps room for the closing zero.
    char* buf = new char[capacity + 1];
    size_t stored = 0;
    // An empty terminator never matches; the call then reads until the time-out.
    const size_t eosLen = eos ? std::strlen(eos) : 0;
    size_t matched = 0;
    bool inQuote = false;
    int result = 0;
    // A negative time-out counts as 0: at most one byte is read before the deadline has passed.
    const TDeadline deadline(true, std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms));

    for (;;) {
        if (stored == capacity) {
            char* bigger = new char[capacity + step + 1];
            std::memcpy(bigger, buf, stored);
            delete[] buf;
            buf = bigger;
            capacity += step;
        }
        char ch = 0;
        const int n = Read(&ch, 1);
        if (n < 0) {
            result = -1;
            break;
        }
        if (n == 1) {
            // Example with eos CR LF: the bytes a CR CR LF store a and match the first CR. The
            // second CR arrives where LF was due and is put back. Read again, it and the LF
            // complete the match. The call then returns 1 with "a" stored, and the first CR is
            // dropped.
            if (matched > 0 && ch != eos[matched]) {
                // This byte may start the terminator afresh: read it again.
                PutBack(ch);
                matched = 0;
            } else if (!inQuote && eosLen > 0 && ch == eos[matched]) {
                if (++matched == eosLen) {
                    result = 1;
                    break;
                }
            } else {
                buf[stored++] = ch;
                if (ch == quote)
                    inQuote = !inQuote;
            }
        }
        // Checked after every byte, so input that keeps arriving still stops at the deadline.
        if (deadline.Passed())
            break;
        // An idle device is polled every 10 ms.
        if (n == 0)
            deadline.Sleep(std::chrono::milliseconds(10));
    }
    buf[stored] = '\0';
    readbuf = buf;
    if (count)
        *count = static_cast<int>(stored);
    return result;
}

} // namespace ctb
