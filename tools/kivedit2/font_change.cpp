/*
 * Changes the two font digits of each text item that equals the wanted text, in every listed file
 * that can be read whole. FontRun::run loads one file at a time into a shared table, lets
 * actualEdit change it and writes it back to the same path. The fields should have passed refusal
 * first.
 */
#include "font_change.h"

#include "kivedit2_rows.h"

#include "common/launch/run_and_wait.h"
#include "common/music/music_writer.h"
#include "common/strings.h"
#include "common/tools/tool_run.h"
#include "common/vb_numbers.h"

namespace kivedit2 {

std::optional<std::string> refusal(const FontChange& change) {
    if (kiv::trimBlanks(change.text).empty()) return "No text was defined...";
    // Comes before the length tests, so two empty fonts are reported as the same font.
    if (change.target == change.source) return "Source font is same as target font...";
    if (change.source.size() != 2) return "Invalid source font...";
    if (change.target.size() != 2) return "Invalid target font...";
    if (!kiv::IsDigits(change.source)) return "Source font not numeric...";
    if (!kiv::IsDigits(change.target)) return "Target font not numeric...";
    return std::nullopt;
}

int actualEdit(kiv::music::ItemTable& table, const FontChange& change) {
    std::string wanted = kiv::trimRight(change.text);
    int changes = 0;
    for (kiv::music::Item& item : table.rows()) {
        const std::string& text = item.text;
        // For source 50, target 51 and text Allegro, the item "_50Allegro  " becomes "_51Allegro
        // ", with its right-hand blanks kept. The length test comes first so that the prefix can
        // be cut off.
        if (item.code() != kiv::music::kTextCode || text.size() < 3 || text[0] != '_' ||
            text.compare(1, 2, change.source) != 0)
            continue;
        if (kiv::trimRight(std::string_view(text).substr(3)) != wanted) continue;
        item.text.replace(1, 2, change.target);
        ++changes;
    }
    return changes;
}

FontRun::FontRun() : reader_(kivEdit2Music().reader), table_(kivEdit2Music().reader.itemLimit) {}

std::string FontRun::run(const std::vector<std::string>& names, const FontChange& change) {
    int changes = 0;
    auto step = [&](const std::string& path) -> std::optional<std::string> {
        // The table would hold only the items before the fault: rewriting from it would lose the rest.
        if (kiv::music::loadMusFile(reader_, path, table_) != kiv::music::ReadStatus::End)
            return "it could not be read whole";
        changes += actualEdit(table_, change);
        // Each file is written back, even with no changes, and before the next load, while the
        // reader still holds its trailer.
        kiv::music::writeFile(path, table_, reader_.trailer(), kivEdit2Music());
        return std::nullopt;
    };
    std::vector<kiv::tools::LeftAlone> left = kiv::tools::runFiles(names, step, {});
    // The number of files is that of the whole list, including those left alone.
    return kiv::vbStrWhole(changes) + " changes in" + kiv::vbStrWhole(static_cast<long>(names.size())) + " file(s)." +
           kiv::tools::leftAloneLines(left);
}

}  // namespace kivedit2
