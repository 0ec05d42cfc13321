#include "platform/process.h"

#include "platform/files.h"
#include "platform/platform_settings.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

#include <cctype>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kiv::platform {
namespace {

ProcessHooks& hooks() {
    static ProcessHooks h;
    return h;
}

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

std::string fileNameOf(std::string_view p) {
    auto slash = p.find_last_of("\\/:");
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

bool hasFolder(std::string_view p) { return p.find_first_of("\\/:") != std::string_view::npos; }

std::string mapped(std::string_view name) {
    auto entry = platformSettings().get("Programs", upper(fileNameOf(name)));
    return entry ? *entry : std::string{};
}

int spawnAndWait(const std::string& host, const std::string& commandText, const std::string& folder) {
    std::string childFolder = folder.empty() ? std::string{} : toHost(folder).string();
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // Only the standard streams go to the child.
        for (int fd = 3; fd < 1024; ++fd) ::close(fd);
        if (!childFolder.empty() && ::chdir(childFolder.c_str()) != 0) ::_exit(255);
        std::vector<char*> argv{const_cast<char*>(host.c_str()), const_cast<char*>(commandText.c_str()),
                                nullptr};
        ::execve(host.c_str(), argv.data(), environ);
        ::_exit(255);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (!WIFEXITED(status)) return -1;
    int code = WEXITSTATUS(status);
    return code == 255 ? -1 : code;
}

int runBatch(std::string_view batch, const RunOptions& options);

}  // namespace

std::string resolveProgram(std::string_view program) {
    if (program.empty()) return {};
    if (!hasFolder(program)) {
        std::string local = startFolder();
        if (!local.empty() && local.back() != '\\') local += '\\';
        local += std::string(program);
        if (fileExists(local)) return toHost(local).string();
        return mapped(program);
    }
    if (fileExists(program)) return toHost(program).string();
    return mapped(program);
}

int runAndWait(std::string_view program, std::string_view commandText, const RunOptions& options) {
    std::string prog(program), text(commandText);
    if (hooks().started) hooks().started(prog, text, options.folder, options.windowStyle);
    int status;
    if (upper(prog).ends_with(".BAT")) {
        status = runBatch(prog, options);
    } else {
        std::string host = resolveProgram(prog);
        status = host.empty() ? -1 : spawnAndWait(host, text, options.folder);
    }
    if (hooks().ended) hooks().ended(prog, status);
    return status;
}

namespace {

// A batch file of ours: each line is "program rest-of-line", run through the same service.
int runBatch(std::string_view batch, const RunOptions& options) {
    std::string path(batch);
    if (!hasFolder(path)) path = startFolder() + "\\" + path;
    auto lines = readLines(path);
    if (!lines) return -1;
    int status = 0;
    for (const std::string& raw : *lines) {
        std::string line = raw.substr(0, raw.find_last_not_of(' ') + 1);
        line.erase(0, line.find_first_not_of(' '));
        if (line.empty() || upper(line).rfind("REM", 0) == 0 || line[0] == '@') continue;
        auto blank = line.find(' ');
        std::string prog = line.substr(0, blank);
        std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        status = runAndWait(prog, rest, options);
    }
    return status;
}

}  // namespace

void setProcessHooks(ProcessHooks h) { hooks() = std::move(h); }

}  // namespace kiv::platform
