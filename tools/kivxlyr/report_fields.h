// The two number fields of the lyrics reports: a whole number right-aligned in
// a width (asterisks when it does not fit), and a number of eight characters
// whose decimal point stands in column 5.
#pragma once

#include <string>

namespace kivxlyr {

std::string myFormatI(long value, int width);
std::string myFormatR(float value);

}  // namespace kivxlyr
