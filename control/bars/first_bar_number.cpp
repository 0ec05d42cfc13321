/*
 * Works backwards from a bar number already written on a page to the number the selection's first
 * bar should have. FindFirstBarNumber loads up to two files, lets findExistingBarNumber pick a
 * row, and passes it to the calculation for file 1 or file 2. Both take off the bars before the
 * number and hand the difference to offer. The counting reads P19 and P20, so a table must be
 * marked before it gets here. An offered value takes effect only through adoptStartValue.
 */
#include "control/bars/first_bar_number.h"

#include "common/music/music_messages.h"
#include "common/music/rounding.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "control/bars/bar_preparation.h"

#include <algorithm>
#include <cmath>

namespace kiv::bars {
namespace {

using music::Item;
using music::roundTo16Clamped;

constexpr int kHighestMarkedStaff = 32;

// Keeps out a rest with P8 of 0, for which extraBars would give -1 and so take a bar away.
bool isMultirestWithBars(const Item& item) { return isMultirest(item) && item.par[8] > 0; }

// The bars that multi-bar rests add beyond their own one.
int extraBars(const Item& rest) { return roundTo16Clamped(rest.par[8] - 1); }

// Touched is set even without a value, so the button is hidden rather than left alone. With a
// start of 1, a result of 20 is offered, but 1 or -3 is not; above 32767 the value is cut to fit
// 16 bits.
StartOffer offer(int value, std::int16_t barStart) {
    StartOffer result{.touched = true, .value = std::nullopt};
    if (value >= 0 && value != barStart) result.value = static_cast<std::int16_t>(std::min(value, 32767));
    return result;
}

// The barline the number belongs to: on its staff or the staves below, at its position.
const Item* numberedBarline(const music::ItemTable& table, const Item& number) {
    // Going down from the number's own staff makes the nearest staff win, and finds a barline that
    // spans several staves but is stored on a lower one.
    for (int s = roundTo16Clamped(number.par[2]); s >= 1; --s)
        for (const Item& item : table.rows())
            if (item.par[1] == music::kBarlineCode && item.par[2] == static_cast<float>(s) && item.par[20] >= 0 &&
                std::fabs(item.par[3] + item.par[15] - number.par[3]) <= 5)
                return &item;
    return nullptr;
}

// The bars of staff `staff` before the barline at `position`.
int barsBefore(const music::ItemTable& table, float staff, float position) {
    int total = 0;
    float leftmost = position;
    for (const Item& item : table.rows()) {
        // The strict comparison leaves out the numbered barline itself, which opens the bar that
        // carries the number.
        if (item.par[2] != staff || !(item.par[3] < position)) continue;
        if (item.par[1] == music::kBarlineCode && item.par[20] >= 0) {
            ++total;
            leftmost = std::min(leftmost, item.par[3]);
        } else if (isMultirestWithBars(item)) {
            total += extraBars(item);
        }
    }
    // Music left of the first counted barline is a bar that no barline opens, so it adds one.
    // Barlines at 20 and 40 before position 60 give 2; a rest at 10 makes it 3.
    for (const Item& item : table.rows())
        if ((item.par[1] == music::kNoteCode || item.par[1] == music::kRestCode) && item.par[2] == staff &&
            item.par[3] < leftmost)
            return total + 1;
    return total;
}

// The bars of the systems above staff `staff`, each system counted on its lowest staff.
int barsOfSystemsAbove(const music::ItemTable& table, float staff) {
    int total = 0;
    int step = 1;
    int s = roundTo16Clamped(staff) + 1;
    auto hasStaffItem = [&](int n) {
        return std::any_of(table.rows().begin(), table.rows().end(), [&](const Item& i) {
            return i.par[1] == music::kStaffCode && i.par[2] == static_cast<float>(n);
        });
    };
    while (s <= kHighestMarkedStaff) {
        while (s <= kHighestMarkedStaff && !hasStaffItem(s)) ++s;
        if (s > kHighestMarkedStaff) break;
        for (const Item& item : table.rows()) {
            if (item.par[2] != static_cast<float>(s)) continue;
            if (item.par[1] == music::kStaffCode && item.par[20] == 1 && item.par[19] != 0)
                step = roundTo16Clamped(item.par[19]);
            // Takes a P20 of exactly 0, whereas barsBefore also counts barlines with a higher P20.
            if (item.par[1] == music::kBarlineCode && item.par[20] == 0) ++total;
            if (isMultirestWithBars(item)) total += extraBars(item);
        }
        // Jumps over the other staves of the system: lowest staff 2 with P19 of 3 leads to staff
        // 5. The minimum of 1 makes the loop end even when P19 is negative.
        s += std::max(step, 1);
    }
    return total;
}

// Called when no barline fits the number. One staff item within 5 of its position is accepted
// silently, none gives a remark and the count goes on, two or more end the program.
void checkStaffOfNumber(const music::ItemTable& table, const Item& number, int value) {
    int staves = 0;
    for (const Item& item : table.rows())
        if (item.par[1] == music::kStaffCode && item.par[2] == number.par[2] &&
            std::fabs(item.par[3] - number.par[3]) < 5)
            ++staves;
    if (staves >= 2)
        platform::showAndEnd({"Found more than one staff connected to bar number" + vbStr(value) +
                                  "\r\nKIV cannot handle this situation.",
                              music::kCritical});
    if (staves == 0)
        platform::show({"Could not link bar number" + vbStr(value) + " to a barline or a staff.\r\n" +
                            "Assumed it connected to staff" + vbStr(number.par[2], Precision::Single),
                        music::kInformation});
}

}  // namespace

std::optional<std::size_t> findExistingBarNumber(const music::ItemTable& table, const music::NumberStyles& styles) {
    float size = styleValue(styles.barNumberSize);
    float font = styleValue(styles.barNumberFont);
    float best = 9999;
    std::optional<std::size_t> found;
    const auto& rows = table.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& p = rows[i].par;
        // On equal values the strict comparison keeps the earlier row.
        if (p[1] == music::kNumberCode && p[6] == size && p[7] == font && p[5] < 1000 && p[5] < best) {
            best = p[5];
            found = i;
        }
    }
    return found;
}

