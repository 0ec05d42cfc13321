#include "platform/process.h"

#include "platform/batch_runner.h"
#include "platform/child_process.h"
#include "platform/program_lookup.h"
#include "platform/win_path.h"

#include <sys/stat.h>

namespace kiv::platform {
namespace {

// A batch file that runs itself, directly or not, stops here.
constexpr int kMaxBatchDepth = 16;

ProcessHooks& hooks() {
    static ProcessHooks h;
    return h;
}

bool isFolder(const std::filesystem::path& host) {
    struct stat st {};
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int runProgramIn(std::string_view program, std::string_view commandText, const RunOptions& options,
                 const OutputFile& output, std::string_view lookupFolder, int batchDepth);

int start(std::string_view program, std::string_view commandText, const RunOptions& options, const OutputFile& output,
          std::string_view lookupFolder, int batchDepth) {
    auto found = detail::lookUpProgram(program, lookupFolder, !lookupFolder.empty());
    if (!found) return -1;
    std::string folder = options.folder.empty() ? currentFolder() : absoluteWindowsPath(options.folder);
    std::filesystem::path hostFolder = toHost(folder);
    if (!isFolder(hostFolder)) return -1;
    if (found->batch) {
        if (batchDepth >= kMaxBatchDepth) return -1;
        return detail::runBatchFile(toWindows(found->host), options, output, folder,
                                    [&](std::string_view command, const RunOptions& o, const OutputFile& out) {
                                        CommandLine line = detail::splitCommandLineIn(command, folder, true);
                                        return runProgramIn(line.program, line.arguments, o, out, folder,
                                                            batchDepth + 1);
                                    });
    }
    detail::ChildStart s;
    s.executable = found->host;
    s.argv0 = found->name;
    s.commandText = std::string(commandText);
    s.folder = options.folder.empty() ? std::filesystem::path{} : hostFolder;
    s.input = options.input;
    s.timeLimitSeconds = options.timeLimitSeconds;
    if (!output.path.empty()) {
        s.output = toHost(output.path);
        if (s.output.empty()) return -1;
        s.appendOutput = output.append;
    }
    return detail::spawnAndWait(s);
}

int runProgramIn(std::string_view program, std::string_view commandText, const RunOptions& options,
                 const OutputFile& output, std::string_view lookupFolder, int batchDepth) {
    std::string prog(program), text(commandText);
    if (hooks().started) hooks().started(prog, text, options.folder, options.windowStyle);
    int status = start(program, commandText, options, output, lookupFolder, batchDepth);
    if (hooks().ended) hooks().ended(prog, status);
    return status;
}

}  // namespace

std::string resolveProgram(std::string_view program) {
    auto found = detail::lookUpProgram(program);
    return found ? found->host.string() : std::string{};
}

int runAndWait(std::string_view program, std::string_view commandText, const RunOptions& options) {
    return runProgramIn(program, commandText, options, OutputFile{}, {}, 0);
}

int runAndWait(std::string_view program, std::string_view commandText, const RunOptions& options,
               const OutputFile& output) {
    return runProgramIn(program, commandText, options, output, {}, 0);
}

CommandLine splitCommandLine(std::string_view commandLine) {
    return detail::splitCommandLineIn(commandLine, {}, false);
}

int runCommandLine(std::string_view commandLine, const RunOptions& options) {
    CommandLine line = splitCommandLine(commandLine);
    return runAndWait(line.program, line.arguments, options);
}

void setProcessHooks(ProcessHooks h) { hooks() = std::move(h); }

}  // namespace kiv::platform
