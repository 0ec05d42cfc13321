/*
 * Checks the barlines of one item table against its staves and against each other, and separately
 * merges plain barlines that share a place. A Checker first records the staves, then sorts the
 * barlines into slot sets, carries brackets and spans upward, and last compares the staves of a
 * system. Each pass builds on what the earlier ones stored, so their order is fixed. A finding is
 * noted and the checks go on, while a CheckFailure ends them and keeps the findings made so far.
 * handleDoubleBarLine shares no state with the Checker and changes its table in place.
 */
#include "barline_check.h"

#include "common/vb_format.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kivcbls {
namespace {

using kiv::music::Item;
using kiv::music::ItemTable;

constexpr int kStaves = 32;
constexpr int kSlots = 250;
constexpr int kSlotOffset = 25;  // slot 1 holds position -24
constexpr float kLeftLimit = -24;
// 225 + 25 is slot 250, so the two limits match the first and the last usable slot.
constexpr float kRightLimit = 225;

// A set of barline slots (0 .. kSlots), visited in ascending order.
class Slots {
public:
    // Slot 70 is bit 6 of word 1. The slot is not checked here, so callers must keep it within 0
    // to kSlots.
    void set(std::size_t slot) { words_[slot / 64] |= std::uint64_t{1} << (slot % 64); }
    bool operator[](std::size_t slot) const { return (words_[slot / 64] >> (slot % 64) & 1) != 0; }
    bool operator==(const Slots&) const = default;
    template <typename Visit>
    void forEach(Visit visit) const {
        // Each round visits the lowest set bit and then clears it with bits - 1. The word is
        // copied first, so a slot set in it during the visit is not seen.
        for (std::size_t w = 0; w < words_.size(); ++w)
            for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1)
                visit(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }

private:
    // (250 + 64) / 64 gives four words, or 256 bits, enough for slots 0 to 250.
    std::array<std::uint64_t, (kSlots + 64) / 64> words_{};
};

bool isBarline(const Item& item) { return item.code() == kiv::music::kBarlineCode; }
bool isPlainBarline(const Item& item) { return isBarline(item) && item.par[5] == 0; }

std::string position(float value) { return kiv::vbFormat(value, "##0.0000"); }

// A value the checks cannot take; ends the checks of the file.
struct CheckFailure {
    std::string description;
};

// Serves a single run: the result is moved out at the end and the staves are not reset. p_ and q_
// are loop counters kept as members so that a failure message can tell how far the checks had
// come.
class Checker {
public:
    explicit Checker(std::string_view path) : path_(path) {}

    FileCheck run(const ItemTable& table) {
        try {
            staffPass(table);
            barlinePass(table);
            heavyBrackets();
            spans();
            systems();
        } catch (const CheckFailure& f) {
            result_.failure =
                "Programming error. p=" + std::to_string(p_) + ", q=" + std::to_string(q_) + "\r\n" + f.description;
        }
        // A member is not moved by a plain return, so the move is spelled out to avoid copying the
        // findings.
        return std::move(result_);
    }

private:
    // A staff's barline slots as bit sets; the spans are read only at the slots
    // whose barline set one, so their table is left uncleared.
    struct Staff {
        bool present = false;
        float left = 0, right = 0;
        bool heavy = false;
        // The number of staves the heavy bracket covers, its own included.
        int up = 0;
        // Holds the barlines that start on this staff and, after spans(), those that reach it from
        // below; spanned holds just the former.
        Slots mark;
        Slots spanned;
    };

    // The table is flat with 251 entries a staff, so staff 2, slot 5 is entry 507.
    int& span(int staff, std::size_t slot) { return spans_[static_cast<std::size_t>(staff) * (kSlots + 1) + slot]; }
    // Gives 0 where no barline starts, which also keeps entries that were not written from being
    // read.
    int spanAt(int staff, std::size_t slot) {
        return staves_[static_cast<std::size_t>(staff)].spanned[slot] ? span(staff, slot) : 0;
    }

    void finding(const std::string& text) { result_.findings.push_back(path_ + text); }

    static int wholeNumber(float value, std::string_view what) {
        // A whole number in range is itself (as vbCInt gives it); others are rounded.
        if (value >= -32768.0f && value <= 32767.0f) {
            auto whole = static_cast<int>(value);
            if (static_cast<float>(whole) == value) return whole;
        }
        if (auto n = kiv::vbCInt(value)) return *n;
        throw CheckFailure{"Overflow: " + std::string(what) + " " + kiv::vbPlain(value, kiv::Precision::Single) +
                           " is no 16-bit whole number."};
    }

    Staff& staff(int n) {
        // Besides bad numbers this catches spans that reach above staff 32: the throw ends the
        // checks of the file.
        if (n < 1 || n > kStaves) throw CheckFailure{"Staff " + std::to_string(n) + " lies outside staves 1 to 32."};
        return staves_[static_cast<std::size_t>(n)];
    }

