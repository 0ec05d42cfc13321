/*
 * Shows the selected music files with the staves each will take, and stacks them into one file.
 * The shared selection panel loads the names and then calls refresh, which sorts them into
 * display_ and has use_ count the staves file by file. runStack reads the files again and numbers
 * them by their place in display_, so display_ and use_ have to come from the same sort. maximum_
 * limits the staves in all; load sets it before the names are first loaded, because refresh needs
 * it.
 */
#include "stack_panel.h"

#include "kivstack_rows.h"
#include "stack_run.h"

#include "common/file_paths.h"
#include "common/program_version.h"
#include "common/settings/project_options.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/process.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cctype>

namespace kivstack {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;

namespace {

constexpr const char* kMaxTip =
    "This value is defined as a global option. You can change it for the current run (1-255).";

// The viewer is a program of the platform: a file there, or a program the platform maps its name to.
bool viewerInstalled(std::string_view viewer) {
    return kiv::FileExists(viewer) || !platform::resolveProgram(viewer).empty();
}

}  // namespace

// The texts in square brackets are placeholders that load and refresh overwrite. optBotTop starts
// with value 1, so the first listing is descending, and the text box starts with the default
// output name.
forms::FormDef stackForm() {
    // clang-format off
    forms::FormDef def{
        .name = "frmKivStack",
        .caption = "[KivStack]",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::TextBox, .name = "txtOutputFilename", .caption = "KIVSTACK.MUS", .left = 1800,
             .top = 4920, .width = 2655, .height = 315},
            {.kind = Kind::Frame, .name = "frmDirection", .left = 5880, .top = 120, .width = 2490, .height = 855},
            {.kind = Kind::Option, .name = "optTopBot", .caption = "Top - bot", .left = 120, .top = 240,
             .width = 2250, .height = 255,
             .toolTip = "This order is required to stack multi-file pages for further processing with KivScore2XML.",
             .container = "frmDirection"},
            {.kind = Kind::Option, .name = "optBotTop", .caption = "Bot - top", .left = 120, .top = 540,
             .width = 2250, .height = 255, .toolTip = "Default. This order is preferred for music examples.",
             .value = 1, .container = "frmDirection"},
            {.kind = Kind::CheckBox, .name = "chkOneSystem", .caption = "One system", .left = 5880, .top = 1080,
             .width = 2490, .height = 255, .toolTip = "Stacked files will get a single system barline."},
            {.kind = Kind::CheckBox, .name = "chkMark", .caption = "Include mark", .left = 5880, .top = 1440,
             .width = 2490, .height = 255,
             .toolTip = "Resulting page bottom will have names of combined file range."},
            {.kind = Kind::TextBox, .name = "txtMaxStaves", .left = 7680, .top = 1800, .width = 690, .height = 315,
             .toolTip = kMaxTip},
            {.kind = Kind::Button, .name = "cmdRemove", .caption = "Remove last", .left = 5880, .top = 2280,
             .width = 2490, .height = 495, .toolTip = "Take the bottom file off the selection."},
            {.kind = Kind::CheckBox, .name = "chkShowResult", .caption = "Show result", .left = 5880, .top = 2880,
             .width = 2250, .height = 255, .value = 1},
            {.kind = Kind::ListBox, .name = "List2", .left = 4200, .top = 480, .width = 1560, .height = 4260},
            {.kind = Kind::ListBox, .name = "List1", .left = 120, .top = 480, .width = 4020, .height = 4260,
             .toolTip = "Click here to view a file."},
            {.kind = Kind::Button, .name = "cmdRun", .caption = "Run", .left = 4620, .top = 5400, .width = 1215,
             .height = 495, .toolTip = "[..]"},
            {.kind = Kind::Button, .name = "cmdHelp", .caption = "Help", .left = 5895, .top = 5400, .width = 1215,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdReturn", .caption = "Return", .left = 7155, .top = 5400,
             .width = 1215, .height = 495},
            {.kind = Kind::Button, .name = "cmdView", .caption = "View names", .left = 2040, .top = 5400,
             .width = 1815, .height = 495},
            {.kind = Kind::Button, .name = "cmdSelect", .caption = "Select file(s)", .left = 120, .top = 5400,
             .width = 1815, .height = 495,
             .toolTip = "A fast way to create a names file is to drop a selection from Explorer to this button."},
            {.kind = Kind::Label, .name = "Label6", .caption = "Output filename", .left = 120, .top = 4980,
             .width = 1575, .height = 255, .toolTip = "Output is generated in the same folder as input files."},
            {.kind = Kind::Label, .name = "Label5", .caption = "?", .left = 8160, .top = 2880, .width = 210,
             .height = 255,
             .toolTip = "The 'Show result' option is disabled when there are more than 32 resulting staves."},
            {.kind = Kind::Label, .name = "Label4", .caption = "Global max Staves:", .left = 5880, .top = 1860,
             .width = 1695, .height = 255, .toolTip = kMaxTip},
            {.kind = Kind::Label, .name = "Label3", .caption = "[total]", .left = 4560, .top = 4800, .width = 1200,
             .height = 255},
            {.kind = Kind::Label, .name = "Label2", .caption = "Staves      ", .left = 4200, .top = 180,
             .width = 1560, .height = 255},
            {.kind = Kind::Label, .name = "Label1", .caption = "[Filenames (...)]", .left = 120, .top = 180,
             .width = 4020, .height = 255},
        },
    };
    // clang-format on
    def.clientWidth = 8580 - forms::frameWidth(def);
    // The frame's size is taken from the finished definition, so these sizes can only be set after
    // def is built; the panel's outer size is what stays fixed.
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}

