/*
 * Builds the window that the EPS tools share and runs its common behaviour, with a row of settings
 * deciding texts, optional controls and checks. epsFrameForm makes the form, the constructor
 * connects its events, and start() places the window and loads the paths and settings that later
 * calls rely on. Loaded names come back through one callback of the panel, which goes to the
 * caller's handler or else to showSelection. During a run, setCancel switches the buttons, while
 * showFile and showProgress report and let events in.
 */
#include "common/eps/eps_frame.h"

#include "common/caller_tokens.h"
#include "common/placement/panel_placement.h"
#include "common/placement/win_ini_keys.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "common/tools/selection_rows.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/palette.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/win_path.h"

namespace kiv::eps {
namespace fm = kiv::forms;
using fm::Event;
using fm::Kind;

namespace {

using kiv::forms::kYellow;
constexpr const char* kSelectTip =
    "A fast way to create a names file is to drop a selection from Explorer to this button.";

// The constructor takes a form definition from its caller, so it asks here before it connects a
// handler to a control that may not be in it.
bool designed(const fm::FormDef& def, std::string_view name) {
    for (const fm::ControlDef& c : def.controls)
        if (c.name == name) return true;
    return false;
}

}  // namespace

fm::FormDef epsFrameForm(const FrameFormRow& row) {
    // clang-format off
    fm::FormDef def{
        .name = std::string(row.formName),
        .border = fm::Border::FixedDialog,
        .controls = {
            {.kind = Kind::Button, .name = "cmdSelectFiles", .caption = "Select file(s)", .left = 120, .top = 120,
             .width = 1815, .height = 495, .toolTip = kSelectTip},
            {.kind = Kind::Button, .name = "cmdViewNames", .caption = "View names", .left = 2040, .top = 120,
             .width = 1815, .height = 495},
            {.kind = Kind::Frame, .name = "fraCurrentFile", .caption = std::string(row.currentFileCaption),
             .left = 120, .top = 720, .width = 8250, .height = 1095},
            {.kind = Kind::TextBox, .name = "txtCurrentFile", .left = 120, .top = 240, .width = 8010, .height = 315,
             .container = "fraCurrentFile", .locked = true, .backColor = kYellow},
            {.kind = Kind::ProgressBar, .name = "panFlood", .left = 120, .top = 660, .width = 8010, .height = 255,
             .container = "fraCurrentFile", .min = 0, .max = 100},
            {.kind = Kind::Label, .name = std::string(row.statusLabel), .caption = "[...]", .left = 120, .top = 1920,
             .width = 8250, .height = 255, .toolTip = std::string(row.statusTip)},
            {.kind = Kind::Label, .name = "lblDescription", .caption = std::string(row.description), .left = 120,
             .top = 2400, .width = 8250, .height = 1800},
            {.kind = Kind::Button, .name = std::string(row.runButton), .caption = "Run", .left = 4620, .top = 5280,
             .width = 1215, .height = 495},
        },
    };
    // Starts disabled, as there is nothing to cancel yet; setCancel(true) enables it for the
    // length of a run.
    if (row.cancelButton)
        def.controls.push_back({.kind = Kind::Button, .name = "cmdCancel", .caption = "Cancel", .left = 5895,
                                .top = 5280, .width = 1215, .height = 495, .enabled = false});
    def.controls.push_back({.kind = Kind::Button, .name = "cmdReturn", .caption = "Return", .left = 7155, .top = 5280,
                            .width = 1215, .height = 495});
    // clang-format on
    if (row.fileMenu) {
        def.controls.push_back({.kind = Kind::Menu, .name = "mnuFile", .caption = "&File"});
        def.controls.push_back({.kind = Kind::Menu, .name = "mnuExit", .caption = "E&xit", .container = "mnuFile"});
    }
    // Done last, because the frame measures are taken from the finished definition, border and
    // menu included. The constants are outer sizes, from which the client area is what remains.
    def.clientWidth = kFrameWidth - fm::frameWidth(def);
    def.clientHeight = kFrameHeight - fm::frameHeight(def);
    return def;
}

tools::SelectionRow epsSelection(bool hidePanel, bool dropHandlerInStartFolder, const tools::ToolViewer& viewer,
                                 launch::ExecPolicy exec) {
    // One way of starting programs serves both the selector and the drop handler; they differ in
    // the message for a module that is not installed.
    auto run = launch::viaExecCmd(exec);
    // clang-format off
    return {
        .namesFile = names::kNamesEpsFile,
        .reader = kEpsNames,
        .selector = tools::rows::selector(run, hidePanel,
                                          tools::rows::ending("Module KIVNAMES.EXE not properly installed")),
        .dropHandler = tools::rows::dropHandler(run, hidePanel,
                                                tools::rows::ending("Module KIVOLE.EXE not properly installed"),
                                                dropHandlerInStartFolder),
        .dropType = "EPS",
        .viewer = viewer,
    };
    // clang-format on
}

// Frame style uses the common version text. Any other style gives, for major 1, minor 2 and
// revision 7, "v1.02 - build 007".
std::string epsVersionText(VersionStyle style) {
    ProgramVersion v = thisProgramVersion();
    if (style == VersionStyle::Frame) return versionText(v);
    std::string text(1, 'v');
    // Pads with zeros but does not cut: 1234 at width 3 stays "1234". The subtraction is made only
    // when the number is shorter, since an unsigned difference would otherwise wrap to a huge
    // count.
    auto digits = [&text](int n, std::size_t width) {
        std::string number = std::to_string(n);
        text.append(number.size() < width ? width - number.size() : 0, '0').append(number);
    };
    digits(v.major, 1);
    text += '.';
    digits(v.minor, 2);
    text += " - build ";
    digits(v.revision, 3);
    return text;
}

// The handlers connected here hold `this`, so the frame must stay at its address as long as the
// form or panel can call them.
EpsFrame::EpsFrame(fm::FormDef formDef, const EpsToolRow& row)
    : panel_(std::move(formDef), row.selection, row.controls), row_(row), version_(epsVersionText(row.version)) {
    fm::Form& f = form();
    const fm::FormDef& def = f.definition();
    // With a handler set by selectFiles or dropFiles, showSelection is not called from here; such
    // a handler has to update the buttons itself if it wants that.
    panel_.onNamesLoaded([this](const names::NamesTable&) {
        if (loaded_)
            loaded_();
        else
            showSelection();
    });
    f.on(Event::DblClick, [this] { buildDateBox(); });
    if (designed(def, "cmdViewNames")) f.on("fraCurrentFile", Event::DblClick, [this] { viewFirstFile(); });
    if (designed(def, "cmdCancel"))
        f.on("cmdCancel", Event::Click, [this] {
            // Only raises a flag: the work under way has to look at it between its steps.
            cancelled_ = true;
            setCancel(false);
        });
}

// The order matters: the window is placed first, the command text is checked before any settings
// are read, the start folder gives the paths, and the paths give the two settings files.
void EpsFrame::start() {
    fm::Form& f = form();
    f.setCaption(std::string(row_.title) + version_);
    tools::SelectionContext& c = panel_.context();
    if (row_.placement == Placement::FromProfile) {
        panel_.fitToPlatform(row_.height);
    } else {
        // This branch does not go through fitToPlatform, so it reads the OS code itself; viewFile
        // passes the code on later.
        c.osCode = placement::getRegistry(placement::kKeyOS);
        // Set before placing, since centring depends on the final height.
        f.setHeight(row_.height);
        panel_.place(placement::Placement::CentreOnly);
    }
    guard();
    fm::showPointer(fm::kPointerDefault);
    panel_.takeStartFolder();
    // Needs the start folder taken just above; the names file and both settings files are found
    // through these paths.
    paths_ = epsPaths(c.startFolder);
    ini_ = loadKeyValues(paths_.controlIni, row_.iniKeys, "loadINI", row_.inputError);
    globals_ = loadKeyValues(paths_.projectOptions, row_.globalKeys, "loadGlobals", row_.inputError);
    c.suffix = "EPS";
    c.musicFolder = valueOf(globals_, "MusDirectory=");
    c.notepadPath = valueOf(ini_, "NotepadPath=");
    // Tested after globals_ is loaded. Any value other than exactly "PSC" is refused, and a row
    // with an empty refusal text skips the test.
    if (!row_.fontPreferenceRefusal.empty() && valueOf(globals_, "FontPreference=") != "PSC")
        fatal(std::string(row_.fontPreferenceRefusal));
}

// A row without guard lines has no check. Otherwise the whole command text must equal the token,
// in any case: "caller=kivepstools" passes, "CALLER=KIVEPSTOOLS,X" does not. The refusal shows the
// row's lines and then the command text, upper-cased.
void EpsFrame::guard() {
    if (row_.guard.empty()) return;
    std::string command = upperCase(platform::commandText());
    if (command == tokens::kEpsToolCaller) return;
    std::string text;
    for (std::string_view line : row_.guard) text += std::string(line) + std::string(kCrLf);
    fatal(text + command);
}

void EpsFrame::loadSelection() {
    // Reports a names file that exists but cannot be read, with its error number. A missing one is
    // no error here and goes on to loadNames.
    if (platform::fileExists(paths_.namesFile) && !platform::fileReadable(paths_.namesFile))
        InputOpenError(openErrorNumber(paths_.namesFile), paths_.namesFile, "LoadNamesTable", row_.inputError);
    panel_.loadNames();
}

void EpsFrame::setSelectedFileButtons() { loadSelection(); }

void EpsFrame::showSelection() {
    fm::Control& view = form()["cmdViewNames"];
    // Set first, so that the tip from namesToolTip below, when there is one, replaces it.
    if (row_.emptySelectionTip) view.setToolTip("No EPS files have been selected. ");
    view.setEnabled(names().valid);
    form()[row_.runButton].setEnabled(names().valid);
    for (std::string_view name : row_.alsoWithSelection) form()[name].setEnabled(names().valid);
    if (auto tip = tools::namesToolTip(names(), names::kNamesEpsFile)) view.setToolTip(*tip);
    // names[0] is read below, so the count is tested here on its own and not inferred from
    // `valid`.
    if (names().count > 0) {
        if (row_.showsFirstName) form()["txtCurrentFile"].setText(names().names[0]);
        const std::string& first = names().names[0];
        // In "C:\EPS\A.EPS" the last backslash is at 6, so the text from 7 is "A.EPS". Without a
        // backslash, npos + 1 wraps to 0 and the whole name is shown.
        std::string shown = row_.currentFileTipBareName ? first.substr(first.rfind('\\') + 1) : first;
        form()["fraCurrentFile"].setToolTip(std::string(row_.currentFileTip) + shown);
    }
}

// The handler serves only names loaded before the panel's call returns. It is cleared afterwards,
// so that a later loadSelection leads to showSelection again.
void EpsFrame::selectFiles(const Loaded& loaded) {
    loaded_ = loaded;
    panel_.selectFiles();
    loaded_ = {};
}

void EpsFrame::dropFiles(const std::vector<std::string>& paths, const Loaded& loaded) {
    loaded_ = loaded;
    panel_.dropFiles(paths);
    loaded_ = {};
}

void EpsFrame::viewNames() { panel_.viewNames(); }

// Borrows the EPS selection for programs by changing the suffix for one call. It must be put back,
// because later selections read the same context.
void EpsFrame::selectPrograms(const Loaded& loaded) {
    tools::SelectionContext& c = panel_.context();
    c.suffix = "EXE";
    selectFiles(loaded);
    c.suffix = "EPS";
}

void EpsFrame::viewFirstFile() {
    if (names().count >= 1) viewFile(names().names[0]);
}

void EpsFrame::viewFile(const std::string& path) {
    const tools::ToolViewer& viewer = row_.selection.viewer;
    std::string notepad = valueOf(ini_, "NotepadPath=");
    // Without a viewer nothing starts; a runner that reports failed starts says so.
    if (notepad.empty() && viewer.options.exec.onFailure == launch::OnFailure::Inform) {
        platform::msgBox(std::string(viewer.options.exec.messageBefore) + " " + path, platform::Icon::Information);
        return;
    }
    tools::viewFile(viewer, path, panel_.context().osCode, notepad);
}

void EpsFrame::buildDateBox() {
    platform::msgBox("Compile date: " + thisProgramVersion().buildDate, platform::Icon::Information);
}

void EpsFrame::setCancel(bool running) {
    // Asked for with find, as a row may leave this button out; the names in the list below are
    // used without that test.
    if (form().find("cmdCancel")) form()["cmdCancel"].setEnabled(running);
    for (std::string_view name : {std::string_view("cmdSelectFiles"), std::string_view("cmdViewNames"), row_.runButton,
                                  std::string_view("cmdReturn"), std::string_view("fraCurrentFile")})
        form()[name].setEnabled(!running);
    for (std::string_view name : row_.otherButtons) form()[name].setEnabled(!running);
}

void EpsFrame::showFile(int i, int n, const std::string& name) {
    form()["fraCurrentFile"].setCaption("File " + std::to_string(i) + " of " + std::to_string(n) + " being processed");
    form()["txtCurrentFile"].setText(name);
    // Lets the window repaint and a click on Cancel arrive while the work runs. Handlers can
    // therefore run inside this call, which is why setCancel(true) belongs before the loop: it
    // keeps the other buttons from starting something else.
    fm::doEvents();
}

void EpsFrame::showProgress(int percent) { showProgress(progressBar(), percent); }

void EpsFrame::showProgress(fm::Control& bar, int percent) {
    // The bar of epsFrameForm runs from 0 to 100, so `percent` is its value unscaled.
    bar.setValue(percent);
    fm::doEvents();
}

std::vector<std::string> EpsFrame::selection() const { return panel_.selectedNames(); }

}  // namespace kiv::eps
