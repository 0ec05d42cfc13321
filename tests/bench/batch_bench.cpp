// The batch programs as a user runs them (the real programs, headless, a
// session script playing the user) over a few thousand copies of the real music
// files, each beside the cost of its bytes: `cat` of the same files, run in the
// same benchmark, alternately with the program. The counter "ratio" is the
// program's time over the baseline's; on a shared machine the ratio holds where
// the times do not. "cpu_ms" is the program's processor time (user and system)
// and "peak_mb" the largest resident size of a program of the run (read in one
// more, untimed run in which the programs start from a small process: started
// from the benchmark's, a program counts its peak as its own).
// KIV_BENCH_COPIES=N sets the copies of each fixture (to see memory stay flat).
// KIV_BENCH_KEEP=DIR keeps what each row's last run left (drive C without the
// program folder's links, and the transcript) in DIR/<row>, to compare two builds'
// outputs; the copies then all carry one fixed time, so dates in reports agree.
#include "tests/testkit/fixtures.h"
#include "tests/testkit/quiet_run.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using kiv::testkit::Recorder;
using kiv::testkit::SessionRunner;
using Clock = std::chrono::steady_clock;

const char* const kFixtures[] = {"chor005", "brahms-op76n7-p1", "chopin2801"};

bool spawn(const std::vector<std::string>& args) { return kiv::testkit::runQuietly(args); }

// A program folder with `copies` of each fixture in each of `folders`
// ("MUS", "MUS2"): the host files, and their Windows names a line each ("... 1").
struct Selection {
    SessionRunner runner;
    Recorder recorder{runner.folder()};
    std::vector<fs::path> hostFiles;
    std::vector<std::vector<std::string>> names;  // per folder

    Selection(int copies, const std::vector<std::string>& folders) {
        runner.timeout = std::chrono::milliseconds(600000);
        for (const std::string& folder : folders) {
            names.emplace_back();
            for (const char* f : kFixtures) {
                std::string bytes = kiv::testkit::scoreFixture(std::string(f) + ".mus");
                for (int i = 0; i < copies; ++i) {
                    std::string name = std::string(f) + "-" + std::to_string(i) + ".MUS";
                    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    runner.folder().write(folder + "/" + name, bytes);
                    hostFiles.push_back(runner.folder().driveC() / folder / name);
                    names.back().push_back("C:\\" + folder + "\\" + name + " 1");
                }
            }
        }
        recorder.install("NOTEPAD.EXE");
        runner.folder().write("KIV/KIVCNTRL.INI",
                              "[UserSettings]\r\nlibPath=C:\\LIB\r\nScorePath=C:\\SCORE\\SCORE.EXE\r\n");
    }
    void namesFile(const std::string& relative, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        runner.folder().write(relative, text);
    }
};

struct Row {
    const char* name;
    int copies;  // of each fixture
    std::vector<std::string> folders;
    std::function<void(Selection&)> prepare;
    // One run of the program; false when it fails.
    std::function<bool(Selection&)> run;
    bool catPerFile = false;
};

const char* keptDir() { return std::getenv("KIV_BENCH_KEEP"); }

bool session(Selection& s, const char* program, const std::string& command, const std::optional<std::string>& script) {
    auto r = s.runner.run(program, command, script);
    if (!r.passed()) std::fprintf(stderr, "%s: %s\n", program, r.failure().c_str());
    if (keptDir()) s.runner.folder().write("TRANSCRIPT.TXT", r.transcript);
    return r.passed();
}

// KIVFIND shows its results in its lists only: a kept run writes them into the transcript.
std::string lookWhenKept() {
    std::string looks;
    if (keptDir())
        for (int list = 1; list <= 7; ++list) looks += "look List" + std::to_string(list) + "\n";
    return looks;
}

// The row's outputs under KIV_BENCH_KEEP, named for the row.
void keepOutputs(Selection& s, const Row& row) {
    std::string name = row.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    fs::path to = fs::path(keptDir()) / name;
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(s.runner.folder().driveC(), to, fs::copy_options::recursive | fs::copy_options::skip_symlinks);
}

