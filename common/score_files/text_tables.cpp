/*
 * Reads text files whole into line tables, one path at a time, so an unreadable file leaves only
 * its own table empty.
 */
#include "common/score_files/text_tables.h"

#include "platform/text_lines.h"

namespace kiv::score_files {
namespace {

constexpr std::size_t kMaxLines = 32767;

}  // namespace

std::vector<std::string> loadLineTable(std::string_view path) {
    auto lines = platform::readLines(path);
    if (!lines) return {};
    // This only ever shortens the table: the first 32767 lines stay.
    if (lines->size() > kMaxLines) lines->resize(kMaxLines);
    // The vector lies inside the optional, so without the move its strings would be copied.
    return std::move(*lines);
}

ScoreTextTables LoadScoreTextFiles(std::string_view preferenceFile, std::string_view code9File,
                                   std::string_view printSettingsFile) {
    return {loadLineTable(preferenceFile), loadLineTable(code9File), loadLineTable(printSettingsFile)};
}

WinScoreTextTables LoadWinScoreTextFiles(std::string_view preferenceFile, std::string_view code9File) {
    return {loadLineTable(preferenceFile), loadLineTable(code9File)};
}

}  // namespace kiv::score_files
