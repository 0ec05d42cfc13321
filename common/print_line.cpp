/*
 * Builds a report line by appending to one string, whose length serves as the print position for
 * zone().
 */
#include "common/print_line.h"

namespace kiv {

PrintLine& PrintLine::text(std::string_view item) {
    line_ += item;
    return *this;
}

PrintLine& PrintLine::number(double value, Precision precision) {
    appendStr(line_, value, precision);
    line_ += ' ';
    return *this;
}

PrintLine& PrintLine::zone() {
    line_.append(kPrintZoneWidth - line_.size() % kPrintZoneWidth, ' ');
    return *this;
}

}  // namespace kiv
