// Decoding a logger's memory into logged time points: a year of one-minute records of eight
// CAN devices (frames with the devices' clocks), block by block as a read-out does it, against
// copying the same bytes. The ratio is measured in the same run, so it compares like with like
// on whatever machine runs it.

#include "app/ByteArray.h"
#include "device/Device.h"
#include "device/LoggerData.h"

#include <benchmark/benchmark.h>
#include <wx/debug.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Four devices of the first type, two of the second and two of the third, in this order; the order
// fixes each device's index d and its frame's place in a record.
const int kDevTypen[8] = {DEVTYP_MK300, DEVTYP_MK300, DEVTYP_MK300, DEVTYP_MK300,
                          DEVTYP_MK410, DEVTYP_MK410, DEVTYP_MK420, DEVTYP_MK420};
const int kMinutenProTag = 1440;
const int kTageProJahr = 365;
// 1440 × 365 = 525600 records, one per minute of a year without a 29 February.
const int kRecordsProJahr = kMinutenProTag * kTageProJahr;

// Each record is the frames of all devices in kDevTypen order, frameOffset being the running sum
// of the frame sizes, so device d of record r starts at r * recordSize + frameOffset[d].
struct TLoggerMemory
{
    std::vector<std::unique_ptr<CDevice>> devs;
    std::vector<int> frameOffset; // of each device inside one memory record
    int recordSize = 0;           // all frames of one time point
    std::vector<unsigned char> bytes;
};

// Stores the low 16 bits of v low byte first: v = 0x202A gives p[0] = 0x2A, p[1] = 0x20.
void Put16(unsigned char* p, int v)
{
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// A year (2025) of plausible frames: temperatures drifting, outputs switching, meters running,
// the clock counting minutes.
const TLoggerMemory& Memory()
{
    // Built once on first use and shared by both benchmarks, so neither timing loop pays for it.
    static TLoggerMemory mem = [] {
        TLoggerMemory m;
        for (int typ : kDevTypen) {
            m.devs.emplace_back(CDevice::Create(typ));
            m.frameOffset.push_back(m.recordSize);
            m.recordSize += m.devs.back()->GetLoggerFrameSize();
        }
        m.bytes.assign(static_cast<size_t>(m.recordSize) * kRecordsProJahr, 0);
        const int monatsTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int rec = 0;
        // The loops run in calendar order, so rec counts minutes from 1 January and ends at
        // 525600, which matches the buffer size because monatsTage sums to 365.
        for (int monat = 1; monat <= 12; ++monat)
            for (int tag = 1; tag <= monatsTage[monat - 1]; ++tag)
                for (int minute = 0; minute < kMinutenProTag; ++minute, ++rec)
                    for (size_t d = 0; d < m.devs.size(); ++d) {
                        // Every frame is written up to f[60], so each device's frame size has to
                        // be at least 61 bytes.
                        unsigned char* f =
                            &m.bytes[static_cast<size_t>(rec) * m.recordSize + m.frameOffset[d]];
                        for (int k = 0; k < 12; ++k)
                            Put16(f + 2 * k, 0x2000 | ((rec / 7 + 40 * k + static_cast<int>(d)) % 900));
                        f[32] = static_cast<unsigned char>(rec >> 4);
                        f[33] = static_cast<unsigned char>(rec >> 9);
                        f[38] = 0x03;
                        f[30] = 0x07;
                        for (int i = 39; i < 55; ++i)
                            f[i] = static_cast<unsigned char>(rec * (i + 1) >> 3);
                        const int pos = 55; // the clock after the value part
                        f[pos] = 0;
                        // Minute 75 of 2 January gives 0, 15, 1, 2, 1, 25 in f[55] to f[60].
                        f[pos + 1] = static_cast<unsigned char>(minute % 60);
                        f[pos + 2] = static_cast<unsigned char>(minute / 60);
                        f[pos + 3] = static_cast<unsigned char>(tag);
                        f[pos + 4] = static_cast<unsigned char>(monat);
                        f[pos + 5] = 25;
                    }
        return m;
    }();
    return mem;
}

// One read-out of the whole year, a memory block of one day at a time.
int64_t DecodeYear(const TLoggerMemory& mem)
{
    const int anzDev = static_cast<int>(mem.devs.size());
    // frame and the per-device record buffers are sized once or resized per device and reused for
    // every time point.
    TByteArray frame;
    std::vector<TByteArray> records(anzDev);
    for (int d = 0; d < anzDev; ++d)
        records[d].SetSize(mem.devs[d]->GetLogMesswSize());
    int64_t decoded = 0;
    const size_t blockBytes = static_cast<size_t>(mem.recordSize) * kMinutenProTag;
    for (int tag = 0; tag < kTageProJahr; ++tag) {
        const unsigned char* block = mem.bytes.data() + blockBytes * tag;
        TLoggedData data;
        auto* info = new TLoggedInfo;
        for (const auto& dev : mem.devs) {
            TLoggedDevInfo di;
            di.m_DevTyp = dev->GetDevTyp();
            di.m_BezAnalog.resize(dev->GetAnzAnalog());
            di.m_BezDigital.resize(dev->GetAnzDigital());
            info->push_back(std::move(di));
        }
        // Each day's block holds 1440 records; the loop below decodes as many time points as this
        // returns.
        const unsigned anz = BoundZeitpAnzahl(kMinutenProTag, blockBytes, mem.recordSize);
        const int first = data.AddZeitp(info, anz);
        // A failed AddZeitp ends the year with -1, which the benchmark reports as an error.
        if (first < 0)
            return -1;
        for (unsigned i = 0; i < anz; ++i) {
            TLoggedZeitp& zp = *data.m_ZpPtrArr[first + i];
            const unsigned char* rec = block + static_cast<size_t>(mem.recordSize) * i;
            bool clockTaken = false;
            for (int d = 0; d < anzDev; ++d) {
                const CDevice& dev = *mem.devs[d];
                frame.SetSize(dev.GetLoggerFrameSize());
                std::memcpy(frame.Data(), rec + mem.frameOffset[d], frame.m_Size);
                dev.GetDevMessw(records[d], frame);
                // GetDevMessw turns the frame into the device's record, and GetLogMessw turns that
                // record into the values of device d at this time point.
                dev.GetLogMessw(zp.m_ZpMessw.m_DevMessw[d], records[d]);
                // The time stamp comes from the first device, in kDevTypen order, that has a
                // clock; the others only give values.
                if (!clockTaken && dev.HasDevRTC()) {
                    zp.m_Zeitstempel = dev.GetDevRtcZeit(frame);
                    clockTaken = true;
                }
            }
            ++decoded;
        }
        // Reading each day's last time stamp keeps the decoding from being optimised away.
        benchmark::DoNotOptimize(data.m_ZpPtrArr.back()->m_Zeitstempel);
    }
    return decoded;
}

// The baseline: the same bytes copied once.
double CopySeconds(const TLoggerMemory& mem, std::vector<unsigned char>& target)
{
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(target.data(), mem.bytes.data(), mem.bytes.size());
    // Makes the copied bytes count as used, so the memcpy is not dropped.
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_CopyYearOfFrames(benchmark::State& state)
{
    const TLoggerMemory& mem = Memory();
    std::vector<unsigned char> target(mem.bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), mem.bytes.data(), mem.bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRecordsProJahr);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mem.bytes.size()));
}
BENCHMARK(BM_CopyYearOfFrames)->Unit(benchmark::kMillisecond);

