/*
 * Collects font names from numbered metric files, each name stored under its file's number once
 * the size and the two leading bytes have been checked.
 */
#include "common/score_files/font_metrics.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/files.h"

#include <cstdio>

namespace kiv::score_files {

std::optional<std::string> fontMetricName(std::string_view bytes) {
    // The size is tested first, which keeps the indexing in range. The cast matters where char is
    // signed, since 129 would read as negative there.
    if (bytes.size() != kFontMetricFileSize || bytes[0] != 'K' || static_cast<unsigned char>(bytes[1]) != 129)
        return std::nullopt;
    return trimBlanks(bytes.substr(2, 28));
}

FontNameTable LoadFontMetricTable(std::string_view libPath, const FontMetricOptions& options) {
    FontNameTable table;
    if (libPath.empty()) return table;
    for (int n = 0; n < 100; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "\\FM%02d.PSC", n);
        std::string path = std::string(libPath) + name;
        // A missing file is a gap, not an invalid file, and does not stop the scan even with
        // stopAtInvalid.
        if (!FileExists(path)) continue;
        // Only a file of the right length is read at all.
        auto size = platform::fileSize(path);
        std::optional<std::string> fontName;
        if (size && *size == static_cast<std::int64_t>(kFontMetricFileSize))
            if (auto bytes = platform::readFile(path)) fontName = fontMetricName(*bytes);
        if (fontName)
            table[n] = *fontName;
        else if (options.stopAtInvalid)
            break;
    }
    return table;
}

}  // namespace kiv::score_files
