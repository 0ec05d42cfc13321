// Phase 4: the copies of each listed file in turn, deleted when the user confirms.
#include "clean_common.h"
#include "clean_forms.h"
#include "clean_program.h"
#include "duplicate_search.h"

#include "common/placement/panel_placement.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/forms/controls_locked.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kivclean {
namespace platform = kiv::platform;
namespace forms = kiv::forms;

void CleanProgram::startPhase4() {
    // The form is placed at its base size before the list is filled. state_.names must not be
    // empty here, because showDeleteList reads an entry of it at once.
    place(phase4_, kPhase4Height);
    showDeleteList();
    phase4_["txtDuplicates"].setText(std::to_string(state_.names.size()));
}

// Shows the file that state_.currentFile points to, with its duplicates. Both startPhase4 and
// deletionPass come through here, and each call reads the control file again. The delete buttons
// start disabled because a freshly filled list has no selection yet; listClicked turns them on.
void CleanProgram::showDeleteList() {
    phase4_["cmdDelete"].setEnabled(false);
    phase4_["cmdDelNext"].setEnabled(false);
    // currentFile counts from 1 and the vector from 0, so file 1 is names[0]. The value must stay
    // between 1 and names.size().
    const ListedFile& current = state_.names[static_cast<std::size_t>(state_.currentFile - 1)];
    phase4_["txtFileNumber"].setText(std::to_string(state_.currentFile));
    phase4_["txtCurrentFile"].setText(current.path);
    // On the last file there is nothing to go on to: with 3 names, cmdNext is enabled for files 1
    // and 2 and disabled for file 3.
    phase4_["cmdNext"].setEnabled(state_.currentFile != static_cast<int>(state_.names.size()));
    auto& list = phase4_["ListDelete"];
    list.clear();
    // Until the list holds this file's duplicates, nothing may move to the next file or act on the list.
    forms::ControlsLocked locked(phase4_, {"cmdNext", "ListDelete", "cmdDeselectAll", "cmdDelete", "cmdDelNext"});
    forms::doEvents();
    auto control = platform::readLines(inStart(state_, kControlFile));
    if (!control) {
        platform::fatal("Failed to open file for input.");
    }
    control_ = *control;
    for (const std::string& line : deleteList(control_, current)) list.addItem(line);
}

// Works out the total afresh from the number of selected lines, so deselecting lowers it too. The
// copies are taken to be as long as the listed file: 3 selected copies of a 2,000-byte file give
// 6,000. deletionPass quotes this text in its question.
void CleanProgram::listClicked() {
    phase4_["cmdDelete"].setEnabled(true);
    phase4_["cmdDelNext"].setEnabled(true);
    phase4_["txtYouNeed"].setVisible(false);
    int selected = phase4_["ListDelete"].selectedCount();
    const ListedFile& current = state_.names[static_cast<std::size_t>(state_.currentFile - 1)];
    phase4_["txtTotalToBeDeleted"].setText(withGroups(current.length * selected));
}

