/*
 * Scans prepared item tables and collects two lists: the places where bars begin on marked staves,
 * and the whole rests. buildBarTables loads the files one by one, appendFileEntries walks the rows
 * of each, and appendSystem scans the same table again for every marked staff it is given. One
 * pending bar count passes through all these calls, so the result depends on the files coming in
 * reading order. A full list sends false back up to buildBarTables, which then empties both lists.
 */
#include "control/bars/bar_table.h"

#include "common/music/music_messages.h"
#include "common/music/rounding.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "control/bars/bar_preparation.h"

namespace kiv::bars {
namespace {

using music::Item;
using music::roundTo16Clamped;

// The page mark is tested last and overrides the kind: a barline with P5 3 and P12 1 gives 12 when
// both options are on, 3 when only afterRepeat is on, and 0 when neither is.
std::int16_t restartMark(const Item& barline, const BarOptions& options) {
    float kind = barline.par[5];
    std::int16_t mark = 0;
    if ((kind == 2 && options.afterEnding == 1) || (kind == 3 && options.afterRepeat == 1))
        mark = static_cast<std::int16_t>(kind);
    if (barline.par[12] == 1 && options.afterPageMark == 1) mark = 12;
    return mark;
}

std::int16_t barlineStyle(const Item& barline) {
    // Invisibility is tested first, so a barline with P4 -1 and P5 7 is kInvisible, not kDashed.
    if (barline.par[4] == -1) return kInvisible;
    if (barline.par[5] == 7) return kDashed;
    return kOrdinary;
}

// The entries of one marked staff: a system start when it has no left barline,
// then its barlines with the bar counts of the rests before them.
bool appendSystem(const music::ItemTable& table, const Item& staff, std::int16_t file, const BarOptions& options,
                  PendingBars& pending, std::vector<BarEntry>& bars) {
    auto add = [&](const BarEntry& entry) {
        if (bars.size() >= static_cast<std::size_t>(kMaxEntries)) return false;
        bars.push_back(entry);
        return true;
    };
    float number = staff.par[2];
    bool hasLeftBarline = false;
    // This needs a full pass of its own, because a system without a left barline must get its
    // start entry ahead of all its barlines.
    for (const Item& item : table.rows())
        if (item.par[1] == music::kBarlineCode && item.par[2] == number && item.par[20] == 1) hasLeftBarline = true;
    std::int16_t staffNumber = roundTo16Clamped(number);
    // The start entry stands at the staff's own position and uses up the pending count, so a rest
    // carried over from an earlier system or file is counted here and not again at the first
    // barline.
    if (!hasLeftBarline) {
        // clang-format off
        if (!add({.file = file, .staff = staffNumber, .hor = staff.par[3], .span = 1, .kind = kSystemStart,
                  .inc = pending.count}))
            return false;
        // clang-format on
        pending.count = 1;
    }
    // Relies on the sorted row order: a rest must come before the barline that takes its count.
    for (const Item& item : table.rows()) {
        if (item.par[2] != number) continue;
        if (isMultirest(item)) {
            // A later rest replaces the count instead of adding to it: 4 followed by 1 leaves 1. A
            // P8 of 1 or less stands for one bar.
            pending.count = item.par[8] > 1 ? roundTo16Clamped(item.par[8]) : std::int16_t{1};
        } else if (item.par[1] == music::kBarlineCode && item.par[20] >= 0) {
            // The span comes from P19 of the staff, not from the barline. Barlines with a negative
            // P20 never get here.
            if (!add({.file = file,
                      .staff = staffNumber,
                      .hor = item.par[3],
                      .span = roundTo16Clamped(staff.par[19]),
                      .kind = item.par[20] == 1 ? std::int16_t{kSystemStart} : std::int16_t{kCounted},
                      .style = barlineStyle(item),
                      .inc = pending.count,
                      .end = restartMark(item, options)}))
                return false;
            pending.count = 1;
        }
    }
    return true;
}

}  // namespace

bool appendFileEntries(const music::ItemTable& table, std::int16_t file, const BarOptions& options,
                       PendingBars& pending, std::vector<BarEntry>& bars, std::vector<RestEntry>& rests) {
    for (const Item& item : table.rows()) {
        if (item.par[1] == music::kStaffCode && item.par[20] == 1) {
            if (!appendSystem(table, item, file, options, pending, bars)) return false;
        } else if (isWholeRest(item)) {
            if (rests.size() >= static_cast<std::size_t>(kMaxEntries)) return false;
            // Position and cue are copied unrounded, which lets updateCue find the item again by
            // exact comparison.
            rests.push_back({file, roundTo16Clamped(item.par[2]), item.par[3], item.par[13]});
        }
    }
    return true;
}

// The view's callbacks are optional and calling an empty std::function throws, so this helper and
// the four below test first.
void showCaption(const AnalysisView& view, const std::string& text) {
    if (view.caption) view.caption(text);
}
void showFileText(const AnalysisView& view, const std::string& text) {
    if (view.fileText) view.fileText(text);
}
void showFrameCaption(const AnalysisView& view, const std::string& text) {
    if (view.frameCaption) view.frameCaption(text);
}
void showProgress(const AnalysisView& view, int percent) {
    if (view.progress) view.progress(percent);
}
void letEventsRun(const AnalysisView& view) {
    if (view.doEvents) view.doEvents();
}

bool buildBarTables(const std::vector<std::string>& names, BarNumbering& state, music::ItemTable& table,
                    const AnalysisView& view) {
    state.bars.clear();
    state.rests.clear();
    PendingBars pending;
    std::vector<music::BarText> texts;
    const int n = static_cast<int>(names.size());
    for (int f = 1; f <= n; ++f) {
        std::string name = upperCase(names[static_cast<std::size_t>(f - 1)]);
        // vbStr puts a blank before a positive number, which is why "of" is written without one.
        showCaption(view, "KIV Bar number analysis - Analyzing file " + vbStr(f) + " of" + vbStr(n) + " - " + name);
        showFileText(view, name);
        showFrameCaption(view, "Analyzing file " + vbStr(f) + " of" + vbStr(n));
        showProgress(view, static_cast<int>(percentOf(f, n)));
        letEventsRun(view);
        // The loader gets the same progress callback, so the bar can also move between two file
        // shares.
        music::LoadHooks hooks{view.progress, view.doEvents};
        loadForAnalysis(name, state.styles, state.multibarAsPage, Preparation::SortedDistinct, table, texts, hooks);
        if (!appendFileEntries(table, static_cast<std::int16_t>(f), state.options, pending, state.bars, state.rests)) {
            // Entries of earlier files go too, so no caller is left with tables that cover only
            // part of the selection.
            state.bars.clear();
            state.rests.clear();
            platform::show({"The selection has more bars or whole rests than bar numbering can handle (" +
                                std::to_string(kMaxEntries) + ").\r\nSelect fewer files.",
                            music::kInformation});
            return false;
        }
    }
    return true;
}

}  // namespace kiv::bars
