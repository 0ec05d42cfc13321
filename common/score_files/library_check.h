// The check that SCORE's library folder and preference file agree, and the
// launcher's library tool tip, both from the paths of KIVCNTRL.INI.
#pragma once

#include <string>
#include <string_view>

namespace kiv::score_files {

struct LibrarySettings {
    std::string libPath;             // SCORE's library folder, no trailing "\"
    std::string preferenceFilePath;  // SCORE's preference file
    bool bypassLibTest1 = false;
};

// LibPrefTest: tells the user when the preference file lies outside the
// library folder, and when no library folder is defined offers to bypass that
// notice from now on. On Yes, "BypassLibTest1=TRUE" is added at the end of the
// control file (through the atomic replace) and the program ends, so that the
// next start reads it.
void LibPrefTest(const LibrarySettings& settings, std::string_view controlIniPath);

// The tool tip of the library-analysis button.
std::string SetAnlibToolTip(std::string_view preferenceFilePath);

}  // namespace kiv::score_files
