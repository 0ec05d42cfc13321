// The numbers of a listing (.PMX): the tabular (fixed-width) and condensed
// (shortest) forms of codes, staves and parameters, and the texts of the values
// a listing has met, kept so that a value repeated throughout a file is
// formatted once.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::maintenance {

enum class NumberForm { Tabular, Condensed };

std::string formatCode(float value, NumberForm form);
std::string formatStaff(float value, bool textItem, NumberForm form);
std::string formatParameter(float value, NumberForm form);

// Where a number stands: a code or a staff, the staff of a text (one place wider
// in the tabular form), or a parameter.
enum class NumberRole : std::uint8_t { Whole, WideWhole, Parameter };

void appendNumber(std::string& out, float value, NumberRole role, NumberForm form);

// The texts of the values a listing has met: appendNumber's bytes, each
// value's text made once for as long as it stays among the last ones met.
class NumberTexts {
public:
    // The characters readable behind a kept text's first.
    static constexpr std::size_t kKeptRoom = 15;

    explicit NumberTexts(NumberForm form) : form_(form) {}

    // The text kept for the value in that role; empty when there is none.
    std::string_view kept(float value, NumberRole role) const {
        const Entry& entry = entries_[slot(value, role)];
        return entry.key == key(value, role) ? std::string_view(entry.text.data(), entry.size) : std::string_view();
    }
    // Appends the value's text, made anew, and keeps it (when it is not longer than kKeptRoom).
    void append(std::string& out, float value, NumberRole role);

private:
    struct Entry {
        std::uint64_t key = 0;  // the value's bits, its role and a mark of use
        std::array<char, kKeptRoom> text{};
        std::uint8_t size = 0;
    };
    static constexpr int kSlotBits = 10;

    static std::uint64_t key(float value, NumberRole role) {
        return std::uint64_t{1} << 40 | std::uint64_t{static_cast<std::uint8_t>(role)} << 32 |
               std::bit_cast<std::uint32_t>(value);
    }
    static std::size_t slot(float value, NumberRole role) {
        return ((std::bit_cast<std::uint32_t>(value) * 0x9E3779B1u) >> (32 - kSlotBits)) ^
               static_cast<std::uint8_t>(role);
    }

    NumberForm form_;
    std::vector<Entry> entries_ = std::vector<Entry>(std::size_t{1} << kSlotBits);
};

}  // namespace kiv::maintenance
