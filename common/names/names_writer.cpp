/*
 * Composes the text of names-file lines and of the read-only warning, and hands the writing to the
 * platform's line writer.
 */
#include "common/names/names_writer.h"

#include "platform/text_lines.h"

namespace kiv::names {

// The path goes in unquoted and unchecked, so its own spaces stay in front of the final " 1".
std::string selectedLine(std::string_view path) { return std::string(path) + " 1"; }

bool writeNamesLines(std::string_view path, const std::vector<std::string>& lines) {
    return platform::writeLines(path, lines);
}

std::string readOnlyWarning(int total, std::string_view path) {
    return "You selected a 'read-only' file in a total of " + std::to_string(total) + " file(s).\r\n" +
           std::string(path) +
           "\r\nIf intentional, reply 'OK'\r\nNote that only the first occurrence of a 'read-only' file is signaled.";
}

}  // namespace kiv::names
