// The EPS tools' runs as a user makes them over 500 real SCORE prints, each
// beside the cost of its bytes measured in the same process: KivLedger's Run
// beside the same durable writes (temporary file, fsync, rename, fsync of the
// folder), KivEps02's run and KivEpsFx's analysis beside reading the files
// (as `cat` does), KivCmpPS's comparison of a pair beside comparing their
// bytes (as `cmp` does). Each prints the median ratio of the run to its
// baseline in wall time and in processor time (the steadier one on a busy
// machine), and the growth of the process's peak memory.
// KIV_BENCH_KEEP=DIR keeps what KivLedger's last run left (drive C) in
// DIR/KivLedgerRun, to compare two builds' outputs (with KIV_CLOCK set, so that
// dates in the files agree).
#include "compare_panel.h"
#include "epsfx_panel.h"
#include "ledger_panel.h"
#include "line_comparison.h"
#include "setpage_tool.h"

#include "common/caller_tokens.h"
#include "common/eps/eps_lines.h"
#include "platform/drive_map.h"
#include "platform/files.h"
#include "platform/forms/headless.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "tests/testkit/fixtures.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {
using namespace kiv;
namespace fs = std::filesystem;

// The files of the selection; KIV_BENCH_COPIES sets another number (a few show a run's fixed cost).
int selectionSize() {
    const char* set = std::getenv("KIV_BENCH_COPIES");
    int n = set ? std::atoi(set) : 0;
    return n > 0 ? n : 500;
}

std::string fontMetric(const std::string& name) {
    std::string bytes = "K\x81" + name + std::string(28 - name.size(), ' ');
    bytes.resize(694, '\0');
    return bytes;
}

