// The switchboard's shared values as the launcher panel's buttons, menus and
// small forms read them: filled by the start-up, one set per process.
#pragma once

#include "common/settings/control_settings.h"
#include "common/settings/project_options.h"

#include <cstdint>
#include <string>

namespace kiv::shell {

// Values the launcher writes for other panels.
struct LauncherShared {
    bool optionsPanelOpen = false;  // set by the options button, cleared by the options panel's return
    std::int16_t inputMode = 0;     // frmInput: 1 staff notation, 2 tablature
    std::string inputProfilePath;   // frmInput: the SCORE folder + KIVINPUT.INI or KIVINTAB.INI
};

struct ShellValues {
    std::string startFolder;         // the current folder at start, Windows form, no trailing "\"
    std::string versionText;         // "v1.0.0.7"
    std::string osCode;              // two-letter platform code first ("XP", "W7", ...)
    bool developerMode = false;      // KIVXREF5.ASM in the start folder
    std::string viewerProgram;       // NotepadPath or WordpadPath: the editor of ViewFile
    std::string namesPath;           // start folder + "\NAMES.KIV"
    std::string projectOptionsPath;  // start folder + "\KIVPROJ.PRO"
    settings::ControlSettings control;
    settings::ProjectOptionValues options;
    LauncherShared launcher;
};

// A file of the start folder.
inline std::string inStartFolder(const ShellValues& values, std::string_view name) {
    return values.startFolder + "\\" + std::string(name);
}

}  // namespace kiv::shell
