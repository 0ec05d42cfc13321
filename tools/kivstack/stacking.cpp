/*
 * Keeps the table of counted staves per file and holds the helpers that work on stacked items.
 * count fills a row of the table, and rank and countedStaves read it to give an item its new staff
 * and the next file its shift, so counting has to come first. Separate from the table,
 * setOneBarline checks the staves of a finished stack and changes the items only when every check
 * has passed. The remaining functions make short texts and the text item that names the files.
 */
#include "stacking.h"

#include "common/vb_numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kivstack {
namespace {

// Gives -1 for anything that does not round to 0 .. 255, infinities and NaN included, so a result
// that is not negative can index a staff array. Halves go to the even number: 2.5 gives 2.
int wholeStaff(float value) {
    double r = kiv::roundHalfEven(value);
    return std::isfinite(r) && r >= 0 && r <= kMostStaves ? static_cast<int>(r) : -1;
}

}  // namespace

void StaffUse::clear() {
    use_.clear();
    total_ = 0;
}

bool StaffUse::counted(int position, int staff) const {
    if (position < 1 || position > static_cast<int>(use_.size()) || staff < 1 || staff > kMostStaves) return false;
    return use_[static_cast<std::size_t>(position - 1)][static_cast<std::size_t>(staff)] != 0;
}

int StaffUse::countedStaves(int position) const {
    int n = 0;
    for (int s = 1; s <= std::min(maximum_, kMostStaves); ++s) n += counted(position, s) ? 1 : 0;
    return n;
}

// Adds to what the row and the total already hold, so counting a position a second time needs
// clear() first. The total grows by one per staff number, not per item: two items on staff 2 give
// "2(2)" and add 1.
std::string StaffUse::count(int position, const std::vector<Item>& items) {
    if (static_cast<int>(use_.size()) < position) use_.resize(static_cast<std::size_t>(position), {});
    if (position > maximum_) return {};
    auto& row = use_[static_cast<std::size_t>(position - 1)];
    for (const Item& item : items) {
        // Written as a negated range so that NaN is skipped too. A value such as 0.3 passes here
        // but rounds to 0, which the test for staff >= 1 stops.
        if (item.par[1] != kiv::music::kStaffCode || !(item.par[2] > 0 && item.par[2] <= static_cast<float>(maximum_)))
            continue;
        int staff = wholeStaff(item.par[2]);
        if (staff >= 1) ++row[static_cast<std::size_t>(staff)];
    }
    std::string list;
    for (int s = 1; s <= std::min(maximum_, kMostStaves); ++s) {
        int n = row[static_cast<std::size_t>(s)];
        if (n == 0) continue;
        ++total_;
        list += std::to_string(s);
        if (n > 1) {
            list += '(';
            list += std::to_string(n);
            list += ')';
        }
        list += ", ";
    }
    if (list.ends_with(", ")) list.resize(list.size() - 2);
    return list;
}

// With staves 1, 3 and 4 counted, staff 3 gives 2 and the uncounted staff 2 gives 1. Staff 0
// matches no k, so the loop runs to its end and gives 3.
int StaffUse::rank(int position, float staff) const {
    int rank = 0;
    for (int k = 1; k <= std::min(maximum_, kMostStaves); ++k) {
        if (counted(position, k)) ++rank;
        if (static_cast<float>(k) == staff) break;
    }
    return rank;
}

std::string shortenedRange(const std::string& list) {
    std::vector<long> numbers;
    std::size_t at = 0;
    while (at <= list.size()) {
        auto comma = list.find(',', at);
        std::string piece = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        auto first = piece.find_first_not_of(' ');
        std::size_t end = first == std::string::npos ? 0 : first;
        while (end < piece.size() && std::isdigit(static_cast<unsigned char>(piece[end]))) ++end;
        // Digits are read up to the first other character, so "2(2)" counts as 2. A piece without
        // a leading number becomes 0.
        numbers.push_back(first == std::string::npos || end == first ? 0 : std::stol(piece.substr(first, end - first)));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (numbers.size() < 3) return list;
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] != numbers[i - 1] + 1) return list;
    return std::to_string(numbers.front()) + " - " + std::to_string(numbers.back());
}

std::string nameOnly(const std::string& path) {
    auto slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Item markText(const std::string& top, const std::string& bottom) {
    Item mark;
    mark.text = "_00Files " + nameOnly(top) + " - " + nameOnly(bottom);
    mark.setCode(kiv::music::kTextCode);
    mark.par[2] = 1;
    mark.par[4] = -10;
    mark.par[5] = 1;
    mark.par[6] = 1;
    // Holds the text's length, so it must be set after the text.
    mark.par[12] = static_cast<float>(mark.text.size());
    return mark;
}

SystemBarline setOneBarline(std::vector<Item>& items) {
    SystemBarline result;
    std::array<int, kMostStaves + 1> staves{};
    for (const Item& item : items) {
        if (item.par[1] != kiv::music::kStaffCode) continue;
        int staff = wholeStaff(item.par[2]);
        if (staff < 0) continue;
        // Stops at the first duplicate, whereas the search for holes below lists each missing
        // staff up to the highest one.
        if (++staves[static_cast<std::size_t>(staff)] == 2) {
            result.messages.push_back("Duplicate staff number: " + kiv::vbPlainSingle(item.par[2]) +
                                      " System barline cannot be set.");
            result.refusal = "Duplicate staf error(s) prevent(s) system barline setting.";
            return result;
        }
    }
    int highest = 0;
    for (int s = 1; s <= kMostStaves; ++s)
        if (staves[static_cast<std::size_t>(s)] != 0) highest = s;
    for (int s = 1; s <= highest; ++s)
        if (staves[static_cast<std::size_t>(s)] == 0)
            result.messages.push_back("Hole in staves. Missing staff: " + std::to_string(s));
    if (!result.messages.empty()) {
        result.refusal = "Holes in staves prevent system barline setting.";
        return result;
    }
    float left = 0;
    auto first = std::find_if(items.begin(), items.end(),
                              [](const Item& i) { return i.par[1] == kiv::music::kStaffCode && i.par[2] == 1; });
    if (first != items.end()) left = first->par[3];
    for (const Item& item : items)
        if (item.par[1] == kiv::music::kStaffCode && item.par[3] != left) {
            result.refusal = "Not all staves are at the same Par3 as staff 1: " + kiv::vbPlainSingle(item.par[2]);
            return result;
        }
    // Nothing before this point changes the items, so a refusal leaves them as they came. Old
    // barlines at the left edge are marked, not erased, and the vector keeps its length until the
    // new barline is appended.
    for (Item& item : items) {
        if (item.par[1] == kiv::music::kStaffCode && item.par[2] != 1) item.par[8] = 0;
        if (item.par[1] == kiv::music::kBarlineCode && item.par[3] == left && item.par[5] == 0)
            item.par[1] = kiv::music::kDeletedCode;
    }
    Item barline;
    barline.setCode(kiv::music::kBarlineCode);
    barline.par[2] = 1;
    barline.par[3] = left;
    // The barline starts at staff 1 and this parameter carries the highest staff, 2 for a stack of
    // two.
    barline.par[4] = static_cast<float>(highest);
    items.push_back(barline);
    return result;
}

}  // namespace kivstack
