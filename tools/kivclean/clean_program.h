// The duplicate cleaner's run: phase 1 lists the files, phase 2 walks the
// folders of their drive, phase 3 finds the copies, phase 4 deletes those the
// user confirms. One panel a phase, each shown after the one before.
#pragma once

#include "clean_state.h"
#include "duplicate_search.h"

#include "platform/forms/form.h"

namespace kivclean {

class CleanProgram {
public:
    CleanProgram();
    void run();

private:
    // Phase 1.
    void startPhase1();
    void selectFiles();
    void dropFiles(const std::vector<std::string>& paths);
    void loadNamesTable();
    void showList();
    void showNumberInList();
    void deleteSelected();
    void clearList();
    void userGuide();
    // Phase 2.
    void runPhase2();
    // Phase 3.
    void runPhase3();
    // Phase 4.
    void startPhase4();
    void showDeleteList();
    void listClicked();
    void deletionPass(bool ask);
    void fullScreen();
    void normalScreen();

    void place(kiv::forms::Form& form, int height);

    CleanState state_;
    std::vector<std::string> control_;  // the control file, read for each delete list
    FoundTable found_;                  // what the search found, for the checks before a deletion
    kiv::forms::Form phase1_;
    kiv::forms::Form phase2_;
    kiv::forms::Form phase3_;
    kiv::forms::Form phase4_;
    bool cancelRequested_ = false;
    int clickedIndex_ = 0;
};

// "1,234,567": groups of three digits.
std::string withGroups(std::int64_t n);

}  // namespace kivclean
