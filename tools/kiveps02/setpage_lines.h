// The setpage lines that KivEps02 removes from SCORE's EPS files. The setpage
// statement is a line whose tokens, the line trimmed, number exactly 11 and
// begin with "statusdict", "/setpage", "known"; a file that holds one is
// rewritten. The rewrite drops every such line, and every line whose tokens are
// the whole statement with another token count ("statusdict /setpage known
// { ... } if"), and keeps every other line with its end as read: the words shown
// in a string, in a comment or after other code stay, as do the bytes of binary
// and data sections.
#pragma once

#include "common/eps/eps_lines.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiveps02 {

bool isSetpageStatement(std::string_view lineAsRead);
// A line the rewrite drops.
bool isSetpageLine(std::string_view lineAsRead);

struct WithoutSetpage {
    std::string bytes;
    int dropped = 0;  // lines that left the file
};
WithoutSetpage withoutSetpageLines(const std::vector<kiv::eps::EpsLine>& lines);

}  // namespace kiveps02
