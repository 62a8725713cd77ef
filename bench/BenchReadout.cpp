// A full ring memory (32768 records of one MK120) read out of the simulated serial logger over
// a pseudo-terminal paced like the real line (115200 Bd, 8N1: 11520 bytes a second), compared
// with the wire time of the bytes that crossed the line in the same run. A ratio near 1 means
// the protocol leaves the line idle only briefly between requests and answers.
//
// Run by hand: build/bench/bench_readout (about 50 s). An argument "--records N" reads only N
// records, for a quicker look.

#include "comm/ComPort.h"
#include "comm/LgrVKordPxHub.h"
#include "device/DevList.h"
#include "device/LoggerData.h"
#include "peers/SimLogger.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kBytesPerSecond = 11520;

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    int records = -1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--records") == 0)
            records = std::atoi(argv[i + 1]);
    }

    SimSerialLogger peer;
    std::string err;
    if (!peer.Start(&err)) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", err.c_str());
        return 1;
    }
    peer.Core().SetDataLine("N", {13});
    const int slots = peer.Core().SlotCount();
    if (records <= 0 || records > slots)
        peer.Core().AppendPatternRecords(slots + 100, 0, 1); // wrapped: the whole memory
    else
        peer.Core().AppendPatternRecords(records, 0, 1);
    peer.SetByteRate(kBytesPerSecond);

    const wxString path = peer.SlavePath();
    CComPort::SetDevicePathHook([path](int) { return path; });
    CComPort port(0, 115200);
    if (!port.Open()) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(port.GetErrTxt().utf8_str()));
        return 1;
    }
    CDevList devs;
    devs.AddDev(0x20, 0, 0); // MK120
    CLgrVKord lgr;
    TLoggedData data;
    int counter = 0;

    peer.Core().ResetStats();
    const auto t0 = std::chrono::steady_clock::now();
    const int result = lgr.ReadoutLoggedData(&port, &data, &counter, &devs, nullptr, nullptr);
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const TSimStats stats = peer.Core().GetStats();
    // Requests and answers take turns on the line, so both directions add up to the wire time.
    const double wireSec = static_cast<double>(stats.bytesIn + stats.bytesOut) / kBytesPerSecond;

    std::printf("result %d, %d records, %llu bytes to the logger, %llu bytes from it\n", result, data.GetAnzZeitp(),
                static_cast<unsigned long long>(stats.bytesIn), static_cast<unsigned long long>(stats.bytesOut));
    std::printf("read-out %8.3f s, wire time %8.3f s, ratio %.3f\n", sec, wireSec, sec / wireSec);
    CComPort::SetDevicePathHook(nullptr);
    return result == 0 ? 0 : 1;
}
