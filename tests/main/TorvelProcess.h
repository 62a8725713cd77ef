#pragma once
// Runs the torvel executable (or another program) as a child process with a bounded wait.

#include <functional>
#include <string>
#include <vector>

struct TProcessResult
{
    bool bExited = false;        // ended by itself within the time limit
    int exitStatus = -1;         // when bExited
    bool bKilledRunning = false; // still running at the limit and then ended by the test
    std::string err;             // everything written to stderr
    std::string out;             // everything written to stdout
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
};

// The executable in $TORVEL_TEST_BIN_DIR.
std::string TorvelExecutable();
TProcessResult RunTorvel(const TProcessOptions& options);
