/*
 * Replaces the bar numbers in a loaded item table. updateBar first recodes the old number items as
 * deleted, then turns each entry of the file that passes isWritten into a new item through
 * barNumberItem. Size and font are what identify a bar number, so both functions must derive them
 * from the same styles.
 */
#include "control/bars/bar_writing.h"

#include "common/music/music_messages.h"
#include "control/bars/bar_preparation.h"

namespace kiv::bars {
namespace {

const platform::Message kTableFull{"MUS file too big for operation. Hit OK to terminate.", music::kCritical};

bool isWritten(const BarEntry& e, const BarOptions& options) {
    return e.number != kNone && e.gen == 1 && (e.number != 1 || options.numberGen1 == 1);
}

}  // namespace

// The exact values must be tested before the ranges: 11 gives -2.1, while 12 falls through to
// -2.4.
float centredDisplacement(int n) {
    if (n == 1) return -0.95f;
    if (n == 11) return -2.1f;
    if (n == 101 || n == 111) return -3.5f;
    if (n < 10) return -1.15f;
    if (n < 100) return -2.4f;
    return -3.7f;
}

music::Item barNumberItem(const BarEntry& entry, const BarOptions& options, const music::NumberStyles& styles) {
    music::Item item;
    auto& p = item.par;
    p[1] = 10;
    // The number goes on the top staff of the span: staff 5 with span 4 gives 8.
    p[2] = static_cast<float>(entry.staff + entry.span - 1);
    p[3] = entry.hor;
    p[4] = options.vertDispl == kBetweenPianoStaves ? -5.0f : options.vertDispl;
    p[5] = entry.number;
    p[6] = styleValue(styles.barNumberSize);
    p[7] = styleValue(styles.barNumberFont);
    if (options.contour != 0) {
        p[8] = options.contour;
        p[10] = options.contourThickness;
    }
    // A system start takes precedence over centring.
    if (options.systemPt1 == 1 && entry.kind == kSystemStart) {
        p[3] = entry.hor + 0.1f;
        p[15] = 0;
    } else if (options.center == 1) {
        p[15] = centredDisplacement(entry.number);
    } else {
        p[15] = options.horzDispl;
    }
    return item;
}

void updateBar(music::ItemTable& table, std::int16_t file, BarNumbering& state) {
    float size = styleValue(state.styles.barNumberSize);
    float font = styleValue(state.styles.barNumberFont);
    // Must run before the appending, or the new items would match and be deleted too.
    for (music::Item& item : table.rows()) {
        if (item.par[1] == music::kNumberCode && item.par[7] == font && item.par[6] == size) {
            // The row stays in the table, so deleting frees no room for the numbers appended
            // below.
            item.par[1] = music::kDeletedCode;
            ++state.numbersRemoved;
        }
    }
    for (const BarEntry& e : state.bars) {
        if (e.file != file || !isWritten(e, state.options)) continue;
        if (!table.append(barNumberItem(e, state.options, state.styles))) platform::showAndEnd(kTableFull);
        ++state.numbersCreated;
    }
}

}  // namespace kiv::bars
