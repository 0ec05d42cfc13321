/*
 * Reads the score font names from a library folder and looks up screen fonts by exact name.
 */
#include "font_tables.h"

#include <algorithm>

namespace kivfind {

kiv::score_files::FontNameTable readScoreFontNames(std::string_view libraryFolder) {
    std::string_view folder = libraryFolder;
    if (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
    // Tested after the backslash is removed, so a lone "\" gives an empty table too.
    if (folder.empty()) return {};
    return kiv::score_files::LoadFontMetricTable(folder, {.stopAtInvalid = true});
}

bool existWindowsFont(const std::vector<std::string>& windowsFonts, std::string_view name) {
    return std::find(windowsFonts.begin(), windowsFonts.end(), name) != windowsFonts.end();
}

}  // namespace kivfind
