// The statistics on a generated ten-year customer: 8 devices, one record a minute, two profiles
// of 8 counters each. Every figure is a ratio against a baseline measured in the same run:
//   - the ten-year view cold (no "stat" folder) against reading the bytes of the day files it
//     touches (goal: within 2), with and without writing the ten cache files (the ten atomic
//     writes with their fsyncs are also timed alone: they depend on the disk, not on the view);
//   - the same with a profile value that is never valid, so that every day file must be read
//     through, against reading the bytes of all day files (goal: within 2);
//   - the ten-year and the year view warm against loading their cache files (goal: within
//     1.5 and under 50 ms), with the caches filled by every view of the ten years.
//
// Run by hand: build/bench/bench_statistics. The customer (about 530 MB) is generated once into
// $TMPDIR/torvel-bench-stat-1 (or the folder in TORVEL_BENCH_STAT_DIR) and reused by later runs;
// the day files are read from the page cache, as on a machine that just showed them.

#include "BenchUtil.h"
#include "app/AtomicFile.h"
#include "app/ConfigTorvel.h"
#include "customer/ConfigKunde.h"
#include "device/DevList.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFile.h"
#include "logfile/LogFileList.h"
#include "statistics/StatDataCache.h"
#include "statistics/StatDataLoad.h"
#include "statistics/StatDiagrData.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>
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
const int kErstesJahr = 2016;
const int kLetztesJahr = 2025;
// Per device: counters 0 and 1 (kWh, 4 bytes), two temperatures (2 bytes) and value 4, which
// the logger never delivers (no unit, no bytes).
const int kAnzAna = 5;
const int kNieGueltig = 4;
const char* kMarker = "complete";

wxString g_Root;
TCfgTorvel g_Cfg;
CConfigKunde g_ConfigNormal;
CConfigKunde g_ConfigWorst;
CDevList g_DevList;
TLogFileList g_Files;
uint64_t g_AllBytes = 0;

double Sec(TClock::time_point t0)
{
    return std::chrono::duration<double>(TClock::now() - t0).count();
}

wxString LogDir()
{
    return GetKundeLogXDir(g_Cfg.Basisordner, g_Cfg.KundenVerwaltung.Aktuell);
}
wxString StatDir()
{
    return GetKundeStatDir(g_Cfg.Basisordner, g_Cfg.KundenVerwaltung.Aktuell);
}

bool Generate()
{
    if (wxFileExists(g_Root + "/" + kMarker))
        return true;
    std::printf("generating ten years of one-minute records into %s ...\n",
                static_cast<const char*>(g_Root.utf8_str()));
    std::fflush(stdout);
    const auto t0 = TClock::now();
    TZpMessw zp;
    zp.m_DevMessw.resize(kDevices);
    for (TDevMessw& mw : zp.m_DevMessw) {
        mw.m_Analog.resize(kAnzAna);
        for (int a = 0; a < kAnzAna; ++a) {
            const int eh = a < 2 ? Energie01kWh : a < 4 ? Temp01 : 0;
            mw.m_Analog[a].m_Einheit = static_cast<TEinheit>(eh);
            mw.m_Analog[a].m_pBereich = GetEhBereich(eh);
        }
    }
    TLoggedInfo info;
    for (int d = 0; d < kDevices; ++d) {
        TLoggedDevInfo dev;
        dev.m_DevTyp = DEVTYP_PT510;
        info.push_back(dev);
    }
    int64_t minute = 0;
    for (wxDateTime dt(1, wxDateTime::Jan, kErstesJahr); dt.GetYear() <= kLetztesJahr;
         dt += wxDateSpan::Day()) {
        CLogFile file;
        if (file.OpenWriteNew(TLogFileName(LogDir(), TDatum(dt))) != 0)
            return false;
        for (int m = 0; m < 1440; ++m, ++minute) {
            for (int d = 0; d < kDevices; ++d) {
                std::vector<TMwAnalog>& a = zp.m_DevMessw[d].m_Analog;
                a[0].m_Wert = static_cast<int32_t>(minute / 3 + d);
                a[1].m_Wert = static_cast<int32_t>(minute / 7 + 2 * d);
                a[2].m_Wert = 200 + (m + 13 * d) % 400;
                a[3].m_Wert = 300 + (m + 7 * d) % 200;
            }
            if (!file.WriteDataFrame(TUhrzeit(m / 60, m % 60, 0, 0), zp, &info, m > 0))
                return false;
        }
        file.Close();
    }
    if (!AtomicWriteFile(g_Root + "/" + kMarker, std::string("1")))
        return false;
    std::printf("generated in %.1f s\n", Sec(t0));
    return true;
}

