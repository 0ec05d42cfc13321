/*
 * Builds the panel of the system mover and connects its controls to the move engine and the file
 * output. Loading a names file leads through selectionLoaded to buildTable, which fills table_;
 * moves_ works on that same table and calls showSystems back after a change. showSystems discards
 * the old column controls and boxes and makes new ones from layoutDisplay, whose result stays in
 * shown_ for finding the box under the mouse. The window position has to be saved before a redraw,
 * or placePanel centres the panel again. Confirm writes the pages out and ends the program.
 */
#include "systemrip_panel.h"

#include "common/caller_tokens.h"
#include "common/file_paths.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"

#include <algorithm>
#include <cmath>

namespace kivsystemrip {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::ControlDef;
using forms::Event;
using forms::Kind;

namespace {

using kiv::forms::kBlack;
using kiv::forms::kCyan;
using kiv::forms::kWhite;
constexpr const char* kTitle = "KivSystemRip";
constexpr const char* kPicture = "picSystems";

// The per-column controls, copies of the templates of index 0.
constexpr const char* kColumnArrays[] = {"lblSystems", "lblPage", "txtPageSystems", "lblStaves", "cmdUp", "cmdDn"};

using kiv::platform::fatal;

// A template of the display: hidden, index 0, in the picture below the rule.
ControlDef columnTemplate(Kind kind, const char* name, std::string caption, int left, int top, int width, int height) {
    // The caller gives positions as measured on the form; the subtraction makes them relative to
    // the picture that contains the control. The template itself stays hidden, and showColumn
    // shows copies of it.
    return {.kind = kind,
            .name = name,
            .index = 0,
            .caption = std::move(caption),
            .left = left - kPictureLeft,
            .top = top - kPictureTop,
            .width = width,
            .height = height,
            .visible = false,
            .container = kPicture};
}

}  // namespace

// clang-format off
forms::FormDef systemRipForm() {
    // The order of the tabs matters: selectionLoaded selects Pair by its index 1, and the labels
    // name their tab by page 0 or 1. tabChanged, however, reads the caption, so "Pair" must keep
    // its spelling. The number boxes are locked because a click on them opens an input box
    // instead.
    forms::FormDef def{
        .name = "frmKivSystemRip",
        .caption = kTitle,
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Button, .name = "cmdSelect", .caption = "Select files", .left = 120, .top = 120,
             .width = 1455, .height = 375,
             .toolTip = "A fast way to create a names file is to drop a selection from Explorer to this button."},
            {.kind = Kind::Button, .name = "cmdView", .caption = "View names", .left = 1680, .top = 120,
             .width = 1455, .height = 375, .toolTip = "The two first files from the names file are displayed below."},
            {.kind = Kind::Frame, .name = "Frame4", .caption = "First file in group", .left = 120, .top = 600,
             .width = 4455, .height = 615},
            {.kind = Kind::TextBox, .name = "txtFirstFileName", .left = 120, .top = 240, .width = 4215,
             .height = 285, .container = "Frame4", .locked = true},
            {.kind = Kind::Frame, .name = "fraNumberOfFiles", .caption = "Number of files", .left = 4680, .top = 120,
             .width = 2895, .height = 1095},
            {.kind = Kind::Label, .name = "Label2", .caption = "Input:  ", .left = 120, .top = 240, .width = 1200,
             .height = 195, .container = "fraNumberOfFiles"},
            {.kind = Kind::Label, .name = "lblInputFiles", .left = 1440, .top = 240, .width = 975, .height = 195,
             .container = "fraNumberOfFiles"},
            {.kind = Kind::Label, .name = "Label8", .caption = "Output:", .left = 120, .top = 480, .width = 1200,
             .height = 195, .container = "fraNumberOfFiles"},
            {.kind = Kind::Label, .name = "lblOutputFiles", .left = 1440, .top = 480, .width = 975, .height = 195,
             .container = "fraNumberOfFiles"},
            {.kind = Kind::Label, .name = "Label5", .caption = "Last output file:", .left = 120, .top = 720,
             .width = 1335, .height = 195, .container = "fraNumberOfFiles"},
            {.kind = Kind::Label, .name = "lblLastOutputFile", .left = 1440, .top = 720, .width = 1335, .height = 195,
             .container = "fraNumberOfFiles"},
            {.kind = Kind::CheckBox, .name = "chkOverwrite", .caption = "Overwrite", .left = 7680, .top = 120,
             .width = 1215, .height = 255},
            {.kind = Kind::Frame, .name = "Frame1", .caption = "Page# size", .left = 7680, .top = 480, .width = 1215,
             .height = 615,
             .toolTip = "Page numbers of this size are not output. Define this size as a global setting. "},
            {.kind = Kind::TextBox, .name = "txtPageNrSize", .left = 120, .top = 240, .width = 975, .height = 285,
             .container = "Frame1", .locked = true},
            {.kind = Kind::Tabs, .name = "SSTab1", .left = 120, .top = 1320, .width = 8280, .height = 1455,
             .items = {"Group", "Pair"}},
            {.kind = Kind::Label, .name = "Label1", .caption = "Work on the whole file selection.", .left = 120,
             .top = 420, .width = 4800, .height = 195, .container = "SSTab1", .page = 0},
            {.kind = Kind::Frame, .name = "fraSystemsPerPage", .caption = "Systems per page", .left = 6000,
             .top = 360, .width = 1695, .height = 555, .container = "SSTab1", .page = 0},
            {.kind = Kind::TextBox, .name = "txtAllPages", .left = 120, .top = 220, .width = 615, .height = 285,
             .container = "fraSystemsPerPage", .locked = true, .alignment = 2},
            {.kind = Kind::Label, .name = "Label3",
             .caption = "Click a top system to move it to the preceding page. Click a bottom system to move it to "
                        "the next page.",
             .left = 120, .top = 960, .width = 8000, .height = 195, .container = "SSTab1", .page = 0},
            {.kind = Kind::Label, .name = "Label6",
             .caption = "Moving a system wlil affect current page and all pages left or right.", .left = 120,
             .top = 1200, .width = 8000, .height = 195, .container = "SSTab1", .page = 0},
            {.kind = Kind::Label, .name = "Label9", .caption = "Work on one page and its adjacent page.", .left = 120,
             .top = 420, .width = 8000, .height = 195, .container = "SSTab1", .page = 1},
            {.kind = Kind::Label, .name = "Label4", .caption = "Click a top system to move it to the preceding page.",
             .left = 120, .top = 720, .width = 8000, .height = 195, .container = "SSTab1", .page = 1},
            {.kind = Kind::Label, .name = "Label7",
             .caption = "Click a bottom system to move it to the next page. Other pages are not affected.",
             .left = 120, .top = 1020, .width = 8000, .height = 195, .container = "SSTab1", .page = 1},
            {.kind = Kind::Button, .name = "cmdConfirm", .caption = "Confirm", .left = 8640, .top = 1320,
             .width = 1215, .height = 495},
            {.kind = Kind::Button, .name = "cmdCancel", .caption = "Cancel", .left = 8640, .top = 1920,
             .width = 1215, .height = 495},
            // Shown in developer mode only: the system table written to KivSystemRip.txt and shown.
            {.kind = Kind::Button, .name = "cmdTrace", .caption = "Trace", .left = 8640, .top = 2460,
             .width = 1215, .height = 315, .visible = false},
            {.kind = Kind::Line, .name = "Line1", .foreColor = kWhite, .x1 = 120, .y1 = kRule, .x2 = 9840,
             .y2 = kRule},
            {.kind = Kind::Button, .name = "cmdFarLeft", .caption = "<<", .left = 120, .top = 3000, .width = 495,
             .height = 375, .enabled = false, .fontSize = 12, .fontBold = true},
            {.kind = Kind::Button, .name = "cmdNearLeft", .caption = "<", .left = 120, .top = 3480, .width = 495,
             .height = 375, .enabled = false, .fontSize = 12, .fontBold = true},
            {.kind = Kind::Button, .name = "cmdFarRight", .caption = ">>", .left = 9360, .top = 3000, .width = 495,
             .height = 375, .enabled = false, .fontSize = 12, .fontBold = true},
            {.kind = Kind::Button, .name = "cmdNearRight", .caption = ">", .left = 9360, .top = 3480, .width = 495,
             .height = 375, .enabled = false, .fontSize = 12, .fontBold = true},
            {.kind = Kind::Picture, .name = kPicture, .left = kPictureLeft, .top = kPictureTop, .width = 8640,
             .height = 1200, .backColor = kiv::forms::kSilver},
        },
    };
    // The settings made through back() belong to the control pushed just before, so each has to
    // stay directly behind its push_back.
    def.controls.push_back(columnTemplate(Kind::Label, "lblPage", "", 960, 2950, 855, 195));
    def.controls.back().alignment = 2;
    def.controls.push_back(columnTemplate(Kind::Label, "lblSystems", "Systems:", 795, 3255, 645, 195));
    def.controls.push_back(columnTemplate(Kind::TextBox, "txtPageSystems", "", 1420, 3240, 340, 285));
    def.controls.back().alignment = 2;
    def.controls.back().locked = true;
    def.controls.push_back(columnTemplate(Kind::Button, "cmdUp", "+", 1800, 3120, 240, 240));
    def.controls.back().fontSize = 9.75, def.controls.back().fontBold = true;
    def.controls.push_back(columnTemplate(Kind::Button, "cmdDn", "-", 1800, 3360, 240, 240));
    def.controls.back().fontSize = 9.75, def.controls.back().fontBold = true;
    def.controls.push_back(columnTemplate(Kind::Label, "lblStaves", "", 840, 3600, 975, 195));
    // The frame is taken off, so that kPanelWidth is the width of the whole window and not of its
    // inside.
    def.clientWidth = kPanelWidth - forms::frameWidth(def);
    // Only a starting height: showSystems sets the height from the layout as soon as the table has
    // systems.
    def.clientHeight = 4200;
    return def;
}
// clang-format on

