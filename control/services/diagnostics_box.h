// The box every switchboard form shows on a double click of its background:
// the build date, the folders in use and the state of the names file.
#pragma once

#include "common/program_version.h"

#include <string>
#include <string_view>

namespace kiv::services {

// The build date written out as the version information carries it
// ("12-21-2026" -> "December 21, 2026"); a text of another form stays as it is.
std::string buildDateText(std::string_view stampDate);

// The box's text: the current folder, the initial folder and the names file
// with its date and time, or "(File not existing)".
std::string diagnosticsText(std::string_view initialFolder, std::string_view namesFilePath);

// Shows the box (information icon) titled "KIV build date: " + the build date.
void DiagnosticsBox(std::string_view initialFolder, std::string_view namesFilePath,
                    const ProgramVersion& version = thisProgramVersion());

}  // namespace kiv::services
