// Numbers as the programs format them with a digit pattern ("00", "##0.###",
// "###.###", "0000.000"): "0" is a digit always written, "#" one written only
// when it carries a digit; the point is always written when the pattern has
// one. Values are rounded half away from zero at the last decimal.
#pragma once

#include <string>
#include <string_view>

namespace kiv {

std::string vbFormat(double value, std::string_view pattern);

}  // namespace kiv