// A temporary C: drive: 500 copies of the three prints under C:\EPS, the
// selection and settings in C:\KIV (the start folder), a viewer that closes at once.
class EpsSelection {
public:
    EpsSelection() {
        std::string templ = (fs::temp_directory_path() / "kiveps-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        fs::create_directories(root_ / "KIV");
        fs::create_directories(root_ / "EPS");
        fs::create_directories(root_ / "LIB");
        platform::setDriveMap(platform::DriveMap::parse("C=" + root_.string()));
        std::ofstream(root_ / "platform.ini") << "[Programs]\nNOTEPAD.EXE=/bin/true\n";
        ::setenv("KIV_PLATFORM", (root_ / "platform.ini").c_str(), 1);
        const char* names[] = {"chor005", "brahms-op76n7-p1", "chopin2801"};
        std::string prints[3];
        for (int f = 0; f < 3; ++f) prints[f] = testkit::scoreFixture(std::string(names[f]) + ".eps");
        std::vector<std::string> lines;
        for (int i = 0, n = selectionSize(); i < n; ++i) {
            std::string path = "C:\\EPS\\P" + std::to_string(i) + ".EPS";
            platform::replaceFile(path, prints[i % 3]);
            lines.push_back(path + " 1");
            paths_.push_back(path);
            bytes_ += static_cast<std::int64_t>(prints[i % 3].size());
        }
        platform::writeLines("C:\\KIV\\NAMESEPS.KIV", lines);
        platform::writeLines("C:\\KIV\\KIVCNTRL.INI", {"[UserSettings]", "NotepadPath=NOTEPAD.EXE", "libPath=C:\\LIB"});
        platform::writeLines("C:\\KIV\\KIVPROJ.PRO", {"* options", "MusDirectory=C:\\EPS", "FontPreference=PSC"});
        platform::replaceFile("C:\\LIB\\FM00.PSC", fontMetric("Times-Roman"));
        platform::replaceFile("C:\\LIB\\FM01.PSC", fontMetric("Times-Bold"));
        fs::current_path(root_ / "KIV");
    }
    ~EpsSelection() {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(root_, ec);
    }
    EpsSelection(const EpsSelection&) = delete;
    EpsSelection& operator=(const EpsSelection&) = delete;

    // A copy of drive C in `to`.
    void keep(const fs::path& to) const {
        fs::remove_all(to);
        fs::create_directories(to);
        fs::copy(root_, to, fs::copy_options::recursive | fs::copy_options::skip_symlinks);
    }
    const std::vector<std::string>& paths() const { return paths_; }
    fs::path host(const std::string& relative) const { return root_ / relative; }
    std::int64_t bytes() const { return bytes_; }

private:
    fs::path root_;
    std::vector<std::string> paths_;
    std::int64_t bytes_ = 0;
};

double cpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The wall time of some work, and the processor time it took in `cpu`.
double seconds(const std::function<void()>& work, double* cpu = nullptr) {
    auto start = std::chrono::steady_clock::now();
    double cpuStart = cpuSeconds();
    work();
    if (cpu) *cpu = cpuSeconds() - cpuStart;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The ratio of the run to its baseline taken in turns on a shared machine: the median of the iterations'.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

long peakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The program as started by its caller, its panel played by the script.
void runProgram(const char* program, const char* commandText, const char* script, const std::function<void()>& body,
                benchmark::State& state) {
    std::string name = program, command = commandText;
    char* argv[] = {name.data(), command.data(), nullptr};
    platform::startProgram(command.empty() ? 1 : 2, argv);
    auto r = forms::runInProcess(script, body);
    if (r.status != 0) state.SkipWithError(r.transcript.c_str());
}

// The run and its baseline in turns, each iteration; the ratio of their sums.
// The peak's growth counts from `peakBefore` (by default the start of the measure).
void measure(benchmark::State& state, const EpsSelection& selection, const std::function<void()>& run,
             const std::function<void()>& baseline, long peakBefore = peakKilobytes()) {
    std::vector<double> ratios, cpuRatios;
    double baseTime = 0;
    for (auto _ : state) {
        double bCpu = 0, tCpu = 0;
        double b = seconds(baseline, &bCpu);
        double t = seconds(run, &tCpu);
        baseTime += b;
        ratios.push_back(t / b);
        cpuRatios.push_back(tCpu / bCpu);
        state.SetIterationTime(t);
    }
    state.counters["ratio"] = median(ratios);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["baseline_ms"] = 1000 * baseTime / static_cast<double>(state.iterations());
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - peakBefore) / 1024.0;
    state.SetBytesProcessed(state.iterations() * selection.bytes());
}

void readAll(const EpsSelection& selection) {
    for (const std::string& p : selection.paths()) benchmark::DoNotOptimize(platform::readFile(p));
}

// What KivLedger's run writes besides reading the selection, taken from untimed
// runs before the measure: the rewritten file and the trace of each of the
// three prints (each the same wherever it stands in the selection), and the
// whole summary and profile of a run over the selection.
struct LedgerWrites {
    std::string outputs[3];
    std::string traces[3];
    std::string summary;
    std::string profile;
};

constexpr std::size_t kTracePiece = 1 << 20;  // the run's trace goes out in pieces of a megabyte

void ledgerProgram(benchmark::State& state) {
    const std::string token(tokens::kEpsToolCaller);
    runProgram(
        "KIVLEDGER.EXE", token.c_str(), "click cmdRun\nclick cmdReturn\n", [] { kivledger::LedgerPanel().run(); },
        state);
}

std::string bytesOf(const std::string& path) {
    auto bytes = platform::readFile(path);
    return bytes ? *bytes : std::string();
}

// Whether the trace file of a run over the whole selection is the traces of
// its prints one after the other.
bool traceIsThePrints(const fs::path& host, const LedgerWrites& w, std::size_t files) {
    std::ifstream in(host, std::ios::binary);
    std::string got;
    for (std::size_t i = 0; i < files; ++i) {
        const std::string& want = w.traces[i % 3];
        got.resize(want.size());
        if (!in.read(got.data(), static_cast<std::streamsize>(got.size())) || got != want) return false;
    }
    return in.peek() == std::char_traits<char>::eof();
}

std::optional<LedgerWrites> ledgerWrites(const EpsSelection& selection, benchmark::State& state) {
    LedgerWrites w;
    const auto& paths = selection.paths();
    for (std::size_t f = 0; f < 3 && f < paths.size(); ++f) {
        platform::writeLines("C:\\KIV\\NAMESEPS.KIV", {paths[f] + " 1"});
        ledgerProgram(state);
        w.outputs[f] = bytesOf("C:\\EPS\\EPS00001.EPS");
        w.traces[f] = bytesOf("C:\\KIV\\KIVWORK.TXT");
    }
    std::vector<std::string> lines;
    for (const std::string& p : paths) lines.push_back(p + " 1");
    platform::writeLines("C:\\KIV\\NAMESEPS.KIV", lines);
    ledgerProgram(state);
    w.summary = bytesOf("C:\\KIV\\KIVLEDGER.SUM");
    w.profile = bytesOf("C:\\KIV\\KIVLEDGER.PRO");
    if (w.summary.empty() || w.profile.empty() || !traceIsThePrints(selection.host("KIV/KIVWORK.TXT"), w, paths.size()))
        return std::nullopt;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "EPS/EPS%05zu.EPS", i + 1);
        if (fs::file_size(selection.host(name)) != w.outputs[i % 3].size()) return std::nullopt;
    }
    return w;
}

// KivLedger's writes made as a small program would make them, in the run's
// order and form: the profile durably; the summary's first lines without
// waiting for the disk; the trace created empty durably, then appended in
// pieces of a megabyte as it grows; each print read and its rewritten bytes
// written durably beside it; the rest of the trace; the whole summary durably;
// the profile durably again when the program ends.
class LedgerBaseline {
public:
    explicit LedgerBaseline(const LedgerWrites& w) : w_(w), piece_(kTracePiece, '\0') {
        std::size_t head = w.summary.find("\r\n\r\n");
        summaryHead_ = w.summary.substr(0, head == std::string::npos ? 0 : head + 4);
    }
    void run(const std::vector<std::string>& paths) {
        platform::replaceFile(kProfile, w_.profile);
        platform::replaceFileUnsynced(kSummary, summaryHead_);
        platform::replaceFile(kTrace, "");
        used_ = 0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            auto bytes = platform::readFile(paths[i]);
            benchmark::DoNotOptimize(bytes);
            trace(w_.traces[i % 3]);
            platform::replaceFile("C:\\EPS\\W" + std::to_string(i) + ".EPS", w_.outputs[i % 3]);
        }
        if (used_ > 0) platform::appendFile(kTrace, std::string_view(piece_.data(), used_));
        platform::replaceFile(kSummary, w_.summary);
        platform::replaceFile(kProfile, w_.profile);
    }

