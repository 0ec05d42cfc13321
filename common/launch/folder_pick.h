// The folder picker KIVFOLDR.EXE run once: the picker must be present, a start
// folder holding a comma is refused (the picker splits its command text at
// commas), the stale answer file is deleted, the caller's form is hidden while
// the picker runs, and the answer is read from KIVFOLDR.KIV.
#pragma once

#include "common/launch/folder_answer.h"

#include <functional>
#include <string>
#include <string_view>

namespace kiv::forms {
class Form;
}

namespace kiv::launch {

inline constexpr std::string_view kFolderPicker = "KIVFOLDR.EXE";

enum class CommaInStart {
    Refuse,        // the information box that names the comma, no picker
    SilentlySkip,  // no picker, no box
};

struct FolderPick {
    std::string picker;                                   // the path tested for the picker's presence
    std::string runAs{kFolderPicker};                     // the name that begins the command text
    std::string remark;                                   // the picker's caption
    std::string startFolder;                              // where it starts ("*": its own choice)
    std::string answerFile{kFolderAnswerFile};            // cleared before and read after the run
    std::function<void(const std::string& command)> run;  // starts the command and waits
    forms::Form* hide = nullptr;                          // hidden while the picker runs
    bool hourglass = true;                                // the hourglass pointer while the picker runs
    CommaInStart comma = CommaInStart::Refuse;
    FolderAnswerOptions answer = kSwitchboardFolderAnswer;
};

enum class PickOutcome {
    PickerMissing,  // nothing ran; the answer file is untouched
    CommaRefused,   // nothing ran; the answer file is untouched
    NoAnswerFile,   // the picker ran but left no answer file
    Answered,       // the folder chosen, empty when the user cancelled
};

struct FolderChoice {
    PickOutcome outcome = PickOutcome::PickerMissing;
    std::string folder;  // empty unless a folder was chosen
};

// "<runAs> REMARK=<remark>,STARTDIR=<start>,FILE=KIVFOLDR.KIV,DEBUG=NO"
std::string folderPickerCommand(std::string_view runAs, std::string_view remark, std::string_view startFolder);

FolderChoice pickFolder(const FolderPick& pick);

}  // namespace kiv::launch
