// The names of SCORE's fonts, from the headers of the font-metric files
// FM00.PSC .. FM99.PSC in SCORE's library folder.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::score_files {

// A font-metric file is exactly 694 bytes; byte 0 is "K", byte 1 is 129; bytes
// 2 to 29 hold the font's name padded with blanks.
inline constexpr std::size_t kFontMetricFileSize = 694;

// The font name of a font-metric file's bytes; nullopt when they are not one.
std::optional<std::string> fontMetricName(std::string_view bytes);

struct FontMetricOptions {
    bool stopAtInvalid = false;  // the EPS tools and the finder stop the scan at the first invalid file
};
inline constexpr FontMetricOptions kSwitchboardFontMetrics{};

using FontNameTable = std::array<std::string, 100>;  // index = font number; empty where no font

// LoadFontMetricTable: `libPath` is the library folder without its trailing "\".
FontNameTable LoadFontMetricTable(std::string_view libPath, const FontMetricOptions& options = kSwitchboardFontMetrics);

}  // namespace kiv::score_files
