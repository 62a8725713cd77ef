// Date arithmetic that every log-file lookup and diagram day step relies on.

#include "app/DatumUhrzeit.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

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

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
