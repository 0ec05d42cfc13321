// The developer's control file KIVVERSIONCONTROL.TXT: one module per line,
// its name and category ("V" or "O"); empty lines and lines starting "*" are comments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivversion {

inline constexpr std::string_view kControlFile = "KIVVERSIONCONTROL.TXT";

struct ControlLine {
    std::string name, category;
};

// The lines that are not comments; nullopt when the file cannot be read.
std::optional<std::vector<ControlLine>> readControlFile(std::string_view path);
// A name the developer functions may touch: a bare file name of the program folder.
bool isBareFileName(std::string_view name);

}  // namespace kivversion
