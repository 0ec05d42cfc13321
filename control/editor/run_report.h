// The lines of the batch editor's run report KIVEDIT.PRN: the header, and the
// summary lines of the selected tab and its options, evaluated after the loop.
#pragma once

#include "edits.h"

#include "platform/forms/form.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiv::editor {

inline constexpr std::string_view kReportName = "KIVEDIT.PRN";

// "KIV Edit run <date> <time>", a blank line, "File" padded to the path
// column's width (the longest name, at least 4) and as many dashes.
// `title` comes first, directly followed by the date.
std::vector<std::string> reportHeader(std::string_view date, std::string_view time, std::string_view longestName,
                                      std::string_view title = "KIV Edit run ");

// `plateNumber`: the project's plate-number font prefix and text.
std::vector<std::string> summaryLines(forms::Form& panel, const RunCounters& counters, std::string_view plateNumber);

}  // namespace kiv::editor
