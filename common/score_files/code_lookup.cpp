/*
 * Resolves a code to itself or to a line of the code table, which is read anew for each lookup
 * that needs it.
 */
#include "common/score_files/code_lookup.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/text_lines.h"

namespace kiv::score_files {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string LookupCodeLine(std::string_view code, std::string_view code9Path) {
    // Whatever follows the two digits is kept: "_05AB" comes back whole.
    if (code.size() >= 3 && code[0] == '_' && isDigit(code[1]) && isDigit(code[2])) return std::string(code);
    if (code.size() != 4 || code[0] != '3' || !FileExists(code9Path)) return {};
    auto lines = platform::readLines(code9Path);
    if (!lines) return {};
    for (const std::string& line : *lines)
        if (line.substr(0, 4) == code) return trimRight(line);
    return {};
}

}  // namespace kiv::score_files
