// A stem-length run as a user makes it over a big folder: each music file read,
// backed up to its .KAD file and rewritten in place. The host files are named in
// lower case (as most files on this host are) or exactly as the run names them
// ("C:\MUS\PAGE0001.MUS"); the first run creates every backup, the second
// replaces them.
#include "stem_run.h"

#include "platform/drive_map.h"
#include "platform/files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

std::vector<std::string> fixtureFiles() {
    std::vector<std::string> files;
    for (const char* name : {"chor005", "brahms-op76n7-p1", "chopin2801"}) {
        std::ifstream in(fs::path(KIV_FIXTURES_DIR) / (std::string(name) + ".mus"), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// A C: drive with the folder MUS of `count` music files.
class MusicFolder {
public:
    MusicFolder(int count, bool lowerCaseHostNames) {
        std::string templ = (fs::temp_directory_path() / "kivbench-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        fs::create_directory(root_ / "MUS");
        kiv::platform::setDriveMap(kiv::platform::DriveMap::parse("C=" + root_.string()));
        static const std::vector<std::string> bytes = fixtureFiles();
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, lowerCaseHostNames ? "page%04d.mus" : "PAGE%04d.MUS", i);
            std::ofstream(root_ / "MUS" / name, std::ios::binary) << bytes[static_cast<std::size_t>(i) % bytes.size()];
            char windows[40];
            std::snprintf(windows, sizeof windows, "C:\\MUS\\PAGE%04d.MUS", i);
            names_.emplace_back(windows);
        }
    }
    ~MusicFolder() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    fs::path root_;
    std::vector<std::string> names_;
};

bool runOver(const MusicFolder& folder) {
    kivad::StemRun run;
    for (const std::string& name : folder.names())
        if (run.processFile(name, {}, {}) != kivad::Outcome::Rewritten) return false;
    return true;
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

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
