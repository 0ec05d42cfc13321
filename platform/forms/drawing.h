// What a program draws on a picture box, kept as a display list.
#pragma once

#include <string>
#include <vector>

namespace kiv::forms {

struct DrawOp {
    enum class Kind { Line, Box, FilledBox, Circle, Point, Text };
    Kind kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips; a circle's centre and (radius, 0)
    int color = 0;                          // 0xRRGGBB
    std::string text;
};

class Drawing {
public:
    void clear();  // Cls: also puts the pen back to (0, 0)
    void line(double x1, double y1, double x2, double y2, int color);
    void box(double x1, double y1, double x2, double y2, int color, bool filled = false);
    void circle(double x, double y, double radius, int color);
    void point(double x, double y, int color);
    // Print: the text at the pen, which moves below it.
    void print(const std::string& text, int color, double lineHeight);

    double currentX = 0, currentY = 0;
    const std::vector<DrawOp>& ops() const { return ops_; }

private:
    std::vector<DrawOp> ops_;
};

std::string describe(const DrawOp& op);  // "line 0,0 100,200 #FF0000"

}  // namespace kiv::forms
