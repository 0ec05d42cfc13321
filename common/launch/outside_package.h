// The message of a front end to an outside package (ACCS, LJ) whose folder
// the control settings do not name yet.
#pragma once

#include <string>
#include <string_view>

namespace kiv::launch {

// `firstLine` (which names the package), then how the path is set: four lines.
inline std::string packagePathUnknown(std::string_view firstLine) {
    std::string text(firstLine);
    text +=
        "\r\nThis package should be loaded in one of your directories and the path should have been set at "
        "configuration time.\r\nTo do this now, edit the path into KIVCNTRL.INI by Double-click of the Maestro "
        "picture, or\r\nerase this file and reconfigure.";
    return text;
}

}  // namespace kiv::launch
