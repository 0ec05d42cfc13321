// The checks against a plain reference of them (every staff's 250 slots walked
// in full, every pair of barlines tried for a merge), on random tables of
// staves and barlines: the same findings, in the same order, and the same
// failure for every table.
#include "barline_check.h"

#include "common/music/music_file_builder.h"
#include "common/vb_format.h"
#include "common/vb_numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>

namespace kivcbls {
namespace {
namespace reference {

using kiv::music::Item;
using kiv::music::ItemTable;

constexpr int kStaves = 32;
constexpr int kSlots = 250;
// A position is shifted by 25 and rounded to find its slot: 50.2 becomes 75.2 and falls in slot
// 75, which 50 also uses. Slots 1 to 250 therefore stand for the whole positions -24 to 225, the
// same range as the two limits below.
constexpr int kSlotOffset = 25;  // slot 1 holds position -24
constexpr float kLeftLimit = -24;
constexpr float kRightLimit = 225;

bool isBarline(const Item& item) { return item.code() == 14; }
bool isPlainBarline(const Item& item) { return isBarline(item) && item.par[5] == 0; }

std::string position(float value) { return kiv::vbFormat(value, "##0.0000"); }

// A value the checks cannot take; ends the checks of the file.
struct CheckFailure {
    std::string description;
};

// Runs five passes over one table. The later passes read what the earlier ones left in staves_,
// and nothing is reset, so an object serves for a single run.
class Checker {
public:
    explicit Checker(std::string_view path) : path_(path) {}

    FileCheck run(const ItemTable& table) {
        try {
            // The order matters: a barline is judged by its staff's limits, and the spans must
            // have spread their marks upward before systems compares the staves.
            staffPass(table);
            barlinePass(table);
            heavyBrackets();
            spans();
            systems();
        } catch (const CheckFailure& f) {
            // p_ and q_ are members so that they still hold their values from the moment of the
            // throw. Findings pushed before it are already in result_ and are returned with the
            // failure.
            result_.failure =
                "Programming error. p=" + std::to_string(p_) + ", q=" + std::to_string(q_) + "\r\n" + f.description;
        }
        return std::move(result_);
    }

private:
    struct Staff {
        bool present = false;
        float left = 0, right = 0;
        bool heavy = false;
        // Staves the heavy bracket covers, its own included. It stays 0 on a staff that is only
        // covered from below.
        int up = 0;
        // Whether a barline crosses this staff at the slot, started here or reaching up from a
        // lower staff. The index is the slot number, so element 0 is not used.
        std::array<bool, kSlots + 1> mark{};
        // Staves covered by the barline that starts here, its own included. 0 means that none
        // starts here, even where mark is set by a span from below.
        std::array<int, kSlots + 1> span{};
    };

    void finding(const std::string& text) { result_.findings.push_back(path_ + text); }

    // Rounding comes before the callers' range checks: a staff number of 32.6 becomes 33 and is
    // reported as invalid, while 40000 does not fit in 16 bits and ends the checks.
    static int wholeNumber(float value, std::string_view what) {
        if (auto n = kiv::vbCInt(value)) return *n;
        throw CheckFailure{"Overflow: " + std::string(what) + " " + kiv::vbPlain(value, kiv::Precision::Single) +
                           " is no 16-bit whole number."};
    }

    Staff& staff(int n) {
        if (n < 1 || n > kStaves) throw CheckFailure{"Staff " + std::to_string(n) + " lies outside staves 1 to 32."};
        return staves_[static_cast<std::size_t>(n)];
    }

    void staffPass(const ItemTable& table) {
        for (p_ = 1; p_ <= table.count(); ++p_) {
            const Item& item = table.row(p_);
            if (item.code() != 8) continue;
            int s = wholeNumber(item.par[2], "the staff number");
            // q_ changes only after the rounding succeeds, so an overflow reports the previous
            // row's staff. Staves 1, 0 and 40000 fail with p=3, q=0.
            q_ = s;
            if (s < 1 || s > kStaves) {
                finding(", Invalid Code8 staff number. Staff=" + std::to_string(s));
                continue;
            }
            Staff& st = staff(s);
            if (st.present) finding(", Duplicate staff number " + std::to_string(s));
            st.present = true;
            // A duplicate replaces the ends of the earlier staff, so barlines are measured against
            // the last one in the table.
            st.left = item.par[3];
            st.right = item.par[6] == 0 ? 200.0f : item.par[6];
            // The negated range also counts NaN as outside. The staff stays present after this
            // finding, with its ends unchanged, and its barlines are still checked.
            auto outside = [](float v) { return !(v >= kLeftLimit && v <= kRightLimit); };
            if (outside(st.left) || outside(st.right))
                finding(", Code8 Par3 or Par6 outside Score limits. Staff=" + std::to_string(s));
        }
    }

