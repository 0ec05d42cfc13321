/*
 * Turns the table of barlines into bar numbers and marks those to be written. ComputeBarNumbers
 * makes three passes whose order counts: numbers from a running count, then generatedMark for each
 * entry, then clearLastOfSystems, which takes marks away again. The entries are changed in place,
 * and their table order is the order of counting. toggleCounting changes an entry's kind only, so
 * the numbers are stale until the computation runs again.
 */
#include "control/bars/bar_computation.h"

#include "common/music/music_messages.h"
#include "common/vb_numbers.h"

#include <map>
#include <utility>

namespace kiv::bars {
namespace {

constexpr int kHighestNumber = 999;
constexpr int kHighestMarkedStaff = 32;

// inc is the number of bars that end at an entry, so entry i closes one multi-bar rest and the
// next entry closes another. The last entry has no follower and never qualifies.
bool betweenMultirests(const std::vector<BarEntry>& bars, std::size_t i) {
    return i + 1 < bars.size() && bars[i + 1].inc > 1 && bars[i].inc > 1;
}

// An invisible or dashed barline that is not counted becomes an uncounted one
// once; its style is cleared so that a click back to counted survives.
void applyCountingStyle(BarEntry& entry, const BarOptions& options) {
    // Applies to system starts as well: an invisible left barline loses that kind and is then
    // treated as uncounted.
    if (entry.style == kInvisible && options.countInvisible == 0) {
        entry.kind = kUncounted;
        entry.style = kOrdinary;
    }
    if (entry.style == kDashed && options.countDashed == 0) {
        entry.kind = kUncounted;
        entry.style = kOrdinary;
    }
}

std::int16_t generatedMark(const BarEntry& entry, const BarOptions& options) {
    std::int16_t gen = 0;
    switch (options.option) {
        case kFirst: gen = entry.kind == kSystemStart ? 1 : 0; break;
        case kEach: gen = 1; break;
        default: {
            // An interval below 1 falls back to 10, which also keeps the remainder below from
            // dividing by zero.
            int every = options.every >= 1 ? options.every : 10;
            gen = entry.number % every == 0 ? 1 : 0;
            break;
        }
    }
    // Needed because 0 is divisible by every interval and would be marked.
    return entry.number == 0 ? std::int16_t{0} : gen;
}

// The last entry of every system (per file and lowest staff 1 .. 32) carries no
// number: the bar it opens begins on the next system.
void clearLastOfSystems(std::vector<BarEntry>& bars) {
    std::map<std::pair<int, int>, std::size_t> last;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const BarEntry& e = bars[i];
        if (e.staff < 1 || e.staff > kHighestMarkedStaff) continue;
        auto [it, inserted] = last.try_emplace({e.file, e.staff}, i);
        // The greatest horizontal position decides, not the table order; of two equal positions
        // the earlier entry stays.
        if (!inserted && e.hor > bars[it->second].hor) it->second = i;
    }
    for (const auto& [key, i] : last)
        if (bars[i].number != kNone) bars[i].gen = 0;
}

std::string fileName(const std::vector<std::string>& names, int file) {
    if (file < 1 || file > static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(file - 1)];
}

}  // namespace

ComputeOutcome ComputeBarNumbers(std::vector<BarEntry>& bars, const BarOptions& options,
                                 const std::vector<std::string>& names) {
    // The running count of the entries before and at i: what the sum over them gives.
    int running = options.start;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        BarEntry& e = bars[i];
        applyCountingStyle(e, options);
        // Set first so that an entry at which the run stops holds the start value.
        e.number = options.start;
        if (e.kind != kSystemStart) running += e.inc;
        // An uncounted barline gives back one bar: with inc 1 the count stands still, with inc 3
        // it grows by 2.
        if (e.kind == kUncounted) running -= 1;
        // Comes after the additions, so a restart overrides them: the bar that opens here is 1,
        // whatever the count was.
        if (e.end > 0) running = 1;
        int number = options.start;
        if (e.kind == kCounted) {
            number = running;
        } else if (e.kind == kUncounted) {
            if (betweenMultirests(bars, i)) {
                platform::show({"Uncounted barline between multirest bars not allowed at staff" + vbStr(e.staff) +
                                    " horizontal position" + vbStr(e.hor, Precision::Single) +
                                    "\r\n\r\nChange it to countable, then recompute bars.",
                                music::kInformation});
                return ComputeOutcome::Stopped;
            }
            number = kNone;
        } else if (i > 0) {
            // A system start repeats the entry before it, including kNone after an uncounted
            // barline. The running count is not affected: after 4, -1, -1 the next barline is 5.
            number = bars[i - 1].number;
        }
        if (number > kHighestNumber)
            platform::showAndEnd(
                {"Bar number will be beyond 999 (SCORE restriction) in file " + fileName(names, e.file),
                 music::kCritical});
        e.number = static_cast<std::int16_t>(number);
    }
    for (BarEntry& e : bars) e.gen = generatedMark(e, options);
    // Must follow the marking loop, which would set the cleared marks again.
    clearLastOfSystems(bars);
    return ComputeOutcome::Done;
}

bool toggleCounting(std::vector<BarEntry>& bars, std::size_t i) {
    if (i >= bars.size()) return true;
    if (betweenMultirests(bars, i)) {
        platform::show({"Barline between two multibar rests cannot be uncounted...", music::kInformation});
        return false;
    }
    BarEntry& e = bars[i];
    // An entry with a restart (end not 0) keeps its kind, and a system start matches neither case;
    // both still return true.
    if (e.end == 0) {
        if (e.kind == kCounted)
            e.kind = kUncounted;
        else if (e.kind == kUncounted)
            e.kind = kCounted;
    }
    return true;
}

}  // namespace kiv::bars
