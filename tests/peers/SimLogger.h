#pragma once
// Simulated data loggers for tests: real peers the program talks to over a real pseudo-terminal
// (the serial logger, type 168) or a real loopback TCP port (the Ethernet logger, type 163).
// Plain C++17 and POSIX; link the static library torvel_test_peers.
//
// Parts
//   SimLoggerCore    the logger: state, ring memory, faults, byte counters, protocol engine
//   SimLoggerMemory  the ring memory with logger addresses and the record layout of each mode
//   SimLoggerPlausible  plausible frames of an installation over the day, for runs by hand
//   SimSerialLogger  serves a core on a pseudo-terminal pair; the program opens SlavePath()
//   SimTcpLogger     serves a core on 127.0.0.1:Port()
//
// Use in a test
//   SimSerialLogger lgr;                                  // or SimTcpLogger (Ethernet kind)
//   lgr.Core().SetDataLine("M", {13});                    // one device 'M' with 13-byte frames
//   lgr.Core().AppendPatternRecords(100, 5000, 1);        // 100 records, counters 5000..5099
//   lgr.Core().SetStepCounter(5100);
//   lgr.Core().AddFault({0xAC, ESimFault::BadSum, 2, 1}); // the 2nd block answer has a bad sum
//   ASSERT_TRUE(lgr.Start());
//   ... let the program open lgr.SlavePath() (TCP: 127.0.0.1 and lgr.Port()) and read out ...
//   EXPECT_EQ(lgr.Core().Calls(0xAC), 5);
//   EXPECT_EQ(lgr.Core().GetStats().bytesOut, ...);
// Frame contents of pattern records come from SimLoggerMemory::PatternFrame(counter, dev, size),
// so the test can compute what the program must have read. AppendRecord takes explicit frames.
// The peer knows no device sizes: the test gives the frame size of every device, and for the
// current-value command the value bytes (SetCurrentValues / SetCanFrameValues).
//
// Faults are rules on the n-th calls of a command (TSimFault): silence, bad checksum, busy or
// not-ready answers, a dropped connection in the middle of an answer, a truncated answer,
// garbage instead of the answer, a header that names more devices than it sends. Boot loader
// (SetBootLoader) and the type probe byte (SetProbeByte) are logger states. SetByteRate paces
// the wire (11520 bytes/s is 115200 Bd 8N1) for comparisons with the line's own time.
// FollowClock lets the step counter go on with the real time, for a program that reads it with
// the computer's clock; SetCommandHook tells a test of each command the logger carried out.
//
// Everything is bounded: the serving threads poll with 20 ms time-outs, Stop() and the
// destructors return promptly, writes nobody reads are given up after 5 seconds.
//
// By hand: torvel-simlogger (tests bin folder) runs one logger until Ctrl-C; --help lists the
// options, e.g. `torvel-simlogger --serial --devices M` (plausible values, recording while it
// runs) or `torvel-simlogger --tcp 0 --pattern --devices M --frames 13 --records 500`.

#include "peers/SimLoggerCore.h"
#include "peers/SimLoggerMemory.h"
#include "peers/SimLoggerPlausible.h"
#include "peers/SimSerialLogger.h"
#include "peers/SimTcpLogger.h"
