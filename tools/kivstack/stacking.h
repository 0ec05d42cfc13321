// Stacking music files into one: each file keeps its own staves, numbered
// again without gaps from 1 and shifted above the staves of the files stacked
// below it. The staff-use table tells which staves of which file count.
#pragma once

#include "common/music/item_table.h"

#include <array>
#include <string>
#include <vector>

namespace kivstack {

using kiv::music::Item;

inline constexpr int kMostStaves = 255;
inline constexpr int kItemLimit = 4000;

// Staff items per file position (1 ..) and staff number (1 .. 255).
class StaffUse {
public:
    explicit StaffUse(int maximum) : maximum_(maximum) {}

    int maximum() const { return maximum_; }
    int total() const { return total_; }
    void clear();
    // Counts the staff items of the file at `position`; gives its staff list ("1, 2(2), 3").
    std::string count(int position, const std::vector<Item>& items);
    bool counted(int position, int staff) const;
    int countedStaves(int position) const;
    // How many counted staves of the file lie up to and including the item's staff;
    // a staff that is no whole number from 1 to the maximum counts them all.
    int rank(int position, float staff) const;

private:
    int maximum_;
    int total_ = 0;
    std::vector<std::array<int, kMostStaves + 1>> use_;
};

// "1 - 4" for a run of three or more consecutive staves, else the list as it is.
std::string shortenedRange(const std::string& list);

// The file part of a path: after its last "\".
std::string nameOnly(const std::string& path);

// The text item naming the top and the bottom file of the stack.
Item markText(const std::string& top, const std::string& bottom);

// The checks and changes of a single system barline over all staves. On a
// refusal, `messages` holds the information boxes and `refusal` the last, critical one.
struct SystemBarline {
    std::vector<std::string> messages;
    std::string refusal;
};
SystemBarline setOneBarline(std::vector<Item>& items);

}  // namespace kivstack
