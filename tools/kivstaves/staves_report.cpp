/*
 * Splits the command text, analyses the staff and barline items of a table and formats the result
 * as report lines. analyseStaves first gathers and sorts the staves; the holes, the duplicates,
 * the choice of barlines and the grouping into systems all work from that sorted list. A single
 * StavesValues collects the results, and a later check overwrites its error field, so the last one
 * that applies is reported. reportLines only formats these values.
 */
#include "staves_report.h"

#include "common/date_time_text.h"
#include "common/music/bounded_value.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kivstaves {
namespace {

using kiv::music::Item;

// A value rounded half to even as a whole number, held within the 32-bit range.
std::int32_t whole(float value) {
    return kiv::music::wholeClamped(value, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max(), 0);
}

// Neighbouring rows exchanged while one is out of order by staff, then by
// position; equal rows keep their file order. At most one pass a row, so that
// values that compare with nothing (NaN) cannot keep it going.
void sortByStaffAndPosition(std::vector<Item>& rows) {
    for (std::size_t pass = 0; pass <= rows.size(); ++pass) {
        bool exchanged = false;
        // The bound is written i + 1 < size() because size() - 1 would wrap round to a huge
        // unsigned number for an empty list.
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            const Item& a = rows[i];
            const Item& b = rows[i + 1];
            if (a.par[2] > b.par[2] || (a.par[2] == b.par[2] && a.par[3] > b.par[3])) {
                std::swap(rows[i], rows[i + 1]);
                exchanged = true;
            }
        }
        if (!exchanged) return;
    }
}

std::string withoutLastComma(std::string list) {
    if (!list.empty() && list.back() == ',') list.pop_back();
    return list;
}

std::string withoutFirstComma(std::string list) {
    if (!list.empty() && list.front() == ',') list.erase(0, 1);
    return list;
}

// The system number counts along the line, not up the page: with the descriptors "1-3" and "4-6"
// the line from the top calls "4-6" system 1, the line from the bottom calls it system 2. Without
// systems the head stands alone.
std::string systemsLine(std::string_view head, const std::vector<std::string>& systems, bool fromTop) {
    std::string line(head);
    for (std::size_t n = 0; n < systems.size(); ++n) {
        const std::string& descriptor = fromTop ? systems[systems.size() - 1 - n] : systems[n];
        if (n > 0) line += ", ";
        line += " system " + std::to_string(n + 1) + " = staff " + descriptor;
    }
    return line;
}

}  // namespace

StavesCommand parseStavesCommand(std::string_view commandText) {
    std::string text = kiv::upperCase(commandText);
    auto comma = text.find(',');
    // The default name is put in after the upper-casing, so it keeps its mixed case.
    if (comma == std::string::npos) return {text, std::string(kDefaultReport)};
    return {text.substr(0, comma), text.substr(comma + 1)};
}

