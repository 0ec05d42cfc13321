/*
 * Splits text into lines and joins them again, and builds the reading, rewriting and appending of
 * line files on top of that. Reads pass a size bound before anything is split.
 */
#include "platform/text_lines.h"

#include "platform/files.h"

namespace kiv::platform {

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\r');
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes);
            break;
        }
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
        // "x\r\r\n" gives "x" and "": the first CR ends a line by itself, the second takes the LF
        // with it.
        if (bytes.starts_with('\n')) bytes.remove_prefix(1);
    }
    return lines;
}

// A missing last line end is not kept: "last" splits into one line and joins to "last\r\n".
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> readTextFile(std::string_view winPath, bool* tooBig) {
    // One byte past the bound is asked for, so a result longer than kTextFileBound shows that the
    // file is larger without reading the rest.
    auto bytes = readFileStart(winPath, kTextFileBound + 1);
    // Set on every call that passes it, so an unreadable file gives false.
    if (tooBig) *tooBig = bytes && bytes->size() > kTextFileBound;
    if (bytes && bytes->size() > kTextFileBound) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::string>> readLines(std::string_view winPath, bool* tooBig) {
    auto bytes = readTextFile(winPath, tooBig);
    if (!bytes) return std::nullopt;
    return splitLines(*bytes);
}

bool writeLines(std::string_view winPath, const std::vector<std::string>& lines) {
    return replaceFile(winPath, joinLines(lines));
}

}  // namespace kiv::platform

namespace kiv::platform {

bool appendLine(std::string_view winPath, std::string_view line) {
    return appendFile(winPath, std::string(line) + "\r\n");
}

}  // namespace kiv::platform
