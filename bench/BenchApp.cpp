// Date arithmetic that every log-file lookup and diagram day step relies on, and reading the
// program settings with a long autostart customer list.

#include "app/ConfigTorvel.h"
#include "app/DatumUhrzeit.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/xml/xml.h>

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

// Torvel.xml with n autostart customers in reverse order, written once per size.
class TKundenFile
{
public:
    explicit TKundenFile(int anz) : m_File(wxFileName::CreateTempFileName("torvel-bench"))
    {
        std::ofstream out(m_File.fn_str().data(), std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Torvel_Config format=\"2\">\n"
               "<Datenpfad/><Kundenverwaltung/><Autostart";
        for (int n = anz; n >= 1; --n)
            out << " K" << n << "=\"Kunde " << (1000000 - n) << "\"";
        out << "/>\n</Torvel_Config>\n";
    }
    ~TKundenFile() { wxRemoveFile(m_File); }
    const wxString& Name() const { return m_File; }

private:
    wxString m_File;
};

// The baseline: the toolkit's parse of the file alone. It appends each attribute by walking
// the element's attribute list, so it grows as N^2 with a small factor of its own.
void BM_ParseAutostartKunden(benchmark::State& state)
{
    const TKundenFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        wxXmlDocument doc;
        benchmark::DoNotOptimize(doc.Load(file.Name()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseAutostartKunden)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

// Loading the settings: the parse above plus the reader. Compare with the baseline at each
// size; the difference is the reader's share, which grows linearly.
void BM_LoadAutostartKunden(benchmark::State& state)
{
    const TKundenFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TCfgTorvel cfg;
        benchmark::DoNotOptimize(cfg.Load(file.Name()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadAutostartKunden)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
