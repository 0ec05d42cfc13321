// Staves moved between music files: the lowest and highest staff of a table,
// the items of a second file appended with their staff numbers shifted (never
// above staff 32), and the vertical offsets of the staff items set anew.
#pragma once

#include "common/music/item_table.h"
#include "common/music/music_reader.h"
#include "platform/message.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace kiv::tools {

// The highest staff number a page holds.
inline constexpr float kTopStaff = 32;

struct StaffRange {
    std::int16_t lowest = 999;
    std::int16_t highest = 0;
    // A table without staff numbers leaves either value where it started.
    bool any() const { return lowest != 999 && highest != 0; }
};

// Over every item that is not deleted, whatever its code: a Par2 below the
// lowest or above the highest becomes it, rounded half to even.
StaffRange staffRange(const music::ItemTable& table);

struct StaffShift {
    float by = 0;                                  // added to Par2
    std::function<bool(const music::Item&)> take;  // the items appended (as read); none: every item
    std::function<void(music::Item&)> adapt;       // each shifted item, before it is stored
    platform::Message aboveTop;                    // a shifted Par2 above staff 32: shown, then the program ends
};

struct Appended {
    music::ReadStatus status = music::ReadStatus::End;  // End, or StructuralError
    int count = 0;                                      // items appended
};

// Reads `path` item by item and appends every item taken, shifted. A structural
// error shows the reader's message; the items appended stay. A full table ends
// the program with the reader's message. The reader's trailer is then that of `path`.
Appended appendShifted(music::MusicReader& reader, std::string_view path, music::ItemTable& table,
                       const StaffShift& shift);

// Par4 of the staff items (code 8) in table order: 0, distance, 2 distance, ...
void spaceStaves(music::ItemTable& table, float distance = 0);

}  // namespace kiv::tools
