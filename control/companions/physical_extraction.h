// KIVSPLITCMD.TXT, the command file of the physical extraction: comment lines,
// then one "<file>,<instrument id>,<staves in part>" line per music file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::companions {

inline constexpr const char* kPhysicalCommandFile = "KIVSPLITCMD.TXT";

// The template for the selection. A name with a comma cannot stand in a command
// line (the comma separates its fields): none, and the message to show.
struct CommandTemplate {
    std::vector<std::string> lines;
    std::optional<std::string> refusal;
};
CommandTemplate physicalCommandTemplate(const std::vector<std::string>& names, std::string_view instrumentId,
                                        std::string_view stavesInPart);

}  // namespace kiv::companions