SystemRipPanel::SystemRipPanel()
    : panel_(systemRipForm(), kSelection),
      moves_(table_, {[](const std::string& text) { platform::inform(text, kTitle); },
                      [](const std::string& q) {
                          // The comparison is with No, so an answer other than No counts as
                          // consent, as MoveDialogs::ask requires.
                          return platform::msgBox(q, platform::kExclamation | platform::kYesNo, kTitle) !=
                                 platform::Answer::No;
                      },
                      [this] { showSystems(); }}) {
    forms::Form& f = panel_.form();
    panel_.onLoad([this] { load(); });
    panel_.onNamesLoaded([this](const kiv::names::NamesTable&) { selectionLoaded(); });
    // The position is saved first, because load() ends in a redraw that would otherwise centre the
    // window again.
    panel_.onSelected([this] {
        saveCoordinates();
        load();
    });
    f.on("SSTab1", Event::Click, [this] { tabChanged(); });
    f.on("cmdCancel", Event::Click, [] { platform::endProgram(); });
    f.on("cmdConfirm", Event::Click, [this] { confirm(); });
    f.on("cmdTrace", Event::Click, [this] { trace(); });
    // The arrow handlers check no limits themselves; showSystems enables the buttons only where
    // the layout allows a step.
    f.on("cmdFarLeft", Event::Click, [this] { page(1); });
    f.on("cmdNearLeft", Event::Click, [this] { page(moves_.firstPage - 1); });
    f.on("cmdNearRight", Event::Click, [this] { page(moves_.firstPage + 1); });
    // Puts the last page in the sixth and last column: with 11 pages, page 6 goes to column 1 and
    // page 11 to column 6.
    f.on("cmdFarRight", Event::Click, [this] { page(moves_.lastPage() - 5); });
    f.on("txtAllPages", Event::Click, [this] { allPages(); });
    // The index of a copy is its column, from 1, since showColumn loads each copy under its column
    // number.
    f.on("txtPageSystems", Event::Click, [this](forms::EventArgs& e) { pageSystems(e.index); });
    // oneMore redraws before it returns, so the window position has to be saved ahead of it. The
    // minus button below follows the same order.
    f.on("cmdUp", Event::Click, [this](forms::EventArgs& e) {
        saveCoordinates();
        moves_.oneMore(e.index);
    });
    f.on("cmdDn", Event::Click, [this](forms::EventArgs& e) {
        saveCoordinates();
        moves_.oneFewer(e.index);
    });
    // Both events use one hit test; the flag tells a click, which moves a system, from a movement,
    // which only changes the tool tip.
    f.on(kPicture, Event::MouseDown, [this](forms::EventArgs& e) { pictureMouse(e, true); });
    f.on(kPicture, Event::MouseMove, [this](forms::EventArgs& e) { pictureMouse(e, false); });
}

