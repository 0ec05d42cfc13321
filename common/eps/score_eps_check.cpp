/*
 * Tests one line at a time by its number and keeps no state, so the caller must count from 1.
 */
#include "common/eps/score_eps_check.h"

#include "common/strings.h"

namespace kiv::eps {

namespace {

bool holdsScore(std::string_view line) { return upperCase(line).find("SCORE") != std::string::npos; }

}  // namespace

std::optional<std::string> scoreEpsFault(int number, std::string_view line) {
    // A line shorter than four characters fails too, as starts_with needs all of them.
    if (number == 1 && !line.starts_with("%!PS"))
        return "Input file does not appear to be an EPS file created by Score.\r\n"
               "First four characters need to be '%!PS'";
    if (number == 2 && !holdsScore(line)) return "Input file does not appear to be an EPS file created by Score";
    return std::nullopt;
}

}  // namespace kiv::eps
