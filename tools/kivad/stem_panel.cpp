/*
 * Builds the tool's form and connects it to the run over the selected files. The constructor only
 * registers handlers; the load handler later sets title, folders and settings and asks for the
 * names. A click on Run gathers the run's settings from the controls at that moment and hands the
 * selected names to StemRun, whose final message goes back to the shared panel code. Developer
 * mode is held in the visibility of a label, not in a field of this class.
 */
#include "stem_panel.h"

#include "kivad_rows.h"

#include "common/file_paths.h"
#include "common/placement/win_ini_keys.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"

namespace kivad {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Kind;

namespace {

using kiv::forms::kRed;
using kiv::forms::kYellow;
constexpr const char* kExplanation =
    "This program does an intelligent Score ADn command. It takes care of voices going in the same direction. ";

}  // namespace

// The form is a table, laid out by hand.
// clang-format off
forms::FormDef kivAdForm() {
    forms::FormDef def{
        .name = "frmKivAd",
        .caption = "KivAd",
        .border = forms::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Button, .name = "cmdSelect", .caption = "Select file(s)", .left = 120, .top = 120,
             .width = 1815, .height = 495,
             .toolTip = "A fast way to create a names file is to drop a selection from Explorer to this button."},
            {.kind = Kind::Button, .name = "cmdView", .caption = "View names", .left = 2040, .top = 120,
             .width = 1815, .height = 495},
            {.kind = Kind::Label, .name = "lblDeveloper", .caption = "Developer", .left = 4320, .top = 240,
             .width = 1215, .height = 255,
             .toolTip = "Click to switch off. When on, the output file is sent to RESULT.MUS and no backup is made.",
             .visible = false, .foreColor = kRed, .fontBold = true},
            {.kind = Kind::Frame, .name = "fraFile", .caption = "File being processed", .left = 120, .top = 720,
             .width = 8250, .height = 1095},
            {.kind = Kind::TextBox, .name = "txtFile", .left = 120, .top = 240, .width = 8010, .height = 315,
             .container = "fraFile", .locked = true, .backColor = kYellow, .alignment = 2},
            {.kind = Kind::ProgressBar, .name = "ProgressBar1", .left = 120, .top = 660, .width = 8010,
             .height = 255, .container = "fraFile", .min = 0, .max = 100},
            {.kind = Kind::Frame, .name = "fraExplanation", .caption = "Explanation", .left = 120, .top = 1920,
             .width = 8250, .height = 3015},
            {.kind = Kind::Label, .name = "lblExplanation", .caption = kExplanation, .left = 120, .top = 240,
             .width = 8010, .height = 495, .container = "fraExplanation"},
            {.kind = Kind::Image, .name = "imgBefore", .left = 120, .top = 840, .width = 3900, .height = 1800,
             .container = "fraExplanation"},
            {.kind = Kind::Label, .name = "lblBefore", .caption = "Before", .left = 120, .top = 2700, .width = 3900,
             .height = 255, .container = "fraExplanation", .alignment = 2},
            {.kind = Kind::Image, .name = "imgAfter", .left = 4230, .top = 840, .width = 3900, .height = 1800,
             .container = "fraExplanation"},
            {.kind = Kind::Label, .name = "lblAfter", .caption = "After", .left = 4230, .top = 2700, .width = 3900,
             .height = 255, .container = "fraExplanation", .alignment = 2},
            {.kind = Kind::CheckBox, .name = "chkFrench", .caption = "French beaming", .left = 120, .top = 5040,
             .width = 2400, .height = 255},
            {.kind = Kind::Label, .name = "lblFrench", .caption = "It cannot yet do French beaming.", .left = 2640,
             .top = 5040, .width = 3000, .height = 255, .visible = false},
            {.kind = Kind::CheckBox, .name = "chkErase", .caption = "Erase Code1Par19 in result", .left = 120,
             .top = 5400, .width = 3000, .height = 255},
            {.kind = Kind::Button, .name = "cmdRun", .caption = "Run", .left = 5880, .top = 5280, .width = 1215,
             .height = 495},
            {.kind = Kind::Button, .name = "cmdReturn", .caption = "Return", .left = 7155, .top = 5280,
             .width = 1215, .height = 495},
            {.kind = Kind::Menu, .name = "mnuFile", .caption = "&File"},
            {.kind = Kind::Menu, .name = "mnuExit", .caption = "E&xit", .container = "mnuFile"},
        },
    };
    // The panel constants are outer sizes, so the frame's share is taken off to get the client
    // area. That share is worked out from the definition itself, which is why these two lines
    // follow the initializer instead of being part of it.
    def.clientWidth = kPanelWidth - forms::frameWidth(def);
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}
// clang-format on

