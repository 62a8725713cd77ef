#pragma once
// The simulated serial logger on a pseudo-terminal pair: the program opens SlavePath() as its
// serial port; the logger serves the master side on its own thread.
//
// - Both sides start raw (no echo, no line editing, all 256 byte values pass); the program's own
//   port settings replace the slave's when it opens the port.
// - The logger keeps a slave descriptor open itself, so the pair survives the program closing and
//   reopening the port (bytes written while nobody listens wait in the terminal's buffer).
// - Disconnect fault: a real serial line has no connection to drop, so the logger sends the first
//   half of the answer and the rest never comes; the program sees a short read at its deadline.

#include "peers/SimPeerBase.h"

#include <string>

class SimSerialLogger : public SimPeerBase
{
public:
    explicit SimSerialLogger(ESimLoggerKind kind = ESimLoggerKind::Serial);
    ~SimSerialLogger() override;

    // Opens the pair and starts serving; false with a reason when the pair cannot be made.
    bool Start(std::string* error = nullptr);
    // Path of the slave side, e.g. "/dev/pts/7"; empty before Start.
    const std::string& SlavePath() const { return m_SlavePath; }

private:
    void Serve() override;
    std::vector<int> InputFds() const override { return {m_Master}; }

    int m_Master = -1;
    int m_Slave = -1;
    std::string m_SlavePath;
};
