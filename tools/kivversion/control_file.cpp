/*
 * Turns the text of a control file into name and category pairs, and separately judges whether a
 * name stays inside one folder. The reader does not apply that test itself, so a caller that
 * touches files by these names has to.
 */
#include "control_file.h"

#include "common/strings.h"
#include "platform/files.h"

namespace kivversion {

std::optional<std::vector<ControlLine>> readControlFile(std::string_view path) {
    auto bytes = kiv::platform::readFile(path);
    if (!bytes) return std::nullopt;
    std::vector<ControlLine> lines;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string line = kiv::trimBlanks(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Lines are cut at \n, so a CRLF file leaves \r last; blanks in front of it can be trimmed
        // only once it is gone.
        if (!line.empty() && line.back() == '\r') line = kiv::trimBlanks(line.substr(0, line.size() - 1));
        for (char& c : line)
            if (c == '\t') c = ' ';
        if (line.empty() || line[0] == '*') continue;
        ControlLine parsed;
        std::size_t blank = line.find(' ');
        parsed.name = line.substr(0, blank);
        if (blank != std::string::npos) {
            std::string second = kiv::trimBlanks(std::string_view(line).substr(blank));
            parsed.category = second.substr(0, second.find(' '));
        }
        lines.push_back(std::move(parsed));
    }
    return lines;
}

bool isBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The colon counts too: C:X.EXE has no slash but names a drive.
    return name.find_first_of("\\/:") == std::string_view::npos;
}

}  // namespace kivversion
