// The barline-structure check over a selection of a few thousand music files
// (copies of the real fixtures), into one report.
#include "cbls_run.h"

#include "platform/drive_map.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
namespace fs = std::filesystem;

class MusicFolder {
public:
    explicit MusicFolder(int count) {
        // mkdtemp replaces the X characters in this string with a unique name, so root_ is taken
        // from it only after the call has succeeded.
        std::string templ = (fs::temp_directory_path() / "kivbench-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        fs::create_directory(root_ / "MUS");
        kiv::platform::setDriveMap(kiv::platform::DriveMap::parse("C=" + root_.string()));
        const char* fixtures[] = {"chor005", "brahms-op76n7-p1", "chopin2801"};
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "PAGE%04d.MUS", i);
            fs::copy_file(fs::path(KIV_FIXTURES_DIR) / (std::string(fixtures[i % 3]) + ".mus"), root_ / "MUS" / name);
            names_.push_back("C:\\MUS\\" + std::string(name));
        }
    }
    ~MusicFolder() {
        // The overload with an error code reports a failed removal without throwing from the
        // destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    fs::path root_;
    std::vector<std::string> names_;
};

void checkRun(benchmark::State& state) {
    // The copying is done before the timed loop, so only the runs are measured.
    MusicFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!kivcbls::runCheck(folder.names(), "C:\\KIVCBLS.TXT")) state.SkipWithError("no report");
    // Counts files, not runs, so the rate shown is files per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(checkRun)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
