// The in-place rewriters' runs as a user makes them over a big folder: the
// font-prefix change of identical texts (every file read and rewritten) and the
// staff offsets taken from a model (the further files checked, then adapted).
#include "font_change.h"
#include "staff_model.h"
#include "tests/bench/music_folder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

template <class Run>
void overFolder(benchmark::State& state, Run run) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            kiv::bench::MusicFolder folder(count, true);
            state.ResumeTiming();
            if (!run(folder.names())) state.SkipWithError("the run did not go through");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void fontChange(benchmark::State& state) {
    overFolder(state, [](const std::vector<std::string>& names) {
        kivedit2::FontRun run;
        return run.run(names, {"Allegro", "50", "51"}).ends_with(" file(s).");
    });
}

// Every third file is the model's own piece: Analyze in the exact-count mode, then Run.
void staffOffsets(benchmark::State& state) {
    overFolder(state, [](const std::vector<std::string>& names) {
        kivvert::VerticalRun run;
        kivvert::Model model = run.analyze(names, true);
        run.run(names, model, true, false);
        return !model.empty();
    });
}

void registerAll() {
    struct Case {
        const char* name;
        void (*run)(benchmark::State&);
    };
    for (const Case& c : {Case{"FontChange", fontChange}, Case{"StaffOffsets", staffOffsets}})
        benchmark::RegisterBenchmark(c.name, c.run)
            ->Arg(3000)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
}

// Registered before benchmark_main runs them.
const bool registered = (registerAll(), true);

}  // namespace
