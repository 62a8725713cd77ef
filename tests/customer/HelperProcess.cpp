/*
 * Runs the lock helper as a child process, with one pipe feeding command lines to its standard
 * input and another bringing reply lines back from its standard output. Send writes one line and
 * reads until a newline, keeping any bytes after it in m_Buffer for the next reply. Every wait has
 * a deadline: 10 seconds for a reply, and 5 seconds for an exit before a kill. UnprivilegedUid and
 * OpenPathForOthers prepare the permission tests.
 */
#include "HelperProcess.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef TORVEL_LOCK_HELPER
#error "TORVEL_LOCK_HELPER must name the helper executable"
#endif

namespace {

// Deadline in milliseconds for each reply in Send.
constexpr int kReplyTimeoutMs = 10000;

// Polls waitpid with WNOHANG every 5 ms. It returns true once the child is reaped, or when waitpid
// fails for a reason other than EINTR, such as a child that was already collected. It returns
// false when the deadline passes.
bool WaitExit(pid_t pid, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR))
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        ::usleep(5000);
    }
}

} // namespace

THelperProcess::THelperProcess(int uid)
{
    int in[2], out[2];
    // O_CLOEXEC keeps these pipe ends out of any later helper. dup2 clears that flag on
    // descriptors 0 and 1, so only those two copies survive the exec.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    // The text is built before fork, so the child does nothing but the dup2, exec and _exit calls.
    const std::string uidText = std::to_string(uid);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        // If exec fails, the child exits with 127; the parent then sees no replies and Send fails
        // at its deadline.
        const char* exe = TORVEL_LOCK_HELPER;
        if (uid >= 0)
            ::execl(exe, exe, "--uid", uidText.c_str(), static_cast<char*>(nullptr));
        else
            ::execl(exe, exe, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The child's pipe ends were closed above, so a helper exit shows as end of file on
    // m_FromChild rather than a hang.
    if (pid < 0) {
        ::close(in[1]);
        ::close(out[0]);
        ADD_FAILURE() << "fork failed";
        return;
    }
    m_Pid = pid;
    m_ToChild = in[1];
    m_FromChild = out[0];
}

// Sends "quit", then closes the helper's standard input so that it also sees end of file. It waits
// 5 seconds and kills the helper if it has not exited. After Kill, m_Pid is -1, so only the reply
// pipe is closed here.
THelperProcess::~THelperProcess()
{
    if (m_Pid > 0) {
        const std::string quit = "quit\n";
        if (::write(m_ToChild, quit.data(), quit.size()) < 0) {
            // The helper is gone already; waitpid below collects it.
        }
        ::close(m_ToChild);
        if (!WaitExit(m_Pid, 5000)) {
            ::kill(m_Pid, SIGKILL);
            WaitExit(m_Pid, 5000);
        }
    }
    if (m_FromChild >= 0)
        ::close(m_FromChild);
}

// Writes the command and its newline in one write; a short write counts as failure. Replies are
// split at newlines. For example, if the buffer holds "0\tanna\n1\t", this call returns "0\tanna"
// and keeps "1\t" for the next call.
wxString THelperProcess::Send(const wxString& command)
{
    if (m_Pid <= 0) {
        ADD_FAILURE() << "helper not running";
        return wxString();
    }
    const std::string line = std::string(command.utf8_str()) + "\n";
    if (::write(m_ToChild, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ADD_FAILURE() << "cannot write to helper";
        return wxString();
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
    for (;;) {
        const size_t nl = m_Buffer.find('\n');
        if (nl != std::string::npos) {
            const std::string reply = m_Buffer.substr(0, nl);
            m_Buffer.erase(0, nl + 1);
            return wxString::FromUTF8(reply.c_str());
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        if (left <= 0)
            break;
        struct pollfd p = {m_FromChild, POLLIN, 0};
        // Polls only for the time left before the deadline. EINTR retries; a timeout, a poll
        // error, or a read of 0 bytes (helper closed its output) ends the wait with a test
        // failure.
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        char buf[512];
        const ssize_t n = ::read(m_FromChild, buf, sizeof buf);
        if (n <= 0)
            break;
        m_Buffer.append(buf, static_cast<size_t>(n));
    }
    ADD_FAILURE() << "no answer from helper to: " << command.utf8_str();
    return wxString();
}

wxString THelperProcess::Lock(const wxString& file, const wxString& owner)
{
    return Send("lock\t" + file + "\t" + owner);
}

wxString THelperProcess::Validate()
{
    return Send("validate");
}

// Sends no "quit", so the helper gets no chance to release its lock. It reaps the helper and
// closes the command pipe; the reply pipe is left for the destructor.
void THelperProcess::Kill()
{
    if (m_Pid <= 0)
        return;
    ::kill(m_Pid, SIGKILL);
    WaitExit(m_Pid, 5000);
    m_Pid = -1;
    ::close(m_ToChild);
    m_ToChild = -1;
}

int UnprivilegedUid()
{
    // -1 means no "--uid" argument, so the helper keeps the current user.
    return ::geteuid() == 0 ? 65534 : -1;
}

// Walks from the given folder up toward "/". Each folder whose group or other bits lack read or
// execute (mask 0055) gets 0755 added, keeping its other mode bits. The loop ends once no folder
// names remain, so "/" itself is never changed.
void OpenPathForOthers(const wxString& path)
{
    wxFileName fn = wxFileName::DirName(path);
    while (fn.GetDirCount() > 0) {
        const std::string p(fn.GetPath().fn_str());
        struct stat st;
        if (::stat(p.c_str(), &st) == 0 && (st.st_mode & 0055) != 0055)
            ::chmod(p.c_str(), (st.st_mode & 07777) | 0755);
        fn.RemoveLastDir();
    }
}