// A number 23 at the barline at 60, with barlines at 0, 20 and 40 before it, gives 20. Without a
// barline only the systems above are taken off.
StartOffer FindFirstBarThisPage(const music::ItemTable& table, std::size_t k, std::int16_t barStart) {
    const Item& number = table.rows()[k];
    int value = roundTo16Clamped(number.par[5]);
    if (const Item* barline = numberedBarline(table, number))
        value -= barsBefore(table, barline->par[2], barline->par[3]);
    else
        checkStaffOfNumber(table, number, value);
    value -= barsOfSystemsAbove(table, number.par[2]);
    return offer(value, barStart);
}

StartOffer FindFirstBarNextPage(const music::ItemTable& second, std::size_t k, const music::ItemTable& first,
                                std::int16_t barStart) {
    const Item& number = second.rows()[k];
    const Item* top = nullptr;
    for (const Item& item : second.rows())
        if (item.par[1] == music::kStaffCode && item.par[20] == 1 && (!top || item.par[2] > top->par[2])) top = &item;
    if (!top) return {};
    // P2 + P19 - 1 is the highest staff of the top system: lowest staff 1 with P19 of 2 gives 2. A
    // number elsewhere may have bars of file 2 before it, which are not counted here.
    if (top->par[2] + top->par[19] - 1 != number.par[2] || std::fabs(number.par[3] + number.par[15] - top->par[3]) > 5)
        return {};
    int systems = 0, barlines = 0;
    for (const Item& item : first.rows()) {
        if (item.par[1] == music::kStaffCode && item.par[20] == 1) ++systems;
        if (item.par[1] == music::kBarlineCode && item.par[2] == 1 && item.par[20] == 0) ++barlines;
    }
    // The barlines were counted on staff 1 alone, so they stand for the page only when file 1
    // holds a single system.
    if (systems != 1) return {};
    return offer(roundTo16Clamped(number.par[5]) - barlines, barStart);
}

StartOffer FindFirstBarNumber(const std::vector<std::string>& names, const BarNumbering& state, music::ItemTable& table,
                              const AnalysisView& view) {
    std::vector<music::BarText> texts;
    const int count = static_cast<int>(names.size());
    const int files = std::min(2, count);
    for (int f = 1; f <= files; ++f) {
        std::string name = upperCase(names[static_cast<std::size_t>(f - 1)]);
        showCaption(view, "KIV Bar number analysis - Analyzing file" + vbStr(f) +
                              " to establish the first bar number: " + name);
        showFileText(view, name);
        showFrameCaption(view, "Analyzing file" + vbStr(f) + " to establish the first bar number");
        showProgress(view, percentCut(f, count));
        letEventsRun(view);
        loadForAnalysis(name, state.styles, state.multibarAsPage, Preparation::Unsorted, table, texts,
                        {view.progress, view.doEvents});
        auto k = findExistingBarNumber(table, state.styles);
        if (!k) continue;
        if (f == 1) return FindFirstBarThisPage(table, *k, state.options.start);
        music::ItemTable first(table.limit());
        // File 2 is copied aside because the caller's table has to end up with file 1, the last
        // one loaded.
        music::ItemTable second = table;
        loadForAnalysis(upperCase(names[0]), state.styles, state.multibarAsPage, Preparation::Unsorted, first, texts,
                        {view.progress, view.doEvents});
        StartOffer result = FindFirstBarNextPage(second, *k, first, state.options.start);
        table = std::move(first);
        return result;
    }
    return {};
}

void adoptStartValue(BarNumbering& state, std::int16_t value) {
    state.options.start = value;
    state.bars.clear();
}

// vbStr puts a space before a number that is not negative, hence none at the end of the text.
std::string startAtCaption(std::int16_t value) { return "Set renumbering to start at" + vbStr(value); }

std::string startsAtText(std::int16_t barStart) { return "Numbering starts at" + vbStr(barStart); }

std::string numberOptionText(const BarOptions& options) {
    switch (options.option) {
        case kFirst: return "Number option: FIRST";
        case kEach: return "Number option: EACH";
        default: return "Number option: EVERY " + vbPlain(options.every);
    }
}

}  // namespace kiv::bars