// KIVFIND over the folder C:\MUS, which the folder picker (a recorder) answers.
void findPrepare(Selection& s) {
    s.runner.folder().write("KIV/KIVPROJ.PRO", "* Global KIV Options\r\nFontPreference=PSC\r\n");
    s.runner.remove("KIVFOLDR.EXE");
    s.recorder.install("KIVFOLDR.EXE");
    s.recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|* KIV folder selection.");
    s.recorder.effect("KIVFOLDR.EXE", "append|C:\\KIV\\KIVFOLDR.KIV|C:\\MUS");
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"KIVCBLS/3000 files",
         1000,
         {"MUS"},
         [](Selection& s) {
             s.namesFile("KIV/SELECTION.TXT", s.names[0]);
             s.runner.install(Recorder::executable(), "KIVNAMES.EXE");
             s.recorder.effect("KIVNAMES.EXE", "copy|C:\\KIV\\SELECTION.TXT|C:\\KIV\\KIVNAMES.TXT");
         },
         [](Selection& s) {
             return session(s, "KIVCBLS.EXE", "", "click cmdEditSelect\nclick cmdRun\nclick cmdEnd\n");
         }},
        {"KIVXLYR/3000 files",
         1000,
         {"MUS"},
         [](Selection& s) {
             s.runner.folder().write("KIV/KIVPROJ.PRO",
                                     "* project\r\nMusDirectory=C:\\MUS\r\nPreferedSuffix=MUS\r\n"
                                     "FontPreference=psc\r\nLyricsFont=_01\r\nLyricsSize=2.36\r\n");
             s.namesFile("KIV/NAMES.KIV", s.names[0]);
         },
         [](Selection& s) {
             return session(s, "KIVXLYR.EXE", "", "click cmdAnalyze\nclick cmdRun\nclick cmdReturn\n");
         }},
        {"KIVPROOF/3000 pairs",
         1000,
         {"MUS", "MUS2"},
         [](Selection& s) {
             s.runner.folder().write("KIV/KIVPROJ.PRO", "* project\r\nMUSDIRECTORY=C:\\MUS\r\nPREFEREDSUFFIX=MUS\r\n");
             s.namesFile("KIV/NAMES.KIV", s.names[0]);
             s.namesFile("KIV/NAMES2.KIV", s.names[1]);
         },
         [](Selection& s) {
             return session(s, "KIVPROOF.EXE", "CALLER=KIVTOOLS", "click cmdVerify\nclick cmdReturn\n");
         }},
        {"KIVFIND/Text, 3000 files",
         1000,
         {"MUS"},
         findPrepare,
         [](Selection& s) {
             return session(s, "KIVFIND.EXE", "",
                            "click cmdBrowseDir\ntab SSTab1 Text\nclick txtContainingText\nanswer \"allegro\"\n"
                            "click cmdFindNow\nexpect txtFilesScanned text " +
                                std::to_string(s.hostFiles.size()) + "\n" + lookWhenKept() + "click cmdExit\n");
         }},
        {"KIVFIND/Symbol, 3000 files",
         1000,
         {"MUS"},
         findPrepare,
         [](Selection& s) {
             return session(s, "KIVFIND.EXE", "",
                            "click cmdBrowseDir\ntab SSTab1 Symbol\nclick txtSymbol\nanswer \"70\"\n"
                            "click cmdFindNow\nexpect txtFilesScanned text " +
                                std::to_string(s.hostFiles.size()) + "\n" + lookWhenKept() + "click cmdExit\n");
         }},
        {"KIVSTAVES/300 files, a run each",
         100,
         {"MUS"},
         [](Selection&) {},
         [](Selection& s) {
             // Started by hand, one file a run: the program folder is current, the drives set.
             std::string program = (s.runner.folder().programFolder() / "KIVSTAVES.EXE").string();
             for (const std::string& line : s.names[0])
                 if (!spawn({program, line.substr(0, line.size() - 2)})) return false;
             return true;
         },
         true},
    };
    return table;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double cpuSecondsOfChildren() {
    rusage use{};
    ::getrusage(RUSAGE_CHILDREN, &use);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The largest peak of the programs of one more run of the row, each started
// through own_peak: the program folder's links to the build's programs point to
// it for that run.
long ownPeakKb(Selection& s, const Row& row) {
    const fs::path programs = s.runner.folder().programFolder(), dist = fs::canonical(KIV_DIST_DIR);
    std::vector<std::pair<fs::path, fs::path>> relinked;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(programs, ec)) {
        if (!entry.is_symlink(ec) || entry.path().extension() != ".EXE") continue;
        fs::path target = fs::read_symlink(entry.path(), ec);
        if (ec || fs::weakly_canonical(target, ec).parent_path() != dist) continue;
        relinked.emplace_back(entry.path(), target);
    }
    for (const auto& [link, target] : relinked) {
        fs::remove(link, ec);
        fs::create_symlink(KIV_OWN_PEAK, link, ec);
    }
    const fs::path peaks = s.runner.folder().root() / "peaks.txt";
    fs::remove(peaks, ec);
    ::setenv("KIV_PEAK_FILE", peaks.c_str(), 1);
    bool ran = row.run(s);
    ::unsetenv("KIV_PEAK_FILE");
    for (const auto& [link, target] : relinked) {
        fs::remove(link, ec);
        fs::create_symlink(target, link, ec);
    }
    long peak = 0;
    std::ifstream in(peaks);
    for (long kb = 0; in >> kb;) peak = std::max(peak, kb);
    return ran ? peak : 0;
}

int copiesOf(const Row& row) {
    const char* set = std::getenv("KIV_BENCH_COPIES");
    int n = set ? std::atoi(set) : 0;
    return n > 0 ? n : row.copies;
}

void measure(benchmark::State& state, const Row& row) {
    Selection selection(copiesOf(row), row.folders);
    row.prepare(selection);
    if (keptDir())
        for (const fs::path& file : selection.hostFiles)
            fs::last_write_time(file, std::chrono::file_clock::from_sys(std::chrono::sys_seconds{
                                          std::chrono::sys_days{std::chrono::year{2020} / 1 / 15}}));
    std::vector<double> program, baseline, cpu;
    for (auto _ : state) {
        double c0 = cpuSecondsOfChildren();
        auto t0 = Clock::now();
        if (!row.run(selection)) state.SkipWithError("the program failed");
        auto t1 = Clock::now();
        cpu.push_back(cpuSecondsOfChildren() - c0);
        if (!kiv::testkit::catQuietly(selection.hostFiles, row.catPerFile ? 1 : 500)) state.SkipWithError("cat failed");
        auto t2 = Clock::now();
        program.push_back(std::chrono::duration<double>(t1 - t0).count());
        baseline.push_back(std::chrono::duration<double>(t2 - t1).count());
        state.SetIterationTime(program.back());
    }
    long peakKb = ownPeakKb(selection, row);
    if (keptDir()) keepOutputs(selection, row);
    state.counters["files"] = static_cast<double>(selection.hostFiles.size());
    state.counters["cat_ms"] = median(baseline) * 1000;
    state.counters["ratio"] = median(program) / median(baseline);
    state.counters["cpu_ms"] = median(cpu) * 1000;
    state.counters["peak_mb"] = static_cast<double>(peakKb) / 1024;
}

const bool registered = [] {
    for (const Row& row : rows())
        benchmark::RegisterBenchmark(row.name, measure, row)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    return true;
}();

}  // namespace
