// The launcher's two buttons on the backup generations of the current
// selection (NAMES.KIV): the small restore button cmdCycle puts the newest
// generation back in place of every selected file; cmdLogoBackupStatus writes
// the status report KIVWORK.PRN, shows it and deletes it.
#pragma once

#include "common/names/names_file.h"
#include "control/shell/shared_values.h"
#include "platform/forms/form_def.h"

#include <string>
#include <string_view>
#include <vector>

namespace kiv::forms {
class Form;
}

namespace kiv::shell {

// A selected name split as both buttons split it.
struct SelectedName {
    std::string name;      // as selected
    std::string folder;    // with its final "\"
    std::string filePart;  // after the last "\"
    std::string suffix;    // "." and everything after the first "." of the file part; "." without one
    std::string base;      // the file part up to its first ".", upper-cased as the generations are named
};
SelectedName splitSelectedName(std::string_view name);
// The suffix is exactly one of .BKU .. .BKZ (A.B.BKU has the suffix .B.BKU and is none).
bool isBackupFile(const SelectedName& name);
// folder + base + ".BK" + letter, for the letters U (oldest) to Z.
std::string generationPath(const SelectedName& name, char letter);
// The letters of the generations that exist, in the order U to Z ("UVW").
std::string generationLetters(const SelectedName& name);

inline constexpr std::string_view kGenerationLetters = "UVWXYZ";

// The selection as the switchboard loads it, a faulty names file shown in the user's editor.
names::NamesTable loadSelection(const SharedValues& values);

// cmdCycle: restores the newest generation of every selected file after one
// confirmation. Nothing is touched when the selection holds a backup file, has
// no generation, unequal generations, or two names of one generation series
// (a .MUS and a .PAG of one base), or when the user says No.
void restoreNewestGeneration(const SharedValues& values);

// The lines of KIVWORK.PRN for the selection as loaded (`namesFileExists`: after loading).
std::vector<std::string> backupStatusLines(const SharedValues& values, const names::NamesTable& selection,
                                           bool namesFileExists);
// cmdLogoBackupStatus: writes KIVWORK.PRN in the start folder, shows it with
// ViewFile (waiting) and deletes it. A report that cannot be written ends the program.
void showBackupStatus(const SharedValues& values);

// The two buttons, directly on the launcher panel, and their click handlers.
std::vector<forms::ControlDef> backupButtonControls();
void wireBackupButtons(forms::Form& logo, const SharedValues& values);

}  // namespace kiv::shell
