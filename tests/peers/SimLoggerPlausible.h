#pragma once
// Plausible contents for the simulated serial/Ethernet logger when a person runs it by hand
// (torvel-simlogger): the frames a small solar and heating installation would give at a
// moment, and a driver that keeps the logger recording as time goes on. The tests' own
// records stay SimLoggerMemory::PatternFrame; this is only what a user should see.
//
// The installation, as a function of the time of day (sun up from 6 to 18 h):
// - temperatures in tenths of a degree, all inside every device's measuring range: collector
//   12..83 °C, store bottom 30..55 °C, store top 48..63 °C, outside 4..14 °C, flow and return;
// - outputs: the solar pump runs while the collector is 6 K above the store bottom, the
//   reheating runs a quarter of each night hour, the circulation pump mornings and evenings,
//   the heating-circuit pump while it is below 10 °C outside;
// - a solar heat meter: flow and power while the pump runs, energy rising with the sun and
//   never falling.
// Frames are laid out as the program decodes each device type; devices with a clock carry the
// time of the frame in local time.

#include "peers/SimLoggerCore.h"

#include <cstdint>
#include <ctime>
#include <vector>

namespace SimPlausible
{
// Size of the frame of the device the header letter names, clock bytes included; -1 for a
// letter without plausible frames.
int FrameSize(char letter);
// Size of its value part: the bytes of a current-values answer.
int ValueSize(char letter);
// The frame at time t. solarOffset: seconds added to t to get the installation's time of day
// (the local UTC offset, fixed for a run so that the energy never goes back). An unknown
// letter gives an empty frame.
std::vector<uint8_t> Frame(char letter, std::time_t t, long solarOffset);
// The storage interval the criterion byte sets: above 128 (v - 128) x 20 s; a change
// criterion records once a minute here.
int IntervalSec(uint8_t abspKrit);
} // namespace SimPlausible

// Keeps a core recording plausible frames: its step counter counts 10 s steps of real time,
// a record falls due every storage interval (as the criterion byte says at that moment, so a
// change made by the program counts), and the current values are those of the latest moment.
// The core's devices must all have plausible frames, each of its FrameSize.
class SimPlausibleRun
{
public:
    // now: the moment of the newest record Fill makes.
    SimPlausibleRun(SimLoggerCore& core, std::time_t now);

    // Appends n records up to now, spaced by the storage interval, the first with the step
    // counter firstCounter; sets the step counter and the current values for now.
    void Fill(int n, uint32_t firstCounter);
    // Time went on to now (not before the last call): appends every record that fell due.
    void Advance(std::time_t now);

    long SolarOffset() const { return m_SolarOffset; }

private:
    uint32_t CounterAt(std::time_t t) const;
    void Append(std::time_t t);
    void SetCurrentValues(std::time_t t);

    SimLoggerCore& m_Core;
    long m_SolarOffset;
    std::time_t m_BaseTime;      // the moment whose step counter is m_BaseCounter
    uint32_t m_BaseCounter = 0;
    std::time_t m_LastRecord;    // time of the newest record, or of the start
};
