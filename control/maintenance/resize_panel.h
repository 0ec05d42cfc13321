// frmResiz, the resize panel: applies one kind of size change, chosen on its
// seven tabs, to every music file of the selection (note heads, slurs, staves,
// symbols, page and bar numbers, lyrics and texts, lute placeholders), after a
// backup generation when Backup is checked, rewrites the files in place and
// shows the run report KIVWORK.PRN, which it deletes afterwards.
#pragma once

#include "control/maintenance/panel_links.h"
#include "control/maintenance/resize_rules.h"
#include "control/services/panel_music_file.h"
#include "control/services/selection/panel_selection.h"

#include "platform/forms/form.h"

#include <array>
#include <string>
#include <string_view>

namespace kiv::maintenance {

inline constexpr int kResizeHeight = 6660;  // twips, on an "XP" platform

// The seven head boxes of the "Note (1)" tab, in the order the rules apply them.
struct ResizeHeadBox {
    std::string_view name, caption, toolTip;
};
inline constexpr std::array<ResizeHeadBox, 7> kHeadBoxes{{
    {"chkResizeMini", "Mini notes",
     "Those with p4 = 1xx. Note that when p15 is not zero, this indicator is ignored by Score."},
    {"chkResizeSmall", "Small notes", ""},
    {"chkResizeBlack", "Black notes", "Those with p6 = 0."},
    {"chkResizeHalf", "Half notes", "Those with p6 = 1."},
    {"chkResizeWhole", "Whole notes", "Those with p6 = 2."},
    {"chkResizeBlackDiamond", "Black diamonds", "Those with p6 = 5."},
    {"chkResizeWhiteDiamond", "White diamonds", "Those with p6 = 4."},
}};

forms::FormDef resizeForm();

// A size field's input box: the accepted range and the value assumed otherwise.
struct SizeField {
    std::string_view name, prompt;
    float low, high;
    bool lowIncluded, highIncluded;
    std::string_view refusal;
    float assumed;
};

// The field's text for a value: the shortest form, no blank, no 0 before the point (".5").
std::string fieldText(float value);

class ResizePanel {
public:
    explicit ResizePanel(PanelLinks links);

    forms::Form& form() { return form_; }

private:
    void load();
    void readProjectValues();
    void wireDependencies();
    void sizeField(const SizeField& f);
    void fontField(const char* name);
    void staffSelection();
    void textString();
    void EnableResizeNote();
    bool runAllowed();
    void run();
    ResizeChoices choices();
    void leave();

    PanelLinks links_;
    forms::Form form_;
    services::PanelSelection selection_;
    services::PanelMusicFile file_;
    ResizeProject project_;
    ResizeCounters counters_;
    bool running_ = false;
};

}  // namespace kiv::maintenance
