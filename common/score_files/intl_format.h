// The user's date and time separators, read from the [intl] section of
// c:\windows\win.ini as a plain text file.
#pragma once

#include <string>
#include <string_view>

namespace kiv::score_files {

struct IntlFormat {
    std::string dateSeparator = "-";
    std::string timeSeparator = ":";
};

inline constexpr std::string_view kIntlWinIni = "c:\\windows\\win.ini";

IntlFormat ReadIntlFormat(std::string_view winIniPath = kIntlWinIni);

}  // namespace kiv::score_files
