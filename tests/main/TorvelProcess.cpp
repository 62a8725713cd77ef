/*
 * Runs the program's executable as a child process for tests and reports how it ended and what it
 * printed. Standard error and output go to temporary files, input comes from /dev/null, and the
 * environment is the current one minus unset names, with overrides appended. RunTorvel polls the
 * child every 20 ms with a non-blocking wait, calls an optional probe once after a delay and then
 * ends the child, and kills it when the timeout passes. TChildReaper publishes the pid to a
 * TRunningChild so another thread can Signal it, and it reaps and clears that pid under the same
 * lock.
 */
#include "TorvelProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

bool TRunningChild::Signal(int sig)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A pid of 0 means nothing is published or the child was already reaped; the lock keeps the
    // kill from overlapping a reap in Wait.
    return m_Pid > 0 && ::kill(m_Pid, sig) == 0;
}

// Publishes the child to a TRunningChild and collects its end under the same lock.
class TChildReaper
{
public:
    TChildReaper(TRunningChild* child, pid_t pid) : m_pChild(child), m_Pid(pid)
    {
        if (m_pChild) {
            std::lock_guard<std::mutex> lock(m_pChild->m_Mutex);
            m_pChild->m_Pid = pid;
        }
    }
    ~TChildReaper() { Forget(); }
    pid_t Wait(int* status, int options)
    {
        if (!m_pChild)
            return ::waitpid(m_Pid, status, options);
        std::lock_guard<std::mutex> lock(m_pChild->m_Mutex);
        const pid_t done = ::waitpid(m_Pid, status, options);
        // Only a real reap clears the pid; with WNOHANG a still-running child makes waitpid return
        // 0.
        if (done == m_Pid)
            m_pChild->m_Pid = 0;
        return done;
    }
    void Forget()
    {
        if (m_pChild) {
            std::lock_guard<std::mutex> lock(m_pChild->m_Mutex);
            m_pChild->m_Pid = 0;
        }
    }

private:
    TRunningChild* m_pChild;
    pid_t m_Pid;
};

std::string TorvelExecutable()
{
    const char* bin = std::getenv("TORVEL_TEST_BIN_DIR");
    return std::string(bin ? bin : ".") + "/torvel";
}

TProcessResult RunTorvel(const TProcessOptions& options)
{
    TProcessResult result;
    // mkstemp rewrites the XXXXXX in place, so the names must be writable arrays.
    char errName[] = "/tmp/torvel-proc-err-XXXXXX";
    char outName[] = "/tmp/torvel-proc-out-XXXXXX";
    const int errFd = ::mkstemp(errName);
    const int outFd = ::mkstemp(outName);
    // Without both files nothing is started and the default result comes back.
    if (errFd < 0 || outFd < 0)
        return result;

    // Everything the child needs is prepared before fork.
    const std::string exe = options.exe.empty() ? TorvelExecutable() : options.exe;
    std::vector<std::string> argStore{exe};
    argStore.insert(argStore.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        // An entry without '=' yields the whole entry as its name.
        const std::string name = entry.substr(0, entry.find('='));
        bool bDrop = false;
        for (const std::string& u : options.unsetEnv)
            bDrop = bDrop || name == u;
        // Overridden names are dropped here, so the value appended below is the only one the child
        // sees.
        for (const auto& s : options.setEnv)
            bDrop = bDrop || name == s.first;
        if (!bDrop)
            envStore.push_back(entry);
    }
    for (const auto& s : options.setEnv)
        envStore.push_back(s.first + "=" + s.second);
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);

    // After fork, the child only redirects descriptors and calls exec, with no allocation.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(errFd, 2);
        ::dup2(outFd, 1);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0)
            ::dup2(devNull, 0);
        if (options.cpu >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(options.cpu, &set);
            ::sched_setaffinity(0, sizeof set, &set);
        }
        if (options.niceness != 0)
            ::setpriority(PRIO_PROCESS, 0, options.niceness);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(errFd);
    ::close(outFd);
    if (pid < 0)
        return result;

    TChildReaper reaper(options.child, pid);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
    const auto probeAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.probeAfterMs);
    // Without a probe, the probe step counts as already done.
    bool bProbed = !options.whileRunning;
    int status = 0;
    for (;;) {
        const pid_t done = reaper.Wait(&status, WNOHANG);
        if (done == pid) {
            result.bExited = WIFEXITED(status);
            result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            result.termSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            break;
        }
        // EINTR just retries; any other error stops watching a child that cannot be waited for.
        if (done < 0 && errno != EINTR) {
            reaper.Forget();
            break;
        }
        if (!bProbed && std::chrono::steady_clock::now() >= probeAt) {
            bProbed = true;
            options.whileRunning();
            // The probe has seen what it needs; a child that still runs is ended now.
            deadline = std::chrono::steady_clock::now();
            continue;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            result.bKilledRunning = true;
            ::kill(pid, SIGKILL);
            // A blocking wait reaps the killed child and clears the published pid.
            reaper.Wait(&status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The files are read only after the child has ended, so they hold its complete output.
    result.err = ReadAll(errName);
    result.out = ReadAll(outName);
    ::unlink(errName);
    ::unlink(outName);
    return result;
}