void SystemRipPanel::run() { panel_.run(); }

// starting_ is set while the names load, so that selectionLoaded, called back from there, does not
// run the start steps a second time.
void SystemRipPanel::load() {
    starting_ = true;
    startSteps();
    panel_.loadNames();
    starting_ = false;
}

// Runs at the start and again after each later load of a names file, so the project options are
// read anew and a changed page number size, suffix or music folder takes effect with the new
// selection.
void SystemRipPanel::startSteps() {
    panel_.setTitle(kTitle);
    // The command text is put in capitals before it is compared, so the caller's token counts in
    // any mix of cases.
    if (kiv::upperCase(platform::commandText()) != kiv::tokens::kSystemMoverCaller)
        fatal("KivSystemRip can only be called from KIV");
    panel_.takeStartFolder();
    panel_["cmdTrace"].setVisible(panel_.developerMode());
    profile_ = getMasterProfile(panel_.inStartFolder(kiv::settings::kProjectOptionsName));
    panel_["txtPageNrSize"].setText(kiv::vbPlain(profile_.pageNumberSize, kiv::Precision::Single));
    panel_.context().suffix = profile_.preferredSuffix;
    panel_.context().musicFolder = profile_.musFolder;
}

// After every load of the names file: the rest of the start-up, the table built anew.
void SystemRipPanel::selectionLoaded() {
    // load() has done these steps already when it is the one loading; a names file loaded in
    // another way gets them here.
    if (!starting_) startSteps();
    displayFiles();
    forms::Control& tabs = panel_["SSTab1"];
    // Every new selection starts in pair mode. If the Pair tab was up already, setTab changes
    // nothing, so tabChanged is called by hand to set the mode. The redraw this causes still shows
    // the old table, which buildTable then replaces.
    bool onPair = tabs.tab() == 1;
    tabs.setTab(1);
    if (onPair) tabChanged();
    buildTable();
}

