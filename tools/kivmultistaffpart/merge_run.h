// The pass over the input lines: the head and the part list are copied (the
// entries of upper parts left out), each part of no group copied, each member
// part of a group diverted into its work file, and each group merged when its
// bottom part has been read.
#pragma once

#include "staff_groups.h"
#include "work_files.h"
#include "xml_text.h"

#include <functional>
#include <string>
#include <vector>

namespace kivmsp {

struct MergeOutcome {
    bool merged = false;  // the whole file was read and every group merged
    std::string failure;  // otherwise: the message that ends the run (critical icon)
    std::string output;   // KIVMULTISTAFF.XML as far as it was written
    WorkFiles workFiles;  // work files not deleted by a merge
};

// The input one line at a time: false after the last.
using LineSource = std::function<bool(std::string& line)>;

// `sizeHint`: the bytes the output is expected to take (the input's size), room
// made for them at once.
MergeOutcome mergeStaffGroups(const LineSource& lines, Encoding outputEncoding, const std::vector<StaffGroup>& groups,
                              std::size_t sizeHint = 0);
MergeOutcome mergeStaffGroups(const std::vector<std::string>& lines, Encoding outputEncoding,
                              const std::vector<StaffGroup>& groups);

}  // namespace kivmsp
