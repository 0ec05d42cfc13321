// The finder's two font tables: SCORE's font names by number, from the font
// metric files of the library folder, and the installed screen fonts.
#pragma once

#include "common/score_files/font_metrics.h"

#include <string>
#include <string_view>
#include <vector>

namespace kivfind {

// The Cyrillic search field is shown in this screen font; without it the
// Cyrillic search cannot be offered.
inline constexpr std::string_view kCyrillicScreenFont = "Couriere Cyr";

// readScoreFontNames: FM00.PSC .. FM99.PSC of the library folder; the first
// file that is there but no font-metric file ends the reading. A trailing "\"
// of the folder is not doubled; an empty folder gives an empty table.
kiv::score_files::FontNameTable readScoreFontNames(std::string_view libraryFolder);

// existWindowsFont: the name is one of the installed fonts, case included.
bool existWindowsFont(const std::vector<std::string>& windowsFonts, std::string_view name);

}  // namespace kivfind
