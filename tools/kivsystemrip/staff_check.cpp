/*
 * Walks the rows of a page once, marking each staff number in a table of flags, and turns the
 * first broken rule into a message. Out-of-range and duplicate numbers are reported during the
 * walk, in row order; a page without staves, a missing staff 1 and holes can only be judged once
 * all flags are set.
 */
#include "staff_check.h"

#include "common/music/bounded_value.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <array>

namespace kivsystemrip {
namespace {

using kiv::kCrLf;
// Ends every message except the one about holes, which has its own shorter wording.
constexpr const char* kErased =
    "To allow a proper shutdown of the program, the file NAMES.KIV is erased so you will have to reselect input "
    "file(s) after fixing the input.";

}  // namespace

std::optional<std::string> staffNumberingFault(const std::vector<kiv::music::Item>& rows, const std::string& file) {
    // 33 flags let a staff number index directly; slot 0 stays unused.
    std::array<bool, 33> seen{};
    for (const kiv::music::Item& item : rows) {
        if (item.par[1] != kiv::music::kStaffCode) continue;
        // Only staves 1..32 can be moved; any other number (NaN too) would index past the flags.
        std::optional<int> staff = kiv::music::wholeWithin(item.par[2], 1, 32);
        if (!staff)
            return "Staff number " + kiv::vbPlain(kiv::roundHalfEven(item.par[2])) + " in file " + file +
                   " is outside 1 to 32." + kCrLf + kErased;
        auto n = static_cast<std::size_t>(*staff);
        if (seen[n]) return "Duplicate staff number " + std::to_string(n) + " in file " + file + kCrLf + kErased;
        seen[n] = true;
    }
    std::size_t hi = 0;
    for (std::size_t n = 1; n <= 32; ++n)
        if (seen[n]) hi = n;
    if (hi == 0) return "There are no staves in file " + file + kCrLf + kErased;
    if (!seen[1]) return "Staff 1 missing in file " + file + kCrLf + kErased;
    std::string holes;
    // Staves 1, 2, 5 and 7 give hi = 7 and the text "3, 4, 6". Staff 1 cannot appear here, as its
    // absence has already returned.
    for (std::size_t n = 1; n <= hi; ++n)
        if (!seen[n]) holes += (holes.empty() ? "" : ", ") + std::to_string(n);
    if (holes.empty()) return std::nullopt;
    return "Hole(s) in staff numbering in file " + file + kCrLf + "Missing staff(staves) (hole(s)): " + holes + kCrLf +
           "Fix this page and retry." + kCrLf +
           "To allow a proper shutdown of the program, the file NAMES.KIV is erased so you will have to reselect "
           "input file(s).";
}

}  // namespace kivsystemrip
