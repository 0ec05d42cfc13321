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
// A listed file the panels may delete or rewrite: an existing file named as a
// part file, and not one of the selection the parts were extracted from.
bool isExtractedPart(const std::string& path, const PartFilePattern& pattern,
                     const std::vector<std::string>& selection);

}  // namespace kiv::companions
