// Phase 2: every folder of the listed files' drive into KivCleanDirList.TXT.
#include "clean_common.h"
#include "clean_forms.h"
#include "clean_program.h"
#include "duplicate_search.h"

#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <chrono>
#include <cstdio>

namespace kivclean {
namespace platform = kiv::platform;
namespace forms = kiv::forms;

namespace {

// Hours are not wrapped into days: 3725 seconds give 01:02:05, and 360000 give 100:00:00.
std::string hhmmss(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace

void CleanProgram::runPhase2() {
    // A steady clock, so setting the system time during a long walk does not disturb the elapsed
    // time.
    auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    };
    // Events are handled during the walk, so Continue must be off until the folder list is
    // complete.
    phase2_["cmdContinue"].setEnabled(false);
    cancelRequested_ = false;
    place(phase2_, kPhaseHeight);
    phase2_["txtDuplicates"].setText(std::to_string(state_.names.size()));
    // The first file's drive stands for them all, and the list must not be empty here.
    std::string root = justDrive(state_.names.front().path) + "\\";
    phase2_["txtDrive"].setText(root);
    for (int i = 1; i <= 4; ++i) phase2_["List" + std::to_string(i)].clear();
    // The four lists are filled side by side, so one row number means the same file in each.
    for (const ListedFile& f : state_.names) {
        phase2_["List1"].addItem(justDrive(f.path));
        phase2_["List2"].addItem(justName(f.path));
        phase2_["List3"].addItem(std::to_string(f.length));
        phase2_["List4"].addItem(stampText(f.stamp));
    }
    // The panel is on the screen while the drive is walked, so that its Cancel can end the walk.
    phase2_.show();
    std::string listPath = inStart(state_, kFolderList);
    // An empty list is written first, so a file that cannot be created is reported before the long
    // walk and not after it.
    if (!writeWorkFile(listPath, {})) {
        platform::fatal(std::string(kFolderList) + "\r\n\r\nFailed to create file.");
    }
    forms::BusyPointer busy;
    // The walk calls this with its running count. Handling events comes before the flag is read,
    // so that a click on Cancel takes effect in the same call.
    Walk walk = findSubDirs(root, [&](std::int64_t count) {
        phase2_["txtCountDirs"].setText(std::to_string(count));
        phase2_["txtTotalTime"].setText(hhmmss(elapsed()));
        forms::doEvents();
        return !cancelRequested_;
    });
    // Cancelling ends the program and does not lead back to phase 1.
    if (walk.cancelled) {
        removeWorkFiles(state_);
        platform::endProgram();
    }
    state_.folderCount = static_cast<std::int64_t>(walk.folders.size());
    if (!writeWorkFile(listPath, walk.folders)) {
        platform::fatal(std::string(kFolderList) + "\r\n\r\nFailed to create file.");
    }
    busy.done();
    phase2_["txtTotalTime"].setText(hhmmss(elapsed()));
    // Cancel is off only while the closing message is up.
    phase2_["cmdCancel"].setEnabled(false);
    if (state_.audiblePhase2End) platform::msgBox("Phase 2 ended.", platform::Icon::Information);
    phase2_["cmdCancel"].setEnabled(true);
    phase2_["cmdContinue"].setEnabled(true);
}

}  // namespace kivclean
