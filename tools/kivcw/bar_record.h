// One bar of one voice as its record holds it: four sections from character
// 17, each closed by the byte 255 — grid cells (position, row, value), beam
// entries (position, beam code, tuplet code), slur entries (position, slur
// code) and mark entries (position and a mark code of three characters).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kivcw {

inline constexpr int kPositions = 49;  // positions 1 (left) to 49
inline constexpr int kRows = 29;       // rows 1 (B6) to 29 (B2)
inline constexpr int kMarkSlots = 50;

// Cell values besides notes (1 to 10) and rests (-1 to -10).
inline constexpr int kSharp = 115, kFlat = 102, kNatural = 110, kDot = 46;
inline constexpr int kDotRow = 15;

struct MarkSlot {
    int position = 0;  // 0: free; taken as read, up to 255
    std::string code;  // at most 3 characters, trailing blanks removed
};

struct BarModel {
    std::array<std::array<std::int16_t, kRows + 1>, kPositions + 1> grid{};
    std::array<std::int16_t, kPositions + 1> beam{};    // 0 none, 1 begin, 2 end
    std::array<std::int16_t, kPositions + 1> tuplet{};  // the tuplet size at a beam begin
    std::array<std::int16_t, kPositions + 1> slur{};    // 0 none, 1 begin, 2 end
    std::array<MarkSlot, kMarkSlots + 1> marks{};       // slots 1 to 50
};

// Fills the model from one record. False for corrupt data: a position outside
// 1 to 49 (sections 1 to 3), a row outside 1 to 29, or a section that the
// record ends inside.
bool readBar(std::string_view record, BarModel& model);

}  // namespace kivcw