    void barlinePass(const ItemTable& table) {
        for (p_ = 1; p_ <= table.count(); ++p_) {
            const Item& item = table.row(p_);
            if (!isBarline(item)) continue;
            int s = wholeNumber(item.par[2], "the staff number");
            q_ = s;
            std::string staffText = std::to_string(s);
            if (s < 1 || s > kStaves) {
                finding(", Invalid Code14 staff number. Staff=" + staffText);
                continue;
            }
            Staff& st = staff(s);
            // The staff pass has finished by now, so a barline may stand before its staff in the
            // table without being reported here.
            if (!st.present) {
                finding(", Code14 item for which there is no staff. Staff=" + staffText);
                continue;
            }
            int slot = wholeNumber(item.par[3] + static_cast<float>(kSlotOffset), "the barline position");
            if (slot < 1 || slot > kSlots) {
                finding(", Code14 Par3 outside Score limits. Staff=" + staffText);
                continue;
            }
            float par3 = item.par[3];
            // Half a unit of leeway on both sides: with a right end of 200, a barline at 200.4
            // passes and one at 200.6 is reported. The negated form also rejects a NaN end.
            if (!(par3 >= st.left - 0.5f && par3 <= st.right + 0.5f)) {
                finding(", Barline outside limits of staff. Staff=" + staffText + " (" + position(st.left) + "/" +
                        position(st.right) + "), Barline Par3=" + position(par3));
                continue;
            }
            auto at = static_cast<std::size_t>(slot);
            // A heavy bracket sets neither mark nor span, so it plays no part in the comparison of
            // systems. A second one on the same staff is reported wherever it stands and replaces
            // the height of the first.
            if (item.par[5] == 9) {
                if (st.heavy)
                    finding(", Heavy bracket Code14 bottom overlap. Staff=" + staffText + ", Par3=" + position(par3));
                st.heavy = true;
                st.up = stavesUp(item.par[4]);
                if (st.up == 0) st.up = 1;
            } else {
                // Overlap is judged by slot, not by exact position: 50 and 50.2 share slot 75 and
                // collide. The later barline's span replaces the earlier one.
                if (st.mark[at]) finding(", Code14 bottom overlap. Staff=" + staffText + ", Par3=" + position(par3));
                st.mark[at] = true;
                int span = wholeNumber(item.par[4], "the barline span");
                // 0 must become 1 because 0 in span means that no barline starts here. A negative
                // span is kept until spans takes its absolute value.
                st.span[at] = span == 0 ? 1 : span;
            }
        }
    }

    // Staves up has a narrower range than the other whole numbers: 256 or a negative value ends
    // the checks, though both would fit in 16 bits.
    static int stavesUp(float value) {
        double n = kiv::roundHalfEven(value);
        if (n >= 0 && n <= 255) return static_cast<int>(n);
        throw CheckFailure{"Overflow: the staves up value " + kiv::vbPlain(value, kiv::Precision::Single) +
                           " of a heavy bracket is outside 0 to 255."};
    }

    // Walks upward from each bracket's bottom staff and marks the staves it covers as heavy. q_ is
    // not set here, so a failure shows the staff number of the last barline read.
    void heavyBrackets() {
        for (int s = 1; s <= kStaves; ++s) {
            p_ = s;
            Staff& bottom = staves_[static_cast<std::size_t>(s)];
            if (!bottom.heavy) continue;
            int last = s + bottom.up - 1;
            for (int t = s + 1; t <= last; ++t) {
                // Staff 33 gives a finding and the walk goes on; staff 34 ends the checks. A
                // bracket of 5 on staff 31 covers 32, reports 33 and fails at 34.
                if (t == kStaves + 1) {
                    finding(", Staves up value of heavy bracket beyond highest staff.");
                    continue;
                }
                if (t > kStaves + 1)
                    throw CheckFailure{"The heavy bracket on staff " + std::to_string(s) + " reaches past staff 33."};
                Staff& covered = staff(t);
                if (covered.heavy) finding(", Overlapping heavy bracket. Staff=" + std::to_string(t));
                covered.heavy = true;
            }
            // Continues above the bracket, since the covered staves are now heavy too and would be
            // taken for bottoms. With brackets of 2 on staves 1 and 2, only staff 2 is reported;
            // the second bracket's reach to staff 3 is not walked.
            s = last;
        }
    }