// Removes the selected copies of the current file and rebuilds the list from the unselected ones.
// With ask set, it needs a Yes first and stays on this file; without it, it deletes at once and
// moves on to the next file.
void CleanProgram::deletionPass(bool ask) {
    auto& list = phase4_["ListDelete"];
    int selected = list.selectedCount();
    if (ask) {
        // The first three characters of the path name the drive: "D:\MUSIC\A.MUS" gives "D:\".
        std::string question = "Are you sure to delete " + std::to_string(selected) +
                               " duplicate file(s), thus freeing " + phase4_["txtTotalToBeDeleted"].text() +
                               " bytes on drive " + phase4_["txtCurrentFile"].text().substr(0, 3);
        if (platform::msgBox(question, platform::Icon::Exclamation, platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
    }
    const ListedFile& current = state_.names[static_cast<std::size_t>(state_.currentFile - 1)];
    std::vector<std::string> kept;
    for (int i = 0; i < list.listCount(); ++i) {
        if (!list.selected(i)) {
            kept.push_back(list.list(i));
            continue;
        }
        Removal removal = removeDuplicate(list.list(i), current, state_.names, foundAs(found_, list.list(i)));
        if (!removal.failure.empty()) platform::msgBox(removal.failure, platform::Icon::Information);
        state_.freed += removal.freed;
    }
    phase4_["cmdDelete"].setEnabled(false);
    phase4_["cmdDelNext"].setEnabled(false);
    list.clear();
    // With no line kept, a notice takes their place, so the list is not left blank.
    if (kept.empty()) kept.emplace_back(kNoMoreDuplicates);
    for (const std::string& line : kept) list.addItem(line);
    if (ask) return;
    phase4_["txtTotalToBeDeleted"].setText("0");
    // After the last file the position stays where it is, which keeps currentFile within names.
    if (state_.currentFile < static_cast<int>(state_.names.size())) {
        ++state_.currentFile;
        showDeleteList();
    }
}

void CleanProgram::normalScreen() {
    phase4_.setHeight(kiv::placement::heightForPlatform(kPhase4Height, state_.osCode));
    phase4_.setWidth(kPhase4Width);
    // Centring uses the form's own width and height, so both must be set before left and top.
    phase4_.setLeft((forms::app().screenWidth() - phase4_.width()) / 2);
    phase4_.setTop((forms::app().screenHeight() - phase4_.height()) / 2);
    phase4_["txtCurrentFile"].setWidth(12735);
    phase4_["ListDelete"].setWidth(13695);
    phase4_["ListDelete"].setHeight(5130);
    for (const char* b : {"cmdDeselectAll", "cmdDelNext", "cmdDelete", "cmdNext", "cmdExit"}) phase4_[b].setTop(6600);
    phase4_["cmdExit"].setLeft(12600);
    phase4_["cmdNext"].setLeft(11280);
    phase4_["cmdDelete"].setLeft(9600);
    phase4_["cmdDelNext"].setLeft(7920);
    phase4_["Label6"].setTop(6750);
    phase4_["txtTotalToBeDeleted"].setTop(6720);
    phase4_["txtDuplicates"].setText(std::to_string(state_.names.size()));
    forms::doEvents();
}

void CleanProgram::fullScreen() {
    auto work = forms::app().workArea();
    if (!work) {
        platform::fatal("Call to SystemParametersInfo failed.");
    }
    phase4_.setTop(0);
    phase4_.setLeft(0);
    // The work area is in pixels and the form in twips, hence the factor.
    phase4_.setHeight((work->bottom - work->top) * platform::kTwipsPerPixel);
    phase4_.setWidth(forms::app().fullScreenClientWidth() * platform::kTwipsPerPixel);
    // Read back after the resize, since everything below is laid out from the right and bottom
    // edges of the form.
    int w = phase4_.width(), h = phase4_.height();
    // A screen too small for the layout keeps every size at 0 or more.
    auto atLeast0 = [](int v) { return std::max(v, 0); };
    phase4_["txtCurrentFile"].setWidth(atLeast0(w - 1300));
    phase4_["ListDelete"].setWidth(atLeast0(w - 300));
    phase4_["ListDelete"].setHeight(atLeast0(h - 2200));
    for (const char* b : {"cmdDeselectAll", "cmdDelNext", "cmdDelete", "cmdNext", "cmdExit"})
        phase4_[b].setTop(h - 900);
    // The row is built from right to left, each button placed from the one before, so the order
    // matters. With w = 15360 the left edges are 13960, 12640, 11020 and 9340.
    phase4_["cmdExit"].setLeft(w - 1400);
    phase4_["cmdNext"].setLeft(phase4_["cmdExit"].left() - 1320);
    phase4_["cmdDelete"].setLeft(phase4_["cmdNext"].left() - 1620);
    phase4_["cmdDelNext"].setLeft(phase4_["cmdDelete"].left() - 1680);
    phase4_["Label6"].setTop(h - 800);
    phase4_["txtTotalToBeDeleted"].setTop(h - 820);
    phase4_["txtDuplicates"].setText(std::to_string(state_.names.size()));
    forms::doEvents();
}

}  // namespace kivclean
