// The system mover over a big selection: every page read and its systems found
// at the start, then every page written anew as AUTOnnnn.MUS on Confirm.
#include "page_files.h"

#include "platform/drive_map.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
namespace fs = std::filesystem;

// A C: drive with the folder MUS of `count` copies of the real pages.
class PageFolder {
public:
    explicit PageFolder(int count) {
        std::string templ = (fs::temp_directory_path() / "kivbench-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        fs::create_directory(root_ / "MUS");
        kiv::platform::setDriveMap(kiv::platform::DriveMap::parse("C=" + root_.string()));
        std::vector<std::string> bytes;
        for (const char* name : {"chor005", "brahms-op76n7-p1", "chopin2801"}) {
            std::ifstream in(fs::path(KIV_FIXTURES_DIR) / (std::string(name) + ".mus"), std::ios::binary);
            bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "PAGE%04d.MUS", i);
            std::ofstream(root_ / "MUS" / name, std::ios::binary) << bytes[static_cast<std::size_t>(i) % bytes.size()];
            names_.push_back(std::string("C:\\MUS\\") + name);
        }
    }
    ~PageFolder() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    fs::path root_;
    std::vector<std::string> names_;
};

void systemMover(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            PageFolder folder(count);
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
