/*
 * Records each drawing call as an entry of a display list, in call order, and moves the pen to
 * where the call ends. The list grows until it is cleared, and describe() turns one entry into a
 * line of text.
 */
#include "platform/forms/drawing.h"

#include <cstdio>

namespace kiv::forms {

void Drawing::clear() {
    ops_.clear();
    currentX = currentY = 0;
}

void Drawing::line(double x1, double y1, double x2, double y2, int color) {
    ops_.push_back({DrawOp::Kind::Line, x1, y1, x2, y2, color, {}});
    currentX = x2;
    currentY = y2;
}

void Drawing::box(double x1, double y1, double x2, double y2, int color, bool filled) {
    ops_.push_back({filled ? DrawOp::Kind::FilledBox : DrawOp::Kind::Box, x1, y1, x2, y2, color, {}});
    currentX = x2;
    currentY = y2;
}

void Drawing::circle(double x, double y, double radius, int color) {
    // The radius travels in x2, where describe() reads it back; y2 is unused.
    ops_.push_back({DrawOp::Kind::Circle, x, y, radius, 0, color, {}});
    currentX = x;
    currentY = y;
}

void Drawing::point(double x, double y, int color) {
    ops_.push_back({DrawOp::Kind::Point, x, y, x, y, color, {}});
    currentX = x;
    currentY = y;
}

void Drawing::print(const std::string& text, int color, double lineHeight) {
    ops_.push_back({DrawOp::Kind::Text, currentX, currentY, currentX, currentY, color, text});
    // The pen returns to the left edge, not to the column where the text began: printing at (50,
    // 10) with line height 200 leaves it at (0, 210).
    currentX = 0;
    currentY += lineHeight;
}

namespace {

std::string number(double v) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 100.0 gives "100", 1234567 gives
    // "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string point(double x, double y) { return number(x) + "," + number(y); }

}  // namespace

std::string describe(const DrawOp& op) {
    char color[16];
    // The mask limits the colour to six hex digits, so a negative value or higher bits cannot
    // lengthen it.
    std::snprintf(color, sizeof color, "#%06X", op.color & 0xFFFFFF);
    switch (op.kind) {
        case DrawOp::Kind::Line: return "line " + point(op.x1, op.y1) + " " + point(op.x2, op.y2) + " " + color;
        case DrawOp::Kind::Box: return "box " + point(op.x1, op.y1) + " " + point(op.x2, op.y2) + " " + color;
        case DrawOp::Kind::FilledBox:
            return "filled box " + point(op.x1, op.y1) + " " + point(op.x2, op.y2) + " " + color;
        case DrawOp::Kind::Circle: return "circle " + point(op.x1, op.y1) + " radius " + number(op.x2) + " " + color;
        case DrawOp::Kind::Point: return "point " + point(op.x1, op.y1) + " " + color;
        case DrawOp::Kind::Text: return "text " + point(op.x1, op.y1) + " " + color + " " + op.text;
    }
    return {};
}

}  // namespace kiv::forms
