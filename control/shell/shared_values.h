// The switchboard's shared values: one set per process, filled by the start-up
// and read by every panel and service of the switchboard.
#pragma once

#include "common/file_paths.h"
#include "common/names/names_cleanup.h"
#include "common/score_files/font_metrics.h"
#include "common/score_files/intl_format.h"
#include "common/settings/control_settings.h"
#include "common/settings/project_options.h"
#include "control/bars/bar_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kiv::shell {

struct SharedValues {
    std::string computerName;
    std::string versionText;  // "v1.0.0.122"
    std::string buildDate;    // mm-dd-yyyy, from the program's version stamp
    std::string lineBreak = "\r\n";
    std::string osCode = "00";         // "XP Microsoft Windows XP ..."; readers compare its first two characters
    std::string processorBits = "00";  // "32", "64" or "00"
    std::string startFolder;           // the current folder at start

    std::string namesFileName = "NAMES.KIV";
    std::string namesPath;
    // Files of the start folder.
    std::string controlIniPath, projectOptionsPath, logPath, xrefProfilePath, helpPath;
    // Programs of the start folder.
    std::string folderPicker, selector, dropHandler, seps4id, beam, lj, finder, draw, epsFx, transpose, anli1, anli2,
        scoreHelp;
    std::string folderAnswerFile;  // "KIVFOLDR.KIV"

    bool developerMode = false;                 // KIVXREF5.ASM in the start folder at start
    std::string viewerProgram = "notepad.exe";  // NotepadPath once the control settings are read
    int pagePictureScale = 0;                   // 600 from the start-up on: the bar panel's staff spacing
    // Bar numbering: the tables, the options the renumbering panel hands to the
    // bar-number panel, and the counters the two panels share.
    bars::BarNumbering barNumbering;

    settings::ControlSettings control;      // KIVCNTRL.INI
    settings::ProjectOptionValues project;  // KIVPROJ.PRO
    score_files::IntlFormat intl;
    score_files::FontNameTable fontNames;
    names::NamesTable names;
    names::NamesStatusCounts namesCounts;

    // The launcher's own.
    bool optionsPanelOpen = false;
    std::int16_t inputMode = 0;
    std::string inputProfilePath;

    // What the monitor probe last said (each answer overwrites only the keys it has).
    std::int32_t numberOfMonitors = 0;
    std::int32_t currentMonitorRight = 0;  // pixels

    // start folder + "\" + name (no second "\" after a root folder).
    std::string inStartFolder(std::string_view name) const { return inFolder(startFolder, name); }
    // The first two characters of the OS code: "XP", "W7", ...
    std::string_view platformCode() const { return std::string_view(osCode).substr(0, 2); }
};

// What this start writes into [KivVariables] of KIVCNTRL.INI (now, this machine, this version).
settings::StartRecord startRecord(const SharedValues& values);

}  // namespace kiv::shell
