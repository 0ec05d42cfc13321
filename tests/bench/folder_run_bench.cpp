// A stem-length run as a user makes it over a big folder: each music file read,
// backed up to its .KAD file and rewritten in place; the first run creates every
// backup, the second replaces them.
#include "stem_run.h"
#include "tests/bench/music_folder.h"

#include <benchmark/benchmark.h>

namespace {

using kiv::bench::MusicFolder;

bool runOver(const MusicFolder& folder) {
    kivad::StemRun run;
    return run.run(folder.names(), {}, {}) == kiv::tools::finalMessage(folder.names(), {});
}

void stemRun(benchmark::State& state, bool lowerCase, bool secondRun) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            MusicFolder folder(count, lowerCase);
            if (secondRun && !runOver(folder)) state.SkipWithError("a file was left as it was");
            state.ResumeTiming();
            if (!runOver(folder)) state.SkipWithError("a file was left as it was");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void registerAll() {
    for (bool lower : {false, true})
        for (bool second : {false, true}) {
            std::string name = std::string("StemRun/") + (lower ? "LowerCaseNames" : "ExactNames") +
                               (second ? "/SecondRun" : "/FirstRun");
            benchmark::RegisterBenchmark(name.c_str(), stemRun, lower, second)
                ->Arg(225)
                ->Arg(2250)
                ->Arg(4500)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
        }
}

// Registered before benchmark_main runs them.
const bool registered = (registerAll(), true);

}  // namespace
