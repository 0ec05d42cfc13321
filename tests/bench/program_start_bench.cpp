// Start and end of the programs without a window, as their callers run them:
// headless (no display, no session script), in a program folder of their own,
// each start alternating with one of /bin/true, the cost of starting any process
// on this host, measured in the same run (counter `ratio`). The folder is on a
// memory file system where there is one, so that the flush of the answer file to
// the disk (the same for every writer) does not hide the start.
//
// StartAndEnd/<program>: the programs that end by themselves (the support
// programs' answers). FirstForm/<program>: every program of the program folder,
// installed as the switchboard leaves it, from its start to the first form or
// box it shows; with no session script a headless program ends there, with the
// status of a session that has run out.
//
// A program that starts a support program and waits for it at its start (the
// table kStartsASupportProgram) is two process starts: its rows are also measured
// beside a second floor, a start that starts /bin/true and waits for it
// (start_one_more), alternating with the other two (counters `two_ms`,
// `ratio_two`).
//
// KIV_BENCH_KEEP=DIR makes each row's program folder in DIR and keeps it, as the
// programs are measured in it.
#include "platform/forms/headless.h"
#include "tests/testkit/dist_version.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// The program folder measured: the tree's own, or KIV_BENCH_DIST (another
// tree's, for a before-and-after in the same run of the machine).
fs::path distFolder() {
    const char* other = std::getenv("KIV_BENCH_DIST");
    return other && *other ? fs::path(other) : fs::path(KIV_DIST_DIR);
}

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The control file as the switchboard's first start leaves it.
std::string controlFile() {
    std::string text =
        "[KivVariables]\r\nFirstExecuted=12-20-2026,09:00:00\r\n"
        "LastExecuted=12-20-2026,09:00:00,STUDIO,XP,32\r\nTimesExecuted=1\r\n"
        "LastVersionExecuted=" +
        kiv::testkit::distVersionText("KIV.EXE") + "\r\n[UserSettings]\r\nMaxLogRecords=1000\r\n";
    for (const char* key : {"WorkDrive", "ScorePath", "PagePath", "ScorlasPath", "JustPath", "libPath", "hlpPath",
                            "PreferenceFilePath", "AFMfilesPath"})
        text += std::string(key) + "=\r\n";
    text += "NotepadPath=notepad.exe\r\nWordpadPath=wordpad.exe\r\n";
    for (const char* key : {"ScoreEngineProgramPath", "WinScoreProgramPath", "WinScoreScorLibPath",
                            "WinScoreFontLibPath", "WinScorePrefPath"})
        text += std::string(key) + "=\r\n";
    text += "BypassLibTest1=True\r\n";
    for (const char* key : {"ACCSPath", "LJPath", "BeamPath", "MidiScorPath", "LascorPath", "Seps4idProgramPath"})
        text += std::string(key) + "=\r\n";
    return text;
}

