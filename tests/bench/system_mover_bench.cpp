// The system mover over a big selection: every page read and its systems found
// at the start, then every page written anew as AUTOnnnn.MUS on Confirm.
#include "page_files.h"

#include "music_folder.h"

#include <benchmark/benchmark.h>

namespace {

void systemMover(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            kiv::bench::MusicFolder folder(count, false);
            state.ResumeTiming();
            bool bad = false;
            kivsystemrip::Selection s =
                kivsystemrip::readSelection(folder.names(), [&](const std::string&) { bad = true; });
            if (bad) state.SkipWithError("a page has a bad staff numbering");
            kivsystemrip::OutputSettings out{folder.names().front(), "MUS", 0, true, s.firstTrailer};
            if (kivsystemrip::writeAllFiles(s.table, out)) state.SkipWithError("writing stopped");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(systemMover)
    ->Arg(225)
    ->Arg(2250)
    ->Arg(4500)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
