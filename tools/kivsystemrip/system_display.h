// The display of the system mover: up to six pages side by side from the
// first page shown, each a column with its page number, its systems and
// staves, the count box with "+" and "-", one box per system stacked from the
// top system down, and a frame around it. Pure: it is laid out from the system
// table, and the panel shows it (the columns as controls, the boxes and frames
// drawn on the picture below the rule).
#pragma once

#include "page_systems.h"
#include "platform/forms/palette.h"
#include "system_moves.h"

#include <string>
#include <vector>

namespace kivsystemrip {

inline constexpr int kRule = 2880;  // y of the rule under the fixed controls: the display's reference
inline constexpr int kBoxWidth = 1095, kBoxHeight = 255;
using kiv::forms::kBlue;
using kiv::forms::kLightYellow;
using kiv::forms::kRed;

struct DisplayColumn {
    int page = 0;
    int systems = 0;
    int staves = 0;
    int base = 0;         // (column - 1) * 1440
    bool locked = false;  // the last page in group mode: its count cannot be changed
};

struct SystemBox {
    int system = 0;  // its number in the table, from 1
    int left = 0, top = 0;
    std::string caption;  // "System 3"
    std::string toolTip;
};

struct FrameLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct SystemDisplay {
    std::vector<DisplayColumn> columns;
    std::vector<SystemBox> boxes;
    std::vector<FrameLine> lines;  // five per column
    int frameColor = kBlue;
    int bottom = 0;       // B: the lowest box's bottom + 120
    int panelHeight = 0;  // B + 600; 0 for an empty table (the height stays)
    bool leftButtons = false, rightButtons = false;
    int outputPages = 0;
};

SystemDisplay layoutDisplay(const std::vector<SystemRow>& table, int firstPage, Mode mode);

// "AUTO" + the page in at least four digits + "." + suffix.
std::string outputName(int page, const std::string& suffix);

// The staves and systems of the page of a system (x from 1).
int numberOfSystemsThisPage(const std::vector<SystemRow>& table, int x);
int numberOfStaves(const std::vector<SystemRow>& table, int x);

}  // namespace kivsystemrip
