// Date arithmetic that every log-file lookup and diagram day step relies on, and reading the
// program settings with a long autostart customer list.

#include "app/ConfigTorvel.h"
#include "app/DatumUhrzeit.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <fstream>
#include <string>

namespace {

void BM_DatumIsValid(benchmark::State& state)
{
    int day = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TDatum(day, 2, 2024).IsValid());
        day = day % 31 + 1;
    }
}
BENCHMARK(BM_DatumIsValid);

void BM_DiffTage(benchmark::State& state)
{
    const TDatum from(1, 1, 2020);
    const TDatum to(31, 12, 2029);
    for (auto _ : state)
        benchmark::DoNotOptimize(to.DiffTage(from));
}
BENCHMARK(BM_DiffTage);

// Torvel.xml with n autostart customers in reverse order. The complexity fit at the end of the
// run should say O(N): a reader that searches the attributes once per name shows as O(N^2).
void BM_LoadAutostartKunden(benchmark::State& state)
{
    const int anz = static_cast<int>(state.range(0));
    const wxString file = wxFileName::CreateTempFileName("torvel-bench");
    {
        std::ofstream out(file.fn_str().data(), std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Torvel_Config format=\"2\">\n"
               "<Datenpfad/><Kundenverwaltung/><Autostart";
        for (int n = anz; n >= 1; --n)
            out << " K" << n << "=\"Kunde " << (1000000 - n) << "\"";
        out << "/>\n</Torvel_Config>\n";
    }
    for (auto _ : state) {
        TCfgTorvel cfg;
        benchmark::DoNotOptimize(cfg.Load(file));
    }
    wxRemoveFile(file);
    state.SetComplexityN(anz);
}
BENCHMARK(BM_LoadAutostartKunden)->RangeMultiplier(4)->Range(250, 64000)->Complexity();

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
