// The numbers of a listing (.PMX): the tabular (fixed-width) and condensed
// (shortest) forms of codes, staves and parameters, and the texts of the values
// a listing has met, kept so that a value repeated throughout a file is
// formatted once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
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

// appendNumber through the texts already made: the same bytes, each value's
// text made once for as long as it stays among the last ones met.
class NumberTexts {
public:
    explicit NumberTexts(NumberForm form) : form_(form) {}

    void append(std::string& out, float value, NumberRole role);

private:
    struct Entry {
        std::uint64_t key = 0;  // the value's bits, its role and a mark of use
        std::array<char, 15> text{};
        std::uint8_t size = 0;
    };
    static constexpr int kSlotBits = 10;

    NumberForm form_;
    std::vector<Entry> entries_ = std::vector<Entry>(std::size_t{1} << kSlotBits);
};

}  // namespace kiv::maintenance