    void staffPass(const ItemTable& table) {
        for (p_ = 1; p_ <= table.count(); ++p_) {
            const Item& item = table.row(p_);
            if (item.code() != kiv::music::kStaffCode) continue;
            int s = wholeNumber(item.par[2], "the staff number");
            q_ = s;
            if (s < 1 || s > kStaves) {
                finding(", Invalid Code8 staff number. Staff=" + std::to_string(s));
                continue;
            }
            Staff& st = staff(s);
            // A duplicate is reported but still taken, so the later item's ends replace the
            // earlier ones.
            if (st.present) finding(", Duplicate staff number " + std::to_string(s));
            st.present = true;
            st.left = item.par[3];
            // A right end of 0 stands for 200.
            st.right = item.par[6] == 0 ? 200.0f : item.par[6];
            // Written as a negated range so that NaN counts as outside. The staff stays recorded
            // after this finding, and its barlines are still checked.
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
            // Only a finding spells the staff out.
            auto staffText = [s] { return std::to_string(s); };
            if (s < 1 || s > kStaves) {
                finding(", Invalid Code14 staff number. Staff=" + staffText());
                continue;
            }
            // Relies on staffPass having seen the whole table, so a staff item may come after its
            // barlines. A barline refused here or by a later test is left out of all further
            // passes.
            Staff& st = staff(s);
            if (!st.present) {
                finding(", Code14 item for which there is no staff. Staff=" + staffText());
                continue;
            }
            // A position of 10.4 becomes 35.4 and lands in slot 35, so barlines less than a unit
            // apart can share a slot and count as overlapping.
            int slot = wholeNumber(item.par[3] + static_cast<float>(kSlotOffset), "the barline position");
            if (slot < 1 || slot > kSlots) {
                finding(", Code14 Par3 outside Score limits. Staff=" + staffText());
                continue;
            }
            float par3 = item.par[3];
            // Half a unit is allowed at both ends: a staff from 0 to 200 takes barlines from -0.5
            // to 200.5.
            if (!(par3 >= st.left - 0.5f && par3 <= st.right + 0.5f)) {
                finding(", Barline outside limits of staff. Staff=" + staffText() + " (" + position(st.left) + "/" +
                        position(st.right) + "), Barline Par3=" + position(par3));
                continue;
            }
            auto at = static_cast<std::size_t>(slot);
            // A heavy bracket sets no mark, so it plays no part when systems() compares barlines.
            if (item.par[5] == 9) {
                if (st.heavy)
                    finding(", Heavy bracket Code14 bottom overlap. Staff=" + staffText() + ", Par3=" + position(par3));
                st.heavy = true;
                st.up = stavesUp(item.par[4]);
                if (st.up == 0) st.up = 1;
            } else {
                if (st.mark[at]) finding(", Code14 bottom overlap. Staff=" + staffText() + ", Par3=" + position(par3));
                st.mark.set(at);
                int wide = wholeNumber(item.par[4], "the barline span");
                // A span of 0 counts as 1, the barline's own staff. A negative one is stored as it
                // is and loses its sign in spans(). When two barlines share a slot, the span of
                // the later one stands.
                span(s, at) = wide == 0 ? 1 : wide;
                st.spanned.set(at);
            }
        }
    }

    // The value is rounded before the range is tested, so 255.4 passes as 255. NaN fails both
    // comparisons and throws.
    static int stavesUp(float value) {
        double n = kiv::roundHalfEven(value);
        if (n >= 0 && n <= 255) return static_cast<int>(n);
        throw CheckFailure{"Overflow: the staves up value " + kiv::vbPlain(value, kiv::Precision::Single) +
                           " of a heavy bracket is outside 0 to 255."};
    }

