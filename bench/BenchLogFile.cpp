// Ten years of one-minute frames of 8 devices (3,653 day files): written through the day
// writer, then read back, compared with reading the same files' bytes raw in the same run.
//
// Run by hand: build-<name>/bench/bench_logfile. Needs about 1 GB in the temporary folder
// (TMPDIR); the files are removed at the end. After the benchmarks the ratios of the reads to
// the raw read are printed.

#include "BenchUtil.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

const int kDevices = 8;

// State shared by all benchmarks and main: main fills root, logX, days and info before any
// benchmark runs, and BM_WriteTenYears sets bytes and frames. The read benchmarks rely on the
// files and counts that the write left behind.
struct TBenchData
{
    wxString root;
    wxString logX;
    std::vector<TLogFileName> days;
    TLoggedInfo info;
    uint64_t bytes = 0;
    uint64_t frames = 0;
};

// A function-local static, so main and every benchmark work on the same single instance.
TBenchData& Data()
{
    static TBenchData data;
    return data;
}

// Seconds per read benchmark, passed to Keep on each iteration. A value still at zero means that
// benchmark did not run, and main checks for this before printing a ratio.
double g_RawSec = 0;
double g_FramesSec = 0;
double g_DecodedSec = 0;

// A device as many controllers log it: seven temperatures (2 bytes), two energy counters
// (4 bytes) and four outputs: 23 bytes a device, 187 bytes a frame.
TZpMessw MakePoint(int minute)
{
    TZpMessw zp;
    zp.m_DevMessw.resize(kDevices);
    for (int d = 0; d < kDevices; ++d) {
        TDevMessw& mw = zp.m_DevMessw[d];
        mw.m_Analog.resize(9);
        for (int a = 0; a < 9; ++a) {
            mw.m_Analog[a].m_Einheit = a < 7 ? Temp01 : Energie01kWh;
            mw.m_Analog[a].m_pBereich = GetEhBereich(mw.m_Analog[a].m_Einheit);
            // Temperatures stay in 200..599, shifted by channel and device. The two counters grow
            // by 3 a minute: at minute 10, device 2 gives 32.
            mw.m_Analog[a].m_Wert = a < 7 ? 200 + (minute + a * 13 + d) % 400 : minute * 3 + d;
        }
        mw.m_Digital.resize(4);
        for (int l = 0; l < 4; ++l) {
            mw.m_Digital[l].m_Einheit = AusEin;
            // Output l follows bit l of the minute, flipped for odd devices. For example, minute 5
            // with l = 0 and d = 0 gives 5, which is odd, so the output is off.
            mw.m_Digital[l].m_bZustand = ((minute >> l) + d) % 2 == 0;
        }
    }
    return zp;
}

void BM_WriteTenYears(benchmark::State& state)
{
    TBenchData& data = Data();
    // Built once, outside the timed loop. Point m is the frame for minute m of every day.
    std::vector<TZpMessw> points;
    for (int m = 0; m < 1440; ++m)
        points.push_back(MakePoint(m));
    for (auto _ : state) {
        data.bytes = 0;
        data.frames = 0;
        CLogFileWriter writer;
        for (const TLogFileName& day : data.days) {
            // One writer is reused for all days, with one OpenNew and one Commit per day file. An
            // error returns early, leaving bytes at 0.
            if (writer.OpenNew(day) != 0) {
                state.SkipWithError("open failed");
                return;
            }
            CLogFile& file = writer.GetLogFile();
            for (int m = 0; m < 1440; ++m)
                file.WriteDataFrame(TUhrzeit(m / 60, m % 60, 0, 0), points[m], &data.info, m > 0);
            if (!writer.Commit()) {
                state.SkipWithError("commit failed");
                return;
            }
            // Only days that commit are counted: 3653 × 1440 frames when all succeed.
            // BM_ReadFrames compares its count against this total.
            data.frames += 1440;
        }
    }
    // Bytes are taken from the file sizes on disk after all writes. The read benchmarks report
    // throughput against this total.
    TLogFileList list(data.logX, nullptr, nullptr);
    for (int i = 0; i < list.GetCount(); ++i)
        data.bytes += list[i].GetFileSize();
    state.counters["days"] = static_cast<double>(data.days.size());
    state.counters["MB"] = static_cast<double>(data.bytes) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(data.bytes));
}

