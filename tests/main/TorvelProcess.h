#pragma once
// Runs the torvel executable (or another program) as a child process with a bounded wait.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <sys/types.h>

struct TProcessResult
{
    bool bExited = false;        // ended by itself within the time limit
    int exitStatus = -1;         // when bExited
    bool bKilledRunning = false; // still running at the limit and then ended by the test
    int termSignal = 0;          // the signal that ended it, when not bExited
    std::string err;             // everything written to stderr
    std::string out;             // everything written to stdout
};

// The running child for other threads: Signal sends it a signal by its process id only while
// RunTorvel has not collected its end, so a process id used again afterwards is never hit.
class TRunningChild
{
public:
    // False when no child runs (not started yet, or ended and collected).
    bool Signal(int sig);

private:
    friend class TChildReaper;
    std::mutex m_Mutex;
    pid_t m_Pid = 0;
};

struct TProcessOptions
{
    std::string exe; // the program to run; empty: the torvel executable
    std::vector<std::string> args;
    std::vector<std::string> unsetEnv; // e.g. "DISPLAY"
    std::vector<std::pair<std::string, std::string>> setEnv;
    int timeoutMs = 10000;
    // Called once, probeAfterMs after the start, when the child still runs then; a child that
    // still runs after the probe is ended (bKilledRunning).
    std::function<void()> whileRunning;
    int probeAfterMs = 0;
    // Set while the child runs (optional).
    TRunningChild* child = nullptr;
    // The child runs on this processor only (-1: any), at this niceness.
    int cpu = -1;
    int niceness = 0;
};

// The executable in $TORVEL_TEST_BIN_DIR.
std::string TorvelExecutable();
TProcessResult RunTorvel(const TProcessOptions& options);
