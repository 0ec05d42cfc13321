// The command text of the merger: the caller token, "FILE=" and the path of the
// MusicXML file up to "/", then the staff groups, each
// "STAVESUP=" digits "," "PART=" digits "," "INSTR=" member list "/".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivmsp {

struct StaffGroup {
    int stavesUp = 0;
    int bottomPart = 0;   // the part that receives the group's staves
    std::string members;  // ",3,4,5,": every part of the group, the bottom part last
};

struct MergeRequest {
    std::string inputPath;
    std::vector<StaffGroup> groups;
};

// Either the request, or the message that refuses the command text (the text
// of the message box, the command text already joined to it where it belongs).
struct CommandCheck {
    std::optional<MergeRequest> request;
    std::string refusal;
};

CommandCheck parseCommandText(std::string_view command, const std::function<bool(std::string_view)>& fileExists);

// The whole-number value of a part number text, digit by digit; a text too long
// for any part number gives a value that no part has.
long long partNumberValue(std::string_view digits);

// The first group that lists part `n` (a text of digits); nullptr when none does.
const StaffGroup* groupOf(const std::vector<StaffGroup>& groups, std::string_view n);

}  // namespace kivmsp
