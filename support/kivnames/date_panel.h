// KivNames' date panel frmSelectDate: the valid music files of the current
// folder, newest first, with their date, size and path in four lists that
// scroll together. A click on a file name selects that file, writes the names
// file and ends the program; Return goes back to the selection panel.
#pragma once

#include "selector_state.h"

#include "platform/forms/form.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kivnames {

kiv::forms::FormDef selectDateForm();

// A file of the folder that is never opened: by its last four characters, or SCORE.SAV.
bool skippedByName(std::string_view name);

struct DatedFile {
    std::string name;
    std::int64_t modified = 0;  // seconds
    std::int64_t size = 0;
};
// The valid music files of the folder, newest first; equal times keep the listing order.
std::vector<DatedFile> datedMusicFiles(const std::string& folder);

// The date and time column: the general date form of the user's separators.
std::string generalDateText(std::int64_t seconds);

class DatePanel {
public:
    // `back` shows the selection panel again.
    DatePanel(Selector& selector, std::function<void()> back);

    void open();  // loads the panel (listing the folder anew) and shows it
    kiv::forms::Form& form() { return form_; }

private:
    void load();
    void fileClicked();
    void backToSelection();
    void alignRows(const std::string& scrolled);

    Selector& selector_;
    std::function<void()> back_;
    kiv::forms::Form form_;
    // The folder listed at load: the first panel's dialogs may make another one current.
    std::string folder_;
};

}  // namespace kivnames
