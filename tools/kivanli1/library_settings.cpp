/*
 * Copies the control-file entries that concern the library analysis into one record and composes
 * the log line that announces a start. Neither function opens a file or reads the clock: the
 * caller passes in the lines and the moment.
 */
#include "library_settings.h"

#include "common/date_time_text.h"
#include "common/settings/key_value_reader.h"

namespace kivanli1 {

LibrarySettings readLibrarySettings(const std::vector<std::string>& lines) {
    LibrarySettings s;
    for (const auto& [key, value, line] : kiv::settings::parseKeyValueLines(lines, kiv::settings::kControlIniRules)) {
        // The literals are upper case because the rules deliver keys that way. A repeated key
        // overwrites its field, and an unknown key falls through without effect.
        if (key == "LIBPATH")
            s.libPath = value;
        else if (key == "AFMFILESPATH")
            s.afmPath = value;
        else if (key == "WINSCORESCORLIBPATH")
            s.winScoreScorLibPath = value;
        else if (key == "WINSCOREFONTLIBPATH")
            s.winScoreFontLibPath = value;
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
