// Loading the measured-value diagram's days: one-second frames of 8 devices in day files,
// loaded through the diagram's view and its loader for the 7-day and the 1-day range, each
// compared with decoding the same days' frames in the same run; the files a one-day shift
// opens; and the heap the loaded days take per kept time point.
//
// Run by hand: build-<name>/bench/bench_diagram. Needs about 450 MB in the temporary folder
// (TMPDIR); the files are removed at the end. The figures are printed after the benchmarks.
//
// Files opened are counted with inotify on the log folder, drained after each load by the
// host. Heap is the allocator's own count (mallinfo2) before and after a load into empty graph
// data, so it holds the time points, their values and the day arrays, chunk overhead in.

#include "BenchUtil.h"
#include "app/Components.h"
#include "diagram/DiagrTestHost.h"
#include "diagram/MesswDiagrHost.h"
#include "diagram/MesswDiagrView.h"
#include "diagram/MesswTageLoader.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

const int kDevices = 8;
const int kSekProTag = 86400;
// The 7-day range shows 7 days and loads 7 on each side; one more file on each side is the
// neighbour the loader looks for.
const int kTage = 7 + 2 * 7 + 2;
const TDatum kErsterTag(1, 3, 2024);

size_t HeapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The page around the diagram: the tests' host over the log folder, counting the files each
// load opens there.
struct TBenchHost : TDiagrTestHost
{
    TBenchHost() : TDiagrTestHost(wxString()) { heute = AddTage(kErsterTag, kTage); }

    int notify = -1;
    int opens = 0;

    void LoadMesswTage(TGraphsData& data, const TDatum& first, int n, int minDist, bool discard) override
    {
        DrainOpens();
        TDiagrTestHost::LoadMesswTage(data, first, n, minDist, discard);
        opens = DrainOpens();
    }
    int DrainOpens()
    {
        if (notify < 0)
            return 0;
        int count = 0;
        alignas(struct inotify_event) char buf[8192];
        ssize_t len;
        while ((len = ::read(notify, buf, sizeof buf)) > 0) {
            for (ssize_t off = 0; off < len;) {
                const auto* ev = reinterpret_cast<const struct inotify_event*>(buf + off);
                if (ev->mask & IN_OPEN)
                    ++count;
                off += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
            }
        }
        return count;
    }
};

TBenchHost& Host()
{
    static TBenchHost host;
    return host;
}

uint64_t g_Bytes = 0;

// Per range: best times of the load and of decoding the same days, and what a load kept.
struct TRangeFig
{
    double loadSec = 0; // best of the loads after the first
    double coldSec = 0; // the first load, into memory fresh from the system
    double decodeSec = 0;
    int tage = 0;
    uint64_t frames = 0;
    uint64_t kept = 0;
    size_t heap = 0;
};
TRangeFig g_Fig[TAnzStdXRange];
int g_ShiftOpens = -1;
int g_ShiftNewTage = -1;

// Seven temperatures (2 bytes), two energy counters (4 bytes) and four outputs a device.
TZpMessw MakePoint(int sek)
{
    TZpMessw zp;
    zp.m_DevMessw.resize(kDevices);
    for (int d = 0; d < kDevices; ++d) {
        TDevMessw& mw = zp.m_DevMessw[d];
        mw.m_Analog.resize(9);
        for (int a = 0; a < 9; ++a) {
            mw.m_Analog[a].m_Einheit = a < 7 ? Temp01 : Energie01kWh;
            mw.m_Analog[a].m_pBereich = GetEhBereich(mw.m_Analog[a].m_Einheit);
            mw.m_Analog[a].m_Wert = a < 7 ? 200 + (sek / 10 + a * 13 + d) % 400 : sek / 60 + d;
        }
        mw.m_Digital.resize(4);
        for (int l = 0; l < 4; ++l) {
            mw.m_Digital[l].m_Einheit = AusEin;
            mw.m_Digital[l].m_bZustand = ((sek >> (l + 4)) + d) % 2 == 0;
        }
    }
    return zp;
}