void BM_ReadRaw(benchmark::State& state)
{
    TBenchData& data = Data();
    std::vector<unsigned char> block(64 * 1024);
    for (auto _ : state) {
        const auto t0 = TClock::now();
        uint64_t sum = 0;
        for (const TLogFileName& day : data.days) {
            // Missing files are skipped. Adding up only the last byte of each 64 KiB block keeps
            // the reads from being optimized away.
            FILE* f = std::fopen(day.GetFullPath().fn_str(), "rb");
            if (!f)
                continue;
            size_t n;
            while ((n = std::fread(block.data(), 1, block.size(), f)) > 0)
                sum += block[n - 1];
            std::fclose(f);
        }
        benchmark::DoNotOptimize(sum);
        Keep(g_RawSec, std::chrono::duration<double>(TClock::now() - t0).count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(data.bytes) * state.iterations());
}

void BM_ReadFrames(benchmark::State& state)
{
    TBenchData& data = Data();
    for (auto _ : state) {
        const auto t0 = TClock::now();
        uint64_t frames = 0;
        TByteArray buffer;
        CLogFile file;
        for (const TLogFileName& day : data.days) {
            if (file.OpenRead(day) != 0)
                continue;
            while (file.ReadNextDataFrame(buffer, CLogFile::rmNext) == 0)
                ++frames;
        }
        // A mismatch marks an error, but the time is still kept.
        if (frames != data.frames)
            state.SkipWithError("frames missing");
        Keep(g_FramesSec, std::chrono::duration<double>(TClock::now() - t0).count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(data.bytes) * state.iterations());
}

void BM_ReadDecoded(benchmark::State& state)
{
    TBenchData& data = Data();
    for (auto _ : state) {
        const auto t0 = TClock::now();
        int64_t sum = 0;
        TUhrzeit t;
        TZpMessw values;
        CLogFile file;
        for (const TLogFileName& day : data.days) {
            if (file.OpenRead(day) != 0)
                continue;
            while (file.ReadDataFrame(&t, &values, CLogFile::rmNext) == 0)
                sum += values.m_DevMessw[7].m_Analog[8].m_Wert;
        }
        benchmark::DoNotOptimize(sum);
        Keep(g_DecodedSec, std::chrono::duration<double>(TClock::now() - t0).count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(data.bytes) * state.iterations());
}

// The write is registered first because the reads need its files. BM_ReadRaw runs both before and
// after the frame reads, and both runs go through Keep into g_RawSec.
BENCHMARK(BM_WriteTenYears)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadRaw)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadFrames)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadDecoded)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadRaw)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);

    TBenchData& data = Data();
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/torvel-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    data.root = wxString::FromUTF8(pattern.c_str());
    data.logX = data.root + "/LogX";
    for (int d = 0; d < kDevices; ++d) {
        TLoggedDevInfo dev;
        // The devices cycle through three types.
        dev.m_DevTyp = 0x87 + d % 3;
        data.info.push_back(dev);
    }
    // The range runs from 1 Jan 2015 up to the end of 2024. That is 3653 days, counting the leap
    // days of 2016, 2020 and 2024.
    for (wxDateTime day(1, wxDateTime::Jan, 2015); day.GetYear() < 2025; day += wxDateSpan::Day())
        data.days.emplace_back(data.logX, TDatum(day));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // If the raw read was filtered out, no ratios are printed, which also avoids dividing by zero.
    if (g_RawSec > 0) {
        std::printf("\n%zu day files, %.1f MB, %llu frames\n", data.days.size(),
                    static_cast<double>(data.bytes) / 1e6, static_cast<unsigned long long>(data.frames));
        std::printf("raw read            %8.3f s\n", g_RawSec);
        if (g_FramesSec > 0)
            std::printf("frames (mode 0)     %8.3f s  ratio %.2f\n", g_FramesSec, g_FramesSec / g_RawSec);
        if (g_DecodedSec > 0)
            std::printf("frames decoded      %8.3f s  ratio %.2f\n", g_DecodedSec, g_DecodedSec / g_RawSec);
    }
    // The folder is removed whether or not the benchmarks succeeded.
    wxFileName::Rmdir(data.root, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