    void heavyBrackets() {
        for (int s = 1; s <= kStaves; ++s) {
            p_ = s;
            Staff& bottom = staves_[static_cast<std::size_t>(s)];
            if (!bottom.heavy) continue;
            // A bracket on staff 3 with 4 staves up covers staves 3 to 6.
            int last = s + bottom.up - 1;
            for (int t = s + 1; t <= last; ++t) {
                // Staff 33 gives a finding, anything beyond ends the checks: from staff 31, 3
                // staves up is reported and 4 throws.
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
            // Goes on above the covered staves. They are now flagged heavy, perhaps with up still
            // 0, and such a staff taken as a bottom would set s back by one and repeat without
            // end.
            s = last;
        }
    }

    // Each barline marks the staves its span covers, bottom staves and slots in order.
    void spans() {
        for (p_ = 1; p_ <= kStaves; ++p_) {
            // The visit follows spanned and writes to mark, so barlines carried up from below do
            // not spread a second time.
            staves_[static_cast<std::size_t>(p_)].spanned.forEach([&](std::size_t at) {
                q_ = static_cast<int>(at);
                int& wide = span(p_, at);
                wide = std::abs(wide);
                // A span of 3 on staff 2 marks staves 3 and 4.
                for (int k = p_ + 1; k <= p_ + wide - 1; ++k) staff(k).mark.set(at);
            });
        }
        // Until the slot loop in systems() runs, a failure message shows this value, 251, for q.
        q_ = kSlots + 1;
    }

    void systems() {
        for (p_ = 1; p_ <= kStaves; ++p_) {
            const Staff& bottom = staves_[static_cast<std::size_t>(p_)];
            if (!bottom.present) continue;
            int leftEnd = wholeNumber(bottom.left, "the staff's left end");
            // The system's barline stands at the staff's left end.
            int slot = leftEnd + kSlotOffset;
            // A staff without a barline at its left end is the bottom of no system and is passed
            // over. A left end of 0 looks at slot 25.
            if (slot < 1 || slot > kSlots || !bottom.mark[static_cast<std::size_t>(slot)]) continue;
            // Staff 3 with a span of 4 gives top 6. If the mark comes from a lower staff alone,
            // spanAt is 0, top falls below p_ and nothing is compared, so inner staves of a system
            // are not judged again.
            int top = p_ + spanAt(p_, static_cast<std::size_t>(slot)) - 1;
            // Equal sets can give no finding, so the slot by slot search runs just where there is
            // a difference to name. The test of top comes first because sameMarks indexes the
            // staves unchecked.
            if (top <= kStaves && sameMarks(bottom, top)) continue;
            for (q_ = 1; q_ <= kSlots; ++q_) {
                auto at = static_cast<std::size_t>(q_);
                for (int k = p_ + 1; k <= top; ++k) {
                    if (bottom.mark[at] != staff(k).mark[at])
                        finding(", Inequality of vertical barlines within a system. Bottom staff=" +
                                std::to_string(p_) + ", Problem staff=" + std::to_string(k) +
                                ", Par3=" + std::to_string(q_ - kSlotOffset) + ", (fraction ignored)");
                }
            }
        }
    }

    // Whether every staff above the bottom one up to `top` has the bottom staff's barlines.
    bool sameMarks(const Staff& bottom, int top) const {
        for (int k = p_ + 1; k <= top; ++k)
            if (staves_[static_cast<std::size_t>(k)].mark != bottom.mark) return false;
        return true;
    }

    std::string path_;
    FileCheck result_;
    // Sized so that staff numbers from 1 index it directly; entry 0 stays unused.
    std::array<Staff, kStaves + 2> staves_{};
    std::unique_ptr<int[]> spans_ = std::make_unique_for_overwrite<int[]>((kStaves + 2) * (kSlots + 1));
    int p_ = 0;
    int q_ = 0;
};

}  // namespace

// Rows are not removed: a merged barline gets the deleted code and keeps its index, so the indexes
// gathered in plain stay valid throughout.
void handleDoubleBarLine(ItemTable& table) {
    std::vector<Item>& rows = table.rows();
    // Only plain barlines of one staff and place meet, and a merge makes no new
    // plain barline: each group of them is merged on its own, in file order. A
    // staff or place that is no number meets none.
    std::vector<std::size_t> plain;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (isPlainBarline(rows[i]) && !std::isnan(rows[i].par[2]) && !std::isnan(rows[i].par[3])) plain.push_back(i);
    auto samePlace = [&](std::size_t i, std::size_t j) {
        return rows[i].par[2] == rows[j].par[2] && rows[i].par[3] == rows[j].par[3];
    };
    // NaN was kept out above because it would break the ordering the sort needs. The sort is
    // stable, so rows of one place stay in file order.
    std::stable_sort(plain.begin(), plain.end(), [&](std::size_t i, std::size_t j) {
        if (rows[i].par[2] != rows[j].par[2]) return rows[i].par[2] < rows[j].par[2];
        return rows[i].par[3] < rows[j].par[3];
    });
    for (auto first = plain.begin(); first != plain.end();) {
        // The first row matches itself, so last lies beyond first and the outer loop moves on.
        auto last = std::find_if(first, plain.end(), [&](std::size_t k) { return !samePlace(k, *first); });
        for (auto i = first; i != last; ++i) {
            // An earlier round may have merged this row, so it is tested again before it looks for
            // a partner.
            if (!isPlainBarline(rows[*i])) continue;
            for (auto j = first; j != last; ++j) {
                if (j == i || !isPlainBarline(rows[*j])) continue;
                Item& a = rows[*i];
                Item& b = rows[*j];
                // Two barlines merge when exactly one has par[7] of 0. With 0 and 3, the one with
                // 0 stays and gets par[5] of 1, and the other is marked deleted. Two zeros or two
                // other values are left alone.
                if (b.par[7] == 0 && a.par[7] != 0) {
                    b.par[5] = 1;
                    a.par[1] = kiv::music::kDeletedCode;
                } else if (b.par[7] != 0 && a.par[7] == 0) {
                    a.par[5] = 1;
                    b.par[1] = kiv::music::kDeletedCode;
                }
            }
        }
        first = last;
    }
}

// A new Checker for each call keeps staves and findings of one file out of the next.
FileCheck processOneFile(std::string_view path, const ItemTable& table) { return Checker(path).run(table); }

}  // namespace kivcbls
