/*
 * Reads a batch file, splits it into lines and passes each command to the runner handed in by the
 * caller. parseBatchLine drops lines that run nothing and separates a command from its
 * redirection. runBatchFile then chooses the output for each line and keeps the latest status.
 */
#include "platform/batch_runner.h"

#include "platform/ascii_text.h"
#include "platform/files.h"
#include "platform/win_path.h"

#include <vector>

namespace kiv::platform::detail {
namespace {

// The word must end the line or be followed by a blank, tab or point: "echo." matches ECHO, while
// "REMOVE.EXE" does not match REM.
bool startsWithWord(std::string_view line, std::string_view word) {
    if (line.size() < word.size() || !asciiEqualsIgnoreCase(line.substr(0, word.size()), word)) return false;
    return line.size() == word.size() || std::string_view(" \t.").find(line[word.size()]) != std::string_view::npos;
}

// Each CR and each LF ends a line, so "A\r\nB" gives "A", "" and "B". The empty one does no harm,
// as parseBatchLine skips it.
std::vector<std::string> linesOf(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        auto end = bytes.find_first_of("\r\n");
        lines.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

// A path with a drive or a leading slash of either kind stays as it is; "LOG.TXT" in "C:\LJ"
// becomes "C:\LJ\LOG.TXT".
std::string inFolder(std::string_view folder, const std::string& path) {
    bool absolute = (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
    if (absolute) return path;
    std::string p(folder);
    if (!p.empty() && p.back() != '\\') p += '\\';
    return p + path;
}

}  // namespace

std::optional<BatchLine> parseBatchLine(std::string_view raw) {
    std::string line = trimmed(raw);
    if (!line.empty() && line.front() == '@') line = trimmed(std::string_view(line).substr(1));
    if (line.empty() || line.starts_with("::") || startsWithWord(line, "REM") || startsWithWord(line, "ECHO"))
        return std::nullopt;
    BatchLine b;
    bool quoted = false;
    std::size_t redirect = std::string::npos;
    // Stops at the first ">" outside quotes. In TOOL "a>b" >> "LOG FILE.TXT" the one at 7 is
    // quoted, so redirect is 11; the second ">" at 12 then asks for appending.
    for (std::size_t i = 0; i < line.size() && redirect == std::string::npos; ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '>' && !quoted) redirect = i;
    }
    if (redirect == std::string::npos) {
        b.command = line;
        return b;
    }
    b.command = trimmed(std::string_view(line).substr(0, redirect));
    std::size_t target = redirect + 1;
    if (target < line.size() && line[target] == '>') {
        b.appendOutput = true;
        ++target;
    }
    std::string file = trimmed(std::string_view(line).substr(target));
    // The length test keeps a lone quote from being taken as both the opening and the closing one.
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
    b.outputFile = file;
    // A redirection with no command before it is malformed too.
    b.malformed = file.empty() || b.command.empty();
    return b;
}

int runBatchFile(std::string_view winPath, const RunOptions& options, const OutputFile& output, std::string_view folder,
                 const BatchLineRunner& run) {
    auto bytes = readFile(winPath);
    if (!bytes) return -1;
    // Remains 0 when no line runs anything.
    int status = 0;
    bool outputStarted = false;  // the batch's own output file, once replaced, is appended to
    for (const std::string& raw : linesOf(*bytes)) {
        auto line = parseBatchLine(raw);
        if (!line) continue;
        if (line->malformed) {
            // The batch goes on after a malformed line, and a later command's status replaces this
            // -1.
            status = -1;
            continue;
        }
        // Fresh copies for each line keep one line's redirection from reaching the next.
        RunOptions o = options;
        o.folder = std::string(folder);
        OutputFile out = output;
        if (!line->outputFile.empty()) {
            out = {inFolder(folder, line->outputFile), line->appendOutput};
        } else if (!out.path.empty()) {
            // The first line to use the batch's output follows the caller's append flag; later
            // ones must append, or each would wipe out what came before. Lines with their own
            // redirection do not count as that first use.
            out.append = out.append || outputStarted;
            outputStarted = true;
        }
        status = run(line->command, o, out);
    }
    return status;
}

}  // namespace kiv::platform::detail
