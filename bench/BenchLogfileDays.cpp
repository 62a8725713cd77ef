// Memory and time the diagram's day arrays take for a month of one-second data: 31 days of
// 86,400 time points, filled the way the diagram's day loader fills them.
//
// Counters:
//   heap_MiB     heap in use while the month is held (allocator's own count, chunk overhead in)
//   B_per_point  heap bytes per time point
//   payload_MiB  the bare values: a time of day, the analog and the digital values per point
//   ratio        heap / payload: what the day arrays take beyond the bare values

#include "logfile/MesswTage.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/init.h>

namespace {

constexpr int kTage = 31;
constexpr int kZeitpProTag = 86400;

size_t HeapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

void FillMonth(TMesswTage& tage, int anzAna, int anzDig)
{
    TMwAnalog logged;
    logged.SetEhWert(9, 0);
    TMwDigital digital;
    digital.SetEhWert(1, false);
    for (int t = 0; t < kTage; ++t) {
        // Days arrive in date order but are inserted at their position, as the loader does.
        const TDatum datum(t + 1, 1, 2024);
        const int index = tage.FindNxtTag(datum) < 0 ? tage.AnzTage() : tage.FindNxtTag(datum);
        tage.InsertTage(index, 1);
        TMesswTag& tag = tage.Tag(index);
        tag.m_Datum = datum;
        for (int s = 0; s < kZeitpProTag; ++s) {
            TMesswZeitp& z = tag.Zeitp(tag.AddZeitp());
            z.m_Zeit = TUhrzeit(s * 1000);
            for (int a = 0; a < anzAna; ++a) {
                logged.m_Wert = s + a;
                z.m_Analog[static_cast<size_t>(a)].Set(logged);
            }
            for (int d = 0; d < anzDig; ++d) {
                digital.m_bZustand = ((s + d) & 1) != 0;
                z.m_Digital[static_cast<size_t>(d)].Set(digital);
            }
        }
    }
}

void BM_MonthOfSeconds(benchmark::State& state)
{
    const int anzAna = static_cast<int>(state.range(0));
    const int anzDig = static_cast<int>(state.range(1));
    size_t heap = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        const size_t before = HeapInUse();
        {
            TMesswTage tage(anzAna, anzDig, 0, kTage);
            FillMonth(tage, anzAna, anzDig);
            heap = HeapInUse() - before;
            benchmark::DoNotOptimize(tage.Tag(kTage - 1).Zeitp(kZeitpProTag - 1).m_Zeit);
            state.PauseTiming(); // freeing is not what is measured
        }
        state.ResumeTiming();
    }
    const double points = double(kTage) * kZeitpProTag;
    const double payload =
        points * (sizeof(TUhrzeit) + anzAna * sizeof(TMwAnalog) + anzDig * sizeof(TMwDigital));
    state.counters["heap_MiB"] = double(heap) / (1024.0 * 1024.0);
    state.counters["B_per_point"] = double(heap) / points;
    state.counters["payload_MiB"] = payload / (1024.0 * 1024.0);
    state.counters["ratio"] = double(heap) / payload;
}
BENCHMARK(BM_MonthOfSeconds)
    ->Args({2, 1})
    ->Args({8, 4})
    ->Args({16, 8})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Finding the neighbours of a cursor position in a day of one-second points.
void BM_FindZeitp(benchmark::State& state)
{
    TMesswTag tag(8, 4, kZeitpProTag, 0);
    for (int s = 0; s < kZeitpProTag; ++s)
        tag.Zeitp(s).m_Zeit = TUhrzeit(s * 1000);
    int ms = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tag.FindPreZeitp(ms));
        benchmark::DoNotOptimize(tag.FindNxtZeitp(ms));
        ms = (ms + 7777) % 86400000;
    }
}
BENCHMARK(BM_FindZeitp);

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