    void spans() {
        for (p_ = 1; p_ <= kStaves; ++p_) {
            Staff& st = staves_[static_cast<std::size_t>(p_)];
            for (q_ = 1; q_ <= kSlots; ++q_) {
                auto at = static_cast<std::size_t>(q_);
                if (st.span[at] == 0) continue;
                // The sign is dropped in place because systems later adds this span to the staff
                // number; -2 covers two staves, as 2 does.
                st.span[at] = std::abs(st.span[at]);
                // Only mark is set on the covered staves, without an overlap finding. A span of 3
                // on staff 31 marks staff 32, then fails at 33 through staff().
                for (int k = p_ + 1; k <= p_ + st.span[at] - 1; ++k) staff(k).mark[at] = true;
            }
        }
    }

    // Takes a barline at a staff's left end as the start of a system, its span giving the top
    // staff, and requires the same marks on all staves up to there.
    void systems() {
        for (p_ = 1; p_ <= kStaves; ++p_) {
            const Staff& bottom = staves_[static_cast<std::size_t>(p_)];
            if (!bottom.present) continue;
            // A left end far outside the limits was only a finding in the staff pass; here it ends
            // the checks if it does not fit in 16 bits. q is then 251, left by the last full slot
            // loop.
            int leftEnd = wholeNumber(bottom.left, "the staff's left end");
            std::optional<int> top;
            for (q_ = 1; q_ <= kSlots && !top; ++q_) {
                auto at = static_cast<std::size_t>(q_);
                // A staff marked only from below has span 0, so top becomes p_ - 1 and the
                // comparison loop does nothing. It is thus not checked as a system of its own.
                if (bottom.mark[at] && q_ - kSlotOffset == leftEnd) top = p_ + bottom.span[at] - 1;
            }
            if (!top) continue;
            for (q_ = 1; q_ <= kSlots; ++q_) {
                auto at = static_cast<std::size_t>(q_);
                // Findings come out slot by slot and, within a slot, staff by staff. staff(k)
                // cannot fail here, since spans has already refused any span past staff 32.
                for (int k = p_ + 1; k <= *top; ++k) {
                    if (bottom.mark[at] != staff(k).mark[at])
                        finding(", Inequality of vertical barlines within a system. Bottom staff=" +
                                std::to_string(p_) + ", Problem staff=" + std::to_string(k) +
                                ", Par3=" + std::to_string(q_ - kSlotOffset) + ", (fraction ignored)");
                }
            }
        }
    }

    std::string path_;
    FileCheck result_;
    std::array<Staff, kStaves + 2> staves_{};
    int p_ = 0;
    int q_ = 0;
};

// Rows are marked as deleted but not erased, so later rows keep their numbers and p_ still counts
// them. Positions must be exactly equal: 50 and 50.2 do not merge although they share a slot.
void handleDoubleBarLine(ItemTable& table) {
    std::vector<Item>& rows = table.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!isPlainBarline(rows[i])) continue;
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (j == i || !isPlainBarline(rows[j])) continue;
            // Row i is tested for plainness only before this inner loop, so the order of three
            // rows at one place matters. Par7 values 0, 1, 1 leave one barline; 1, 0, 1 leave two,
            // because the middle row is no longer plain when the third is tried.
            Item& a = rows[i];
            Item& b = rows[j];
            if (a.par[2] != b.par[2] || a.par[3] != b.par[3]) continue;
            if (b.par[7] == 0 && a.par[7] != 0) {
                b.par[5] = 1;
                a.par[1] = kiv::music::kDeletedCode;
            } else if (b.par[7] != 0 && a.par[7] == 0) {
                a.par[5] = 1;
                b.par[1] = kiv::music::kDeletedCode;
            }
        }
    }
}

}  // namespace reference

using kiv::music::Item;
using kiv::music::itemOf;
using kiv::music::ItemTable;

