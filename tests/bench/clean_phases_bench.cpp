// The duplicate cleaner's first three phases over a list of real music files,
// beside a walk of the same tree that lists every entry as `find` does, in one
// process run, and beside find itself; the ratios are printed at the end.
//   build/tests/bench/clean_phases_bench
// The tree: the listed files in C:\Music\Scores (names in mixed case, listed in
// upper case as the selector writes them), a copy of each in C:\Backup\Scores,
// and the selection's own copies in C:\MUS.
#include "tools/kivclean/clean_common.h"
#include "tools/kivclean/duplicate_search.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "tests/testkit/bench_selection.h"
#include "tests/testkit/quiet_run.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace kiv;

// The tree for one size, kept while both measurements of that size run.
class CleanTree {
public:
    explicit CleanTree(int copies) : selection_(copies) {
        std::filesystem::create_directories(root() / "Music" / "Scores");
        std::filesystem::create_directories(root() / "Backup" / "Scores");
        std::vector<std::string> names;
        for (const std::string& source : selection_.paths()) {
            std::string name = mixedCase(source.substr(source.rfind('\\') + 1));
            for (const char* folder : {"C:\\Music\\Scores\\", "C:\\Backup\\Scores\\"})
                platform::copyFile(source, folder + name);
            names.push_back(upperCase("C:\\Music\\Scores\\" + name) + " 1");
        }
        platform::writeLines("C:\\KIV\\NAMES.KIV", names);
    }
    int listed() const { return selection_.files(); }
    const std::filesystem::path& root() const { return selection_.root(); }

private:
    // "CHOR005-12.MUS" as "Chor005-12.mus".
    static std::string mixedCase(const std::string& name) {
        std::string lower = name;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        lower[0] = name[0];
        return lower;
    }
    testkit::BenchSelection selection_;
};

CleanTree& tree(int copies) {
    static std::unique_ptr<CleanTree> current;
    static int size = 0;
    if (size != copies) {
        current.reset();
        current = std::make_unique<CleanTree>(copies);
        size = copies;
    }
    return *current;
}

// Phases 1 to 3 as the program runs them: the names file read and each name
// checked and spelled, the drive walked and its folder list written, every
// folder searched and the control file written.
void cleanPhases(benchmark::State& state, int copies) {
    CleanTree& t = tree(copies);
    for (auto _ : state) {
        auto read = kivclean::readNamesFile("C:\\KIV\\NAMES.KIV", [](const std::string&) {});
        if (!read) state.SkipWithError("the names file was refused");
        std::vector<kivclean::ListedFile> names = kivclean::listedFiles(read.value_or(std::vector<std::string>{}));
        kivclean::Walk walk = kivclean::findSubDirs("C:\\", [](std::int64_t) { return true; });
        kivclean::writeWorkFile("C:\\KIV\\KivCleanDirList.TXT", walk.folders);
        kivclean::ListedNames listed(names);
        std::vector<kivclean::Found> found;
        for (std::string folder : platform::readLines("C:\\KIV\\KivCleanDirList.TXT").value_or(walk.folders)) {
            if (!folder.ends_with("\\")) folder += "\\";
            kivclean::compareFolderItems(folder, listed, found);
        }
        kivclean::sortDeleteTable(found);
        std::int64_t total = 0;
        kivclean::writeWorkFile("C:\\KIV\\KivCleanControl.TXT", kivclean::controlLines(found, total));
        if (found.size() != 2 * names.size()) state.SkipWithError("not every copy was found");
    }
    state.counters["listed"] = t.listed();
}

// Every entry of the tree named, folders entered, nothing else read: what `find` does.
void findWalk(benchmark::State& state, int copies) {
    CleanTree& t = tree(copies);
    for (auto _ : state) {
        long entries = 0;
        std::vector<std::string> folders{t.root().string()};
        while (!folders.empty()) {
            std::string folder = std::move(folders.back());
            folders.pop_back();
            DIR* dir = ::opendir(folder.c_str());
            if (!dir) continue;
            while (const dirent* e = ::readdir(dir)) {
                std::string_view name = e->d_name;
                if (name == "." || name == "..") continue;
                std::string path = folder + "/" + std::string(name);
                benchmark::DoNotOptimize(path.data());
                ++entries;
                if (e->d_type == DT_DIR) folders.push_back(std::move(path));
            }
            ::closedir(dir);
        }
        benchmark::DoNotOptimize(entries);
    }
    state.counters["listed"] = t.listed();
}

// find itself over the same tree, its output thrown away.
void findProgram(benchmark::State& state, int copies) {
    CleanTree& t = tree(copies);
    std::string root = t.root().string();
    for (auto _ : state) kiv::testkit::runQuietly({"find", root});
    state.counters["listed"] = t.listed();
}

// The console report, then each phases run over the walk and over find of the same size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, time] : times_) {
            if (!name.starts_with("CleanPhases/")) continue;
            std::string size = name.substr(name.find('/'));
            for (const char* baseline : {"FindWalk", "Find"}) {
                auto base = times_.find(baseline + size);
                if (base == times_.end() || base->second <= 0) continue;
                std::printf("KIVCLEAN phases 1-3, %s: %.2f x %s\n", size.substr(1, size.rfind('/') - 1).c_str(),
                            time / base->second, baseline);
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    for (int copies : {100, 1000}) {
        std::string size = std::to_string(3 * copies) + " listed files";
        benchmark::RegisterBenchmark(("CleanPhases/" + size).c_str(), cleanPhases, copies)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("FindWalk/" + size).c_str(), findWalk, copies)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("Find/" + size).c_str(), findProgram, copies)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
