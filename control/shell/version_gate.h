// The version gate of the start-up: an installed KIVCNTRL.INI names the build
// that last ran; one whose build cannot be read, or one older than build 122,
// is set aside so that the next start links the programs afresh.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "control/shell/board_links.h"

namespace kiv::shell {

inline constexpr double kFirstAcceptedBuild = 122;
inline constexpr std::string_view kControlIniBackup = "KIVCNTRL.BAK";

// The build number of the first "LastVersionExecuted=" line: the text after its
// last "," (when it holds one) or else after its last ".", read by its leading
// number; 0 when the file has no such line.
double lastVersionBuild(const std::vector<std::string>& controlIniLines);

// Reads KIVCNTRL.INI of the start folder and passes, or tells the user and ends the
// program. When it passes, the file's lines as it read them.
std::optional<std::vector<std::string>> versionGate(const BoardLinks& board);

}  // namespace kiv::shell