StemPanel::StemPanel() : panel_(kivAdForm(), kSelection) {
    // The handlers keep a plain pointer to this object. A copied or moved panel would still call
    // into the old one, so the object has to stay in place as long as its form can raise events.
    panel_.onLoad([this] { load(); });
    panel_.onNamesLoaded([this](const kiv::names::NamesTable&) { panel_.namesState({"cmdView", "cmdRun"}); });
    panel_.form().on("cmdRun", forms::Event::Click, [this] { runSelection(); });
    panel_.form().on("lblDeveloper", forms::Event::Click, [this] { panel_["lblDeveloper"].setVisible(false); });
}

void StemPanel::run() { panel_.run(); }

void StemPanel::checkPreferenceFile() {
    // The path comes from settings_, so the control settings must have been read before. A missing
    // file is a fatal error; one that exists but cannot be opened only brings a message, and
    // loading goes on.
    const std::string& pref = settings_.preferenceFilePath;
    if (!platform::fileExists(pref)) {
        platform::fatal("Path to PREF.SCR undefined");
    }
    if (!platform::fileReadable(pref)) platform::msgBox("Open error of PREF.SCR", platform::Icon::Information);
}

void StemPanel::load() {
    // The start folder is taken early because the settings file is looked for there and the music
    // folder may fall back on it. The names are loaded last, once the suffix and the folder are in
    // the context.
    kiv::tools::SelectionContext& context = panel_.context();
    panel_.setTitle("KivAd");
    panel_.form().setHeight(kPanelHeight);
    panel_.takeStartFolder();
    // The label doubles as the switch: runSelection reads its visibility, and a click hides it, so
    // the runs after that click rewrite the files in place.
    panel_["lblDeveloper"].setVisible(panel_.developerMode());
    panel_.place();
    kiv::settings::readControlSettings(panel_.inStartFolder(kiv::settings::kControlIniName), settings_,
                                       kiv::settings::kExactKeyControlReading);
    checkPreferenceFile();
    panel_.fitToPlatform(kPanelHeight);
    context.suffix = "MUS";
    context.musicFolder = kiv::placement::getRegistry(kiv::placement::kKeyInitialFolder);
    // An empty registry value falls back on the start folder, so musicFolder stays empty only if
    // that folder is empty too.
    if (context.musicFolder.empty()) context.musicFolder = context.startFolder;
    context.notepadPath = settings_.notepadPath;
    panel_.loadNames();
}

void StemPanel::runSelection() {
    // An empty result path means rewriting in place with backups; any other path receives the
    // output instead. The box counts as ticked only at value 1.
    RunSettings settings{panel_["lblDeveloper"].visible() ? panel_.inStartFolder(kDeveloperResult) : "",
                         panel_["chkErase"].value() == 1};
    // The lambda borrows the local settings, so it is valid only until this method returns and
    // must not be kept for later.
    kiv::tools::runOnPanel(panel_, {},
                           [&](const RunHooks& hooks) { return stems_.run(panel_.selectedNames(), settings, hooks); });
}

}  // namespace kivad