// C: on a temporary folder; the programs run in C:\KIV, which holds every
// program of the program folder (linked), the help and control files, and a
// selection of one page.
class ProgramFolder {
public:
    ProgramFolder() {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        if (const char* keep = std::getenv("KIV_BENCH_KEEP"); keep && *keep) {
            base = keep;
            kept_ = true;
            fs::create_directories(base, ec);
        }
        std::string templ = (base / "kivstart-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        const fs::path kiv = root_ / "KIV";
        fs::create_directories(kiv);
        for (const auto& entry : fs::directory_iterator(distFolder(), ec))
            if (entry.path().extension() == ".EXE") fs::create_symlink(entry.path(), kiv / entry.path().filename(), ec);
        writeFile(kiv / "KIVCNTRL.HLP", "help");
        writeFile(kiv / "KIVCNTRL.INI", controlFile());
        writeFile(kiv / "NAMES.KIV", "C:\\KIV\\A.MUS 1\r\n");
        fs::copy_file(fs::path(KIV_FIXTURES_DIR) / "chor005.mus", kiv / "A.MUS", ec);
        writeFile(root_ / "platform.ini", "[System]\nComputerName=STUDIO\n");
        ::setenv("KIV_DRIVES", ("C=" + root_.string()).c_str(), 1);
        ::setenv("KIV_PLATFORM", (root_ / "platform.ini").c_str(), 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("KIV_SESSION");
        ::unsetenv("KIV_SESSION_STATE");
        ::unsetenv("KIV_TRANSCRIPT");
        fs::current_path(kiv);
    }
    ~ProgramFolder() {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        if (!kept_) fs::remove_all(root_, ec);
    }

private:
    fs::path root_;
    bool kept_ = false;  // under KIV_BENCH_KEEP
};

// The exit status of one start, or -1 when it did not start or end by itself.
int runOnce(const std::string& program, const std::string& commandText) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    if (!commandText.empty()) argv.push_back(const_cast<char*>(commandText.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    ::posix_spawn_file_actions_init(&quiet);
    ::posix_spawn_file_actions_addopen(&quiet, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int started = ::posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&quiet);
    if (started != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// CPU time of the ended children, in milliseconds: what a start costs whatever
// else the machine is doing.
double childrenCpuMs() {
    struct rusage usage {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Program {
    std::string name, commandText;
    bool toFirstForm;            // ends at its first form or box (a session that has run out) or by itself
    bool startsOneMore = false;  // starts a support program and waits for it before its first form
};

// The programs that run a support program at their start, and the program each runs.
struct SupportStart {
    std::string_view program, support;
};
constexpr SupportStart kStartsASupportProgram[] = {
    {"KIV.EXE", "KIVMONIT.EXE"},
    {"KIVCLEAN.EXE", "KIVGETOS.EXE"},
    {"KIVDECOM.EXE", "KIVGETOS.EXE"},
    {"KIVRECOV.EXE", "KIVNAMES.EXE"},
};

bool startsASupportProgram(std::string_view name) {
    return std::any_of(std::begin(kStartsASupportProgram), std::end(kStartsASupportProgram),
                       [&](const SupportStart& row) { return row.program == name; });
}

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

double msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void startAndEnd(benchmark::State& state, const Program& p) {
    ProgramFolder folder;
    const std::string program = p.name == "/bin/true" ? p.name : (fs::current_path() / p.name).string();
    using Clock = std::chrono::steady_clock;
    std::vector<double> runs, baselines, twoStarts;
    double cpuMs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        runOnce("/bin/true", "");
        auto t1 = Clock::now();
        if (p.startsOneMore) {
            if (runOnce(KIV_START_ONE_MORE, "") != 0) state.SkipWithError("the second floor did not end well");
            twoStarts.push_back(msBetween(t1, Clock::now()));
        }
        auto t2 = Clock::now();
        double cpuBefore = childrenCpuMs();
        int status = runOnce(program, p.commandText);
        auto t3 = Clock::now();
        cpuMs += childrenCpuMs() - cpuBefore;
        if (status != 0 && !(p.toFirstForm && status == kiv::forms::kSessionFailed))
            state.SkipWithError("the program did not end well");
        baselines.push_back(msBetween(t0, t1));
        runs.push_back(msBetween(t2, t3));
        state.SetIterationTime(runs.back() / 1e3);
    }
    const double run = medianOf(runs);
    const double baseline = medianOf(baselines);
    state.counters["true_ms"] = baseline;
    state.counters["ratio"] = baseline > 0 ? run / baseline : 0;
    if (p.startsOneMore) {
        const double floor = medianOf(twoStarts);
        state.counters["two_ms"] = floor;
        state.counters["ratio_two"] = floor > 0 ? run / floor : 0;
    }
    state.counters["child_cpu_ms"] =
        cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void registerAll() {
    std::vector<Program> programs = {
        {"/bin/true", "", false},
        {"KIVGETOS.EXE", "", false},
        {"KIVMONIT.EXE", "", false},
        {"KIVOLE.EXE", "STARTDIR=*,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\KIV\\A.MUS,", false},
    };
    std::vector<std::string> every;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(distFolder(), ec))
        if (entry.path().extension() == ".EXE") every.push_back(entry.path().filename().string());
    std::sort(every.begin(), every.end());
    for (const std::string& name : every) programs.push_back({name, "", true, startsASupportProgram(name)});
    for (const Program& p : programs)
        benchmark::RegisterBenchmark(((p.toFirstForm ? "FirstForm/" : "StartAndEnd/") + p.name).c_str(), startAndEnd, p)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->UseManualTime();
}

// Registered before benchmark_main runs them.
const bool registered = (registerAll(), true);

}  // namespace
