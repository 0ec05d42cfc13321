#include "stem_panel.h"

#include "common/file_paths.h"
#include "common/placement/panel_placement.h"
#include "common/placement/win_ini_keys.h"
#include "common/program_version.h"
#include "common/tools/selection_rows.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

namespace kivad {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using forms::Kind;

namespace {

constexpr int kYellow = 0xFFFF00;
constexpr int kRed = 0xFF0000;
constexpr const char* kExplanation =
    "This program does an intelligent Score ADn command. It takes care of voices going in the same direction. ";

std::string inFolder(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + std::string(name);
}

}  // namespace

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
    def.clientWidth = kPanelWidth - forms::frameWidth(def);
    def.clientHeight = kPanelHeight - forms::frameHeight(def);
    return def;
}

StemPanel::StemPanel() : form_(kivAdForm()) {
    using kiv::tools::kKivAdSelection;
    form_.on(Event::Load, [this] { load(); });
    form_.on("cmdSelect", Event::Click, [this] { selectFiles(names_, kKivAdSelection, context_, hooks()); });
    form_.on("cmdSelect", Event::OLEDragDrop, [this](forms::EventArgs& e) {
        dropFiles(names_, kKivAdSelection, context_, e.files, hooks());
    });
    form_.on("cmdView", Event::Click, [this] { viewNames(names_, kKivAdSelection, context_, hooks()); });
    form_.on("cmdRun", Event::Click, [this] { runSelection(); });
    form_.on("lblDeveloper", Event::Click, [this] { form_["lblDeveloper"].setVisible(false); });
    form_.on("cmdReturn", Event::Click, [] { platform::endProgram(); });
    form_.on("mnuExit", Event::Click, [] { platform::endProgram(); });
}

void StemPanel::run() {
    form_.show();
    forms::run();
}

void StemPanel::place() {
    kiv::placement::PanelGeometry g{form_.left(), form_.top(), form_.width(), form_.height()};
    kiv::placement::positionPanel(g, kiv::placement::Placement::ReadOnly,
                                  {forms::app().screenWidth(), forms::app().screenHeight()});
    form_.setLeft(g.left);
    form_.setTop(g.top);
}

void StemPanel::checkPreferenceFile() {
    const std::string& pref = settings_.preferenceFilePath;
    if (!platform::fileExists(pref)) {
        platform::msgBox("Path to PREF.SCR undefined", platform::Icon::Critical);
        platform::endProgram();
    }
    if (!platform::fileReadable(pref)) platform::msgBox("Open error of PREF.SCR", platform::Icon::Information);
}

void StemPanel::load() {
    form_.setCaption("KivAd - " + kiv::versionText(kiv::thisProgramVersion()));
    form_.setHeight(kPanelHeight);
    context_.startFolder = platform::currentFolder();
    form_["lblDeveloper"].setVisible(kiv::FileExists(inFolder(context_.startFolder, kDeveloperMarker)));
    place();
    kiv::settings::readControlSettings(inFolder(context_.startFolder, kiv::settings::kControlIniName), settings_,
                                       kiv::settings::kExactKeyControlReading);
    checkPreferenceFile();
    context_.osCode = kiv::placement::getRegistry(kiv::placement::kKeyOS);
    form_.setHeight(kiv::placement::heightForPlatform(kPanelHeight, context_.osCode));
    place();
    context_.suffix = "MUS";
    context_.musicFolder = kiv::placement::getRegistry(kiv::placement::kKeyInitialFolder);
    if (context_.musicFolder.empty()) context_.musicFolder = context_.startFolder;
    context_.notepadPath = settings_.notepadPath;
    loadNames(names_, kiv::tools::kKivAdSelection, context_);
    namesLoaded(names_);
}

void StemPanel::namesLoaded(const kiv::names::NamesTable& table) {
    bool any = table.valid && table.count >= 1;
    form_["cmdView"].setEnabled(any);
    form_["cmdRun"].setEnabled(any);
    if (any) {
        if (auto tip = kiv::tools::namesToolTip(table, kiv::tools::kKivAdSelection.namesFile))
            form_["cmdView"].setToolTip(*tip);
    }
}

kiv::tools::PanelHooks StemPanel::hooks() {
    return {[this] { form_.hide(); }, [this] { form_.show(); },
            [this](const kiv::names::NamesTable& table) { namesLoaded(table); }};
}

void StemPanel::runSelection() {
    forms::app().setMousePointer(forms::kPointerHourglass);
    form_["cmdRun"].setEnabled(false);
    RunSettings settings{form_["lblDeveloper"].visible() ? inFolder(context_.startFolder, kDeveloperResult) : "",
                         form_["chkErase"].value() == 1};
    RunHooks hooks{[this](const std::string& path) {
                       form_["txtFile"].setText(path);
                       forms::doEvents();
                   },
                   [this](int percent) { form_["ProgressBar1"].setValue(percent); }};
    std::vector<std::string> names(names_.names.begin(), names_.names.begin() + names_.count);
    std::string message = stems_.run(names, settings, hooks);
    form_["cmdRun"].setEnabled(true);
    forms::app().setMousePointer(forms::kPointerDefault);
    platform::msgBox(message, platform::Icon::Information);
}

}  // namespace kivad
