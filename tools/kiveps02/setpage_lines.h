// The setpage statement that KivEps02 removes from SCORE's EPS files: a line
// whose tokens, the line trimmed, number exactly 11 and begin with
// "statusdict", "/setpage", "known". The same test counts and drops a line, so
// a file is reported adapted exactly when a line left it.
#pragma once

#include "tools/eps/eps_lines.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiveps02 {

bool isSetpageStatement(std::string_view lineAsRead);

// The file without its setpage lines; every other line and line end as read.
std::string withoutSetpageLines(const std::vector<kiv::eps::EpsLine>& lines);

}  // namespace kiveps02
