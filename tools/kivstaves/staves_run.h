// The run of KivStaves: the command text split, the report created, the music
// file read (staff and barline items only) and analysed, the report written.
#pragma once

#include <string_view>

namespace kivstaves {

// A report that cannot be created: "Could not create KivStaves report file: <name>" and no report.
void writeStavesReport(std::string_view commandText);

}  // namespace kivstaves
