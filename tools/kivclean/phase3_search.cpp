// Phase 3: the copies of the listed files in every folder of the walk, into
// KivCleanControl.TXT.
#include "clean_common.h"
#include "clean_forms.h"
#include "clean_program.h"
#include "duplicate_search.h"

#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kivclean {
namespace platform = kiv::platform;
namespace forms = kiv::forms;

// Reads the folder list that phase 2 wrote, compares each folder with the listed files, then sorts
// the finds, writes them to the control file and opens phase 4.
void CleanProgram::runPhase3() {
    place(phase3_, kPhaseHeight);
    phase3_["txtDrive"].setText(state_.names.front().path.substr(0, 2) + "\\");
    phase3_["txtNumber"].setText(std::to_string(state_.folderCount));
    phase3_["txtDuplicates"].setText(std::to_string(state_.names.size()));
    phase3_["cmdCancel"].setEnabled(true);
    phase3_["cmdContinue"].setEnabled(false);
    // The panel is on the screen while the folders are searched, so that its Cancel can end the search.
    phase3_.show();
    auto folders = platform::readLines(inStart(state_, kFolderList));
    if (!folders) {
        platform::fatal(std::string(kFolderList) + "\r\nFailed to open for input.",
                        platform::kCritical + platform::kAbortRetryIgnore);
    }
    cancelRequested_ = false;
    phase3_["ProgressBar1"].setValue(0);
    forms::BusyPointer busy;
    FoundTable& found = found_;
    // The table is a member and outlives this call, so finds of an earlier run have to go first.
    found.clear();
    // Built once, ahead of the loop, and used for every folder.
    const ListedNames listed(state_.names);
    std::int64_t visited = 0;
    auto total = static_cast<std::int64_t>(folders->size());
    for (std::string folder : *folders) {
        // The table's rows expect a folder ending in a backslash. The loop variable is a copy, so
        // the list that was read stays unchanged.
        if (!folder.ends_with("\\")) folder += "\\";
        phase3_["txtCurrentFolder"].setText(folder);
        ++visited;
        phase3_["txtCount"].setText(std::to_string(visited));
        phase3_["ProgressBar1"].setValue(kiv::percentCut(visited, std::max<std::int64_t>(total, 1)));
        forms::doEvents();
        // Read right after events are handled and before the next folder is searched, so a cancel
        // waits for one folder at most.
        if (cancelRequested_) {
            removeWorkFiles(state_);
            platform::endProgram();
        }
        compareFolderItems(folder, listed, found);
    }
    busy.done();
    phase3_["txtCurrentFolder"].setText("");
    // Sorting comes before the control text is made, because the text is built from the table as
    // it stands.
    sortDeleteTable(found);
    std::int64_t saved = 0;
    if (!writeWorkText(inStart(state_, kControlFile), controlText(found, saved))) {
        platform::fatal(std::string(kControlFile) + "\r\nFailed to open file for outpur.");
    }
    phase3_["cmdCancel"].setEnabled(false);
    if (state_.audiblePhase3End) platform::msgBox("Phase 3 ended.", platform::Icon::Information);
    phase3_["cmdCancel"].setEnabled(true);
    phase3_["cmdContinue"].setEnabled(true);
    // The count set by controlText decides, not the table's size, since the table can also hold
    // rows for the listed files themselves.
    if (saved == 0) {
        platform::fatal("No duplicates found on same drive.");
    }
    // Set before phase 4 is shown, so the panel starts from the first file.
    state_.currentFile = 1;
    phase3_.hide();
    phase4_.show();
}

}  // namespace kivclean
