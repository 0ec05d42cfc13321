// The duplicate cleaner's first three phases over a list of real music files,
// beside a walk of the same tree that lists every entry as `find` does, in one
// process run, beside find itself, and beside the floor: the same walk plus the
// looks at the disk that the phases must make (existence of each listed name,
// stamp and length of each listed file and of each candidate whose name is
// listed, the length of each copy for the total). The ratios are printed at the
// end; "user_ms" and "sys_ms" are the processor time of one run.
//   build/tests/bench/clean_phases_bench
// KIV_BENCH_ITERATIONS=N sets the runs of each row (5). KIV_BENCH_OUTPUT=folder
// keeps what the phases gave at each size there (the names table, the folder
// list, the control file), to compare builds byte for byte.
// The tree: the listed files in C:\Music\Scores (names in mixed case, listed in
// upper case as the selector writes them), a copy of each in C:\Backup\Scores,
// and the selection's own copies in C:\MUS.
#include "tools/kivclean/clean_common.h"
#include "tools/kivclean/duplicate_search.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"
#include "tests/testkit/bench_selection.h"
#include "tests/testkit/quiet_run.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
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
            stored_.push_back(name);
            // One moment for all, so that runs of different builds list the same stamps.
            for (const char* folder : {"C:\\Music\\Scores\\", "C:\\Backup\\Scores\\"}) {
                platform::copyFile(source, folder + name);
                platform::setModifiedTime(folder + name, 1700000000);
            }
            names.push_back(upperCase("C:\\Music\\Scores\\" + name) + " 1");
        }
        platform::writeLines("C:\\KIV\\NAMES.KIV", names);
    }
    int listed() const { return selection_.files(); }
    const std::filesystem::path& root() const { return selection_.root(); }
    // The host names of the listed files, as stored.
    const std::vector<std::string>& storedNames() const { return stored_; }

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
    std::vector<std::string> stored_;
};

// Processor time of this process so far, user and system, in milliseconds.
struct Cpu {
    double user = 0;
    double system = 0;
    static Cpu now() {
        rusage r{};
        ::getrusage(RUSAGE_SELF, &r);
        auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
        return {ms(r.ru_utime), ms(r.ru_stime)};
    }
};

// Times each run of a row and reports its processor time per run.
class CpuCounter {
public:
    explicit CpuCounter(benchmark::State& state) : state_(state), start_(Cpu::now()) {}
    ~CpuCounter() {
        Cpu end = Cpu::now();
        auto runs = static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
        state_.counters["user_ms"] = (end.user - start_.user) / runs;
        state_.counters["sys_ms"] = (end.system - start_.system) / runs;
    }
    CpuCounter(const CpuCounter&) = delete;
    CpuCounter& operator=(const CpuCounter&) = delete;

private:
    benchmark::State& state_;
    Cpu start_;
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

// The names table and the work files of a run, into `folder` on the host.
void keepOutput(const std::string& folder, int copies, const std::vector<kivclean::ListedFile>& names) {
    std::filesystem::path out = std::filesystem::path(folder) / std::to_string(copies);
    std::filesystem::create_directories(out);
    std::string table;
    for (const kivclean::ListedFile& f : names)
        table += f.path + "," + std::to_string(f.stamp) + "," + std::to_string(f.length) + "\n";
    std::FILE* file = std::fopen((out / "names.txt").c_str(), "wb");
    if (file) {
        std::fwrite(table.data(), 1, table.size(), file);
        std::fclose(file);
    }
    for (const char* work : {"KivCleanDirList.TXT", "KivCleanControl.TXT"})
        std::filesystem::copy_file(platform::toHost(std::string("C:\\KIV\\") + work), out / work,
                                   std::filesystem::copy_options::overwrite_existing);
}

// Phases 1 to 3 as the program runs them: the names file read and each name
// checked and spelled, the drive walked and its folder list written, every
// folder searched and the control file written.
void cleanPhases(benchmark::State& state, int copies) {
    CleanTree& t = tree(copies);
    CpuCounter cpu(state);
    for (auto _ : state) {
        std::optional<platform::OpenFolder> namesFolder;
        auto read = kivclean::readNamesFile(
            "C:\\KIV\\NAMES.KIV", [](const std::string&) {}, &namesFolder);
        if (!read) state.SkipWithError("the names file was refused");
        std::vector<kivclean::ListedFile> names =
            kivclean::listedFiles(read.value_or(std::vector<std::string>{}), &namesFolder);
        kivclean::Walk walk = kivclean::findSubDirs("C:\\", [](std::int64_t) { return true; });
        kivclean::writeWorkFile("C:\\KIV\\KivCleanDirList.TXT", walk.folders);
        kivclean::ListedNames listed(names);
        kivclean::FoundTable found;
        for (std::string folder : platform::readLines("C:\\KIV\\KivCleanDirList.TXT").value_or(walk.folders)) {
            if (!folder.ends_with("\\")) folder += "\\";
            kivclean::compareFolderItems(folder, listed, found);
        }
        kivclean::sortDeleteTable(found);
        std::int64_t total = 0;
        kivclean::writeWorkText("C:\\KIV\\KivCleanControl.TXT", kivclean::controlText(found, total));
        if (found.size() != 2 * names.size()) state.SkipWithError("not every copy was found");
        if (const char* out = std::getenv("KIV_BENCH_OUTPUT")) keepOutput(out, copies, names);
    }
    state.counters["listed"] = t.listed();
}

// Every entry of the tree named, folders entered, nothing else read: what `find`
// does. `each(folder, name)` for every file.
template <typename Each>
long walkTree(const std::filesystem::path& root, Each each) {
    long entries = 0;
    std::vector<std::string> folders{root.string()};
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
            if (e->d_type == DT_DIR)
                folders.push_back(std::move(path));
            else
                each(::dirfd(dir), name);
        }
        ::closedir(dir);
    }
    return entries;
}