void SetUp()
{
    g_Cfg.Basisordner = g_Root;
    g_Cfg.KundenVerwaltung.Aktuell = wxString();
    for (int d = 0; d < kDevices; ++d)
        g_DevList.AddDev(DEVTYP_PT510, kAnzAna, 0);
    for (CConfigKunde* c : {&g_ConfigNormal, &g_ConfigWorst}) {
        for (int p = 0; p < 2; ++p) {
            TStatProfil profil;
            profil.Name = wxString::Format("P%d", p);
            for (int d = 0; d < kDevices; ++d) {
                const bool nie = c == &g_ConfigWorst && p == 1 && d == kDevices - 1;
                profil.Graphs.emplace_back(d, nie ? kNieGueltig : p, TColour());
            }
            c->StatProfile.AddProfil(profil);
        }
    }
    g_Files.Set(LogDir(), nullptr, nullptr);
    for (int i = 0; i < g_Files.GetCount(); ++i)
        g_AllBytes += g_Files[i].GetFileSize();
}

// The diagram shows the first profile: counter 0 of every device.
struct TView
{
    TStatDiagrData data{kDevices};
    TView(int range, const TDatum& d)
    {
        for (int i = 0; i < kDevices; ++i) {
            data.m_AttrPtrArr.Graph(static_cast<unsigned>(i)).m_Dev = i;
            data.m_AttrPtrArr.Graph(static_cast<unsigned>(i)).m_Mw = 0;
        }
        data.m_ZeitpList.CreateNewStatZeitp(range, d);
    }
    TStatLoadCounts Load(const CConfigKunde& config, bool readOnly)
    {
        TStatLoadCounts counts;
        TStatDataLoadParam param;
        param.bReadOnly = readOnly;
        param.pCfgTorvel = &g_Cfg;
        param.pConfigKunde = &config;
        param.pLogFiles = &g_Files;
        param.pDevList = &g_DevList;
        param.pCounts = &counts;
        LoadGraphsData(param, data.m_AttrPtrArr, data.m_ZeitpList);
        return counts;
    }
};

