// Summary lines as phase 1 writes them, for the tests.
#pragma once

#include <string>
#include <vector>

namespace kivanli2::fixture {

// A DRW line of an old SCORE library: the name to column 15, the range (or nine
// blanks) to column 29, ten member names of five characters each with a blank.
inline std::string drwLine(const std::string& name, const std::string& range, const std::vector<std::string>& members) {
    std::string line = name;
    line.resize(14, ' ');
    line += range.empty() ? std::string(9, ' ') : range;
    line.resize(28, ' ');
    for (std::size_t k = 0; k < 10; ++k) {
        std::string member = k < members.size() ? members[k] : "";
        member.resize(5, ' ');
        line += member + " ";
    }
    return line;
}

inline std::vector<std::string> tenMembers(const std::string& stem) {
    std::vector<std::string> names;
    for (int k = 0; k < 10; ++k) names.push_back(stem + std::to_string(k));
    return names;
}

}  // namespace kivanli2::fixture
