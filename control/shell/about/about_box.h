// The two small forms the launcher's help menu opens in the launcher's place:
// the About box frmAbout (title, version, disclaimer, the system-information
// program) and the colour legend frmColor, which explains the background
// colours of the text fields of every panel of the suite.
#pragma once

#include "common/program_version.h"
#include "control/shell/buttons/launch_sequence.h"
#include "control/shell/shared_values.h"
#include "platform/forms/form.h"
#include "platform/forms/palette.h"
#include "platform/registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace kiv::shell {

// The maker's web page, opened by the Website menu entry and named in the About box.
inline constexpr std::string_view kMakerWebsite = "https://kiv.example.org/";

// Background colours of the suite's text fields (0xRRGGBB).
inline constexpr int kWhiteField = kiv::forms::kWhite;              // clicked to change through an input box
inline constexpr int kLightYellowField = kiv::forms::kLightYellow;  // changed by another panel
inline constexpr int kYellowField = kiv::forms::kYellow;            // system or progress information
inline constexpr int kLightCyanField = kiv::forms::kLightCyan;      // typed into

// A string value of the registry; nullopt when the key or the value cannot be read.
std::optional<std::string> GetKeyValue(platform::RegistryRoot root, std::string_view key, std::string_view value);

forms::FormDef aboutForm();
forms::FormDef colorForm();

class AboutBox {
public:
    AboutBox(LauncherPanel& launcher, const SharedValues& values, ProgramVersion version = thisProgramVersion());
    forms::Form& form() { return form_; }
    // Starts the system-information program, or says that it is unavailable.
    void StartSysInfo();

private:
    void load();

    LauncherPanel& launcher_;
    const SharedValues& values_;
    ProgramVersion version_;
    forms::Form form_;
};

class ColorLegend {
public:
    ColorLegend(LauncherPanel& launcher, const SharedValues& values);
    forms::Form& form() { return form_; }

private:
    void load();

    LauncherPanel& launcher_;
    const SharedValues& values_;
    forms::Form form_;
};

}  // namespace kiv::shell