void findWalk(benchmark::State& state, int copies) {
    CleanTree& t = tree(copies);
    CpuCounter cpu(state);
    for (auto _ : state) benchmark::DoNotOptimize(walkTree(t.root(), [](int, std::string_view) {}));
    state.counters["listed"] = t.listed();
}

// The walk plus the looks the phases cannot do without, each on a folder
// already open: each listed name's type and read permission (it is a file that
// can be read), each listed file's stamp and length, each candidate's whose
// name is listed, and each copy's length for the control file's total.
void findAndChecks(benchmark::State& state, int copies) {
    CleanTree& t = tree(copies);
    std::unordered_set<std::string> listed(t.storedNames().begin(), t.storedNames().end());
    std::filesystem::path listedFolder = t.root() / "Music" / "Scores";
    std::filesystem::path copyFolder = t.root() / "Backup" / "Scores";
    CpuCounter cpu(state);
    for (auto _ : state) {
        int folder = ::open(listedFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        for (const std::string& name : t.storedNames()) {
            if (::fstatat(folder, name.c_str(), &st, 0) == 0) ::faccessat(folder, name.c_str(), R_OK, AT_EACCESS);
            ::fstatat(folder, name.c_str(), &st, 0);
        }
        ::close(folder);
        long matched = 0;
        walkTree(t.root(), [&](int dir, std::string_view name) {
            if (!listed.contains(std::string(name))) return;
            ::fstatat(dir, std::string(name).c_str(), &st, 0);
            ++matched;
        });
        int copiesFolder = ::open(copyFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const std::string& name : t.storedNames()) ::fstatat(copiesFolder, name.c_str(), &st, 0);
        ::close(copiesFolder);
        if (matched != 2 * t.listed()) state.SkipWithError("not every candidate was looked at");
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
            for (const char* baseline : {"FindWalk", "FindAndChecks", "Find"}) {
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
    const char* set = std::getenv("KIV_BENCH_ITERATIONS");
    int iterations = set ? std::max(1, std::atoi(set)) : 5;
    for (int copies : {100, 1000}) {
        std::string size = std::to_string(3 * copies) + " listed files";
        benchmark::RegisterBenchmark(("CleanPhases/" + size).c_str(), cleanPhases, copies)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
        benchmark::RegisterBenchmark(("FindWalk/" + size).c_str(), findWalk, copies)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
        benchmark::RegisterBenchmark(("FindAndChecks/" + size).c_str(), findAndChecks, copies)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
        benchmark::RegisterBenchmark(("Find/" + size).c_str(), findProgram, copies)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