private:
    static constexpr const char* kProfile = "C:\\KIV\\BASE.PRO";
    static constexpr const char* kSummary = "C:\\KIV\\BASE.SUM";
    static constexpr const char* kTrace = "C:\\KIV\\BASEWORK.TXT";

    void trace(std::string_view text) {
        while (!text.empty()) {
            std::size_t n = std::min(text.size(), piece_.size() - used_);
            std::memcpy(piece_.data() + used_, text.data(), n);
            used_ += n;
            text.remove_prefix(n);
            if (used_ == piece_.size()) {
                platform::appendFile(kTrace, piece_);
                used_ = 0;
            }
        }
    }

    const LedgerWrites& w_;
    std::string summaryHead_;
    std::string piece_;
    std::size_t used_ = 0;
};

// KivLedger's Run: the numbered outputs EPS00001.EPS ... beside the inputs.
void ledgerRun(benchmark::State& state) {
    EpsSelection selection;
    // The untimed runs count in the peak's growth as the measured ones do.
    long peakBefore = peakKilobytes();
    auto writes = ledgerWrites(selection, state);
    if (!writes) {
        state.SkipWithError("the runs' writes are not the prints' writes");
        return;
    }
    LedgerBaseline baseline(*writes);
    baseline.run(selection.paths());  // its files made once, as the program's are
    if (fs::file_size(selection.host("KIV/BASEWORK.TXT")) != fs::file_size(selection.host("KIV/KIVWORK.TXT"))) {
        state.SkipWithError("the baseline's trace is not the run's");
        return;
    }
    measure(
        state, selection, [&] { ledgerProgram(state); }, [&] { baseline.run(selection.paths()); }, peakBefore);
    if (const char* kept = std::getenv("KIV_BENCH_KEEP")) selection.keep(fs::path(kept) / "KivLedgerRun");
}

void eps02Run(benchmark::State& state) {
    EpsSelection selection;
    measure(
        state, selection,
        [&] {
            runProgram(
                "KIVEPS02.EXE", "", "", [] { kiveps02::SetpageTool().run(); }, state);
        },
        [&] { readAll(selection); });
}

void epsFxAnalysis(benchmark::State& state) {
    EpsSelection selection;
    const std::string token(tokens::kEpsToolCaller);
    measure(
        state, selection,
        [&] {
            runProgram(
                "KIVEPSFX.EXE", token.c_str(), "tab SSTab1 1\nclick cmdAnalyze\nclick cmdReturn\n",
                [] { kivepsfx::EpsFxPanel().run(); }, state);
        },
        [&] { readAll(selection); });
}

// KivCmpPS's comparison of one print with a copy that differs in its last line.
void cmpPsComparison(benchmark::State& state) {
    EpsSelection selection;
    std::string a = testkit::scoreFixture("chopin2801.eps");
    std::string b = a;
    b[b.size() - 3] = 'X';
    platform::replaceFile("C:\\EPS\\A.EPS", a);
    platform::replaceFile("C:\\EPS\\B.EPS", b);
    std::vector<double> ratios, cpuRatios;
    double baseTime = 0;
    for (auto _ : state) {
        double bCpu = 0, tCpu = 0;
        double b = seconds(
            [&] {
                // cmp: both files read, their bytes compared.
                for (int i = 0; i < 100; ++i) {
                    auto x = platform::readFile("C:\\EPS\\A.EPS");
                    auto y = platform::readFile("C:\\EPS\\B.EPS");
                    benchmark::DoNotOptimize(std::memcmp(x->data(), y->data(), std::min(x->size(), y->size())));
                }
            },
            &bCpu);
        baseTime += b;
        double t = seconds(
            [&] {
                for (int i = 0; i < 100; ++i) {
                    auto x = platform::readFile("C:\\EPS\\A.EPS");
                    auto y = platform::readFile("C:\\EPS\\B.EPS");
                    benchmark::DoNotOptimize(kivcmpps::compareTexts(*x, *y, "A", "B").differences);
                }
            },
            &tCpu);
        ratios.push_back(t / b);
        cpuRatios.push_back(tCpu / bCpu);
        state.SetIterationTime(t);
    }
    state.counters["ratio"] = median(ratios);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["baseline_ms"] = 1000 * baseTime / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    struct Case {
        const char* name;
        void (*run)(benchmark::State&);
        int iterations;
    };
    for (const Case& c :
         {Case{"KivLedgerRun/500 EPS files", ledgerRun, 5}, Case{"KivEps02Run/500 EPS files", eps02Run, 9},
          Case{"KivEpsFxAnalysis/500 EPS files", epsFxAnalysis, 9},
          Case{"KivCmpPSComparison/100 pairs", cmpPsComparison, 9}})
        benchmark::RegisterBenchmark(c.name, c.run)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(c.iterations);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
