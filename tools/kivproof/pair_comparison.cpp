/*
 * Compares two files as read, appends the findings to a report and returns the number of
 * differences counted. File-level values come first, then the staff items are counted per staff,
 * and the staves are compared only if those counts fit. Files alike item for item skip the
 * grouping; otherwise each file is sorted into per-staff tables of pointers, and two staves are
 * walked in step with a limited look ahead after a mismatch. Text items must be moved to their
 * start place before any grouping, because place decides the order.
 */
#include "pair_comparison.h"

#include "proof_format.h"

#include "common/vb_numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>

namespace kivproof {
namespace {

constexpr int kStaves = 255;
constexpr std::string_view kDumpHeading =
    "Item/org     -Par3-- -Par4-- -Par5-- -Par6-- -Par7-- -Par8-- -Par9-- -Par10- -Par11- -Par12- -Par13- -Par14- "
    "-Par15- -Par16- -Par17- -Par18- -Par19- -Par20-";

// Decides only whether the report prints an item's text. IsItemEqual compares the text of every
// item, whatever its code.
bool hasText(float code) {
    return code == kiv::music::kMemberCode || code == kiv::music::kEpsCode || code == kiv::music::kTextCode;
}

// Par6 of text-like items (codes 4 to 6, and 7 but for its few kinds with a
// meaningful Par6) is not compared, nor Par11 of a text item.
bool par6Counts(const Item& primary) {
    float code = primary.par[1];
    if (code == kiv::music::kLineCode || code == kiv::music::kSlurCode || code == kiv::music::kBeamCode) return false;
    if (code != 7) return true;
    // For code 7 it is Par7 that decides: with Par7 = 15 a changed Par6 is a difference, with Par7
    // = 9 it is ignored.
    float kind = primary.par[7];
    for (float k : {8.0f, -8.0f, 15.0f, 88.0f, 20.0f, 21.0f, 22.0f})
        if (kind == k) return true;
    return false;
}

// changeLines asks this for every parameter, while IsItemEqual lists the ones that always count
// itself and asks only about 6 and 11. Change a rule in both places, or a staff will be reported
// as different with no par line to show why.
bool parCounts(const Item& primary, int k) {
    if (k == 2 || k == 3) return false;
    if (k == 6) return par6Counts(primary);
    if (k == 11) return primary.par[1] != kiv::music::kTextCode;
    return true;
}

std::string itemNumber(const Item& item) { return kiv::vbPlainSingle(item.par[21]); }

// Par1 .. Par20 alike word for word, each of them a number: items that are
// equal in every one of them, whatever counts. Most items compared are.
bool sameWords(const Item& primary, const Item& secondary) {
    // Both masks are gathered over all twenty parameters without an early exit. A false result
    // does not mean the items differ: 0 and -0 have different words, and IsItemEqual then compares
    // them as numbers.
    std::uint32_t differ = 0, notNumber = 0;
    for (std::size_t k = 1; k <= 20; ++k) {
        auto a = std::bit_cast<std::uint32_t>(primary.par[k]);
        differ |= a ^ std::bit_cast<std::uint32_t>(secondary.par[k]);
        // With the sign bit cleared, a word above that of infinity (0x7F800000) is a NaN. A NaN is
        // unequal even to itself, so identical words must not pass as equal here. Testing one side
        // is enough, since differing words already fail.
        notNumber |= static_cast<std::uint32_t>((a & 0x7FFFFFFFu) > 0x7F800000u);
    }
    return (differ | notNumber) == 0;
}

// The order of a place or Par4 as a whole number: numbers as `<` orders them
// (-0 and 0 alike), every value that is not a number after them, all alike.
std::uint32_t orderOf(float value) {
    // Above the key of positive infinity, 0xFF800000, so NaN comes last. Plain `<` on NaN would
    // give the merge no consistent order.
    if (std::isnan(value)) return 0xFFFFFFFFu;
    // Replaces -0 by +0, so that both get the key 0x80000000.
    if (value == 0) value = 0;
    auto bits = std::bit_cast<std::uint32_t>(value);
    // Negative numbers are inverted because their words grow as the value falls; the others get
    // the top bit set to rank above them. So -2 gives 0x3FFFFFFF, -1 gives 0x407FFFFF, 0 gives
    // 0x80000000 and 1 gives 0xBF800000.
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// A file's items staff by staff (those whose Par2 is a staff number, 1 to 255),
// each staff ordered by horizontal position and then Par4, items of one place in
// file order: counted into their staves in file order, then each staff put in
// order by merging its runs (a file holds a staff in a few ascending runs).
using StaffTable = std::span<const Item* const>;

// Holds pointers into the vector given to the constructor, so that vector must outlive the tables
// and must not be resized or reordered while they are in use.
class StaffTables {
public:
    explicit StaffTables(const std::vector<Item>& file) {
        staves_.resize(file.size());
        for (std::size_t i = 0; i < file.size(); ++i)
            ++count_[staves_[i] = static_cast<std::uint8_t>(staffOf(file[i]))];
        // Clearing the count keeps these items out of the layout below and makes staff 0 an empty
        // table.
        count_[0] = 0;  // items of no staff
        std::size_t at = 0;
        for (std::size_t staff = 1; staff <= kStaves; ++staff) {
            // Each staff gets a block right after the one before: counts of 3, 0 and 2 for staves
            // 1 to 3 give the starts 0, 3 and 3, and a total of 5.
            first_[staff] = at;
            at += count_[staff];
        }
        std::vector<Entry> entries(at);
        // A moving write position per staff; first_ itself must stay as it is for operator[].
        // Filling in file order is what lets the stable merges keep items of one place in file
        // order.
        std::array<std::size_t, kStaves + 1> next = first_;
        for (std::size_t i = 0; i < file.size(); ++i) {
            std::size_t staff = staves_[i];
            if (staff == 0) continue;
            // The place takes the high 32 bits and Par4 the low ones, so one integer comparison
            // orders by place and looks at Par4 only when the places are alike.
            std::uint64_t order = std::uint64_t{orderOf(file[i].par[3])} << 32 | orderOf(file[i].par[4]);
            entries[next[staff]++] = {order, static_cast<std::uint32_t>(i)};
        }
        std::vector<Entry> scratch;
        std::vector<std::size_t> ends;
        // A staff of one item needs no ordering. The two work buffers are passed in so that all
        // staves share them.
        for (std::size_t staff = 1; staff <= kStaves; ++staff)
            if (count_[staff] > 1) order(std::span(entries).subspan(first_[staff], count_[staff]), scratch, ends);
        items_.resize(at);
        for (std::size_t n = 0; n < at; ++n) items_[n] = &file[entries[n].index];
    }
    // A view into items_, valid only while this object lives. The staff number is not checked and
    // must be 0 to 255.
    StaffTable operator[](std::size_t staff) const { return StaffTable(items_.data() + first_[staff], count_[staff]); }

private:
    struct Entry {
        std::uint64_t order;  // place, then Par4
        std::uint32_t index;  // in the file
    };
    // Must stay a strict `<`: for entries of equal order std::merge then takes the one from the
    // earlier run, which keeps file order.
    static bool before(const Entry& a, const Entry& b) { return a.order < b.order; }

    // Puts a staff's entries (in file order) in order of place and Par4, entries
    // of one order in file order: the ascending runs are merged in pairs, each
    // merge stable, until one run is left.
    static void order(std::span<Entry> staff, std::vector<Entry>& scratch, std::vector<std::size_t>& ends) {
        ends.clear();  // where each run ends
        // Only a real descent ends a run; equal keys continue it. Keys 10 20 20 5 7 give the ends
        // 3 and, added below, 5.
        for (std::size_t i = 1; i < staff.size(); ++i)
            if (before(staff[i], staff[i - 1])) ends.push_back(i);
        if (ends.empty()) return;
        ends.push_back(staff.size());
        // The buffer must have its size before the span is taken, since a later resize could move
        // the storage.
        scratch.resize(staff.size());
        std::span<Entry> from = staff, to = scratch;
        while (ends.size() > 1) {
            std::size_t begin = 0, kept = 0;
            for (std::size_t r = 0; r < ends.size(); r += 2) {
                // With an odd number of runs the last has no partner. Then end equals middle and
                // the merge simply copies the run, which is needed because the next pass reads
                // from the other buffer.
                std::size_t middle = ends[r], end = r + 1 < ends.size() ? ends[r + 1] : middle;
                std::merge(from.begin() + static_cast<std::ptrdiff_t>(begin),
                           from.begin() + static_cast<std::ptrdiff_t>(middle),
                           from.begin() + static_cast<std::ptrdiff_t>(middle),
                           from.begin() + static_cast<std::ptrdiff_t>(end),
                           to.begin() + static_cast<std::ptrdiff_t>(begin), before);
                // The list is shortened in place. kept is never ahead of r, and the ends of this
                // pair have been read already, so nothing still needed is overwritten.
                ends[kept++] = end;
                begin = end;
            }
            ends.resize(kept);
            std::swap(from, to);
        }
        // After an odd number of passes the result lies in scratch: two runs take one pass and are
        // copied back, three runs take two passes and already end in the staff.
        if (from.data() != staff.data()) std::copy(from.begin(), from.end(), staff.begin());
    }
    // The staff number an item's Par2 names, 0 for none.
    static std::size_t staffOf(const Item& item) {
        float staff = item.par[2];
        // Written as a negation so that NaN, which fails both comparisons, is turned away before
        // the cast. The upper bound also keeps the result within the uint8_t of staves_.
        if (!(staff >= 1 && staff <= kStaves)) return 0;
        auto whole = static_cast<std::size_t>(staff);
        // Rejects fractions: 2.5 is cut to 2, which no longer equals Par2, so the item belongs to
        // no staff.
        return static_cast<float>(whole) == staff ? whole : 0;
    }
    std::vector<const Item*> items_;
    std::vector<std::uint8_t> staves_;  // each item's staff number, 0 for none
    // Start of each staff's block in items_; together with count_ it delimits the table operator[]
    // hands out.
    std::array<std::size_t, kStaves + 1> first_{};
    std::array<std::size_t, kStaves + 1> count_{};
};

// The running state of one file pair. It keeps references to the settings and the report, so both
// must outlive it.
class Pair {
public:
    Pair(const ProofSettings& settings, std::vector<std::string>& report) : settings_(settings), report_(report) {}

    // Open to comparePair, which adds the file-level differences to the same total.
    int differences = 0;
    std::vector<int> stavesWithoutDifferences;

    void compareStaff(int w, StaffTable primary, StaffTable secondary);

private:
    void line(std::string text) { report_.push_back(std::move(text)); }
    void difference() { ++differences; }
    void dump(int w, StaffTable table, const char* which);
    void changeLines(const Item& p, const Item& s);
    void codeLine(const Item& p);
    void positionLine(std::size_t p, std::size_t s);

    const ProofSettings& settings_;
    std::vector<std::string>& report_;
};

void Pair::dump(int w, StaffTable table, const char* which) {
    line("STAFF = " + kiv::vbPlainSingle(w) + "  " + which);
    line(std::string(kDumpHeading));
    // Counts the logical position from 1, the same numbering positionLine uses, so its figures can
    // be looked up in the dump.
    int k = 0;
    for (const Item* at : table) {
        const Item& item = *at;
        std::string row = fmtI4(++k) + "/" + fmtI4(std::trunc(item.par[21])) + " " + twoDigits(item.par[1]);
        for (int n = 3; n <= 20; ++n) row += fmt(item.par[static_cast<std::size_t>(n)]);
        if (hasText(item.par[1])) row += item.text;
        line(row);
    }
}

void Pair::changeLines(const Item& p, const Item& s) {
    for (int k = 1; k <= 20; ++k) {
        if (!parCounts(p, k)) continue;
        float a = p.par[static_cast<std::size_t>(k)], b = s.par[static_cast<std::size_t>(k)];
        // A NaN is printed even if both items hold the same one, in line with IsItemEqual, which
        // treats them as different.
        if (a == b) continue;
        line(std::string(kDetailIndent) + "par" + std::to_string(k) + " Primary=" + withLeadingZero(a) +
             " Secondary=" + withLeadingZero(b));
    }
    if (p.text != s.text) line(std::string(kDetailIndent) + "txt Primary=" + p.text + " Secondary=" + s.text);
}

void Pair::codeLine(const Item& p) {
    std::string text = std::string(kDetailIndent) + "Primary item is Code" + kiv::vbPlainSingle(p.par[1]);
    if (hasText(p.par[1])) text += " " + p.text;
    line(text);
}

void Pair::positionLine(std::size_t p, std::size_t s) {
    if (settings_.staffDump)
        line(std::string(kDetailIndent) + "Logical Primary:Secondary=" + std::to_string(p) + ":" + std::to_string(s));
}

// Walks both staves with one position each. Equal items advance both; a mismatch starts a search
// for the nearest later pair of equal items, and the walk resumes there. It ends when a staff runs
// out or no such pair is found within syncValue items.
void Pair::compareStaff(int w, StaffTable primary, StaffTable secondary) {
    const std::size_t n1 = primary.size(), n2 = secondary.size();
    // The lengths must be compared first, because std::equal is given no end for the secondary
    // staff and would read past it.
    if (n1 == n2 && std::equal(primary.begin(), primary.end(), secondary.begin(),
                               [](const Item* a, const Item* b) { return IsItemEqual(*a, *b); })) {
        stavesWithoutDifferences.push_back(w);
        return;
    }
    if (settings_.staffDump) {
        dump(w, primary, "Primary");
        dump(w, secondary, "Secondary");
    }
    const std::string staff = "==> DIFFERENCE in staff " + std::to_string(w) + ". ";
    // A negative setting becomes 0. The search then never runs, and the first mismatch ends the
    // staff as not synchronised.
    const auto m = static_cast<std::size_t>(std::max(settings_.syncValue, 0));
    std::size_t p = 0, s = 0;  // logical positions, from 1
    for (;;) {
        ++p;
        ++s;
        // Both staves ending together is the normal end and adds no line; whatever made the staves
        // unequal has been reported on the way.
        if (p > n1) {
            if (s <= n2) {
                line(staff + "Secondary staff has item(s) beyond end of primary staff");
                line("");
                difference();
            }
            return;
        }
        if (s > n2) {
            line(staff + "Primary staff has item(s) beyond end of secondary staff");
            line("");
            difference();
            return;
        }
        const Item& at1 = *primary[p - 1];
        const Item& at2 = *secondary[s - 1];
        if (IsItemEqual(at1, at2)) continue;
        std::size_t hitI = 0, hitJ = 0;
        // Tries the items after the mismatched pair, nearest primary item first and for each the
        // nearest secondary item. For primary 2 3 4 against secondary 9 2 3 4, i = 1 is the 3,
        // which meets the secondary 3 at j = 2.
        for (std::size_t i = 1; p + i <= n1 && i <= m && hitI == 0; ++i)
            for (std::size_t j = 1; s + j <= n2 && j <= m; ++j)
                if (IsItemEqual(*primary[p + i - 1], *secondary[s + j - 1])) {
                    hitI = i;
                    hitJ = j;
                    break;
                }
        // The rest of the staff is given up. A change in the last item of either staff also ends
        // here, as nothing follows it to match. The counts printed include the current items,
        // hence the + 1.
        if (hitI == 0) {
            line(staff + "Could not synchronize after item " + itemNumber(at1) + " of Primary staff and after item " +
                 itemNumber(at2) + " of Secondary staff");
            positionLine(p, s);
            line(std::string(kDetailIndent) + "number of unmatching items from here: " + std::to_string(n1 - p + 1) +
                 " (Primary), " + std::to_string(n2 - s + 1) + " (Secondary)");
            line("");
            difference();
            return;
        }
        line(staff + "Synchronized after " + std::to_string(hitI) + " item(s) following item " + itemNumber(at1) +
             " of Primary staff and after " + std::to_string(hitJ) + " item(s) following item " + itemNumber(at2) +
             " of Secondary staff");
        // One difference per resynchronisation, however many items or parameters it covers.
        difference();
        positionLine(p, s);
        if (hitI == 1 && hitJ == 1) {
            changeLines(at1, at2);
            codeLine(at1);
        } else if (hitI == 1 && hitJ == 2) {
            line(std::string(kDetailIndent) + "inserted Code" + twoDigits(at2.par[1]) + " item " + itemNumber(at2) +
                 " in Secondary at " + withoutLeadingZero(at2.par[3]));
        } else if (hitI == 2 && hitJ == 1) {
            // Primary p + 1 matches secondary s: the item without a partner is primary p.
            const Item& deleted = at1;
            line(std::string(kDetailIndent) + "deleted Code" + twoDigits(deleted.par[1]) + " item " +
                 itemNumber(deleted) + " from Primary at " + withoutLeadingZero(deleted.par[3]));
        } else if (hitI == 2 && hitJ == 2) {
            // Two items changed: both pairs are named.
            changeLines(at1, at2);
            codeLine(at1);
            // p and s count from 1, so as indexes they name the second item of each gap. These two
            // do differ: had they been equal, the search would have stopped at 1 and 1.
            changeLines(*primary[p], *secondary[s]);
            codeLine(*primary[p]);
        } else {
            // The upper end of the range is the place of the secondary item where the staves match
            // again.
            line(std::string(kDetailIndent) + "too many differences to signal details. Inspect Secondary from " +
                 withoutLeadingZero(at2.par[3]) + " to " + withoutLeadingZero(secondary[s + hitJ - 1]->par[3]));
        }
        line(" ");
        // Stops one short of the matching pair, because the loop head adds 1 to both. From p = s =
        // 3 with a hit of 1 and 2 the positions become 3 and 4, and the next round compares 4 with
        // 5.
        p += hitI - 1;
        s += hitJ - 1;
    }
}

// The files hold equal items in the same order, each with the same staff and
// place word for word: they group into the same staves in the same order.
bool alike(const std::vector<Item>& primary, const std::vector<Item>& secondary) {
    // A false result is no finding; it only sends the files through the full comparison by staff.
    if (primary.size() != secondary.size()) return false;
    for (std::size_t i = 0; i < primary.size(); ++i) {
        const Item& a = primary[i];
        const Item& b = secondary[i];
        // When the words agree, only the text is left to check. Otherwise Par2 and Par3 are
        // checked apart, because IsItemEqual ignores them although they decide staff and order.
        // Par4 needs no such check: 0 and -0 are equal there and have the same order key.
        if (sameWords(a, b) ? a.text != b.text
                            : std::memcmp(&a.par[2], &b.par[2], 2 * sizeof(float)) != 0 || !IsItemEqual(a, b))
            return false;
    }
    return true;
}

std::string joined(const std::vector<int>& staves) {
    std::string text;
    for (int w : staves) text += (text.empty() ? "" : ", ") + std::to_string(w);
    return text;
}

}  // namespace

// The word comparison settles the common case. The slower path is still needed for 0 against -0
// and for parameters that do not count. A NaN in a counted parameter makes the items unequal, even
// against the same NaN.
bool IsItemEqual(const Item& primary, const Item& secondary) {
    const auto& a = primary.par;
    const auto& b = secondary.par;
    if (sameWords(primary, secondary)) return primary.text == secondary.text;
    // Par2 and Par3 never count; Par6 and Par11 as parCounts says.
    for (std::size_t k : {1, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        if (a[k] != b[k]) return false;
    if (a[11] != b[11] && parCounts(primary, 11)) return false;
    // Par1 and Par7 are known to be equal by now, so either item would give the same answer on
    // whether Par6 counts.
    if (a[6] != b[6] && parCounts(primary, 6)) return false;
    return primary.text == secondary.text;
}

// Writes the head, the file-level differences, the staff findings and the closing count, in that
// order. The shift of text items is made in the caller's files and adds up, so the same ProofFile
// must not be passed in twice without being read again.
int comparePair(int number, ProofFile& primary, ProofFile& secondary, std::size_t width, const ProofSettings& settings,
                std::vector<std::string>& report) {
    auto row = [&](const std::string& label, const std::string& a, const std::string& b) {
        report.push_back(labelField(label) + padded(a, width) + b);
    };
    row("File name " + std::to_string(number) + " ", primary.path, secondary.path);
    row("Date/Time ", primary.stamp, secondary.stamp);
    row("Size ", std::to_string(primary.size), std::to_string(secondary.size));
    // A text's position is where it starts plus its offset.
    for (ProofFile* file : {&primary, &secondary})
        for (Item& item : file->items)
            if (item.par[1] == kiv::music::kTextCode) item.par[3] += item.par[11];
    row("Creator ", std::to_string(primary.creator), std::to_string(secondary.creator));
    row("Measurement ", primary.units, secondary.units);
    row("Items ", std::to_string(primary.items.size()), std::to_string(secondary.items.size()));

    Pair pair(settings, report);
    auto fileDifference = [&](bool differs, const char* what) {
        if (!differs) return;
        report.push_back(std::string("==> DIFFERENCE in ") + what);
        ++pair.differences;
    };
    // Compares the raw time value; the stamp text is only for show.
    fileDifference(primary.modified != secondary.modified, "date/time stamp");
    fileDifference(primary.size != secondary.size, "file size");
    fileDifference(primary.creator != secondary.creator, "creator");
    fileDifference(primary.units != secondary.units, "measurement");
    fileDifference(primary.items.size() != secondary.items.size(), "number of items");

    // Staff items of both files go into one counter per staff. A staff with one in each file
    // totals 2 and is compared, one absent from both totals 0, and a single one in just one file
    // totals 1 and bypasses all staves.
    std::array<int, kStaves + 1> staffItems{};
    for (const ProofFile* file : {&primary, &secondary})
        for (const Item& item : file->items) {
            if (item.par[1] != kiv::music::kStaffCode) continue;
            float staff = std::floor(item.par[2]);
            // NaN fails both bounds, so the cast sees only 1 to 255.
            if (staff >= 1 && staff <= kStaves) ++staffItems[static_cast<std::size_t>(staff)];
        }
    bool structure = std::all_of(staffItems.begin(), staffItems.end(), [](int n) { return n == 0 || n == 2; });
    if (!structure) {
        fileDifference(true, "staff structure. Further compare bypassed");
    } else if (alike(primary.items, secondary.items)) {
        // Both files group into the same staves, item for item, and each item
        // equals its twin: no staff differs.
        for (int w = 1; w <= kStaves; ++w)
            if (staffItems[static_cast<std::size_t>(w)] == 2) pair.stavesWithoutDifferences.push_back(w);
    } else {
        // The tables point into the items, which must not be changed from here on.
        const StaffTables primaryStaves(primary.items);
        const StaffTables secondaryStaves(secondary.items);
        for (int w = 1; w <= kStaves; ++w)
            if (staffItems[static_cast<std::size_t>(w)] == 2)
                pair.compareStaff(w, primaryStaves[static_cast<std::size_t>(w)],
                                  secondaryStaves[static_cast<std::size_t>(w)]);
    }
    if (structure) {
        // Names the matching staves in ascending order; when every staff differs, no line is
        // written.
        const auto& same = pair.stavesWithoutDifferences;
        if (same.size() == 1) report.push_back(labelField("No differences in staff ") + joined(same));
        if (same.size() > 1) report.push_back(labelField("No differences in staves ") + joined(same));
    }
    report.push_back(labelField("Differences in file ") + std::to_string(pair.differences));
    report.push_back("");
    return pair.differences;
}

}  // namespace kivproof
