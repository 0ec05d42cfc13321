// What the finder reads at start from the shared settings files of its start
// folder: SCORE's library folder from KIVCNTRL.INI and the page- and
// bar-number values and the font preference from KIVPROJ.PRO.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kivfind {

struct FinderSettings {
    std::string libraryFolder;        // libPath=
    std::int16_t pageNumberFont = 0;  // PageNumberFont=
    float pageNumberSize = 0;         // PageNumberSize=
    std::int16_t barNumberFont = 0;   // BarNumberFont=
    float barNumberSize = 0;          // BarNumberSize=
    std::string fontPreference;       // FontPreference=
};

// loadINI: a file that cannot be opened ends the program with its box.
void loadINI(std::string_view controlIniPath, FinderSettings& settings);
// loadGlobals: the same for the project options.
void loadGlobals(std::string_view projectOptionsPath, FinderSettings& settings);

}  // namespace kivfind