// Blanks and disables everything first, so that an empty selection leaves no names or counts of an
// earlier one behind. The arrows stay disabled here, as their state depends on the layout.
void SystemRipPanel::displayFiles() {
    const std::vector<std::string> names = panel_.selectedNames();
    for (const char* label : {"lblInputFiles", "lblOutputFiles", "lblLastOutputFile"}) panel_[label].setCaption("");
    panel_["txtFirstFileName"].setText("");
    for (const char* c : {"cmdView", "fraSystemsPerPage", "fraNumberOfFiles", "cmdFarLeft", "cmdNearLeft",
                          "cmdNearRight", "cmdFarRight"})
        panel_[c].setEnabled(false);
    if (names.empty()) return;
    for (const char* c : {"cmdView", "fraSystemsPerPage", "fraNumberOfFiles"}) panel_[c].setEnabled(true);
    panel_["txtFirstFileName"].setText(names.front());
    const std::string count = std::to_string(names.size());
    panel_["lblInputFiles"].setCaption(count);
    // Before any move there is one output page for each input file. showSystems replaces this
    // count and the last name with those of the layout.
    panel_["lblOutputFiles"].setCaption(count);
    panel_["lblLastOutputFile"].setCaption(outputName(static_cast<int>(names.size()), profile_.preferredSuffix));
    // The empty selection has returned above, so there is a first name to look at.
    if (names.front().find("AUTO") != std::string::npos)
        fatal("The first selected file has 'AUTO' which is not allowed.\r\nErase NAMES.KIV and restart the program.");
}

