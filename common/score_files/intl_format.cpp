#include "common/score_files/intl_format.h"

#include "common/strings.h"
#include "platform/text_lines.h"

namespace kiv::score_files {

IntlFormat ReadIntlFormat(std::string_view winIniPath) {
    IntlFormat format;
    auto lines = platform::readLines(winIniPath);
    if (!lines) return format;
    std::string section;
    for (const std::string& line : *lines) {
        if (line.empty()) continue;
        if (line.front() == '[') {
            section = upperCase(trimBlanks(line));
            continue;
        }
        auto eq = line.find('=');
        if (section != "[INTL]" || eq == std::string::npos) continue;
        std::string key = upperCase(line.substr(0, eq));
        if (key == "SDATE") format.dateSeparator = line.substr(eq + 1);
        else if (key == "STIME") format.timeSeparator = line.substr(eq + 1);
    }
    return format;
}

}  // namespace kiv::score_files
