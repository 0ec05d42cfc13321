// The support report KIVDEBUG.TXT (the help menu's Support entry): the
// switchboard's version and the moment, the current folder, every program,
// companion, data file and linked outside program of the suite with its date
// or "not located", and a copy of KIVCNTRL.INI.
#pragma once

#include "control/shell/shared_values.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiv::shell {

inline constexpr std::string_view kSupportReportName = "KIVDEBUG.TXT";

// The report's lines as FileTest and FileInclude append them.
class SupportReport {
public:
    void line(std::string text) { lines_.push_back(std::move(text)); }
    // One line for the file: its name dotted to 54 characters, then its date and
    // time (padded to 32), two blanks and its name as the folder lists it when
    // that differs; or "not located".
    void FileTest(std::string_view name);
    // An empty line, "File contents of " + name + ":", 29 dashes, and every line of
    // the file unchanged (nothing after the dashes when it cannot be read).
    void FileInclude(std::string_view name);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// " " + 45 hyphens + " " + title + " " + hyphens up to 89 characters.
std::string sectionLine(std::string_view title);

// The whole report for these settings, at the platform clock's moment.
std::vector<std::string> supportReportLines(const SharedValues& values);

// mnuDebug: asks, writes KIVDEBUG.TXT in the current folder, says where it is
// and shows it in the user's editor.
void writeSupportReport(const SharedValues& values);

}  // namespace kiv::shell
