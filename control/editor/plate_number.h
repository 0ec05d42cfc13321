// The Text (16) tab's "Generate plate number": the project's plate number put
// on every page, centred at the bottom or at the outer side of the page (odd
// pages right, even pages left, the parity taken from the file name's last
// digit), after removing every text that holds it already, whatever its size.
#pragma once

#include "edits.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiv::editor {

struct PlateOptions {
    bool active = false;  // "Generate plate number" with one of its two position options
    bool sides = false;   // "Sides as page nr."; else "Center bottom"
    float mid = 0, right = 0, vertical = -15;
    std::string text = {};  // the plate text: the project's plate-number font and number
    float size = 0;
};
PlateOptions plateOptions(forms::Form& panel, std::string_view plateText, std::string_view plateSize);

// The horizontal position for the file: the mid position, or for page sides
// the right position when the file name's last digit is odd, else 0.
float platePosition(const PlateOptions& options, std::string_view path);

// The plate number on one page. False when the table has no room for it: the
// file is then left as it was (the old plate numbers stay).
bool generatePlateNumber(music::ItemTable& table, const PlateOptions& options, std::string_view path,
                         RunCounters& counters, std::vector<std::string>& report);

}  // namespace kiv::editor
