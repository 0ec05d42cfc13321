/*
 * Builds the lyric table in steps that depend on each other. For each file, establishSystems has
 * to run before classify, because classify looks up the system of each entry as it adds it. Once
 * the entries are in, qualifyLines gives each dash and extender the vertical of its syllable line,
 * and sortLyrics then uses that vertical to put markers among their syllables. The systems table
 * is shared by the whole run, and its counter carries on from file to file.
 */
#include "lyric_table.h"

#include "common/music/bounded_value.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kivxlyr {
namespace {

constexpr int kStaves = 32;
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// Stops at the end of the text, so a prefix cut short still passes: "_5" and "_" both count as
// prefixes.
bool digits(std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count && i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Halves go to the even number, so 2.5 gives 2 and 3.5 gives 4. Values outside the 16-bit range
// give 0, which is no staff.
int wholeStaff(float p2) {
    double r = kiv::roundHalfEven(p2);
    return r < -32768 || r > 32767 ? 0 : static_cast<int>(r);
}

bool within(float value, float low, float high) { return low <= value && value <= high; }

// The syllables of the table by file and staff, each group in table order.
class SyllableIndex {
public:
    // Stores positions, not copies, so the table must not grow or be reordered while the index is
    // in use. The stable sort keeps table order within a file and staff, which is what makes
    // "first" in qualify mean the earliest added.
    explicit SyllableIndex(const std::vector<LyricEntry>& table) : table_(table) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].isSyllable()) order_.push_back(i);
        std::stable_sort(order_.begin(), order_.end(), Less{table_});
    }
    // The first syllable of the marker's file and staff whose base is within the window.
    void qualify(LyricEntry& k, float below, float above) const {
        auto group = std::equal_range(order_.begin(), order_.end(), Key{k.file, k.staff}, Less{table_});
        for (auto at = group.first; at != group.second; ++at) {
            const LyricEntry& j = table_[*at];
            if (within(k.base, j.base - below, j.base + above)) {
                k.lineVertical = j.base;
                return;
            }
        }
        // Without a match lineVertical stays 0. Syllables lie below 0, so the descending sort puts
        // such a marker ahead of them on its staff.
        k.text = kLine;
    }

private:
    using Key = std::pair<int, int>;
    // equal_range compares position with key and key with position, so both mixed forms are needed
    // beside the one used for sorting.
    struct Less {
        const std::vector<LyricEntry>& table;
        Key of(std::size_t i) const { return {table[i].file, table[i].staff}; }
        bool operator()(std::size_t a, std::size_t b) const { return of(a) < of(b); }
        bool operator()(std::size_t a, const Key& b) const { return of(a) < b; }
        bool operator()(const Key& a, std::size_t b) const { return a < of(b); }
    };
    const std::vector<LyricEntry>& table_;
    std::vector<std::size_t> order_;
};

}  // namespace

std::string stripFont(std::string_view text) {
    if (text.starts_with('_') && digits(text, 1, 2))
        return std::string(text.substr(std::min<std::size_t>(3, text.size())));
    // "__07" fails the first test because its second character is no digit, so the order of the
    // two tests does not matter.
    if (text.starts_with("__") && digits(text, 2, 2))
        return std::string(text.substr(std::min<std::size_t>(4, text.size())));
    return std::string(text);
}

std::string isolateFont(std::string_view text) {
    if (text.starts_with('_') && digits(text, 1, 2)) return std::string(text.substr(1, 2));
    if (text.starts_with("__") && digits(text, 2, 2)) return std::string(text.substr(2, 2));
    return {};
}

// Staff items are gathered first because a barline counts only if its staff exists and it stands
// within 0.5 of that staff's left edge. The longest span per staff wins.
void establishSystems(SystemTable& systems, const std::vector<kiv::music::Item>& items, int file) {
    std::array<bool, kStaves + 2> present{};
    std::array<float, kStaves + 2> left{};
    std::array<int, kStaves + 2> span{};
    std::array<int, kStaves + 2> top{};
    for (const auto& item : items) {
        if (item.par[1] != kiv::music::kStaffCode) continue;
        int s = wholeStaff(item.par[2]);
        if (s >= 1 && s <= kStaves) {
            present[s] = true;
            left[s] = item.par[3];
        }
    }
    for (const auto& item : items) {
        if (item.par[1] != kiv::music::kBarlineCode) continue;
        int s = wholeStaff(item.par[2]);
        if (s < 1 || s > kStaves || !present[s]) continue;
        if (!within(item.par[3], left[s] - 0.5f, left[s] + 0.5f) || item.par[4] < 0) continue;
        double p4 = item.par[4] == 0 ? 1.0 : kiv::roundHalfEven(item.par[4]);
        // A span that would reach above staff 32 ends there.
        int wide = kiv::music::wholeClamped(p4, 0, kStaves - s + 1, 1);
        span[s] = std::max(span[s], wide);
    }
    // Going upward, a span swallows those that start inside it: with spans 3 on staff 1 and 3 on
    // staff 2, staff 2's is cleared and staff 4 stands alone.
    for (int s = 1; s <= kStaves; ++s)
        if (span[s] != 0)
            for (int t = s + 1; t <= std::min(kStaves, s + span[s] - 1); ++t) span[t] = 0;
    for (int s = 1; s <= kStaves;) {
        if (!present[s]) {
            ++s;
            continue;
        }
        // A staff that no barline joins forms a system of its own.
        if (span[s] == 0) span[s] = 1;
        top[s + span[s] - 1] = span[s];
        s += span[s];
    }
    for (int s = kStaves; s >= 1; --s) {
        // Counted before the presence test, since a span may end on a staff that does not exist.
        // Two staves with a barline of span 40 have their system's top at staff 32, and staves 2
        // and 1 still need its number.
        if (top[s] != 0) ++systems.counter;
        if (!present[s]) continue;
        if (file >= 0) {
            auto at = static_cast<std::size_t>(file);
            if (systems.firstRow.size() <= at) systems.firstRow.resize(at + 1, kNoRow);
            if (systems.firstRow[at] == kNoRow) systems.firstRow[at] = systems.rows.size();
        }
        systems.rows.push_back({systems.counter, s, file});
    }
}

