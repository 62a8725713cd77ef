// The CSV export of a year of one-minute data of eight devices (four solar controllers with six
// temperatures and four outputs, four heat meters with five values), against a baseline
// measured in the same run: reading the same day files frame by frame and writing as many
// bytes as the export wrote, through the same file writer.
//
// Counters:
//   export_s    the export
//   baseline_s  reading the day files plus writing the bytes
//   ratio       export / baseline
//   csv_MiB     size of the CSV file
//
// The day files are made once, in the folder TORVEL_BENCH_DIR names (else a new folder in
// /tmp), and removed at the end.

#include "app/CsvType.h"
#include "app/Utf8Locale.h"
#include "device/BezData.h"
#include "device/DevList.h"
#include "device/SetupData.h"
#include "logfile/KundeDirs.h"
#include "logfile/LogFileList.h"
#include "logfile/LogFileWriter.h"
#include "readout/csv/ExportCsv.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/intl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kAnzDev = 8;
const wxString kKunde = "Bench";

struct TBenchData
{
    wxString dir;
    TSetupData setup;
    std::vector<TDatum> tage;
};

TSetupData MakeSetup()
{
    TSetupData setup;
    setup.SetLogger(168);
    setup.SetLogMode(0);
    setup.SetAnzDev(kAnzDev);
    for (int i = 0; i < kAnzDev; ++i)
        setup.SetDevID(i, i % 2 == 0 ? DEVTYP_MK120 : DEVTYP_MK140);
    return setup;
}

// Values that change from minute to minute as real readings do.
TZpMessw MakePoint(const CDevList& devs, int minute)
{
    TZpMessw zp;
    for (int i = 0; i < devs.GetAnzDev(); ++i) {
        const CDevice& dev = devs[static_cast<unsigned>(i)];
        TDevMessw mw(dev.GetAnzAnalog(), dev.GetAnzDigital());
        for (int a = 0; a < dev.GetAnzAnalog(); ++a) {
            const int unit = dev.GetDevTyp() == DEVTYP_MK140 && a >= 2 ? (a == 4 ? Energie001kWh : Leistung001kW) : Temp01;
            mw.m_Analog[static_cast<size_t>(a)].SetEhWert(unit, 200 + (minute * 7 + a * 31 + i * 13) % 600);
        }
        for (int d = 0; d < dev.GetAnzDigital(); ++d)
            mw.m_Digital[static_cast<size_t>(d)].SetEhWert(AusEin, ((minute / (d + 3)) & 1) != 0);
        zp.m_DevMessw.push_back(std::move(mw));
    }
    return zp;
}

const TBenchData& GetData(int anzTage)
{
    static std::unique_ptr<TBenchData> data;
    if (data && static_cast<int>(data->tage.size()) == anzTage)
        return *data;
    if (!data) {
        data = std::make_unique<TBenchData>();
        const char* env = std::getenv("TORVEL_BENCH_DIR");
        char tmpl[] = "/tmp/torvel-bench-csv-XXXXXX";
        data->dir = env ? wxString(env) : wxString(::mkdtemp(tmpl));
        data->setup = MakeSetup();
        wxFileName::Mkdir(GetKundeDir(data->dir, kKunde), 0777, wxPATH_MKDIR_FULL);
    }
    const CDevList devs(data->setup);
    TLoggedInfo info;
    for (int i = 0; i < devs.GetAnzDev(); ++i) {
        TLoggedDevInfo d;
        d.m_DevTyp = devs[static_cast<unsigned>(i)].GetDevTyp();
        info.push_back(d);
    }
    const wxString logDir = GetKundeLogXDir(data->dir, kKunde);
    const wxDateTime first(1, wxDateTime::Jan, 2024);
    for (int t = static_cast<int>(data->tage.size()); t < anzTage; ++t) {
        const TDatum datum(first + wxDateSpan::Days(t));
        CLogFileWriter w;
        if (w.OpenNew(TLogFileName(logDir, datum)) != 0)
            std::abort();
        for (int m = 0; m < 1440; ++m) {
            if (!w.GetLogFile().WriteDataFrame(TUhrzeit(m * 60000), MakePoint(devs, t * 1440 + m), &info, m > 0))
                std::abort();
        }
        if (!w.Commit())
            std::abort();
        data->tage.push_back(datum);
    }
    data->tage.resize(static_cast<size_t>(anzTage));
    return *data;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_ExportYear(benchmark::State& state)
{
    const int anzTage = static_cast<int>(state.range(0));
    const int type = static_cast<int>(state.range(1));
    const TBenchData& data = GetData(anzTage);
    const TBezeichnungen bez(16, 16, kAnzDev);
    const wxString csv = data.dir + "/export.csv";
    const wxString copy = data.dir + "/baseline.csv";
    double exportS = 0;
    double baselineS = 0;
    uint64_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ExportCsv job(nullptr, data.dir, true, nullptr);
        if (!job.ExportDaten(data.tage, nullptr, kKunde, data.setup, bez, csv, type, nullptr, nullptr))
            state.SkipWithError("export failed");
        const auto t1 = std::chrono::steady_clock::now();
        wxFileName fn(csv);
        bytes = fn.GetSize().GetValue();

        // Baseline: every frame of every day read and decoded, and the bytes written.
        const auto t2 = std::chrono::steady_clock::now();
        const wxString logDir = GetKundeLogXDir(data.dir, kKunde);
        int64_t frames = 0;
        for (const TDatum& tag : data.tage) {
            CLogFile log;
            if (log.OpenRead(TLogFileName(logDir, tag)) != 0)
                state.SkipWithError("day file missing");
            TUhrzeit zeit;
            TZpMessw mw;
            while (log.ReadDataFrame(&zeit, &mw, CLogFile::rmNext) == 0)
                ++frames;
        }
        benchmark::DoNotOptimize(frames);
        TCsvFile out(copy);
        const std::string piece(4096, 'x');
        bool ok = out.Open();
        for (uint64_t done = 0; ok && done < bytes; done += piece.size())
            ok = out.Write(piece.data(), static_cast<size_t>(std::min<uint64_t>(piece.size(), bytes - done)));
        if (!ok || !out.Commit())
            state.SkipWithError("baseline write failed");
        const auto t3 = std::chrono::steady_clock::now();

        exportS = Seconds(t1 - t0);
        baselineS = Seconds(t3 - t2);
        state.SetIterationTime(exportS);
    }
    state.counters["export_s"] = exportS;
    state.counters["baseline_s"] = baselineS;
    state.counters["ratio"] = exportS / baselineS;
    state.counters["csv_MiB"] = double(bytes) / (1024.0 * 1024.0);
    wxRemoveFile(csv);
    wxRemoveFile(copy);
}
BENCHMARK(BM_ExportYear)
    ->Args({30, CSV_SEMIKOLON})
    ->Args({365, CSV_SEMIKOLON})
    ->Args({365, CSV_UNICODE_TAB})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    InitUtf8CType();
    wxInitializer init;
    // German numbers, as most users export them.
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    wxLocale locale;
    locale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_DONT_LOAD_DEFAULT);
    KeepUtf8CType();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!std::getenv("TORVEL_BENCH_DIR"))
        wxFileName::Rmdir(GetData(0).dir, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
