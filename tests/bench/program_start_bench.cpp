// Start and end of the programs without a window, as their callers run them:
// headless (no display, no session script), in a program folder of their own,
// beside /bin/true for the cost of starting any process on this host. The folder
// is on a memory file system where there is one, so that the flush of the answer
// file to the disk (the same for every writer) does not hide the start.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// C: on a temporary folder; the programs run in C:\KIV.
class ProgramFolder {
public:
    ProgramFolder() {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string templ = (base / "kivstart-XXXXXX").string();
        if (::mkdtemp(templ.data())) root_ = templ;
        fs::create_directories(root_ / "KIV");
        fs::copy_file(fs::path(KIV_FIXTURES_DIR) / "chor005.mus", root_ / "KIV" / "A.MUS", ec);
        ::setenv("KIV_DRIVES", ("C=" + root_.string()).c_str(), 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("KIV_SESSION");
        ::unsetenv("KIV_TRANSCRIPT");
        fs::current_path(root_ / "KIV");
    }
    ~ProgramFolder() {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(root_, ec);
    }

private:
    fs::path root_;
};

bool runOnce(const std::string& program, const std::string& commandText) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    if (!commandText.empty()) argv.push_back(const_cast<char*>(commandText.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

void startAndEnd(benchmark::State& state, const std::string& program, const std::string& commandText) {
    ProgramFolder folder;
    double cpuBefore = childrenCpuMs();
    for (auto _ : state)
        if (!runOnce(program, commandText)) state.SkipWithError("the program did not end well");
    state.counters["child_cpu_ms"] = (childrenCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}

void registerAll() {
    const fs::path dist = KIV_DIST_DIR;
    struct Program {
        std::string name, path, commandText;
    } programs[] = {
        {"/bin/true", "/bin/true", ""},
        {"KIVGETOS.EXE", (dist / "KIVGETOS.EXE").string(), ""},
        {"KIVMONIT.EXE", (dist / "KIVMONIT.EXE").string(), ""},
        {"KIVOLE.EXE", (dist / "KIVOLE.EXE").string(),
         "STARTDIR=*,NAMESFILE=NAMES.KIV,DEBUG=NO,TYPE=MUS,LIST=C:\\KIV\\A.MUS,"},
    };
    for (const Program& p : programs)
        benchmark::RegisterBenchmark(("StartAndEnd/" + p.name).c_str(), startAndEnd, p.path, p.commandText)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->UseRealTime();
}

// Registered before benchmark_main runs them.
const bool registered = (registerAll(), true);

}  // namespace
