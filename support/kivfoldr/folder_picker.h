// KivFoldr's panel frmSelectFolder: the user picks a drive and a folder; Select
// writes the folder into the answer file, Cancel writes an empty answer, and the
// program ends either way. The 9/10 button shrinks the panel for a taskbar that
// hides its bottom and leaves a marker so that the next start opens shrunk too.
#pragma once

#include "common/program_version.h"
#include "folder_command.h"

#include "platform/forms/drive_follower.h"
#include "platform/forms/form.h"

#include <string>

namespace kivfoldr {

inline constexpr const char* kDefaultAnswerFile = "KIVFOLDR.KIV";
inline constexpr const char* kSmallPanelMarker = "KivNamesSmallPanel.wrk";

kiv::forms::FormDef selectFolderForm();

class FolderPicker {
public:
    FolderPicker();
    void run();  // shows the panel; returns only when the user closed it

private:
    void load();
    void resize();
    void ninetyPercent();
    void fullHeight();
    void answer(bool cancelled);
    void driveChosen();

    kiv::forms::Form form_;
    kiv::ProgramVersion version_;
    std::string versionText_;
    int workAreaHeight_ = 0;  // pixels
    FolderCommand command_;
    std::string startDir_;  // with its trailing "\"
    std::string answerFile_;
    kiv::forms::DriveFollower drives_;
};

}  // namespace kivfoldr
