/*
 * Runs a whole extraction while the panel loads, then lists the part files and opens one in SCORE
 * on a click. load checks the caller, reads the settings from the start folder and hands the
 * control file to processControlFile, which reports back through two callbacks: one lists and
 * counts a written file, the other puts a yes/no question. The start folder has to be known before
 * any settings file is read, and the profile before the control file is processed. RunScore moves
 * the process to SCORE's folder and has to move it back on each way out.
 */
#include "spphy_panel.h"

#include "extraction_run.h"

#include "common/caller_tokens.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/placement/panel_placement.h"
#include "common/program_version.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/program_start.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

namespace kivspphy {
namespace {

using kiv::forms::ControlDef;
using kiv::forms::Event;
using kiv::forms::Kind;
using kiv::platform::Icon;
using namespace kiv::settings;

constexpr std::size_t kLongestScoreName = 24;  // SCORE takes paths of at most 24 characters

using kiv::platform::fatal;
using kiv::platform::inform;

// Ends the program with a box naming the file when it cannot be read; the dereference below relies
// on fatal not returning.
std::vector<KeyValueLine> readOrEnd(const std::string& path, const KeyValueRules& rules) {
    auto lines = kiv::platform::readLines(path);
    if (!lines) fatal("Failed to open " + path + " for input");
    return parseKeyValueLines(*lines, rules);
}

}  // namespace

// The control names are the keys under which the constructor and load look the controls up, so a
// renamed control has to be changed there too. load replaces the caption and the outer size.
kiv::forms::FormDef spPhyForm() {
    // clang-format off
    kiv::forms::FormDef def{.name = "frmKivSpPhy", .caption = "KivSplit (KivSpPhy)", .clientWidth = 7380,
                            .clientHeight = 4020, .border = kiv::forms::Border::FixedDialog};
    def.controls = {
        ControlDef{.kind = Kind::ListBox, .name = "lstFiles", .left = 120, .top = 120, .width = 7140, .height = 3060,
                   .toolTip = "Click on any name to show the file."},
        ControlDef{.kind = Kind::Label, .name = "Label1", .caption = "Number of output files generated: 0",
                   .left = 120, .top = 3300, .width = 4500, .height = 255},
        ControlDef{.kind = Kind::Button, .name = "cmdReturn", .caption = "Return", .left = 6045, .top = 3480,
                   .width = 1215, .height = 375},
    };
    // clang-format on
    return def;
}

// The handlers capture this, so the panel has to stay where it is for as long as the form can
// raise events.
SpPhyPanel::SpPhyPanel() : form_(spPhyForm()) {
    form_.on(Event::Load, [this] { load(); });
    form_.on("lstFiles", Event::Click, [this] {
        int i = form_["lstFiles"].listIndex();
        // A negative index means that no row is chosen, as in an empty list.
        if (i >= 0) RunScore(form_["lstFiles"].list(i));
    });
    form_.on("cmdReturn", Event::Click, [] { kiv::platform::endProgram(); });
}

void SpPhyPanel::run() {
    form_.show();
    kiv::forms::run();
}

void SpPhyPanel::load() {
    // Both sides are upper-cased, so the case of the command text does not matter.
    if (kiv::upperCase(kiv::platform::commandText()) != kiv::upperCase(kiv::tokens::kPartExtractionCaller))
        fatal("This program cannot be run by itself. It needs to be called by KIV.");
    kiv::placement::PanelGeometry g{0, 0, kPanelWidth, kPanelHeight};
    kiv::placement::centrePanel(g, kiv::placement::primaryScreen());
    form_.move(g.left, g.top, g.width, g.height);
    kiv::forms::showPointer(kiv::forms::kPointerDefault);
    form_.setCaption("KivSplit (KivSpPhy) - Physical extraction - " + kiv::versionText(kiv::thisProgramVersion()));
    startFolder_ = kiv::platform::startFolder();
    loadINI();
    scoreFolder_ = scoreProgram_.find('\\') == std::string::npos ? scoreProgram_ : kiv::justPath(scoreProgram_);
    // The result is dropped: the call only makes sure that the project file can be opened, and
    // ends the program if it cannot.
    readOrEnd(kiv::inFolder(startFolder_, "KIVPROJ.PRO"), kExactKeyRules);
    std::string profile = kiv::inFolder(startFolder_, "KIVSPLIT.PRO");
    // A missing profile is created with a single line. If that fails, load stops before the
    // extraction and the list stays empty.
    if (!kiv::FileExists(profile) && !kiv::platform::writeLines(profile, {"* KivSplit dummy profile"}))
        return inform("Dummy file " + profile + " could not be created");
    getProfile();
    auto lines = kiv::platform::readLines(kiv::inFolder(startFolder_, "KIVSPLITCMD.TXT"));
    if (!lines) fatal("Problem opening control file. Extraction aborted.");
    form_["lstFiles"].clear();
    // The paths arrive one at a time. The counter goes up before it is shown, so the first file
    // reads 1, and doEvents lets the panel show the new row while load is still running.
    processControlFile(*lines, profile_,
                       {[this](const std::string& path) {
                            form_["lstFiles"].addItem(path);
                            form_["Label1"].setCaption("Number of output files generated:" + std::string(" ") +
                                                       std::to_string(++written_));
                            kiv::forms::doEvents();
                        },
                        [](const std::string& question) {
                            return kiv::platform::msgBox(question, Icon::Exclamation, kiv::platform::Buttons::YesNo) ==
                                   kiv::platform::Answer::Yes;
                        }});
}

// The file has to open, but a missing key only gives an empty text; an empty ScorePath later makes
// RunScore start nothing.
void SpPhyPanel::loadINI() {
    auto entries = readOrEnd(kiv::inFolder(startFolder_, "KIVCNTRL.INI"), kExactKeyRules);
    workDrive_ = lastValue(entries, kExactKeyRules, "WorkDrive").value_or("");
    scoreProgram_ = lastValue(entries, kExactKeyRules, "ScorePath").value_or("");
}

void SpPhyPanel::getProfile() {
    auto lines = kiv::platform::readLines(kiv::inFolder(startFolder_, "KIVSPLIT.PRO"));
    if (!lines) return;  // a profile that does not open leaves every value empty
    auto entries = parseKeyValueLines(*lines, kMasterProfileRules);
    auto value = [&](const char* key) { return lastValue(entries, kMasterProfileRules, key).value_or(""); };
    // The values are matched to the fields of ExtractionProfile by position alone. All six are
    // strings, so a changed order would still compile and mix up the settings.
    profile_ = {value("PREFIX"),    value("SEQUENCE"),    value("OUTPUTSUFFIX"),
                value("OVERWRITE"), value("LEFTBARLINE"), value("EYECATCH")};
}

void SpPhyPanel::RunScore(const std::string& path) {
    kiv::platform::setCurrentFolder(scoreFolder_);
    // Called on each return below, so that the current folder is the start folder again whatever
    // the outcome.
    auto back = [this] { kiv::platform::setCurrentFolder(startFolder_); };
    if (scoreProgram_.empty()) return back();
    // The whole path counts, not just the file name: "C:\MUSIC\PARTS\3A01.MUS" has 23 characters
    // and is passed on directly.
    if (path.size() <= kLongestScoreName) {
        kiv::launch::ExecCmd(scoreProgram_ + " " + path, kiv::launch::kExecCmdSilent);
        return back();
    }
    // The two are joined without a separator, so WorkDrive has to bring its own: "D:\" gives
    // "D:\CURRENT.MUS".
    std::string copy = workDrive_ + "CURRENT.MUS";
    bool yes = kiv::platform::msgBox("Names longer than 24 characters not supported by SCORE. Long name found: \r\n" +
                                         path + "\r\n\r\nCopy file to " + copy +
                                         " and work from there?\r\n(You cannot use NX and NB...)\r\nAt exit, " + copy +
                                         " will be restored with its original name.",
                                     Icon::Exclamation, kiv::platform::Buttons::YesNo) == kiv::platform::Answer::Yes;
    if (!yes) return back();
    // Leaving here keeps an older CURRENT.MUS from being opened and then copied over the part
    // file.
    if (!kiv::platform::copyFile(path, copy)) {
        inform("Copy of file " + path + "\r\nto file " + copy + " failed.");
        return back();
    }
    // The copy back below needs SCORE to have ended, so this call has to wait for it.
    kiv::launch::ExecCmd(scoreProgram_ + " " + copy, kiv::launch::kExecCmdSilent);
    // SCORE's result takes the part file's place in one replace: the part file
    // is never gone before a good copy stands in its place.
    if (!kiv::platform::copyFile(copy, path)) inform("Copy of file " + copy + "\r\nto file " + path + " failed.");
    back();
}

}  // namespace kivspphy
