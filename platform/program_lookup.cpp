/*
 * Resolves a Windows program name in two passes: candidate names against folders on disk, then the
 * same names against the settings section "Programs". A file found on disk for a later candidate
 * therefore wins over a settings entry for an earlier one. The command-line split uses this lookup
 * as its test of whether a leading piece of the line names a program.
 */
#include "platform/program_lookup.h"

#include "platform/ascii_text.h"
#include "platform/platform_settings.h"
#include "platform/program_start.h"
#include "platform/win_path.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kiv::platform::detail {
namespace fs = std::filesystem;

namespace {

std::string_view fileNameOf(std::string_view p) {
    auto cut = p.find_last_of("\\/:");
    return cut == std::string_view::npos ? p : p.substr(cut + 1);
}

bool hasFolder(std::string_view p) { return p.find_first_of("\\/:") != std::string_view::npos; }

bool isAbsolute(std::string_view p) {
    return (p.size() >= 2 && p[1] == ':') || (!p.empty() && (p[0] == '\\' || p[0] == '/'));
}

bool isBatchName(std::string_view name) { return asciiUpper(name).ends_with(".BAT"); }

// A batch file needs no execute permission, just a regular file. stat follows links, so a link to
// a regular file passes.
bool usable(const fs::path& host, bool batch) {
    struct stat st {};
    if (host.empty() || ::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return batch || ::access(host.c_str(), X_OK) == 0;
}

std::string joined(std::string_view folder, std::string_view name) {
    std::string p(folder);
    if (!p.empty() && p.back() != '\\' && p.back() != '/') p += '\\';
    return p + std::string(name);
}

std::vector<std::string> candidates(std::string_view program, bool batchLine) {
    // A dot counts in the file name alone: "C:\A.B\PROG" still gets extensions, "PROG.X" is tried
    // as it stands.
    if (fileNameOf(program).find('.') != std::string_view::npos) return {std::string(program)};
    std::string p(program);
    if (batchLine) return {p + ".COM", p + ".EXE", p + ".BAT"};
    return {p + ".EXE"};
}

std::optional<FoundProgram> found(const fs::path& host, const std::string& name) {
    bool batch = isBatchName(name);
    if (!usable(host, batch)) return std::nullopt;
    return FoundProgram{host, name, batch};
}

}  // namespace

std::optional<FoundProgram> lookUpProgram(std::string_view program, std::string_view firstFolder, bool batchLine) {
    if (program.empty()) return std::nullopt;
    auto names = candidates(program, batchLine);
    for (const std::string& name : names) {
        if (hasFolder(name)) {
            // With first folder "C:\KIV", "SUB\X.EXE" becomes "C:\KIV\SUB\X.EXE". A drive letter
            // or a leading separator keeps the name as given.
            std::string path = isAbsolute(name) || firstFolder.empty() ? name : joined(firstFolder, name);
            if (auto f = found(toHost(path), name)) return f;
            continue;
        }
        for (std::string_view folder : {firstFolder, std::string_view(startFolder())}) {
            if (folder.empty()) continue;
            if (auto f = found(toHost(joined(folder, name)), name)) return f;
        }
    }
    for (const std::string& name : names) {
        // The key is the upper-case file name with its extension, so "tools\edit" asks for
        // "EDIT.EXE". The entry is already a host path and bypasses toHost.
        auto entry = platformSettings().get("Programs", asciiUpper(fileNameOf(name)));
        if (entry && !entry->empty()) return FoundProgram{fs::path(*entry), name, false};
    }
    return std::nullopt;
}

CommandLine splitCommandLineIn(std::string_view line, std::string_view firstFolder, bool batchLine) {
    return splitCommandLine(line, [&](std::string_view start) -> std::optional<std::string> {
        // The piece goes back as typed, without the extension that the lookup may have added.
        if (!lookUpProgram(start, firstFolder, batchLine)) return std::nullopt;
        return std::string(start);
    });
}

}  // namespace kiv::platform::detail