// Two analog graphs (a temperature and a counter) and one digital graph of every device.
void SetGraphs(TGraphsData& data)
{
    for (int d = 0; d < kDevices; ++d) {
        data.Analog(2 * d).m_Dev = d;
        data.Analog(2 * d).m_Mw = 0;
        data.Analog(2 * d + 1).m_Dev = d;
        data.Analog(2 * d + 1).m_Mw = 7;
        data.Digital(d).m_Dev = d;
        data.Digital(d).m_Mw = 0;
    }
}

void BM_WriteDays(benchmark::State& state)
{
    TBenchHost& host = Host();
    TLoggedInfo info;
    for (int d = 0; d < kDevices; ++d) {
        TLoggedDevInfo dev;
        dev.m_DevTyp = 0x87 + d % 3;
        info.push_back(dev);
    }
    // A minute of distinct points, repeated: building a point per second would be most of the time.
    std::vector<TZpMessw> points;
    for (int s = 0; s < 3600; s += 60)
        points.push_back(MakePoint(s));
    for (auto _ : state) {
        CLogFileWriter writer;
        for (int t = 0; t < kTage; ++t) {
            if (writer.OpenNew(TLogFileName(host.logDir, AddTage(kErsterTag, t))) != 0) {
                state.SkipWithError("open failed");
                return;
            }
            CLogFile& file = writer.GetLogFile();
            for (int s = 0; s < kSekProTag; ++s)
                file.WriteDataFrame(TUhrzeit(s / 3600, s / 60 % 60, s % 60, 0), points[s / 60 % 60], &info, s > 0);
            if (!writer.Commit()) {
                state.SkipWithError("commit failed");
                return;
            }
        }
    }
    host.files.Set(host.logDir, nullptr, nullptr);
    g_Bytes = 0;
    for (int i = 0; i < host.files.GetCount(); ++i) {
        g_Bytes += host.files[i].GetFileSize();
        // Day files may lie in subfolders; a folder watched twice keeps one watch.
        if (host.notify >= 0)
            ::inotify_add_watch(host.notify, wxFileName(host.files[i].GetFullPath()).GetPath().fn_str(), IN_OPEN);
    }
    state.counters["days"] = kTage;
    state.counters["MB"] = static_cast<double>(g_Bytes) / 1e6;
}

// The first shown day whose loaded days and both neighbours all have files.
TDatum FirstShown(int range)
{
    return AddTage(kErsterTag, 1 + GetStdXRangeTage(range));
}

// A view of the range, loaded afresh (the page's full reload) with the first day shown.
void LoadView(CMesswDiagrView& view, int range, const TDatum& first)
{
    SetGraphs(*view.NewGraphsData(2 * kDevices, kDevices));
    view.SetStandardRangeX(range);
    view.SetDsplRangeX(0, view.GetMaxSpanX());
    view.SetNewDsplTag1(first, false, false);
    view.LoadMesswData(true, false);
}

void BM_Load(benchmark::State& state)
{
    const int range = static_cast<int>(state.range(0));
    TBenchHost& host = Host();
    TRangeFig& fig = g_Fig[range];
    CMesswDiagrView view(host, false);
    view.SetPlotRect(0, 0, 1000, 400);
    bool first = true;
    for (auto _ : state) {
        view.NewGraphsData(0, 0); // the previous days go first
        // The first load gets its memory from the system; later ones reuse what the allocator
        // kept, as the program does when it moves or reloads its window.
        if (first) {
            ReleaseMesswTageKept();
            ::malloc_trim(0);
        }
        const size_t before = HeapInUse() - GetMesswTageKeptBytes();
        const auto t0 = TClock::now();
        LoadView(view, range, FirstShown(range));
        const double sec = std::chrono::duration<double>(TClock::now() - t0).count();
        if (first)
            fig.coldSec = sec;
        else
            Keep(fig.loadSec, sec);
        first = false;
        fig.heap = HeapInUse() - GetMesswTageKeptBytes() - before;
    }
    const TMesswTage& tage = view.GetGraphsData()->MesswTage();
    fig.tage = tage.AnzTage();
    fig.kept = 0;
    for (int t = 0; t < tage.AnzTage(); ++t)
        fig.kept += static_cast<uint64_t>(tage.Tag(t).AnzZeitp());
    state.counters["days"] = fig.tage;
    state.counters["kept"] = static_cast<double>(fig.kept);
    state.counters["opens"] = host.opens;
}