// The staff is compared unrounded, so 1.4 finds no row although wholeStaff makes it 1.
int setSystem(const SystemTable& systems, int file, float staff) {
    auto at = static_cast<std::size_t>(file);
    if (file < 0 || at >= systems.firstRow.size() || systems.firstRow[at] == kNoRow) return 0;
    for (std::size_t r = systems.firstRow[at]; r < systems.rows.size(); ++r) {
        const SystemRow& row = systems.rows[r];
        if (row.file == file && static_cast<float>(row.staff) == staff) return row.system;
    }
    return 0;
}

Classified classify(const kiv::music::Item& item, int file, int maxSyllable, const SystemTable& systems,
                    std::vector<LyricEntry>& table) {
    const auto& p = item.par;
    if (p[1] == kiv::music::kTextCode && (p[9] == 0 || p[9] == 360 || p[9] == -360) && p[4] < 0) {
        std::string_view work = item.text;
        // Both prefix forms can go in turn: "_05__12Glo" is measured as "Glo". The entry still
        // stores the text as read.
        if (work.starts_with('_') && digits(work, 1, 2)) work = work.substr(std::min<std::size_t>(3, work.size()));
        if (work.starts_with("__") && digits(work, 2, 2)) work = work.substr(std::min<std::size_t>(4, work.size()));
        // Tested before the length, so an overlong text with a leftover "_" also reports
        // FontModifier.
        if (work.find('_') != std::string_view::npos) return Classified::FontModifier;
        if (work.empty() || static_cast<int>(work.size()) > maxSyllable) return Classified::PassedOver;
        table.push_back({file, item.text, wholeStaff(p[2]), p[4], p[4], p[3] + p[11], setSystem(systems, file, p[2]),
                         p[6] == 0 ? 1.0f : p[6]});
        return Classified::Added;
    }
    // Only level lines below 0 with some length qualify.
    if (p[1] == kiv::music::kLineCode && p[4] == p[5] && p[4] < 0 && p[3] != p[6]) {
        std::string_view marker;
        if (p[7] == 1 && p[8] > 0 && p[8] < 2)
            marker = kDash;
        else if (p[7] == 0)
            marker = kExtender;
        else
            return Classified::PassedOver;
        table.push_back(
            {file, std::string(marker), wholeStaff(p[2]), p[4], 0, p[3], setSystem(systems, file, p[2]), 0});
        return Classified::Added;
    }
    return Classified::PassedOver;
}

// Must run before sortLyrics, which orders by lineVertical. For a syllable at -8, dashes match
// from -8.1 to -6.8 and extenders from -8.1 to -7.9, both ends included; a dash at -7 joins it, an
// extender at -7 becomes "[line]".
void qualifyLines(std::vector<LyricEntry>& table) {
    // A marker's text and line change; no entry becomes or stops being a syllable.
    const SyllableIndex syllables(table);
    for (LyricEntry& k : table) {
        if (k.text == kDash)
            syllables.qualify(k, 0.1f, 1.2f);
        else if (k.text == kExtender)
            syllables.qualify(k, 0.1f, 0.1f);
    }
}

void sortLyrics(std::vector<LyricEntry>& table) {
    std::stable_sort(table.begin(), table.end(), [](const LyricEntry& a, const LyricEntry& b) {
        if (a.file != b.file) return a.file < b.file;
        // Higher staff numbers stand higher on the page, so descending order reads from the top
        // down.
        if (a.staff != b.staff) return a.staff > b.staff;
        if (a.lineVertical != b.lineVertical) return a.lineVertical > b.lineVertical;
        return a.sortPosition < b.sortPosition;
    });
}

}  // namespace kivxlyr
