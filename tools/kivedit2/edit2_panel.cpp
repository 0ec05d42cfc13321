/*
 * Shows the form for a font change and carries the user's values to the run. The three locked text
 * boxes are the only place where the values are kept: a click on one opens a question through ask,
 * and the answer goes back into the box. Run reads the boxes, has refusal check them, loads the
 * list of selected files from the current folder and passes both to FontRun. Each way through Run
 * that returns ends in one message box, with either the reason for stopping or the result.
 */
#include "edit2_panel.h"

#include "kivedit2_rows.h"

#include "common/file_paths.h"
#include "common/names/names_file.h"
#include "common/placement/form_placement.h"
#include "common/program_version.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

#include <cstdio>

namespace kivedit2 {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;
using platform::Icon;

namespace {

using kiv::forms::kWhite;

// The minor number is padded to two digits, so version 1 with minor 3 reads "KivEdit2 - v1.03".
std::string captionText() {
    const kiv::ProgramVersion& v = kiv::thisProgramVersion();
    char minor[16];
    std::snprintf(minor, sizeof minor, "%02d", v.minor);
    return "KivEdit2 - v" + std::to_string(v.major) + "." + minor;
}

}  // namespace

// The form is a table, laid out by hand.
// clang-format off
forms::FormDef edit2Form() {
    // The names given here are the keys by which the constructor and the handlers find the
    // controls, so a control must be renamed in both places. The text boxes are locked because
    // their values come through the click handlers. Controls with a container are placed from the
    // corner of that frame, hence the small tops inside fraNote.
    forms::FormDef def{
        .name = "frmKivEdit2",
        .caption = "KivEdit2",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Label, .name = "lblPurpose",
             .caption = "This program changes the font of all identical text items in a series of files",
             .left = 120, .top = 120, .width = 6855, .height = 255},
            {.kind = Kind::Label, .name = "lblText", .caption = "Text (excluding font prefix)", .left = 120,
             .top = 600, .width = 2775, .height = 255},
            {.kind = Kind::TextBox, .name = "txtText", .left = 3000, .top = 570, .width = 3975, .height = 315,
             .locked = true, .backColor = kWhite},
            {.kind = Kind::Label, .name = "lblSource", .caption = "Font source (2 digits)", .left = 120, .top = 1020,
             .width = 2775, .height = 255},
            {.kind = Kind::TextBox, .name = "txtSource", .caption = "50", .left = 3000, .top = 990, .width = 615,
             .height = 315, .locked = true, .backColor = kWhite},
            {.kind = Kind::Label, .name = "lblTarget", .caption = "Font target (2 digits)", .left = 120, .top = 1440,
             .width = 2775, .height = 255},
            {.kind = Kind::TextBox, .name = "txtTarget", .caption = "51", .left = 3000, .top = 1410, .width = 615,
             .height = 315, .locked = true, .backColor = kWhite},
            {.kind = Kind::Frame, .name = "fraNote", .caption = "Note that this program", .left = 120, .top = 1920,
             .width = 6855, .height = 855},
            {.kind = Kind::Label, .name = "lblNoBackup", .caption = "- does NOT take backup", .left = 120,
             .top = 240, .width = 6495, .height = 255, .container = "fraNote"},
            {.kind = Kind::Label, .name = "lblNoCheck",
             .caption = "- does NOT check if the indicated fonts exist as PSC definitions", .left = 120, .top = 510,
             .width = 6495, .height = 255, .container = "fraNote"},
            {.kind = Kind::Button, .name = "cmdRun", .caption = "Run", .left = 3240, .top = 3000, .width = 1215,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdExit", .caption = "Exit", .left = 4500, .top = 3000, .width = 1215,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdHelp", .caption = "Help", .left = 5760, .top = 3000, .width = 1215,
             .height = 495},
        },
    };
    // The outer width is to be 7200, so the frame is taken off. This has to follow the table,
    // because frameWidth is worked out from the definition.
    def.clientWidth = 7200 - forms::frameWidth(def);
    def.clientHeight = 3720;
    return def;
}
// clang-format on

Edit2Panel::Edit2Panel() : form_(edit2Form()) {
    // The handlers hold a pointer to this panel, so it must stay at the same address for as long
    // as the form can raise events.
    form_.on(Event::Load, [this] { load(); });
    form_.on(Event::DblClick,
             [] { platform::msgBox("Compile date: " + kiv::thisProgramVersion().buildDate, Icon::Information); });
    // The promise about blanks is kept by actualEdit, which trims the right end of both texts and
    // leaves the other blanks alone.
    form_.on("txtText", Event::Click, [this] {
        ask("txtText",
            "Enter a string of characters (excluding font prefix).\r\nBlanks at the right end are ignored."
            "\r\nLeft or embedded blanks are significant.");
    });
    // Any answer is accepted here and in the target field; length and digits are checked when Run
    // is clicked.
    form_.on("txtSource", Event::Click, [this] { ask("txtSource", "Enter source font (2 digits)"); });
    form_.on("txtTarget", Event::Click, [this] { ask("txtTarget", "Enter target font (2 digits)"); });
    form_.on("cmdRun", Event::Click, [this] { runChange(); });
    form_.on("cmdExit", Event::Click, [] { platform::endProgram(); });
    form_.on("cmdHelp", Event::Click, [] {
        platform::msgBox(
            "1. Select MUS files with any of the KIV file select buttons.\r\n"
            "2. Set the three above values by clicking on a white field.",
            Icon::Information);
    });
}

// Returns only when the event loop ends.
void Edit2Panel::run() {
    form_.show();
    forms::run();
}

void Edit2Panel::load() {
    // Replaces the plain caption of the form table, which has no version.
    form_.setCaption(captionText());
    kiv::placement::positionForm(form_, kiv::placement::Placement::CentreOnly);
}

void Edit2Panel::ask(std::string_view field, const std::string& prompt) {
    forms::Control& box = form_[field];
    // If the box gives no answer, the field is emptied and its old value is lost. Run then
    // refuses: an empty text, for example, gives "No text was defined...".
    box.setText(platform::inputBox(prompt, {}, box.text()).value_or(""));
}

void Edit2Panel::runChange() {
    FontChange change{form_["txtText"].text(), form_["txtSource"].text(), form_["txtTarget"].text()};
    // Checked before the names file is read, so a refused change touches no music file.
    if (auto message = refusal(change)) {
        platform::msgBox(*message, Icon::Information);
        return;
    }
    kiv::names::NamesTable names;
    kiv::names::LoadNamesTable(names, kiv::inFolder(platform::currentFolder(), kiv::names::kNamesFile), kNamesReader,
                               [](const std::string& path) { kiv::tools::viewFile(kViewer, path, {}); });
    // The count decides, whatever the reason for an empty list.
    if (names.count < 1) {
        platform::msgBox("Zero files selected...", Icon::Information);
        return;
    }
    forms::BusyPointer busy;
    // Only the first count entries are passed on, as the rest of the table holds no selected
    // names.
    std::string message = fonts_.run({names.names.begin(), names.names.begin() + names.count}, change);
    // The busy pointer ends before the message box opens, not after the user has closed it.
    busy.done();
    platform::msgBox(message, Icon::Information);
}

}  // namespace kivedit2