StavesValues analyseStaves(const kiv::music::ItemTable& items) {
    StavesValues v;
    std::vector<Item> staves;
    for (const Item& item : items.rows()) {
        if (item.code() != kiv::music::kStaffCode) continue;
        // The holes run from staff 1 to the highest staff: a number beyond the
        // staff table's reach (or not a number) is a damaged file, not a count.
        if (!(kiv::roundHalfEven(item.par[2]) <= kHighestStaffNumber)) {
            // The test above is negated so that NaN, for which <= is false, ends here too. 255.4
            // rounds to 255 and passes; 255.5 rounds to 256 and does not.
            StavesValues invalid;
            invalid.error = kStructuralError;
            return invalid;
        }
        ++v.staffItems;
        // Staves past the limit are still counted and can still raise highestStaff, but the steps
        // below see only the first 256.
        if (v.staffItems > kMostStaffItems) {
            v.error = kTooManyStaves;
        } else {
            staves.push_back(item);
        }
        // Rounding half to even makes staff 1.5 raise this to 2. Numbers of 0 or less leave it at
        // 0, which ends as kNoStaves.
        if (item.par[2] > static_cast<float>(v.highestStaff)) v.highestStaff = whole(item.par[2]);
    }
    sortByStaffAndPosition(staves);

    for (int j = 1; j <= v.highestStaff; ++j) {
        bool held =
            std::any_of(staves.begin(), staves.end(), [j](const Item& s) { return s.par[2] == static_cast<float>(j); });
        if (!held) v.holes += std::to_string(j) + ",";
    }
    v.holes = withoutLastComma(v.holes);
    // Needs the sorted list, where equal numbers are neighbours. Each equal pair adds an entry, so
    // three staves numbered 2 give "2,2".
    for (std::size_t c = 0; c + 1 < staves.size(); ++c)
        if (staves[c].par[2] == staves[c + 1].par[2]) v.duplicates += kiv::vbPlainSingle(staves[c].par[2]) + ",";
    v.duplicates = withoutLastComma(v.duplicates);

    std::vector<Item> barlines;
    int barlineCount = 0;
    for (const Item& item : items.rows()) {
        if (item.code() != kiv::music::kBarlineCode) continue;
        // Barlines on a number that no kept staff has are passed over before the count, so they do
        // not use up the limit.
        bool onStaff =
            std::any_of(staves.begin(), staves.end(), [&](const Item& s) { return s.par[2] == item.par[2]; });
        if (!onStaff) continue;
        if (++barlineCount > kMostBarlines) {
            v.error = kTooManyBarlines;
        } else {
            barlines.push_back(item);
        }
    }
    sortByStaffAndPosition(barlines);

    std::int32_t firstSpan = 0;
    // Each turn makes one system, starting at row k, and moves k on by its span. The span is at
    // least 1, so the loop always advances; a span past the last row simply ends it.
    for (std::size_t k = 0; k < staves.size();) {
        float bottom = staves[k].par[2];
        std::int32_t span = 1;
        for (const Item& b : barlines)
            if (b.par[2] == bottom && b.par[4] > static_cast<float>(span)) span = std::max(whole(b.par[4]), 1);
        v.staves += "," + std::to_string(span);
        // The descriptor is added at the end of the turn, so an empty list means this is the
        // bottom system, whose span the others are compared with.
        if (v.systems.empty()) {
            firstSpan = span;
        } else if (v.format == "REGULAR" && span != firstSpan) {
            v.format = "IRREGULAR";
        }
        std::string descriptor = kiv::vbPlainSingle(bottom);
        if (span != 1) descriptor += "-" + kiv::vbPlainSingle(bottom + static_cast<float>(span) - 1.0f);
        v.systems.push_back(descriptor);
        k += static_cast<std::size_t>(span);
    }
    // Equal spans are reported once: ",3,3" becomes "3". Differing spans keep the whole list:
    // ",2,3" becomes "2,3".
    if (v.format == "REGULAR" && v.systems.size() > 1) {
        v.staves = v.staves.substr(v.staves.rfind(',') + 1);
    } else {
        v.staves = withoutFirstComma(v.staves);
    }
    for (const Item& s : staves)
        if (s.par[15] == -1.0f) v.igg += "," + kiv::vbPlainSingle(s.par[2]);
    v.igg = withoutFirstComma(v.igg);
    // Set last, so it replaces an error code set earlier.
    if (v.highestStaff == 0) v.error = kNoStaves;
    return v;
}

std::vector<std::string> reportLines(std::string_view header, std::string_view musicFile, const StavesValues& values) {
    return {
        std::string(header),
        "* Number of staves: " + std::to_string(values.staffItems),
        systemsLine("* Top to bottom: ", values.systems, true),
        systemsLine("* Bottom to top: ", values.systems, false),
        "* ",
        "PATH=" + std::string(musicFile),
        "SYSTEMS=" + std::to_string(values.systems.size()),
        "FORMAT=" + values.format,
        "STAVES=" + values.staves,
        "IGG=" + values.igg,
        "HOLES=" + values.holes,
        "DUPLICATESTAVES=" + values.duplicates,
        "HISTAFF=" + std::to_string(values.highestStaff),
        "ERROR=" + std::to_string(values.error),
    };
}

std::string headerLine() {
    kiv::platform::LocalDateTime now = kiv::platform::now();
    std::string line{"* KivStaves - version "};
    line += kiv::versionText(kiv::thisProgramVersion());
    line += " - " + kiv::dateText(now) + " - " + kiv::timeText(now);
    return line;
}

}  // namespace kivstaves
