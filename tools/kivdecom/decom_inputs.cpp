/*
 * Turns the text of the control, profile and work files into the values a run needs. The functions
 * work on lines or text already read and open no files themselves. Where a key occurs more than
 * once, the last value counts.
 */
#include "decom_inputs.h"

#include "common/settings/key_value_reader.h"
#include "common/settings/sequential_fields.h"
#include "common/vb_numbers.h"

#include <algorithm>

namespace kivdecom {

using namespace kiv::settings;

std::string scoreProgramPath(const std::vector<std::string>& lines) {
    return lastValue(parseKeyValueLines(lines, kControlIniRules), kControlIniRules, "SCOREPATH").value_or("");
}

// The closing "\" stays so that a file name can be appended directly.
std::string folderOf(const std::string& path) {
    std::size_t cut = path.rfind('\\');
    return cut == std::string::npos ? path : path.substr(0, cut + 1);
}

DecomProfile readDecomProfile(const std::vector<std::string>& lines) {
    auto entries = parseKeyValueLines(lines, kMasterProfileRules);
    DecomProfile profile;
    profile.leftBarline = lastValue(entries, kMasterProfileRules, "LEFTBARLINE").value_or("");
    if (profile.leftBarline == "NO") profile.leftBarline = "NONE";
    // Anything but YES, such as 1, leaves the option off; the comparison relies on the parsing
    // rules to upper-case the value.
    profile.multipleBarline = lastValue(entries, kMasterProfileRules, "MULTIPLEBARLINE").value_or("") == "YES";
    return profile;
}

WorkList readWorkList(std::string_view text) {
    constexpr std::size_t kFieldsPerRecord = 6;
    std::vector<std::string> fields = sequentialFields(text);
    WorkList list;
    // Adding to r avoids an unsigned wrap on an empty list. A cut-off last record counts once it
    // has three fields: with 9 fields the second record is read, with 8 it is not.
    for (std::size_t r = 0; r + 2 < fields.size(); r += kFieldsPerRecord) {
        const std::string& path = fields[r];
        if (std::find(list.files.begin(), list.files.end(), path) == list.files.end()) list.files.push_back(path);
        // A number that does not convert counts as 0 and leaves the maximum alone.
        auto staves = kiv::vbCInt(kiv::vbVal(fields[r + 2]));
        list.staffCount = std::max(list.staffCount, staves ? static_cast<int>(*staves) : 0);
    }
    return list;
}

}  // namespace kivdecom
