// The validation and listing runs over a selection of a few thousand real
// music files, as a user's Run does them (every file checked or listed, the
// report written, shown and deleted), beside reading the same files' bytes:
// in-process, and by `cat` as the batch programs' benchmarks do.
#include "control/maintenance/pmx_listing.h"
#include "control/maintenance/pmx_panel.h"
#include "control/maintenance/valid_panel.h"

#include "tests/testkit/switchboard_panel.h"

#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/headless.h"
#include "platform/program_start.h"
#include "platform/win_path.h"
#include "tests/testkit/bench_selection.h"
#include "tests/testkit/quiet_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {
using namespace kiv;

// Copies of each fixture; KIV_BENCH_COPIES sets another size of selection.
int copies() {
    const char* set = std::getenv("KIV_BENCH_COPIES");
    return set && std::atoi(set) > 0 ? std::atoi(set) : 1000;
}

// The largest resident size since the last reset (Linux: VmHWM), in MB; the
// reset lets a run's own peak be told apart from the preparation's and the
// baselines'.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peakMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

// The processor time of the process so far (user and system), in seconds.
double cpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The baselines of a run: reading every selected file whole, as `cat` does;
// for the listing run, also the durable writes of the listings it wrote (the
// same bytes again through the one atomic replace).
struct Baseline {
    bool durableWrites = false;
};

template <typename Panel>
void panelRun(benchmark::State& state, const char* script, Baseline baseline = {}) {
    testkit::BenchSelection selection(copies());
    testkit::ShellStore shell;
    settings::ProjectOptionValues options;
    options.staffRange = 32;
    std::string optionsPath = "C:\\KIV\\KIVPROJ.PRO";
    names::NamesTable names;
    std::vector<std::filesystem::path> hostFiles;
    for (const std::string& p : selection.paths()) hostFiles.push_back(platform::toHost(p));
    double run = 0, read = 0, catted = 0, written = 0, runCpu = 0, writtenCpu = 0, peak = 0;
    for (auto _ : state) {
        resetPeak();
        double c0 = cpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        Panel panel({shell.values, options, optionsPath, names, {}});
        auto r = forms::runInProcess(script, [&] {
            panel.form().show();
            forms::run();
        });
        if (r.status != 0) state.SkipWithError(r.transcript.c_str());
        auto t1 = std::chrono::steady_clock::now();
        runCpu += cpuSeconds() - c0;
        peak = std::max(peak, peakMb());
        for (const std::string& p : selection.paths()) benchmark::DoNotOptimize(platform::readFile(p));
        auto t2 = std::chrono::steady_clock::now();
        if (!testkit::catQuietly(hostFiles)) state.SkipWithError("cat failed");
        run += std::chrono::duration<double>(t1 - t0).count();
        read += std::chrono::duration<double>(t2 - t1).count();
        catted += std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
        if (baseline.durableWrites) {
            std::vector<std::pair<std::string, std::string>> listings;
            for (const std::string& p : selection.paths())
                if (auto bytes = platform::readFile(maintenance::listingPath(p)))
                    listings.emplace_back(maintenance::listingPath(p), *bytes);
            double c3 = cpuSeconds();
            auto t3 = std::chrono::steady_clock::now();
            for (const auto& [path, bytes] : listings) platform::replaceFile(path, bytes);
            written += std::chrono::duration<double>(std::chrono::steady_clock::now() - t3).count();
            writtenCpu += cpuSeconds() - c3;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.SetBytesProcessed(state.iterations() * selection.bytes());
    state.counters["files"] = selection.files();
    state.counters["peak_mb"] = peak;
    state.counters["ratio"] = run / read;  // over reading the same files' bytes, in turn with the run
    state.counters["ratio_cat"] = run / catted;
    state.counters["cat_ms"] = catted * 1000 / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = runCpu * 1000 / static_cast<double>(state.iterations());  // the run's, per run
    if (baseline.durableWrites) {
        state.counters["ratio_writes"] = run / written;
        state.counters["cpu_ratio_writes"] = runCpu / writtenCpu;
    }
}

void validRun(benchmark::State& state) {
    panelRun<maintenance::ValidPanel>(state, "click cmdValidateRun\nclick cmdValidateReturn\n");
}
void pmxRun(benchmark::State& state) {
    panelRun<maintenance::PmxPanel>(state, "click cmdPmxRun\nclick cmdPmxReturn\n", {.durableWrites = true});
}

// Reading every file whole, as `cat` does.
void readAll(benchmark::State& state) {
    testkit::BenchSelection selection(copies());
    for (auto _ : state)
        for (const std::string& p : selection.paths()) benchmark::DoNotOptimize(platform::readFile(p));
    state.SetBytesProcessed(state.iterations() * selection.bytes());
    state.counters["files"] = selection.files();
}

}  // namespace

int main(int argc, char** argv) {
    char name[] = "KIV.EXE";
    char* args[] = {name, nullptr};
    platform::startProgram(1, args);
    benchmark::RegisterBenchmark("ValidRun/3000 real files", validRun)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("PmxRun/3000 real files", pmxRun)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("ReadBytes/3000 real files", readAll)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
