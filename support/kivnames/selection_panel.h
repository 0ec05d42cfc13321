// KivNames' advanced selection panel frmSelectMusicFiles: drive, folder and
// file lists with a suffix filter, three ways of taking files (a drag or a
// click in the file list, Ctrl+Clicks collected and returned, all listed files),
// an optional validity check that keeps only well-formed music files, the date
// panel, and three sizes. A completed selection is written and ends the
// program; Cancel ends it without a names file.
#pragma once

#include "selector_state.h"

#include "platform/dialogs.h"
#include "platform/forms/drive_follower.h"
#include "platform/forms/form.h"

#include <functional>
#include <string>

namespace kivnames {

kiv::forms::FormDef selectMusicFilesForm();

class SelectionPanel {
public:
    // `byDate` loads and shows the date panel.
    SelectionPanel(Selector& selector, std::function<void()> byDate);

    void open();  // loads the panel and shows it without waiting
    kiv::forms::Form& form() { return form_; }

private:
    void load();
    bool applyLayout(int height);  // false when the lists get no room
    void resizeTo(int height, bool tall, bool ninetyAvailable);
    [[noreturn]] void endWithScreenMessage(const std::string& first, kiv::platform::Icon icon);
    void fileListClick();
    void collectList1();
    void returnWithList1();
    void takeAll();
    void dragMode();
    void setSuffix(const std::string& suffix);
    void askSuffix();
    void driveChanged();
    void folderChanged();
    void followFileList();  // the listed folder becomes current
    void refreshCount();
    void screenSpace();
    void collect(const std::string& listedName);
    bool checkValidMus(const std::string& shortPath);
    [[noreturn]] void finish(bool unload);

    Selector& selector_;
    SelectorSettings& settings_;
    std::function<void()> byDate_;
    kiv::forms::Form form_;
    std::string suffix_;  // the current suffix
    kiv::forms::DriveFollower drives_;
};

}  // namespace kivnames
