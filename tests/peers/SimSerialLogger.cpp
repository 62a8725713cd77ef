/*
 * Serves the simulated logger over a pseudo-terminal pair. Start opens the pair once, puts both
 * sides into raw mode and starts the serving thread; a later Start after Stop reuses the same
 * pair, because the descriptors are closed only in the destructor. Serve waits on the master,
 * feeds each chunk it reads into the core and writes the core's answer back through the paced
 * WriteAll. Handling is cleared only while the thread sits in poll, so Settled sees it busy from a
 * wake-up until the answer is decided or written.
 */
#include "peers/SimSerialLogger.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool MakeRaw(int fd)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    // CLOCAL ignores modem-control lines and CREAD enables the receiver; without CREAD the
    // terminal would drop incoming bytes.
    tio.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&tio, B115200);
    ::cfsetospeed(&tio, B115200);
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

SimSerialLogger::SimSerialLogger(ESimLoggerKind kind) : SimPeerBase(kind) {}

SimSerialLogger::~SimSerialLogger()
{
    Stop();
    if (m_Master >= 0)
        ::close(m_Master);
    if (m_Slave >= 0)
        ::close(m_Slave);
}

bool SimSerialLogger::Start(std::string* error)
{
    if (IsRunning())
        return true;
    if (m_Master >= 0) { // started before and stopped: serve the same pair again
        StartThread();
        return true;
    }
    std::array<char, 256> name{};
    if (::openpty(&m_Master, &m_Slave, name.data(), nullptr, nullptr) != 0) {
        if (error)
            *error = std::string("openpty: ") + std::strerror(errno);
        return false;
    }
    ::fcntl(m_Master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_Slave, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_Master, F_SETFL, ::fcntl(m_Master, F_GETFL) | O_NONBLOCK);
    if (!MakeRaw(m_Slave) || !MakeRaw(m_Master)) {
        if (error)
            *error = std::string("raw mode: ") + std::strerror(errno);
        return false;
    }
    m_SlavePath = name.data();
    StartThread();
    return true;
}

void SimSerialLogger::Serve()
{
    std::array<uint8_t, 4096> buf{};
    std::vector<uint8_t> out;
    while (!Stopping()) {
        pollfd pfd{m_Master, POLLIN, 0};
        // Handling is false only during the wait itself, so a byte that arrives is counted as
        // unhandled until Feed has decided on it.
        SetHandling(false);
        const int ready = ::poll(&pfd, 1, 20);
        SetHandling(true);
        if (ready <= 0) {
            CheckStaleInput();
            continue;
        }
        const ssize_t n = ::read(m_Master, buf.data(), buf.size());
        if (n <= 0) {
            // Hang-up states cannot last while our own slave descriptor is open; be gentle anyway.
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                ::poll(nullptr, 0, 20);
            continue;
        }
        OnReceived(static_cast<size_t>(n));
        out.clear();
        // Feed's return value is ignored.
        Core().Feed(buf.data(), static_cast<size_t>(n), out); // a dropped "connection" is just silence here
        // A whole answer ends handling before the write; an answer that leaves the line waiting
        // keeps it set until the next loop clears it.
        AnswerDecided();
        if (!out.empty())
            WriteAll(m_Master, out, false);
    }
    SetHandling(false);
}
