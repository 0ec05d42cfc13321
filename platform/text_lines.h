// Text files as the programs read and write them: single-byte lines ended by
// CR or CR LF (a bare LF stays inside the line), written with CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::platform {

// A last line without its end counts; an empty text has no lines.
std::vector<std::string> splitLines(std::string_view bytes);
std::string joinLines(const std::vector<std::string>& lines);  // each line + CR LF

std::optional<std::vector<std::string>> readLines(std::string_view winPath);
// Atomic rewrite of a text file (see replaceFile).
bool writeLines(std::string_view winPath, const std::vector<std::string>& lines);
// Appends one line + CR LF, creating the file when missing (see appendFile).
bool appendLine(std::string_view winPath, std::string_view line);

}  // namespace kiv::platform
