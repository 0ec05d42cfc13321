/*
 * Gathers the lines under [intl] and takes the two separators from them; an unreadable file or a
 * missing key leaves the defaults in place.
 */
#include "common/score_files/intl_format.h"

#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "platform/text_lines.h"

namespace kiv::score_files {

IntlFormat ReadIntlFormat(std::string_view winIniPath) {
    IntlFormat format;
    auto lines = platform::readLines(winIniPath);
    if (!lines) return format;
    // The lines of the [intl] section; its keys in any case, no line a comment.
    std::vector<std::string> intl;
    std::string section;
    for (const std::string& line : *lines) {
        // A header line only switches the section, so a second [intl] section adds its lines to
        // the first.
        if (line.starts_with('['))
            section = upperCase(trimBlanks(line));
        else if (section == "[INTL]")
            intl.push_back(line);
    }
    constexpr settings::KeyValueRules kRules{.skipFirst = ""};
    for (const auto& [key, value, line] : settings::parseKeyValueLines(intl, kRules)) {
        // The names are compared in capitals, so finding "sDate" relies on the parser putting its
        // keys in capitals.
        if (key == "SDATE")
            format.dateSeparator = value;
        else if (key == "STIME")
            format.timeSeparator = value;
    }
    return format;
}

}  // namespace kiv::score_files