// A table of staves and barlines from a few places, spans and kinds, now and
// then a value out of range or no number at all.
ItemTable randomTable(std::mt19937& random) {
    auto pick = [&](std::initializer_list<float> values) {
        return *(values.begin() + std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random));
    };
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ItemTable table(2000);
    int staves = std::uniform_int_distribution<int>(1, 12)(random);
    // One table in five has its staves moved up by 22, so that spans and brackets run past staff
    // 32. With 12 staves the numbers are 23 to 34, the last two being invalid themselves.
    int top = staves + (chance(20) ? 22 : 0);
    for (int s = 1; s <= staves; ++s) {
        float n = chance(95) ? static_cast<float>(s + top - staves) : pick({0, 33, 2, 40000, nan});
        float left = chance(90) ? pick({0, 0, 5, 10}) : pick({-30, 230, 0.4f, 1e6f, nan});
        float right = pick({0, 200, 150, 226});
        table.append(itemOf({8, n, left, 0, 0, right, chance(5) ? -1.0f : 0.0f}));
    }
    int barlines = std::uniform_int_distribution<int>(0, 60)(random);
    for (int b = 0; b < barlines; ++b) {
        // Drawn from 1 to top, so in a moved table many barlines fall on staves that do not exist.
        float n = chance(95) ? static_cast<float>(std::uniform_int_distribution<int>(1, top)(random))
                             : pick({0, 33, 32.6f, 40000, nan});
        float at = chance(90) ? pick({0, 5, 10, 50, 100, 100, 150, 200, 50.2f, -0.0f})
                              : pick({-24.6f, 225.6f, 200.6f, 1e6f, nan});
        float span =
            chance(90) ? pick({0, 1, 1, 2, 3, 4, -2, static_cast<float>(staves)}) : pick({30, 256, 40000, -40000, nan});
        float par5 = pick({0, 0, 0, 1, 2, 9});
        float par7 = pick({0, 0, 1});
        Item item = itemOf({14, n, at, span, par5, 0, par7});
        if ((item.par[5] < 8 || item.par[5] == 9)) table.append(item);
    }
    // File order is not staff order.
    std::shuffle(table.rows().begin(), table.rows().end(), random);
    return table;
}

// Rows equal bit for bit (a value that is no number stays the same value).
bool sameRows(const ItemTable& a, const ItemTable& b) {
    if (a.count() != b.count()) return false;
    for (int n = 1; n <= a.count(); ++n)
        if (std::memcmp(a.row(n).par.data(), b.row(n).par.data(), sizeof a.row(n).par) != 0) return false;
    return true;
}

TEST(BarlineCheck, EveryTableGivesWhatThePlainChecksGive) {
    // The fixed seed repeats the same sequence of tables, so the number in a failure message leads
    // back to its table.
    std::mt19937 random(61);
    for (int n = 0; n < 20000; ++n) {
        ItemTable table = randomTable(random);
        // Copied before either merge runs, so both versions start from the same rows. The merges
        // are compared first; a difference there would otherwise show up as a puzzling difference
        // in findings.
        ItemTable expected = table;
        reference::handleDoubleBarLine(expected);
        handleDoubleBarLine(table);
        ASSERT_TRUE(sameRows(table, expected)) << "table " << n;
        FileCheck want = reference::Checker("A.MUS").run(expected);
        FileCheck got = processOneFile("A.MUS", table);
        ASSERT_EQ(got.findings, want.findings) << "table " << n;
        ASSERT_EQ(got.failure, want.failure) << "table " << n;
    }
}

// Values at the edges of the 16-bit whole numbers and halves around them, in
// each field the checks round: staff numbers, left ends, places and spans.
TEST(BarlineCheck, ValuesAtTheWholeNumberEdgesGiveWhatThePlainChecksGive) {
    const float edges[] = {32767, -32768, 32768, -32769, 32767.5f, 32766.5f, -32768.5f, -32767.5f,
                           0.5f,  1.5f,   2.5f,  -0.5f,  -0.0f,    24.5f,    -24.5f,    -25.5f};
    // One field at a time takes the edge value: 0 the staff number, 1 the left end, 2 the barline
    // position, 3 the span. The position is rounded after 25 is added, so 32767 overflows there
    // while -32769 fits.
    for (int field = 0; field < 4; ++field)
        for (float v : edges) {
            ItemTable table(2000);
            for (int s = 1; s <= 3; ++s)
                table.append(
                    itemOf({8, field == 0 && s == 2 ? v : static_cast<float>(s), field == 1 ? v : 0, 0, 0, 200, 0}));
            // For field 0 the edge value is on staff item 2 and on the barlines of staff 3. If it
            // overflows, the staff pass fails first; if it fits, both passes report an invalid
            // number.
            for (int s = 1; s <= 3; ++s)
                for (float at : {0.0f, 100.0f})
                    table.append(itemOf({14, field == 0 && s == 3 ? v : static_cast<float>(s),
                                         field == 2 && s == 1 ? v : at, field == 3 && s == 1 ? v : 1, 0, 0, 0}));
            ItemTable expected = table;
            reference::handleDoubleBarLine(expected);
            handleDoubleBarLine(table);
            FileCheck want = reference::Checker("A.MUS").run(expected);
            FileCheck got = processOneFile("A.MUS", table);
            EXPECT_EQ(got.findings, want.findings) << field << " " << v;
            EXPECT_EQ(got.failure, want.failure) << field << " " << v;
        }
}

}  // namespace
}  // namespace kivcbls
