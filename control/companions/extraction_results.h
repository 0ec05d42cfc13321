// What the panels take from the work file of the last extraction: the first
// and last extracted file for the result buttons, and which listed files are
// part files of that extraction, the only ones Delete and the whole-rest run
// touch (the work file is written by outside programs).
#pragma once

#include "control/companions/work_file.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::companions {

struct SplitResults {
    std::string firstPath, lastPath;
};
// The result buttons' files: none when a listed file does not exist, or when
// no record lists one.
std::optional<SplitResults> splitResults(const std::vector<WorkRecord>& records,
                                         const std::function<bool(const std::string&)>& exists);

// A path that can stand in a comma-joined command text as one file.
bool fitsCommandText(std::string_view path);
// The box that refuses a path that does not.
void refusePathInCommand(std::string_view path);

// How the extraction names its part files: an instrument id of digits (or
// none), the prefix, as many digits as the sequence has, "." and the suffix.
struct PartFilePattern {
    std::string prefix, sequence, suffix;
};
bool isPartFileName(std::string_view name, const PartFilePattern& pattern);

// The folder the extraction wrote its part files to, that of its input (the
// selection shares one folder), with its "\"; empty without a selection.
std::string extractionOutputFolder(const std::vector<std::string>& selection);

// The listed files Delete and the whole-rest run may touch: a regular file (no
// folder, no link) named as a part file, standing in the output folder itself
// (its path that folder and the name, no "." or ".." on the way), and not one
// of the selection the parts were extracted from. Every other record is skipped.
struct PartFileChoice {
    std::vector<std::string> files;   // distinct, in the order of their first records
    std::vector<WorkRecord> records;  // the records that name them
    std::vector<std::string> others;  // the distinct paths of the records skipped
    int skipped = 0;                  // the records skipped
};
PartFileChoice chooseExtractedParts(const std::vector<WorkRecord>& records, const PartFilePattern& pattern,
                                    const std::string& outputFolder, const std::vector<std::string>& selection);

}  // namespace kiv::companions
