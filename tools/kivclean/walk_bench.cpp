// The cleaner's walk (phase 2) and search (phase 3) over a tree of 100,000
// files, beside find over the same tree. Built, not run by the tests:
//   build/tools/kivclean/clean_walk_bench
#include "clean_common.h"
#include "duplicate_search.h"
#include "tests/testkit/quiet_run.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// 1,000 folders of 100 files each, two levels deep, on drive C:.
const fs::path& tree() {
    static const fs::path root = [] {
        fs::path r = fs::temp_directory_path() / "kivclean-bench";
        if (!fs::exists(r / "done")) {
            fs::remove_all(r);
            for (int a = 0; a < 20; ++a)
                for (int b = 0; b < 50; ++b) {
                    fs::path folder = r / ("A" + std::to_string(a)) / ("B" + std::to_string(b));
                    fs::create_directories(folder);
                    for (int f = 0; f < 100; ++f) std::ofstream(folder / ("F" + std::to_string(f) + ".MUS")) << "x";
                }
            std::ofstream(r / "done") << "";
        }
        ::setenv("KIV_DRIVES", ("C=" + r.string()).c_str(), 1);
        return r;
    }();
    return root;
}

void walk(benchmark::State& state) {
    tree();
    for (auto _ : state) {
        auto w = kivclean::findSubDirs("C:\\", [](std::int64_t) { return true; });
        benchmark::DoNotOptimize(w.folders.size());
    }
}
BENCHMARK(walk)->Unit(benchmark::kMillisecond);

void search(benchmark::State& state) {
    tree();
    auto w = kivclean::findSubDirs("C:\\", [](std::int64_t) { return true; });
    std::vector<kivclean::ListedFile> names{kivclean::listedFile("C:\\A0\\B0\\F7.MUS")};
    const kivclean::ListedNames listed(names);
    for (auto _ : state) {
        kivclean::FoundTable found;
        for (std::string folder : w.folders) {
            if (!folder.ends_with("\\")) folder += "\\";
            kivclean::compareFolderItems(folder, listed, found);
        }
        benchmark::DoNotOptimize(found.size());
    }
}
BENCHMARK(search)->Unit(benchmark::kMillisecond);

// find over the same tree, its output thrown away.
void find(benchmark::State& state) {
    std::string root = tree().string();
    for (auto _ : state) kiv::testkit::runQuietly({"find", root});
}
BENCHMARK(find)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
