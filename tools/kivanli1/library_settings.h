// The library analysis's settings from KIVCNTRL.INI and its start line in
// KIVLOG.LOG.
#pragma once

#include "platform/clock.h"

#include <string>
#include <vector>

namespace kivanli1 {

struct LibrarySettings {
    std::string libPath;              // SCORE/SCOR4 library folder
    std::string afmPath;              // Adobe font-metric folder
    std::string winScoreScorLibPath;  // WinScore symbol libraries
    std::string winScoreFontLibPath;  // WinScore font metrics
};

// Keys compared upper-cased, values untrimmed; a later line wins. Empty lines,
// lines beginning with "[", "*" or a blank and lines without "=" are skipped.
LibrarySettings readLibrarySettings(const std::vector<std::string>& lines);

// "mm-dd-yyyy hh:mm:ss BEGIN KIVANLI1 <version> SCORE/SCOR4 library=... WinScore libraries: ... and ..."
std::string startLogLine(const kiv::platform::LocalDateTime& moment, const std::string& version,
                         const LibrarySettings& settings);

}  // namespace kivanli1
