// One line of a text report written as a line printer writes it: items side by
// side (";"), or starting at the next print zone (","), the zones beginning at
// columns 1, 15, 29, 43, ... (every 14 columns); a number printed as an item of
// its own takes a sign position before its digits and one blank after them.
//
//   PrintLine().text("Files:").number(3).zone().text("First = A.MUS").str()
//   == "Files: 3      First = A.MUS"
#pragma once

#include "common/vb_numbers.h"

#include <string>
#include <string_view>

namespace kiv {

inline constexpr std::size_t kPrintZoneWidth = 14;

class PrintLine {
public:
    PrintLine& text(std::string_view item);
    // vbStr(value) followed by one blank.
    PrintLine& number(double value, Precision precision = Precision::Double);
    // The next item starts at the next print zone: 14 - (n mod 14) blanks after
    // the n characters written, so at least one.
    PrintLine& zone();
    const std::string& str() const { return line_; }

private:
    std::string line_;
};

}  // namespace kiv
