#include "platform/text_lines.h"

#include "platform/files.h"

namespace kiv::platform {

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            lines.push_back(std::move(cur));
            cur.clear();
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(std::move(cur));
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::optional<std::vector<std::string>> readLines(std::string_view winPath) {
    auto bytes = readFile(winPath);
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
