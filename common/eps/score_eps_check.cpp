#include "common/eps/score_eps_check.h"

namespace kiv::eps {

namespace {

bool holdsScore(std::string_view line) {
    std::string upper(line);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper.find("SCORE") != std::string::npos;
}

}  // namespace

std::optional<std::string> scoreEpsFault(int number, std::string_view line) {
    if (number == 1 && !line.starts_with("%!PS"))
        return "Input file does not appear to be an EPS file created by Score.\r\n"
               "First four characters need to be '%!PS'";
    if (number == 2 && !holdsScore(line)) return "Input file does not appear to be an EPS file created by Score";
    return std::nullopt;
}

}  // namespace kiv::eps
