#include "library_settings.h"

#include "common/date_time_text.h"
#include "common/strings.h"

namespace kivanli1 {

LibrarySettings readLibrarySettings(const std::vector<std::string>& lines) {
    LibrarySettings s;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '[' || line[0] == '*' || line[0] == ' ') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = kiv::upperCase(line.substr(0, eq));
        std::string value = line.substr(eq + 1);
        if (key == "LIBPATH") s.libPath = value;
        else if (key == "AFMFILESPATH") s.afmPath = value;
        else if (key == "WINSCORESCORLIBPATH") s.winScoreScorLibPath = value;
        else if (key == "WINSCOREFONTLIBPATH") s.winScoreFontLibPath = value;
    }
    return s;
}

std::string startLogLine(const kiv::platform::LocalDateTime& moment, const std::string& version,
                         const LibrarySettings& settings) {
    std::string line = kiv::dateText(moment);
    line += ' ';
    line += kiv::timeText(moment);
    line += " BEGIN KIVANLI1 ";
    line += version;
    line += " SCORE/SCOR4 library=";
    line += settings.libPath;
    line += " WinScore libraries: ";
    line += settings.winScoreScorLibPath;
    line += " and ";
    line += settings.winScoreFontLibPath;
    return line;
}

}  // namespace kivanli1