void BM_DecodeYearOfFrames(benchmark::State& state)
{
    const TLoggerMemory& mem = Memory();
    std::vector<unsigned char> target(mem.bytes.size());
    // One untimed copy first, so the target's pages are already mapped when copies are timed.
    CopySeconds(mem, target); // pages touched once before timing
    double decodeSeconds = 0;
    // Starts huge so the first measured copy replaces it; afterwards it is the fastest copy of the
    // run.
    double copySeconds = 1e300;
    int64_t records = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int64_t n = DecodeYear(mem);
        decodeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (n != kRecordsProJahr) {
            state.SkipWithError("a block failed to decode");
            return;
        }
        records += n;
        state.PauseTiming();
        // Three copies per iteration with timing paused, keeping the fastest as the baseline.
        for (int i = 0; i < 3; ++i)
            copySeconds = std::min(copySeconds, CopySeconds(mem, target));
        state.ResumeTiming();
    }
    const double perYear = decodeSeconds / static_cast<double>(state.iterations());
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mem.bytes.size()));
    // The rate is already divided by the decode time, so the counter keeps its value as it is.
    state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(records) / decodeSeconds);
    // Mean decode time of a year over the fastest copy: 2.0 s against 0.05 s gives 40.
    state.counters["ratio_to_copy"] = perYear / copySeconds;
    state.counters["devices"] = static_cast<double>(mem.devs.size());
}
BENCHMARK(BM_DecodeYearOfFrames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // wxWidgets must be initialised before any of its calls, device code included.
    wxInitializer init;
    wxDisableAsserts(); // as in the program itself
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
