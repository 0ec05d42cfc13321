// The control file KIVEXTRACT.TXT of the extraction by instrument: the
// instrument list, and per system its music file and which staff carries which
// instrument ("Staff=1/3.5,2/7,").
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kivxtract {

struct SystemEntry {
    std::string file;
    std::vector<std::pair<int, float>> staves;  // (staff, instrument id), ids not 0
};

struct XtractControl {
    std::vector<float> instruments;  // in list order; the order of the output staves
    std::vector<SystemEntry> systems;
    std::string outputFolder;  // of the last File= line, with its trailing "\"; empty without one
    // A NumberInstruments= or NumberSystems= line whose value no list of 16-bit
    // count can hold, left out: what the user is told of it.
    std::vector<std::string> skipped;
};

XtractControl readControl(const std::vector<std::string>& lines);

// The staff list of a Staff= line: each entry staff "/" id ","; an entry without
// its comma, the rest without "/", and ids 0 are left out.
std::vector<std::pair<int, float>> staffList(std::string_view list);

// The output file of system k: folder + "\KIVX" + k in four digits + ".MUS"
// (two backslashes after a folder that keeps its own), as KIVRESULT.TXT lists it.
std::string outputPath(const std::string& folder, int system);

}  // namespace kivxtract
