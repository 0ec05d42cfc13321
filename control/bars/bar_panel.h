// frmBar, the bar-number panel: shows the files of the selection one page at a
// time with their bar structure, computes the bar numbers across the files, lets
// the user uncount barlines, attach cue references and change instrument ids,
// and commits the numbers and cues into the files.
//
// The renumbering panel opens it: its Run fills the options and the backup
// switch of the switchboard's `barNumbering`, then shows `form()`, not modal.
#pragma once

#include "common/music/item_table.h"
#include "common/music/load_mus_table.h"
#include "common/names/names_file.h"
#include "control/bars/bar_state.h"
#include "control/bars/bar_table.h"
#include "control/bars/page_picture.h"
#include "control/services/options/shell_values.h"
#include "platform/forms/form.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kiv::bars {

// What the panel shares with the switchboard and the renumbering panel, which opens it.
struct BarLinks {
    services::ShellValues shell;
    const std::string& musicFolder;  // the initial folder, for the diagnostics box
    names::NamesTable& names;        // the selection of NAMES.KIV
    BarNumbering& state;             // tables, options and counters
    std::int32_t& staffSpacing;      // the picture's staff distance, kept from one opening to the next
    services::LauncherLink opener;   // the renumbering panel: hidden at load, shown on return
    // Writes a new start value into the renumbering panel's start field.
    std::function<void(const std::string&)> setStartField;
};

class BarPanel {
public:
    explicit BarPanel(BarLinks links);

    forms::Form& form() { return form_; }
    const PagePicture& picture() const { return picture_; }

private:
    void load();
    void leave();
    void position(int file);  // positioning, the move buttons and the drawing
    void FilePositioning();
    void setMoveButtons();
    void showStaves();
    void unloadStaves();
    void redraw();
    void render();
    void showAnalysisFrame();
    AnalysisView analysisView();  // the analysis frame's texts and progress bar
    void compute();
    void commit(int kind);
    void recompute();
    void numberBoxClick(int index);
    void restMarkerClick(int index);
    void cueListClick();
    void staffLabelClick(int index);
    void pictureMouse(forms::EventArgs& e, bool click);
    void setStartAt();
    void goTo();
    void showOther();
    void zoom(std::int32_t spacing);
    void dump();
    void status(const std::string& text);
    std::string namesPath() const;
    const std::vector<std::string>& selection() const;

    BarLinks links_;
    forms::Form form_;
    music::ItemTable table_{2000};
    std::vector<music::BarText> texts_;
    PagePicture picture_;
    std::int16_t currentFile_ = 0;
    std::int16_t highestStaff_ = 0, lowestStaff_ = 9999, topStaff_ = 0;
    std::string currentMusicFile_;
    std::vector<std::string> files_;  // the selection, upper-cased
    int cueRestEntry_ = 0;
    int cueRestMarker_ = 0;
    bool busy_ = false;  // pages are read or committed: the commands wait
};

}  // namespace kiv::bars
