// The start-up steps that the tools the switchboard starts share: the caller
// token on the command line, the control settings that must be in the start
// folder, and the project options that the Select button passes on.
#pragma once

#include "common/settings/control_settings.h"
#include "common/settings/project_options.h"
#include "common/tools/tool_panel.h"

#include <string_view>

namespace kiv::tools {

// Without the switchboard's caller token in the upper-cased command text:
// "<program> can only be executed when called by KIV" (critical), and the program ends.
void requireCallerToken(std::string_view program);

// KIVCNTRL.INI of the start folder, read by the tools' rule. Missing: "<program>
// cannot be run other than called by KIV Switchboard" (critical), and the program ends.
settings::ControlSettings requireControlSettings(const ToolPanel& panel, std::string_view program);

// KIVPROJ.PRO of the start folder: its music folder and suffix into the panel's context.
void takeProjectOptions(ToolPanel& panel,
                        const settings::ProjectOptionsReading& reading = settings::kMasterProfileReading);

}  // namespace kiv::tools