// Whatever changes the selection ends in loadNames, and the onNamesLoaded handler then redraws the
// panel through refresh. The handlers capture this, so the panel must not move while its form is
// in use.
StackPanel::StackPanel() : panel_(stackForm(), kSelection) {
    panel_.onLoad([this] { load(); });
    panel_.onNamesLoaded([this](const kiv::names::NamesTable&) { refresh(); });
    forms::Form& form = panel_.form();
    form.on("optTopBot", Event::Click, [this] { sortNamesDisplay(); });
    form.on("optBotTop", Event::Click, [this] { sortNamesDisplay(); });
    form.on("txtMaxStaves", Event::Click, [this] { askMaximum(); });
    form.on("txtOutputFilename", Event::Change, [this] { outputNameChanged(); });
    form.on("cmdRemove", Event::Click, [this] { removeLast(); });
    form.on("cmdRun", Event::Click, [this] { runStack(); });
    form.on("List1", Event::MouseUp, [this] { listClicked(); });
    // Row i of List2 holds the staves of the file in row i of List1, so both lists have to show
    // the same top row.
    form.on("List1", Event::Scroll, [this] { panel_["List2"].setTopIndex(panel_["List1"].topIndex()); });
    form.on("cmdHelp", Event::Click, [this] { help(); });
}

// The start folder comes first because the settings and the names file are found through it; the
// context and the maximum come before loadNames, whose handler already uses them.
void StackPanel::load() {
    panel_.form().setHeight(kPanelHeight);
    panel_.place();
    panel_.setTitle("KivStack");
    panel_.takeStartFolder();
    std::string viewer(kiv::tools::kWindowsNotepad);
    if (!viewerInstalled(viewer)) {
        platform::fatal("Notepad not installed as expected. It should exist as " + viewer);
    }
    // The probe's answer replaces the code in the context, which the shared selection code is
    // given later.
    panel_.context().osCode = kiv::tools::GetOs(panel_.context().osCode, kGetOs).osCode;
    kiv::settings::ProjectOptionValues options;
    kiv::settings::readProjectOptionValues(panel_.inStartFolder("KIVPROJ.PRO"), options,
                                           kiv::settings::kMasterProfileReading);
    panel_.context().suffix = options.preferredSuffix;
    panel_.context().musicFolder = options.musicFolder;
    // The staff tables reach 255 staves; without a usable range the default of the project options holds.
    maximum_ = options.staffRange >= 1 && options.staffRange <= kMostStaves ? options.staffRange : 32;
    // Shows the limit in force, not the one in the project file: a staff range of 0 or 300 appears
    // as 32.
    panel_["txtMaxStaves"].setText(std::to_string(maximum_));
    panel_.loadNames();
}

