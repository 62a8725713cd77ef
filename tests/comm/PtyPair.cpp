/*
 * Gives a test a pseudo-terminal pair. The master end stays with the test, and m_SlavePath names
 * the end the code under test opens as its serial port. Send and Receive write to and read from
 * the master within a deadline, retrying on the non-blocking descriptor instead of blocking. Watch
 * opens a second, read-only handle on the slave, which WaitArrived needs to count waiting bytes;
 * without a prior Watch, WaitArrived returns false.
 */
#include "comm/PtyPair.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

TPtyPair::TPtyPair()
{
    // Non-blocking, so each read and write returns at once and the loops below enforce their own
    // deadlines.
    m_Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[128];
    if (m_Master < 0 || ::grantpt(m_Master) != 0 || ::unlockpt(m_Master) != 0 ||
        ::ptsname_r(m_Master, name, sizeof name) != 0)
        return;
    m_SlavePath = name;
    // Tests that drop root's rights open the slave as another user.
    ::chmod(name, 0666);
}

TPtyPair::~TPtyPair()
{
    if (m_Watch >= 0)
        ::close(m_Watch);
    if (m_Master >= 0)
        ::close(m_Master);
}

bool TPtyPair::Watch()
{
    // Opens only once, and only when a slave path exists; later calls reuse the handle.
    if (m_Watch < 0 && !m_SlavePath.empty())
        m_Watch = ::open(m_SlavePath.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    return m_Watch >= 0;
}

bool TPtyPair::WaitArrived(size_t n, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int waiting = 0;
        // FIONREAD on the slave counts bytes the master wrote that nobody on the slave side has
        // read yet.
        if (m_Watch < 0 || ::ioctl(m_Watch, FIONREAD, &waiting) != 0)
            return false;
        // The >= 0 check comes before the cast, so a negative count can never become a huge
        // size_t.
        if (waiting >= 0 && static_cast<size_t>(waiting) >= n)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool TPtyPair::Send(const std::string& bytes) const
{
    // A fixed two-second limit; false when not every byte got written in time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    size_t done = 0;
    while (done < bytes.size() && std::chrono::steady_clock::now() < deadline) {
        // With the buffer full, the write returns no bytes, so the loop sleeps a millisecond and
        // tries again.
        const ssize_t n = ::write(m_Master, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done == bytes.size();
}

std::string TPtyPair::Receive(size_t n, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string got;
    while (got.size() < n && std::chrono::steady_clock::now() < deadline) {
        char buf[512];
        // Never asks for more than is still missing.
        const size_t want = std::min(sizeof buf, n - got.size());
        const ssize_t r = ::read(m_Master, buf, want);
        if (r > 0) {
            got.append(buf, static_cast<size_t>(r));
            continue;
        }
        // EAGAIN: nothing yet; EIO: the slave is not open (yet), and poll would not wait.
        if (r < 0 && errno == EIO) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        // Waits up to 5 ms for data, then loops to recheck the deadline; read, not the poll
        // result, decides what arrived.
        pollfd p = {m_Master, POLLIN, 0};
        ::poll(&p, 1, 5);
    }
    return got;
}
