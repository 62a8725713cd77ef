#pragma once
// Wire helpers of the serial and Ethernet loggers' byte protocol, shared by the command and the
// memory read-out code. Internal to the comm library.

#include <cstdint>
#include <initializer_list>
#include <vector>

class CInterface;

namespace lgrwire {

using TBytes = std::vector<std::uint8_t>;

// The 8-bit sum of n bytes.
std::uint8_t Summe(const std::uint8_t* p, int n);
inline std::uint8_t Summe(const TBytes& b) { return Summe(b.data(), static_cast<int>(b.size())); }

// Writes all of req with one Write; false on a short or failed write.
bool Send(CInterface* itf, const TBytes& req);
// One Read of exactly n bytes into out (resized to n); false when another count came.
bool Recv(CInterface* itf, TBytes& out, int n);

// A one-byte command (with parameter bytes) and one answer of n bytes.
bool Exchange(CInterface* itf, const TBytes& req, TBytes& answer, int n);

// A framed command: 0x20 0x10 cmd p1..p4 sum, then one Read of n answer bytes. An answer of
// more than two bytes is acknowledged with "!C" (and for the probe and the versions followed by
// a pause of 50 ms) before it is checked. False when fewer than n bytes came.
bool Framed(CInterface* itf, std::uint8_t cmd, std::initializer_list<std::uint8_t> params, TBytes& answer, int n);

// Runs one try up to the connection's retry count; true at the first success.
template <class TTry>
bool Retry(CInterface* itf, TTry tryOnce);

// 24-bit little-endian value at p.
inline int Get24(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

} // namespace lgrwire

#include "comm/Interface.h"

template <class TTry>
bool lgrwire::Retry(CInterface* itf, TTry tryOnce)
{
    const int tries = itf->GetRetryCount();
    for (int i = 0; i < tries; ++i) {
        if (tryOnce())
            return true;
    }
    return false;
}

namespace lgrwire {

// What one header request brought.
struct THeaderAntwort
{
    int LogMode = 0;
    int Counter = 0; // the logger's current step counter
    std::vector<int> DevIDs;
    int StartAdr = 0;
    int EndAdr = 0;
};

enum THeaderTry { HEADER_FEHLER, HEADER_BUSY, HEADER_OK };

// Seconds a busy logger asks the program to wait before it asks again.
constexpr int HeaderBusySek = 3;
// Busy answers waited for before the header is given up; the next busy answer ends the loop.
constexpr int HeaderBusyMax = 2;

// One header request (0xAA). HEADER_OK fills a; a header naming more devices than the eight a
// logger can log fails.
THeaderTry HeaderTry(CInterface* itf, THeaderAntwort& a);

// Header requests while fewer than GetRetryCount tries failed, waiting for a busy logger at
// most three times (BusyWait). True with a filled on the first good answer.
bool HeaderWithBusyWaits(CInterface* itf, THeaderAntwort& a, bool yieldNow);

// After a busy answer: closes the connection, waits the seconds one at a time letting the
// event loop run (through YieldNow when yieldNow, else a plain yield), opens it again; the
// result of the open shows in the next request.
void BusyWait(CInterface* itf, int seconds, bool yieldNow);

// The device type code of a header letter, -1 for an unknown one.
int DevIdOfLetter(std::uint8_t letter);

} // namespace lgrwire