void StackPanel::refresh() {
    forms::BusyPointer busy;
    const auto& names = panel_.names();
    // An invalid names table counts as an empty selection, which disables View names, Run and
    // Remove last.
    int n = names.valid ? names.count : 0;
    panel_["Label1"].setCaption("Filenames (" + std::to_string(n) + ") ");
    panel_["cmdView"].setEnabled(n > 0);
    panel_["cmdRun"].setEnabled(n > 0);
    // One file always has to remain, so removing needs at least two.
    panel_["cmdRemove"].setEnabled(n >= 2);
    if (auto tip = kiv::tools::namesToolTip(names, kSelection.namesFile)) panel_["cmdView"].setToolTip(*tip);
    // Without any names the sort below is skipped, so the counts and lists are emptied here to
    // keep an earlier selection from showing.
    use_ = StaffUse(maximum_);
    display_.clear();
    panel_["List1"].clear();
    panel_["List2"].clear();
    if (n > 0) {
        // The output folder is that of the first name in the names file's own order, so it does
        // not change with the sort direction.
        outputFolder_ = kiv::justPath(names.names.front());
        sortNamesDisplay();
    }
    panel_["cmdRun"].setToolTip("Selected output filename = " + panel_["txtOutputFilename"].text());
    panel_["Label3"].setCaption("Total:  " + std::to_string(use_.total()));
    // The 32 is fixed and does not follow maximum_: with a maximum of 100 and 40 staves the stack
    // can be run but not shown.
    panel_["chkShowResult"].setEnabled(use_.total() <= 32);
    // Gives the normal pointer back before a message box can open.
    busy.done();
    if (use_.total() <= maximum_ && n > use_.total()) {
        platform::msgBox("This program can process up to " + std::to_string(maximum_) +
                             " input files.\r\nYou selected " + std::to_string(n) + " files.",
                         platform::Icon::Information);
        // The names file goes before the program ends, so that the next start does not load the
        // same selection again.
        platform::removeFile(panel_.inStartFolder(kSelection.namesFile));
        platform::endProgram();
    }
    // This only warns. The panel stays open so that files can be taken off or the maximum raised,
    // and runStack refuses as long as the total is too high.
    if (use_.total() > maximum_)
        platform::msgBox("This program can output with up to " + std::to_string(maximum_) +
                             " staves.\r\nYou selected " + std::to_string(use_.total()) + " staves in " +
                             std::to_string(n) +
                             " files.\r\nNote that you can set the maximum as a global value (Set project option > "
                             "General) or\r\nadapt it in the KivStack panel for a single execution.",
                         platform::Icon::Information);
}

// Fills display_, both lists and use_ together, so that entry f means the same file in all of
// them. It reads each file from disk to count its staves, on every change of direction too.
void StackPanel::sortNamesDisplay() {
    display_ = panel_.selectedNames();
    // With P1, P2 and P3 selected, "Bot - top" lists P3, P2, P1 and "Top - bot" lists P1, P2, P3.
    // The comparison goes character by character, so P10 comes before P2.
    bool bottomUp = panel_["optBotTop"].value() == 1;
    // "Bot - top" lists the names descending, so that the first name lies at the bottom of the page.
    std::stable_sort(display_.begin(), display_.end(),
                     [bottomUp](const std::string& a, const std::string& b) { return bottomUp ? b < a : a < b; });
    panel_["List1"].clear();
    panel_["List2"].clear();
    // Starts the count afresh; otherwise the staves of the previous sort would be added to those
    // of this one.
    use_ = StaffUse(maximum_);
    // Files are numbered from 1 in use_, while display_ starts at 0; runStack relies on the same
    // numbering.
    for (int f = 1; f <= static_cast<int>(display_.size()); ++f) {
        const std::string& name = display_[static_cast<std::size_t>(f - 1)];
        panel_["List1"].addItem(name);
        panel_["List2"].addItem(shortenedRange(use_.count(f, readStackFile(name))));
    }
}

// Changes the limit for this run only, as nothing is written to the project file. The next press
// of Run compares the staff total with the new value.
void StackPanel::askMaximum() {
    auto& field = panel_["txtMaxStaves"];
    std::string answer =
        platform::inputBox("Enter maximum nomber of staves to combine.", {}, field.text()).value_or("");
    // Anything but digits leaves the old maximum in force, whereas a number out of range sets it
    // to 32.
    if (!kiv::IsDigits(answer)) {
        platform::msgBox("Only digits are allowed. Input ignored.", platform::Icon::Information);
        return;
    }
    // The value stays a double until its range is checked, so a very long row of digits cannot
    // overflow an int: 300 and 99999999999 both end as 32.
    double value = kiv::vbVal(answer);
    if (answer.empty() || value < 1 || value > kMostStaves) {
        platform::msgBox("Invalid number of staves (must be from 1 to 255). Assumed 32.", platform::Icon::Information);
        answer = "32";
        value = 32;
    }
    field.setText(answer);
    maximum_ = static_cast<int>(value);
}

// Refuses the characters that Windows does not allow in a file name. This also keeps the backslash
// and the colon out, so the name cannot lead away from the output folder that runStack puts before
// it.
void StackPanel::outputNameChanged() {
    auto& field = panel_["txtOutputFilename"];
    if (field.text().find_first_of("<>:/\\|?*\"") != std::string::npos) {
        platform::msgBox("Invalid character in filename. Assumed default. Re-enter name.");
        field.setText("KIVSTACK.MUS");
    }
    panel_["cmdRun"].setToolTip("Selected output filename = " + field.text());
}

