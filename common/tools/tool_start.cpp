/*
 * Checks that a tool was started as it should be and fills its context from the start folder. Both
 * require functions end the program through platform::fatal when their condition fails. The files
 * are found through the panel's inStartFolder, so the start folder must be taken first.
 */
#include "common/tools/tool_start.h"

#include "common/caller_tokens.h"
#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/program_start.h"

namespace kiv::tools {

void requireCallerToken(std::string_view program) {
    // Only the command text is upper-cased, and the token may stand anywhere in it.
    if (upperCase(platform::commandText()).find(tokens::kToolCaller) != std::string::npos) return;
    platform::fatal(std::string(program) + " can only be executed when called by KIV");
}

settings::ControlSettings requireControlSettings(const ToolPanel& panel, std::string_view program) {
    std::string controlIni = panel.inStartFolder(settings::kControlIniName);
    if (!FileExists(controlIni)) {
        platform::fatal(std::string(program) + " cannot be run other than called by KIV Switchboard");
    }
    settings::ControlSettings values;
    settings::readControlSettings(controlIni, values, settings::kToolControlReading);
    return values;
}

void takeProjectOptions(ToolPanel& panel, const settings::ProjectOptionsReading& reading) {
    settings::ProjectOptionValues options;
    settings::readProjectOptionValues(panel.inStartFolder("KIVPROJ.PRO"), options, reading);
    // Both fields are overwritten, even where the reading left an option at its initial value.
    panel.context().suffix = options.preferredSuffix;
    panel.context().musicFolder = options.musicFolder;
}

}  // namespace kiv::tools
