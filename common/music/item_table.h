// The item table: the in-memory form of one music file, and the helpers the
// panels use on it (sort, staff and barline marks, exch).
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiv::music {

// The most parameters any program keeps of an item (Par1 .. Par22).
inline constexpr int kMaxPar = 22;
// Par1 of an item deleted in memory; no writer writes it.
inline constexpr float kDeletedCode = 999.0f;

// The item codes (Par1) the programs compare with.
inline constexpr int kNoteCode = 1;
inline constexpr int kRestCode = 2;
inline constexpr int kClefCode = 3;
inline constexpr int kLineCode = 4;
inline constexpr int kSlurCode = 5;
inline constexpr int kBeamCode = 6;
inline constexpr int kStaffCode = 8;
inline constexpr int kSymbolCode = 9;
inline constexpr int kNumberCode = 10;
inline constexpr int kMemberCode = 11;  // library member: text, the 5-character member name
inline constexpr int kDummyCode = 13;
inline constexpr int kBarlineCode = 14;
inline constexpr int kEpsCode = 15;  // imported EPS file: text, the file name
inline constexpr int kTextCode = 16;
inline constexpr int kKeySignatureCode = 17;
inline constexpr int kTimeSignatureCode = 18;

struct Item {
    // par[1] .. par[kMaxPar]; par[0] is unused so that par[n] is Parn.
    std::array<float, kMaxPar + 1> par{};
    std::string text;  // codes 11, 15, 16; single-byte characters

    float code() const { return par[1]; }
    void setCode(float code) { par[1] = code; }  // one of the named codes above
    bool operator==(const Item&) const = default;
};

// Rows in file order, at most `limit` of them. The rows are reserved at once (and
// one more, the row a load writes an item into before it knows it fits), so
// loading allocates nothing per item but texts beyond the small-string size.
class ItemTable {
public:
    explicit ItemTable(int limit = 2000) : limit_(limit) {
        rows_.reserve(static_cast<std::size_t>(std::max(limit, 0)) + 1);
    }

    int limit() const { return limit_; }
    int count() const { return static_cast<int>(rows_.size()); }
    bool full() const { return count() >= limit_; }
    // False when the table is full; the item is then not stored.
    bool append(const Item& item) {
        if (full()) return false;
        rows_.push_back(item);
        return true;
    }
    void clear() { rows_.clear(); }

    // Row n, counted from 1 as the programs count items. A row outside 1 .. count()
    // throws std::out_of_range: a fault of the caller, never a read past the table.
    Item& row(int n) { return rows_.at(static_cast<std::size_t>(n - 1)); }
    const Item& row(int n) const { return rows_.at(static_cast<std::size_t>(n - 1)); }
    std::vector<Item>& rows() { return rows_; }
    const std::vector<Item>& rows() const { return rows_; }

private:
    int limit_;
    std::vector<Item> rows_;
};

// Parameter values by value (-0 equals 0), NaN after every number: a total
// order (-1, 0, 1), so that a sort ends on any table a file can produce.
int compareValues(float a, float b);

// Staff number descending and, within a staff, horizontal position ascending,
// then (with thenPar4) Par4 ascending; items with equal keys keep their order.
void sort_item_table(ItemTable& table, bool thenPar4 = false);

// From staff 1 up to `topStaff`: each staff item is the bottom staff of a
// system (Par20 = 1) whose barlines on that staff mark it: Par20 = 1 on those
// at the staff's position, -1 on its braces and brackets, and Par19 = the
// staves they span (at least 1); the staves spanned are passed over. Code-10
// items with Par5 = 0 get Par5 = 1.
void MarkStaffBarlines(ItemTable& table, int topStaff = 32);

// The kinds of value the programs exchange (dates are held as doubles).
template <typename T>
concept Exchangeable =
    std::same_as<T, std::int16_t> || std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string>;

template <Exchangeable T>
void exch(T& a, T& b) {
    T t = std::move(a);
    a = std::move(b);
    b = std::move(t);
}

}  // namespace kiv::music