std::string ReadFileBytes(const wxString& path)
{
    std::string out;
    FILE* f = std::fopen(path.fn_str(), "rb");
    if (!f)
        return out;
    char buf[65536];
    size_t k;
    while ((k = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, k);
    std::fclose(f);
    return out;
}

// Reads the files' bytes through stdio, as a baseline of what touching them costs.
uint64_t ReadBytes(const std::vector<int>& idx)
{
    static std::vector<char> buf(1 << 20);
    uint64_t n = 0;
    for (int i : idx) {
        FILE* f = std::fopen(g_Files[i].GetFullPath().fn_str(), "rb");
        if (!f)
            continue;
        size_t k;
        while ((k = std::fread(buf.data(), 1, buf.size(), f)) > 0)
            n += k;
        std::fclose(f);
    }
    return n;
}

// The files a cold ten-year view must read: the newest and the oldest of every year.
std::vector<int> TenYearFiles()
{
    std::vector<int> idx;
    for (int j = kErstesJahr; j <= kLetztesJahr; ++j) {
        idx.push_back(g_Files.FindDay(TDatum(1, 1, j)));
        idx.push_back(g_Files.FindDay(TDatum(31, 12, j)));
    }
    return idx;
}

std::vector<int> AllFiles()
{
    std::vector<int> idx;
    for (int i = 0; i < g_Files.GetCount(); ++i)
        idx.push_back(i);
    return idx;
}

void RemoveStat()
{
    if (wxDirExists(StatDir()))
        wxFileName::Rmdir(StatDir(), wxPATH_RMDIR_RECURSIVE);
}

struct TFig
{
    double sec = 0;
    double baseSec = 0;
    TStatLoadCounts counts;
    uint64_t baseBytes = 0;
    double writeSec = 0; // writing the view's cache files again through the atomic writer
};
TFig g_Cold, g_ColdNoSave, g_Worst, g_WorstNoSave, g_WarmTen, g_WarmYear;

const TDatum kHeute(31, 12, kLetztesJahr);

void BM_TenYearsCold(benchmark::State& state)
{
    const bool save = state.range(0) != 0;
    TFig& fig = save ? g_Cold : g_ColdNoSave;
    for (auto _ : state) {
        RemoveStat();
        TView view(STAT_XRANGE_10JAHRE, kHeute);
        auto t0 = TClock::now();
        fig.counts = view.Load(g_ConfigNormal, !save);
        Keep(fig.sec, Sec(t0));
        t0 = TClock::now();
        fig.baseBytes = ReadBytes(TenYearFiles());
        Keep(fig.baseSec, Sec(t0));
        if (save) {
            std::vector<std::string> bytes;
            for (int j = kErstesJahr; j <= kLetztesJahr; ++j)
                bytes.push_back(ReadFileBytes(StatDir() + wxString::Format("/stat%d.lgs", j)));
            t0 = TClock::now();
            for (int j = kErstesJahr; j <= kLetztesJahr; ++j)
                AtomicWriteFile(StatDir() + wxString::Format("/stat%d.lgs", j), bytes[j - kErstesJahr]);
            Keep(fig.writeSec, Sec(t0));
        }
    }
    state.counters["files"] = fig.counts.m_FilesRead;
}

void BM_TenYearsWorstCase(benchmark::State& state)
{
    const bool save = state.range(0) != 0;
    TFig& fig = save ? g_Worst : g_WorstNoSave;
    for (auto _ : state) {
        RemoveStat();
        TView view(STAT_XRANGE_10JAHRE, kHeute);
        auto t0 = TClock::now();
        fig.counts = view.Load(g_ConfigWorst, !save);
        Keep(fig.sec, Sec(t0));
        t0 = TClock::now();
        fig.baseBytes = ReadBytes(AllFiles());
        Keep(fig.baseSec, Sec(t0));
    }
    state.counters["files"] = fig.counts.m_FilesRead;
}

// Every view of the ten years once, so the cache files hold every day, month and year.
void FillCaches()
{
    RemoveStat();
    for (int j = kErstesJahr; j <= kLetztesJahr; ++j) {
        for (int m = 1; m <= 12; ++m)
            TView(STAT_XRANGE_MONAT, TDatum(1, m, j)).Load(g_ConfigNormal, false);
        TView(STAT_XRANGE_JAHR, TDatum(1, 1, j)).Load(g_ConfigNormal, false);
    }
    TView(STAT_XRANGE_10JAHRE, kHeute).Load(g_ConfigNormal, false);
}

void BM_Warm(benchmark::State& state)
{
    const int range = static_cast<int>(state.range(0));
    TFig& fig = range == STAT_XRANGE_10JAHRE ? g_WarmTen : g_WarmYear;
    static bool filled = false;
    if (!filled) {
        FillCaches();
        filled = true;
    }
    const int von = range == STAT_XRANGE_10JAHRE ? kErstesJahr : kLetztesJahr;
    for (auto _ : state) {
        TView view(range, kHeute);
        auto t0 = TClock::now();
        fig.counts = view.Load(g_ConfigNormal, false);
        Keep(fig.sec, Sec(t0));
        t0 = TClock::now();
        for (int j = von; j <= kLetztesJahr; ++j) {
            CStatDataCache cache(StatDir());
            cache.Load(j);
            benchmark::DoNotOptimize(cache.GetYearEntry());
        }
        Keep(fig.baseSec, Sec(t0));
    }
    state.counters["files"] = fig.counts.m_FilesRead;
    state.counters["stats"] = fig.counts.m_StatCalls;
}

BENCHMARK(BM_TenYearsCold)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TenYearsCold)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TenYearsWorstCase)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TenYearsWorstCase)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Warm)->Arg(STAT_XRANGE_10JAHRE)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Warm)->Arg(STAT_XRANGE_JAHR)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void Print(const char* name, const char* base, const TFig& fig)
{
    if (fig.sec <= 0 || fig.baseSec <= 0)
        return;
    std::printf("%s: %d day files read, %d stat calls, %d cache files loaded, %d saved\n", name,
                fig.counts.m_FilesRead, fig.counts.m_StatCalls, fig.counts.m_CacheLoads,
                fig.counts.m_CacheSaves);
    std::printf("  view %8.2f ms  %s %8.2f ms  ratio %.2f\n", fig.sec * 1e3, base, fig.baseSec * 1e3,
                fig.sec / fig.baseSec);
    if (fig.writeSec > 0)
        std::printf("  the same %d cache files written again through the atomic writer alone: %8.2f ms\n",
                    fig.counts.m_CacheSaves, fig.writeSec * 1e3);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);

    const char* dir = std::getenv("TORVEL_BENCH_STAT_DIR");
    const char* tmp = std::getenv("TMPDIR");
    g_Root = dir && *dir ? wxString::FromUTF8(dir)
                         : wxString::FromUTF8(tmp && *tmp ? tmp : "/tmp") + "/torvel-bench-stat-1";
    if (!wxFileName::Mkdir(g_Root, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && !wxDirExists(g_Root)) {
        std::perror("mkdir");
        return 1;
    }
    g_Cfg.Basisordner = g_Root;
    if (!Generate()) {
        std::fprintf(stderr, "generating the customer failed\n");
        return 1;
    }
    SetUp();
    // Bring the day files into the page cache, so no figure pays for the disk.
    ReadBytes(AllFiles());

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%d day files of one-minute records of %d devices, %.1f MB\n", g_Files.GetCount(), kDevices,
                static_cast<double>(g_AllBytes) / 1e6);
    Print("ten years cold, caches saved", "reading its files", g_Cold);
    Print("ten years cold, read-only", "reading its files", g_ColdNoSave);
    Print("ten years cold, a value never valid, caches saved", "reading all files", g_Worst);
    Print("ten years cold, a value never valid, read-only", "reading all files", g_WorstNoSave);
    Print("ten years warm", "loading 10 cache files", g_WarmTen);
    Print("one year warm", "loading its cache file", g_WarmYear);
    RemoveStat();
    return 0;
}
