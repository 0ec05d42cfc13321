// SCORE's and WinScore's text files loaded whole into line tables for the
// project-options panel: preference files, code tables, print settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv::score_files {

// A file's lines in order; empty when it cannot be read. The tables count in
// 16 bits: at most 32767 lines are kept.
std::vector<std::string> loadLineTable(std::string_view path);

struct ScoreTextTables {
    std::vector<std::string> preference, code9, printSettings;
};
struct WinScoreTextTables {
    std::vector<std::string> preference, code9;
};

ScoreTextTables LoadScoreTextFiles(std::string_view preferenceFile, std::string_view code9File,
                                   std::string_view printSettingsFile);
WinScoreTextTables LoadWinScoreTextFiles(std::string_view preferenceFile, std::string_view code9File);

}  // namespace kiv::score_files