// The same days' frames, decoded one by one.
void BM_Decode(benchmark::State& state)
{
    const int range = static_cast<int>(state.range(0));
    TBenchHost& host = Host();
    TRangeFig& fig = g_Fig[range];
    const TDatum first = host.loadFirst;
    const int n = host.loadN;
    for (auto _ : state) {
        const auto t0 = TClock::now();
        uint64_t frames = 0;
        int64_t sum = 0;
        TUhrzeit t;
        TZpMessw values;
        CLogFile file;
        for (int k = 0; k < n; ++k) {
            if (file.OpenRead(TLogFileName(host.logDir, AddTage(first, k))) != 0)
                continue;
            while (file.ReadDataFrame(&t, &values, CLogFile::rmNext) == 0) {
                sum += values.m_DevMessw[7].m_Analog[8].m_Wert;
                ++frames;
            }
        }
        benchmark::DoNotOptimize(sum);
        Keep(fig.decodeSec, std::chrono::duration<double>(TClock::now() - t0).count());
        fig.frames = frames;
    }
    state.counters["frames"] = static_cast<double>(fig.frames);
}

// One day forward in the 1-day range: the files the loader opens for it.
void BM_ShiftOneDay(benchmark::State& state)
{
    TBenchHost& host = Host();
    CMesswDiagrView view(host, false);
    view.SetPlotRect(0, 0, 1000, 400);
    for (auto _ : state) {
        state.PauseTiming();
        LoadView(view, SXR_1Tag, FirstShown(SXR_1Tag));
        const int loads = host.loads;
        const TDatum before = view.m_BasisTag;
        state.ResumeTiming();
        view.NaechsteTage(1);
        if (host.loads != loads + 1) {
            state.SkipWithError("the shift did not load");
            return;
        }
        g_ShiftOpens = host.opens;
        g_ShiftNewTage = view.m_BasisTag.DiffTage(before);
    }
    state.counters["opens"] = g_ShiftOpens;
}

BENCHMARK(BM_WriteDays)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load)->Arg(SXR_7Tage)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Decode)->Arg(SXR_7Tage)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load)->Arg(SXR_1Tag)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Decode)->Arg(SXR_1Tag)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShiftOneDay)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintRange(const char* name, const TRangeFig& fig)
{
    if (fig.decodeSec <= 0 || fig.loadSec <= 0)
        return;
    std::printf("%s: %d days loaded, %llu frames, %llu points kept\n", name, fig.tage,
                static_cast<unsigned long long>(fig.frames), static_cast<unsigned long long>(fig.kept));
    std::printf("  decoded %8.3f s  loaded %8.3f s  ratio %.2f  (first load %.3f s, ratio %.2f)\n",
                fig.decodeSec, fig.loadSec, fig.loadSec / fig.decodeSec, fig.coldSec, fig.coldSec / fig.decodeSec);
    if (fig.kept > 0)
        std::printf("  heap %.1f MiB, %.1f B per kept point\n", static_cast<double>(fig.heap) / (1024.0 * 1024.0),
                    static_cast<double>(fig.heap) / static_cast<double>(fig.kept));
}

} // namespace

int main(int argc, char** argv)
{
    KeepFreedHeapMemory(); // as the program does
    wxInitializer init;
    benchmark::Initialize(&argc, argv);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/torvel-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const wxString root = wxString::FromUTF8(pattern.c_str());
    TBenchHost& host = Host();
    host.logDir = root + "/LogX";
    if (!wxFileName::Mkdir(host.logDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        std::perror("mkdir");
        return 1;
    }
    host.notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (host.notify < 0 || ::inotify_add_watch(host.notify, host.logDir.fn_str(), IN_OPEN) < 0)
        std::perror("inotify");

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d day files of one-second frames of %d devices, %.1f MB\n", kTage, kDevices,
                static_cast<double>(g_Bytes) / 1e6);
    PrintRange("7-day range", g_Fig[SXR_7Tage]);
    PrintRange("1-day range", g_Fig[SXR_1Tag]);
    if (g_ShiftOpens >= 0)
        std::printf("one day forward (1-day range): window moved by %d day, %d files opened\n", g_ShiftNewTage,
                    g_ShiftOpens);
    if (host.notify >= 0)
        ::close(host.notify);
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
