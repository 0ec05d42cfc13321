/*
 * Splits a command line into program and arguments by offering ever longer starts of it to the
 * caller's lookup.
 */
#include "platform/command_line.h"

namespace kiv::platform {

CommandLine splitCommandLine(std::string_view line, const ProgramAt& programAt) {
    auto start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    line.remove_prefix(start);
    if (line.front() == '"') {
        auto close = line.find('"', 1);
        if (close == std::string_view::npos) return {std::string(line.substr(1)), {}};
        return {std::string(line.substr(1, close - 1)), std::string(line.substr(close + 1))};
    }
    auto rest = [&](std::size_t at) {
        return at == std::string_view::npos ? std::string{} : std::string(line.substr(at));
    };
    // When no blank is left, `at` is npos and the whole line is tried as the last start.
    for (std::size_t at = line.find_first_of(" \t");; at = line.find_first_of(" \t", at + 1)) {
        if (programAt) {
            if (auto program = programAt(line.substr(0, at))) return {*program, rest(at)};
        }
        // Must come before the step: npos + 1 wraps to 0 and the search would begin again.
        if (at == std::string_view::npos) break;
    }
    auto word = line.find_first_of(" \t");
    // No start named a program, or no lookup was given.
    return {std::string(line.substr(0, word)), rest(word)};
}

}  // namespace kiv::platform
