#include "system_panel.h"

#include "conversion_run.h"
#include "kivsystem_rows.h"
#include "system_form.h"
#include "system_messages.h"
#include "verdict.h"

#include "common/caller_tokens.h"
#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/launch/folder_answer.h"
#include "common/launch/folder_pick.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <cctype>

#include <optional>

namespace kivsystem {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using platform::Icon;

namespace {

constexpr std::string_view kBatchMarker = ",FUNCTION=ANALYZE,NAMES=";

// A names file of the suite: one whose name ends in ".KIV".
bool suiteNamesFile(const std::string& path) {
    if (path.size() < 4) return false;
    return kiv::upperCase(path.substr(path.size() - 4)) == ".KIV";
}

}  // namespace

std::string interactiveToken() {
    return std::string(kiv::tokens::kSystemNormaliserCaller) + std::string(kiv::tokens::kSystemNormaliserMain);
}

std::optional<BatchCall> batchCall(const std::string& commandLine) {
    if (commandLine.find(kBatchMarker) == std::string::npos) return std::nullopt;
    BatchCall call;
    size_t at = commandLine.find("NAMES=") + 6;
    call.namesFile = commandLine.substr(at, commandLine.find(',', at) - at);
    call.allowZeroId = commandLine.find(",ALLOWZEROID=YES") != std::string::npos;
    return call;
}

SystemPanel::SystemPanel(std::string commandLine)
    : commandLine_(std::move(commandLine)),
      panel_(kivSystemForm(), kSelection,
             {.select = "cmdSelectFiles", .view = "", .exit = "cmdReturn", .exitMenu = ""}) {
    panel_.onLoad([this] { load(); });
    panel_.onNamesLoaded([this](const kiv::names::NamesTable& table) { namesLoaded(table); });
    panel_.form().on("cmdViewNames", Event::Click, [this] { viewNames(); });
    panel_.form().on("txtFirstResultFile", Event::Click, [this] { chooseOutputFolder(); });
    panel_.form().on("cmdRun", Event::Click, [this] { analyse(); });
    panel_.form().on("cmdConvert", Event::Click, [this] { convert(); });
    panel_.form().on("chkIggZeroInstrId", Event::Click,
                     [this] { allowZeroId_ = panel_["chkIggZeroInstrId"].value() == 1; });
}

void SystemPanel::run() {
    if (auto batch = batchCall(commandLine_)) {
        runBatch(*batch);
        return;
    }
    panel_.run();
}

void SystemPanel::runBatch(const BatchCall& call) {
    // The analysis of a batch call; the panel is never shown.
    for (std::string_view old : {kVerdictFile, kAnalysisTable}) platform::removeFile(old);
    batch_ = call;
    allowZeroId_ = call.allowZeroId;
    namesFile_ = call.namesFile;
    analyse();
}

void SystemPanel::load() {
    panel_.setTitle("KivSystem");
    panel_.fitToPlatform(kPanelHeight);
    for (std::string_view old : {kVerdictFile, kAnalysisTable}) platform::removeFile(old);
    allowZeroId_ = false;
    if (kiv::FileExists(kiv::tools::kDeveloperMarker)) panel_["chkDebug"].setVisible(true);
    if (commandLine_ != interactiveToken()) fatal(std::string("Invalid call to KivSystem:") + kCrLf + commandLine_);
    panel_.takeStartFolder();
    loadGlobals();
    panel_.setNamesFile(namesFile_);
    panel_.context().suffix = "MUS";
    panel_.context().musicFolder = musicFolder_;
    panel_.loadNames();
    panel_["txtFirstResultFile"].setText("");
}

void SystemPanel::loadGlobals() {
    std::string path = panel_.inStartFolder("KIVPROJ.PRO");
    auto failure = kiv::settings::failedOpen("File does not open: {path}");
    auto entries = kiv::settings::readKeyValueFile(path, kiv::settings::kExactKeyRules, failure);
    for (const kiv::settings::KeyValueLine& e : *entries) {
        if (e.key == "MusDirectory=")
            musicFolder_ = e.value;
        else if (e.key == "NamesFile=")
            namesFile_ = e.value;
    }
}

void SystemPanel::namesLoaded(const kiv::names::NamesTable& table) {
    bool any = table.valid && table.count >= 1;
    panel_["cmdViewNames"].setEnabled(any);
    panel_["cmdRun"].setEnabled(any);
    if (auto tip = kiv::tools::namesToolTip(table, namesFile_)) panel_["cmdViewNames"].setToolTip(*tip);
}

void SystemPanel::viewNames() {
    std::string path = kiv::tools::namesFilePath(panel_.context(), panel_.row());
    if (!platform::fileExists(path)) fatal(namesFile_ + " creation failed. Programming error. Hit OK to abort");
    kiv::launch::ExecCmd("Notepad " + path, kExecCmd);
    platform::endProgram();
}

void SystemPanel::chooseOutputFolder() {
    std::string picker = panel_.inStartFolder(kiv::launch::kFolderPicker);
    const std::string& osCode = panel_.context().osCode;
    kiv::launch::FolderChoice choice =
        kiv::launch::pickFolder({.picker = picker,
                                 .runAs = picker,
                                 .remark = "Select output folder",
                                 .startFolder = panel_.context().startFolder,
                                 .run = [&](const std::string& c) { kiv::launch::ShellAndWait(c, osCode, kShell); },
                                 .hide = &panel_.form()});
    if (choice.outcome == kiv::launch::PickOutcome::PickerMissing) {
        platform::msgBox("Module KIVFOLDR.EXE not properly installed. Name of default folder cannot be modified.",
                         Icon::Information);
        return;
    }
    if (choice.outcome == kiv::launch::PickOutcome::CommaRefused) return;
    const std::string& folder = choice.folder;
    if (folder.empty()) {
        platform::msgBox("Failed to open output folder", Icon::Information);
        return;
    }
    panel_["txtFirstResultFile"].setText(kiv::inFolder(folder, "WORK0001.MUS"));
}

void SystemPanel::analyse() {
    // A batch call never loads the panel, so it touches none of its controls.
    bool interactive = !batch_;
    forms::showPointer(forms::kPointerHourglass);
    if (interactive) {
        panel_["lblWait"].setCaption("Wait for analysis to finish");
        panel_["lblWait"].setVisible(true);
    }
    std::vector<std::string> names;
    if (interactive) {
        panel_.loadNames();
        names = panel_.selectedNames();
    } else {
        kiv::names::NamesReaderOptions rules = kNamesRules;
        rules.deleteFaulty = suiteNamesFile(batch_->namesFile);
        kiv::names::LoadNamesTable(batchNames_, batch_->namesFile, rules, [this](const std::string& path) {
            kiv::tools::viewFile(kViewer, path, panel_.context().osCode, "");
        });
        names.assign(batchNames_.names.begin(), batchNames_.names.begin() + batchNames_.count);
    }
    auto idle = [&] {
        forms::showPointer(forms::kPointerDefault);
        if (interactive) panel_["lblWait"].setVisible(false);
    };
    if (names.empty()) {
        // Nothing to analyse: a batch caller finds no verdict.
        idle();
        if (interactive) inform("The names file holds no file names. There is nothing to analyse.");
        return;
    }
    analysis_ = {};
    AnalysisHooks hooks{.allowZeroId = allowZeroId_, .doEvents = {}};
    std::optional<forms::ControlsLocked> locked;
    if (interactive) {
        hooks.doEvents = [] { forms::doEvents(); };  // the panel stays drawn
        locked.emplace(panel_.lockForRun(
            {"cmdViewNames", "cmdRun", "cmdConvert", "txtFirstResultFile", "chkIggZeroInstrId", "chkDebug"}));
    }
    analyseSelection(names, analysis_, hooks);
    locked.reset();
    if (interactive) {
        forms::Control& firstResult = panel_["txtFirstResultFile"];
        firstResult.setTag(analysis_.inputFolder);
        firstResult.setText(kiv::inFolder(analysis_.inputFolder, "WORK0001.MUS"));
        if (panel_["chkDebug"].value() == 1) kiv::tools::viewFile(kViewer, kAnalysisTable, panel_.context().osCode, "");
    }
    idle();
    phase5(analysis_.multifilePages, analysis_.faulted);
    if (interactive) closeInteractive(static_cast<int>(names.size()));
}

void SystemPanel::closeInteractive(int namesCount) {
    auto lines = platform::readLines(kVerdictFile);
    if (!lines) fatal("Failed to open KivSystem1.TXT for input.");
    lines->resize(std::max<std::size_t>(lines->size(), 2));
    const std::string& consistency = (*lines)[0];
    const std::string& multifile = (*lines)[1];
    if (consistency.ends_with("=YES") && multifile.ends_with("=NO")) {
        std::string text{"Input qualifies for conversion to one file per system."};
        text += kCrLf;
        text += "The resulting file(s) can be used as input to KivScore2XML and/or KivSplit.";
        inform(text);
        platform::endProgram();
    }
    std::string text{"Result of the Analysis."};
    text += kCrLf;
    text += "Number of files processed: " + std::to_string(namesCount) + kCrLf;
    text += "Number of staves (instruments) per system: " + std::to_string(numberOfInstruments()) + kCrLf + kCrLf;
    text += consistency + kCrLf + multifile + kCrLf + kCrLf;
    text += "Input does NOT qualify for conversion";
    text += kCrLf;
    text += "Use Convert button to create consistent input for KivScore2XML or KivSpli6.";
    inform(text);
    panel_["cmdConvert"].setEnabled(true);
}

void SystemPanel::convert() {
    forms::BusyPointer busy;
    std::optional<forms::ControlsLocked> locked(panel_.lockForRun(
        {"cmdViewNames", "cmdRun", "cmdConvert", "txtFirstResultFile", "chkOverwrite", "chkShowInstrNumber"}));
    forms::Control& wait = panel_["lblWait"];
    wait.setCaption("Wait for conversion to finish");
    wait.setVisible(true);
    forms::doEvents();
    std::string first = panel_["txtFirstResultFile"].text();
    ConversionTelling boxes{.warn = [](const std::string& text) { inform(text); },
                            .mayReplace =
                                [](const std::string& question) {
                                    return kiv::platform::msgBox(question,
                                                                 kiv::platform::kYesNo + kiv::platform::kExclamation) !=
                                           kiv::platform::Answer::No;
                                }};
    ConversionOutcome outcome = convertSelection({.firstResultFile = first,
                                                  .overwrite = panel_["chkOverwrite"].value() == 1,
                                                  .showInstrumentIds = panel_["chkShowInstrNumber"].value() == 1,
                                                  .clefs = analysis_.clefs,
                                                  .tell = boxes});
    locked.reset();
    busy.done();
    wait.setVisible(false);
    if (outcome.refused) return;
    std::string text{"Created "};
    text += std::to_string(outcome.files) + " files.";
    text += kCrLf;
    text += "First is " + first + kCrLf;
    text += "Last is " + (outcome.files > 0 ? outcome.lastFile : analysis_.currentFile);
    if (outcome.itemsNotWritten > 0) {
        text += kCrLf;
        text += "Items not written (on staves above 32): " + std::to_string(outcome.itemsNotWritten);
    }
    inform(text);
}

}  // namespace kivsystem
