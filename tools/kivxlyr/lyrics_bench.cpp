// The lyrics analysis over a few thousand copies of the real fixtures: reading
// each file, its systems, the classification of its items, the matching, the
// sort and the analysis report.
#include "analysis_report.h"
#include "lyric_table.h"
#include "music_file.h"

#include "platform/win_path.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
namespace fs = std::filesystem;
using namespace kivxlyr;

constexpr int kCopies = 3000;

// The fixtures copied kCopies times into a fresh folder; their Windows paths.
std::vector<std::string> copies() {
    static std::vector<std::string> paths = [] {
        fs::path dir = fs::temp_directory_path() / ("kivxlyr-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::vector<std::string> out;
        const char* names[] = {"chor005", "chopin2801", "brahms-op76n7-p1"};
        for (int i = 0; i < kCopies; ++i) {
            fs::path to = dir / ("F" + std::to_string(i) + ".MUS");
            fs::copy_file(fs::path(KIV_FIXTURES_DIR) / (std::string(names[i % 3]) + ".mus"), to,
                          fs::copy_options::overwrite_existing);
            out.push_back(kiv::platform::toWindows(to));
        }
        return out;
    }();
    return paths;
}

void LyricsAnalysis(benchmark::State& state) {
    std::vector<std::string> files = copies();
    std::vector<kiv::music::Item> items;
    for (auto _ : state) {
        Analysis a;
        for (std::size_t i = 0; i < files.size(); ++i) {
            int file = static_cast<int>(i) + 1;
            readItems(files[i], items);
            establishSystems(a.systems, items, file);
            for (const auto& item : items) classify(item, file, 20, a.systems, a.table);
        }
        qualifyLines(a.table);
        sortLyrics(a.table);
        ReportSettings s{"v1", "now", files[0], "20", false, "2.36", "_01", "", files, nullptr};
        benchmark::DoNotOptimize(printLyrics(a, s));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}
BENCHMARK(LyricsAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