void SystemRipPanel::buildTable() {
    // A fault in the files ends the program. The names file is removed before that, so the next
    // start does not meet the same selection.
    Selection selection = readSelection(panel_.selectedNames(), [this](const std::string& fault) {
        platform::msgBox(fault, platform::kCritical);
        platform::removeFile(panel_.inStartFolder(kSelection.namesFile));
        platform::endProgram();
    });
    // Assigned in place: moves_ keeps a reference to table_, and the new systems have to arrive in
    // that same object.
    table_ = std::move(selection.table);
    firstTrailer_ = selection.firstTrailer;
    // The number of systems in the first file becomes the default that allPages offers in its
    // input box.
    panel_["txtAllPages"].setText(std::to_string(selection.firstFileSystems));
    // The new selection may have fewer pages than the one before, so the old first page could lie
    // beyond its end.
    moves_.firstPage = 1;
    showSystems();
}

void SystemRipPanel::tabChanged() {
    // The mode has to be set before the redraw, because layoutDisplay takes it as an argument. A
    // caption other than "Pair" means group mode.
    moves_.mode = panel_["SSTab1"].tabCaption(panel_["SSTab1"].tab()) == "Pair" ? Mode::Pair : Mode::Group;
    showSystems();
}

void SystemRipPanel::clearCopies() {
    forms::Form& f = panel_.form();
    for (const char* name : kColumnArrays)
        for (forms::Control* c : f.elements(name))
            if (c->index() > 0) f.unloadElement(name, c->index());
    f[kPicture].draw().clear();
    // Without this, pictureMouse could still hit boxes that are gone, above all when the table is
    // empty and showSystems returns before it makes a new layout.
    shown_ = {};
}

void SystemRipPanel::showColumn(int column, const DisplayColumn& c) {
    forms::Form& f = panel_.form();
    // Loads the copy for this column and shifts it right by the column's base; the top and the
    // size stay those of the template. With a base of 1000, lblPage stands 1000 to the right of
    // its template and lblSystems 1005.
    auto copy = [&](const char* name) -> forms::Control& {
        forms::Control& t = f(name, 0);
        forms::Control& e = f.loadElement(name, column);
        e.move(t.left() + (name == std::string("lblSystems") ? c.base + 5 : c.base), t.top(), t.width(), t.height());
        return e;
    };
    copy("lblSystems").setVisible(true);
    forms::Control& label = copy("lblPage");
    label.setCaption("Page " + std::to_string(c.page));
    // The tag holds the bare page number, which pageSystems uses in its question without having to
    // cut it out of the caption.
    label.setTag(std::to_string(c.page));
    label.setVisible(true);
    forms::Control& count = copy("txtPageSystems");
    count.setText(std::to_string(c.systems));
    count.setVisible(true);
    forms::Control& staves = copy("lblStaves");
    staves.setCaption("Staves:   " + std::to_string(c.staves));
    staves.setToolTip("");
    staves.setVisible(true);
    forms::Control& up = copy("cmdUp");
    forms::Control& down = copy("cmdDn");
    up.setVisible(!c.locked);
    down.setVisible(!c.locked);
    // A locked column gets no plus and minus buttons, and its number box is disabled and coloured,
    // so the count can be read but not changed from here.
    if (c.locked) {
        count.setEnabled(false);
        count.setBackColor(kLightYellow);
    }
}

