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

// The report file as the run goes: each flush appends the lines added since the
// last one, so that a run the program ends in the middle of leaves its header and
// every file it went through. The last lines are flushed when it goes out of
// scope, also while the program ends.
class ReportFile {
public:
    ReportFile(std::string path, const std::vector<std::string>& lines) : path_(std::move(path)), lines_(lines) {}
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;
    ~ReportFile() { flush(); }

    bool flush();

private:
    std::string path_;
    const std::vector<std::string>& lines_;
    std::size_t written_ = 0;
};

// `plateNumber`: the project's plate-number font prefix and text.
std::vector<std::string> summaryLines(forms::Form& panel, const RunCounters& counters, std::string_view plateNumber);

}  // namespace kiv::editor
