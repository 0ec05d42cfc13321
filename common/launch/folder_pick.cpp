/*
 * Runs the folder picker as one blocking exchange through a file. The checks that can refuse come
 * before the old answer is deleted, so a refused call leaves that file as it was.
 */
#include "common/launch/folder_pick.h"

#include "common/command_text.h"
#include "common/file_paths.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"

#include <optional>

namespace kiv::launch {

std::string folderPickerCommand(std::string_view runAs, std::string_view remark, std::string_view startFolder) {
    std::string command{runAs};
    command.append(" REMARK=").append(remark);
    command.append(",STARTDIR=").append(startFolder);
    // The command names the constant file, while pickFolder clears and reads `pick.answerFile`;
    // both must lead to the same file.
    command.append(",FILE=").append(kFolderAnswerFile).append(",DEBUG=NO");
    return command;
}

namespace {

bool commaRefused(const FolderPick& pick) {
    if (pick.comma == CommaInStart::Refuse) return refusedForComma(kFolderPicker, pick.startFolder);
    return pick.startFolder.find(',') != std::string::npos;
}

void runHidden(const FolderPick& pick) {
    // Declared outside the `if` so that the pointer lasts until the function returns, after the
    // form is shown again.
    std::optional<forms::BusyPointer> busy;
    if (pick.hourglass) busy.emplace();
    if (pick.hide) pick.hide->hide();
    pick.run(folderPickerCommand(pick.runAs, pick.remark, pick.startFolder));
    if (pick.hide) pick.hide->show();
}

}  // namespace

FolderChoice pickFolder(const FolderPick& pick) {
    if (!FileExists(pick.picker)) return {PickOutcome::PickerMissing, {}};
    if (commaRefused(pick)) return {PickOutcome::CommaRefused, {}};
    // An answer left by an earlier run is never the user's choice.
    clearFolderAnswer(pick.answerFile);
    runHidden(pick);
    // With the old file cleared, a file found here was written during this run; a cancelled pick
    // still counts as Answered, with an empty folder.
    if (!platform::fileExists(pick.answerFile)) return {PickOutcome::NoAnswerFile, {}};
    return {PickOutcome::Answered, SetFolderResult(pick.answerFile, pick.answer)};
}

}  // namespace kiv::launch