// The boxes and frames: the picture's display list.
void SystemRipPanel::drawBoxes(const SystemDisplay& d) {
    // The layout is measured on the form while the picture draws from its own corner, so every
    // position goes through x or y.
    forms::Drawing& draw = panel_[kPicture].draw();
    auto x = [](int v) { return v - kPictureLeft; };
    auto y = [](int v) { return v - kPictureTop; };
    for (const SystemBox& b : d.boxes) {
        // The white area comes first, then the black outline and the caption; in the other order
        // the filling would cover them.
        draw.box(x(b.left), y(b.top), x(b.left + kBoxWidth), y(b.top + kBoxHeight), kWhite, true);
        draw.box(x(b.left), y(b.top), x(b.left + kBoxWidth), y(b.top + kBoxHeight), kBlack);
        draw.currentX = x(b.left) + 240;
        draw.currentY = y(b.top) + 30;
        draw.print(b.caption, kBlack, 195);
    }
    // Drawn after all boxes, so the frame stays visible where it touches them.
    for (const FrameLine& l : d.lines) draw.line(x(l.x1), y(l.y1), x(l.x2), y(l.y2), d.frameColor);
}

// Rebuilds the whole display from the table, the first page and the mode. Because the old copies
// are unloaded, a caller must not use a reference to a column control after a call that can end up
// here.
void SystemRipPanel::showSystems() {
    clearCopies();
    forms::Form& f = panel_.form();
    // With no systems there is nothing to lay out; the window is still placed, but its height
    // stays as it was.
    if (table_.empty()) return placePanel();
    shown_ = layoutDisplay(table_, moves_.firstPage, moves_.mode);
    // Columns count from 1 here, since index 0 of each control array is the template.
    for (std::size_t c = 0; c < shown_.columns.size(); ++c) showColumn(static_cast<int>(c) + 1, shown_.columns[c]);
    drawBoxes(shown_);
    f.setHeight(shown_.panelHeight);
    // The bottom is measured on the form, so the picture's top is taken off after adding a margin
    // of 60. The maximum keeps the height from going below zero.
    f[kPicture].setHeight(std::max(0, shown_.bottom + 60 - kPictureTop));
    placePanel();
    f["cmdFarLeft"].setEnabled(shown_.leftButtons);
    f["cmdNearLeft"].setEnabled(shown_.leftButtons);
    f["cmdFarRight"].setEnabled(shown_.rightButtons);
    f["cmdNearRight"].setEnabled(shown_.rightButtons);
    // Moves can add a page or empty one, so the count and the last name are taken from the layout
    // at each redraw.
    f["lblOutputFiles"].setCaption(std::to_string(shown_.outputPages));
    f["lblLastOutputFile"].setCaption(outputName(shown_.outputPages, profile_.preferredSuffix));
}

// Until a position has been saved the window goes to the top of the screen, centred across: a
// width of 10000 on a screen of 15000 gives a left of 2500. Afterwards the saved position counts,
// so a redraw leaves the window where the user dragged it.
void SystemRipPanel::placePanel() {
    forms::Form& f = panel_.form();
    if (coordinatesSaved_ != 0) {
        f.setLeft(savedLeft_);
        f.setTop(savedTop_);
        return;
    }
    f.setLeft((forms::app().screenWidth() - f.width()) / 2);
    f.setTop(0);
}

void SystemRipPanel::saveCoordinates() {
    savedTop_ = panel_.form().top();
    savedLeft_ = panel_.form().left();
    // placePanel only asks whether this is zero, so one save is enough to end the centring for
    // good.
    ++coordinatesSaved_;
}

// Takes the page number as given. The table does not change, so the redraw is called directly and
// not through moves_.
void SystemRipPanel::page(int firstPage) {
    saveCoordinates();
    moves_.firstPage = firstPage;
    showSystems();
}