void StackPanel::removeLast() {
    if (display_.empty()) return;
    kiv::names::NamesTable table;
    // The names are loaded afresh into a table of their own, because display_ is sorted and the
    // file has to keep its order.
    kiv::tools::loadNames(table, kSelection, panel_.context());
    // The bottom file shown goes; the names file keeps its own order for the others.
    std::vector<std::string> names(table.names.begin(), table.names.begin() + std::max(table.count, 0));
    // The search runs from the end, so when a name occurs twice only its last entry is removed.
    auto bottom = std::find(names.rbegin(), names.rend(), display_.back());
    // If the name is no longer in the file there is nothing to remove, and the panel just catches
    // up with the file.
    if (bottom == names.rend()) return panel_.loadNames();
    // The base of a reverse iterator points one place past its element. For A, B, C with C found,
    // bottom.base() is the end, and the step with next makes it point to C.
    names.erase(std::next(bottom).base());
    std::vector<std::string> lines;
    for (const std::string& name : names) lines.push_back(name + " 1");
    // When the file cannot be written the panel keeps showing the old selection.
    if (!platform::writeLines(panel_.inStartFolder(kSelection.namesFile), lines)) return;
    panel_.loadNames();
}

// Checks the staff total, stacks the files, adds the mark if wanted, writes the result and shows
// it if asked. Writing comes before the KivScore check, so the output exists even where KivScore
// is missing.
void StackPanel::runStack() {
    int n = static_cast<int>(display_.size());
    // refresh has only warned about this, and the maximum may have changed since, so the total is
    // compared again here.
    if (use_.total() > maximum_) {
        platform::msgBox("This program can output with up to " + std::to_string(maximum_) +
                             " staves.\r\nYou selected " + std::to_string(use_.total()) + " staves in " +
                             std::to_string(n) + " files.",
                         platform::Icon::Information);
        return;
    }
    std::vector<int> order;
    // The bottom file of the list goes first: with three files the order is 3, 2, 1.
    for (int f = n; f >= 1; --f) order.push_back(f);
    // The files are read again by their number in display_, and use_ supplies the staff counts
    // made for those same numbers.
    Stacked stacked = stackFiles(
        order, [&](int f) { return readStackFile(display_[static_cast<std::size_t>(f - 1)]); }, use_, Mode::Panel);
    if (!stacked.fatal.empty()) {
        platform::fatal(stacked.fatal);
    }
    if (panel_["chkMark"].value() == 1 && n > 0) {
        // The mark is one more item, so there has to be room for it before it is added.
        if (static_cast<int>(stacked.items.size()) >= kItemLimit) {
            platform::fatal("MUS file too big for operation. Hit OK to terminate.");
        }
        stacked.items.push_back(markText(display_.front(), display_.back()));
    }
    // Nothing is put between the two, so the folder text has to end with its own separator.
    std::string output = outputFolder_ + panel_["txtOutputFilename"].text();
    // The items are moved into the call, so stacked.items must not be used after this line.
    writeStack(output, std::move(stacked.items), display_, Mode::Panel, panel_["chkOneSystem"].value() == 1);
    // A box that refresh has disabled may still be ticked, so both its state and its value are
    // checked.
    if (!panel_["chkShowResult"].enabled() || panel_["chkShowResult"].value() != 1) return;
    if (!kiv::FileExists("KIVSCORE.EXE")) {
        platform::msgBox("KivScore not installed.", platform::Icon::Information);
        return;
    }
    kiv::launch::ExecCmd("KIVSCORE.EXE " + output + ",,");
}

void StackPanel::listClicked() {
    auto& list = panel_["List1"];
    // A click that leaves no row chosen, as in an empty list, does nothing.
    if (list.listIndex() < 0) return;
    if (!kiv::FileExists("KIVSCORE.EXE")) {
        platform::msgBox("KivScore not installed.", platform::Icon::Information);
        return;
    }
    kiv::launch::ExecCmd("KIVSCORE.EXE " + list.list(list.listIndex()) + ",,");
}

void StackPanel::help() {
    platform::msgBox(
        "This program is used to combine multi-file pages into a single page.\r\n"
        "The selected files are stacked and put in one file. The default output filename is "
        "KIVSTACK.MUS.\r\n"
        "For music examples use top to bottom, for KivScore2XML use bottom to top.\r\n"
        "Even when too big for Score itself, programs such as KivScore2XML can work with larger "
        "files.\r\n\r\nCompile date: " +
            kiv::thisProgramVersion().buildDate,
        platform::Icon::Information);
}

}  // namespace kivstack
