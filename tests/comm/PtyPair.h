#pragma once
// A pseudo-terminal pair standing in for a serial line: the code under test opens the slave by
// its path, the test plays the far end on the master.

#include <cstddef>
#include <string>

class TPtyPair
{
public:
    TPtyPair();
    ~TPtyPair();
    TPtyPair(const TPtyPair&) = delete;
    TPtyPair& operator=(const TPtyPair&) = delete;

    bool IsOk() const { return m_Master >= 0 && !m_SlavePath.empty(); }
    int Master() const { return m_Master; }
    const std::string& SlavePath() const { return m_SlavePath; }

    // Sends bytes down the line (to whoever has the slave open); false when not all went.
    bool Send(const std::string& bytes) const;
    // Collects what comes up the line until n bytes are there or timeoutMs have passed.
    std::string Receive(size_t n, int timeoutMs) const;

    // Opens an end of the slave of its own that only watches its input. Call it before the code
    // under test opens the line, which locks it against later opens.
    bool Watch();
    // Waits until at least n bytes sent down the line wait unread at the slave; false when they
    // are not there within timeoutMs. Needs Watch.
    bool WaitArrived(size_t n, int timeoutMs = 2000) const;

private:
    int m_Master = -1;
    int m_Watch = -1;
    std::string m_SlavePath;
};