void SystemRipPanel::allPages() {
    auto answer =
        platform::inputBox("All pages will receive this number of systems", kTitle, panel_["txtAllPages"].text());
    // The engine returns a number only when the pages were divided anew. After Cancel, a bad
    // answer or a refusal, the box keeps the old number.
    if (auto w = moves_.allPages(answer)) panel_["txtAllPages"].setText(std::to_string(*w));
}

void SystemRipPanel::pageSystems(int column) {
    forms::Control& box = panel_.form()("txtPageSystems", column);
    // Both texts are copies, so they stay valid however long the input box is open.
    const std::string p = panel_.form()("lblPage", column).tag(), cur = box.text();
    // Bold type on cyan marks the box in question while the input box is open.
    box.setFont("", 0, true);
    box.setBackColor(kCyan);
    auto answer = platform::inputBox("Page " + p + " will get this number of systems.\r\nA value less than " + cur +
                                         " will move bottom system(s) to the right page.\r\nA value greater than " +
                                         cur + " will move top system(s) to the left page.",
                                     kTitle, cur);
    // The marking has to be undone before moves_.pageSystems runs: a move redraws the panel, which
    // unloads this box, and the reference box is then no longer valid.
    box.setFont("", 0, false);
    box.setBackColor(kWhite);
    if (moves_.pageSystems(column, answer)) saveCoordinates();
}

void SystemRipPanel::pictureMouse(forms::EventArgs& e, bool click) {
    // The mouse position is relative to the picture, the boxes in shown_ to the form, so the
    // picture's corner is added back.
    const double x = e.x + kPictureLeft, y = e.y + kPictureTop;
    auto hit = std::find_if(shown_.boxes.begin(), shown_.boxes.end(), [&](const SystemBox& b) {
        // The left and top edges belong to the box, the right and bottom edges do not, so two
        // boxes that touch cannot both claim a point.
        return x >= b.left && x < b.left + kBoxWidth && y >= b.top && y < b.top + kBoxHeight;
    });
    if (!click) {
        // Outside all boxes the tip is emptied, or the one of the last box would linger.
        panel_[kPicture].setToolTip(hit == shown_.boxes.end() ? std::string() : hit->toolTip);
        return;
    }
    // The system number goes in by value. The click can redraw and replace shown_, so hit must not
    // be used after this call.
    if (hit != shown_.boxes.end()) moves_.systemClick(hit->system);
}

void SystemRipPanel::confirm() {
    if (table_.empty()) return platform::inform("There are no pages to be output", kTitle);
    // A group move may leave a page with more than 32 staves, so the limit is checked again before
    // anything is written. verify32 names each such page itself; this message then says why there
    // is no output.
    if (moves_.verify32())
        return platform::inform("There is at least one page with more than 32 staves.\r\nFix this before output.",
                                kTitle);
    forms::BusyPointer busy;
    // Uses the table as the moves have left it, with the trailer that buildTable kept from the
    // selection.
    bool stopped = writeAllFiles(table_, {panel_["txtFirstFileName"].text(), profile_.preferredSuffix,
                                          profile_.pageNumberSize, panel_["chkOverwrite"].value() == 1, firstTrailer_});
    busy.done();
    // When the output was stopped the program stays open, so the user can change something and
    // confirm again.
    if (!stopped) platform::endProgram();
}

}  // namespace kivsystemrip

namespace kivsystemrip {

// Writes the table as it stands, moves included, to the start folder and opens it in the viewer.
// The file has to be written completely first, so a failed write ends in the error and not in the
// viewer.
void SystemRipPanel::trace() {
    const std::string path = panel_.inStartFolder("KivSystemRip.txt");
    if (!platform::writeLines(path, traceLines(table_))) fatal("Trace file error");
    kiv::tools::viewFile(kViewer, path, panel_.context().osCode);
}

}  // namespace kivsystemrip
