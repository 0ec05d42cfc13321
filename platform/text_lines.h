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

// Settings, profiles, names and list files are read to a bound that a real one
// stays far within (a names file of 32767 full paths is under 10 MB): a larger
// file under such a name is no such file (a disk image, a wrong file), and costs
// no memory in its size.
inline constexpr std::size_t kTextFileBound = std::size_t{16} << 20;
// The bytes of a text file of at most kTextFileBound bytes; nullopt when it cannot
// be read or is larger (then `tooBig`, where given, is set).
std::optional<std::string> readTextFile(std::string_view winPath, bool* tooBig = nullptr);

// The lines of readTextFile.
std::optional<std::vector<std::string>> readLines(std::string_view winPath, bool* tooBig = nullptr);
// Atomic rewrite of a text file (see replaceFile).
bool writeLines(std::string_view winPath, const std::vector<std::string>& lines);
// Appends one line + CR LF, creating the file when missing (see appendFile).
bool appendLine(std::string_view winPath, std::string_view line);

}  // namespace kiv::platform
