/*
 * Wires the controls of four panels to the phase methods and carries the user from one panel to
 * the next. The constructor registers the handlers; run() then shows the first panel and enters
 * the form loop, after which events drive the work. The Continue handlers of phases 1 and 2 store
 * a check box in state_, hide their own panel and show the next, whose Load handler starts that
 * phase.
 */
#include "clean_program.h"

#include "clean_common.h"
#include "clean_forms.h"

#include "common/placement/panel_placement.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

namespace kivclean {
namespace forms = kiv::forms;

// Works from the right end to the front, so an inserted comma does not shift the positions still
// to come: 1234567 gets one at 4, then at 1. Three digits or fewer start at 0 or below and stay as
// they are. The sign is added last, so it is not counted as a digit.
std::string withGroups(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return (n < 0 ? "-" : "") + digits;
}

// The handlers capture this, so the object must stay at its address as long as the panels can
// raise events.
CleanProgram::CleanProgram()
    : phase1_(phase1Form()), phase2_(phase2Form()), phase3_(phase3Form()), phase4_(phase4Form()) {
    state_.startFolder = kiv::platform::currentFolder();
    using forms::Event;
    phase1_.on(Event::Load, [this] { startPhase1(); });
    phase1_.on("cmdSelectFiles", Event::Click, [this] { selectFiles(); });
    phase1_.on("List1", Event::OLEDragDrop, [this](forms::EventArgs& e) { dropFiles(e.files); });
    phase1_.on("List1", Event::MouseUp, [this] {
        // listIndex() counts from 0 and is negative without a selection; clickedIndex_ counts from
        // 1, which leaves 0 for no click yet.
        if (state_.names.empty() || phase1_["List1"].listIndex() < 0) return;
        phase1_["cmdDeleteSelected"].setEnabled(true);
        clickedIndex_ = phase1_["List1"].listIndex() + 1;
    });
    phase1_.on("cmdDeleteSelected", Event::Click, [this] { deleteSelected(); });
    phase1_.on("cmdClearList", Event::Click, [this] { clearList(); });
    phase1_.on("cmdUserGuide", Event::Click, [this] { userGuide(); });
    phase1_.on("cmdCancel", Event::Click, [this] {
        removeWorkFiles(state_);
        kiv::platform::endProgram();
    });
    phase1_.on("cmdContinue", Event::Click, [this] {
        state_.audiblePhase2End = phase1_["chkAudiblePhase2End"].value() == 1;
        phase1_.hide();
        phase2_.show();
    });
    phase2_.on(Event::Load, [this] { runPhase2(); });
    phase2_.on("cmdCancel", Event::Click, [this] {
        // An enabled cmdContinue makes this button end the program; before that it raises the
        // flag.
        if (phase2_["cmdContinue"].enabled()) kiv::platform::endProgram();
        cancelRequested_ = true;
    });
    phase2_.on("cmdContinue", Event::Click, [this] {
        state_.audiblePhase3End = phase2_["chkAudiblePhase3End"].value() == 1;
        phase2_.hide();
        phase3_.show();
    });
    // Keeps the four lists on the same top row whichever one is scrolled. i is captured by value,
    // since the loop is over when the event arrives.
    for (int i = 1; i <= 4; ++i)
        phase2_.on("List" + std::to_string(i), Event::Scroll, [this, i] {
            int top = phase2_["List" + std::to_string(i)].topIndex();
            for (int j = 1; j <= 4; ++j)
                if (j != i) phase2_["List" + std::to_string(j)].setTopIndex(top);
        });
    phase3_.on(Event::Load, [this] { runPhase3(); });
    phase3_.on("cmdCancel", Event::Click, [this] {
        if (phase3_["cmdContinue"].enabled()) kiv::platform::endProgram();
        cancelRequested_ = true;
    });
    phase4_.on(Event::Load, [this] { startPhase4(); });
    phase4_.on("ListDelete", Event::Click, [this] { listClicked(); });
    phase4_.on("cmdDeselectAll", Event::Click, [this] {
        showDeleteList();
        phase4_["txtTotalToBeDeleted"].setText("0");
    });
    phase4_.on("cmdNext", Event::Click, [this] {
        phase4_["txtTotalToBeDeleted"].setText("0");
        // currentFile counts from 1, so it stops at names.size(); on the last file the button
        // shows the same list again.
        if (state_.currentFile < static_cast<int>(state_.names.size())) ++state_.currentFile;
        showDeleteList();
    });
    phase4_.on("cmdDelete", Event::Click, [this] { deletionPass(true); });
    phase4_.on("cmdDelNext", Event::Click, [this] { deletionPass(false); });
    phase4_.on("cmdExit", Event::Click, [this] {
        std::string drive = phase4_["txtCurrentFile"].text().substr(0, 3);
        kiv::platform::msgBox(
            "At the end of this session you have freed " + withGroups(state_.freed) + " bytes on drive " + drive,
            kiv::platform::Icon::Information);
        removeWorkFiles(state_);
        kiv::platform::endProgram();
    });
    phase4_.on("cmdFullScreen", Event::Click, [this] { fullScreen(); });
    phase4_.on("cmdNormal", Event::Click, [this] { normalScreen(); });
}

void CleanProgram::run() {
    phase1_.show();
    forms::run();
}

void CleanProgram::place(forms::Form& form, int height) {
    // The height goes first, because the vertical centring reads it back from the form. It depends
    // on state_.osCode, which must be filled in by then.
    form.setHeight(kiv::placement::heightForPlatform(height, state_.osCode));
    form.setLeft((forms::app().screenWidth() - form.width()) / 2);
    form.setTop((forms::app().screenHeight() - form.height()) / 2);
}

}  // namespace kivclean
