#include "system_panel.h"

#include "kivsystem_rows.h"
#include "system_form.h"

#include "common/caller_tokens.h"
#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/launch/folder_answer.h"
#include "common/settings/key_value_reader.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"

namespace kivsystem {
namespace forms = kiv::forms;
namespace platform = kiv::platform;
using forms::Event;
using platform::Icon;

namespace {

constexpr const char* kNL = "\r\n";
constexpr std::string_view kBatchMarker = ",FUNCTION=ANALYZE,NAMES=";

[[noreturn]] void fatal(const std::string& text) {
    platform::msgBox(text, Icon::Critical);
    platform::endProgram();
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
      panel_(kivSystemForm(), kSelection, {.select = "cmdSelectFiles", .view = "", .exit = "cmdReturn", .exitMenu = ""}) {
    panel_.onLoad([this] { load(); });
    panel_.onNamesLoaded([this](const kiv::names::NamesTable& table) { namesLoaded(table); });
    panel_.form().on("cmdViewNames", Event::Click, [this] { viewNames(); });
    panel_.form().on("txtFirstResultFile", Event::Click, [this] { chooseOutputFolder(); });
    panel_.form().on("chkIggZeroInstrId", Event::Click,
                     [this] { allowZeroId_ = panel_["chkIggZeroInstrId"].value() == 1; });
}

void SystemPanel::run() {
    if (auto batch = batchCall(commandLine_)) {
        // The analysis of a batch call; the panel is never shown.
        for (const char* old : {"KivSystem1.TXT", "KivSystem2.TXT"}) platform::removeFile(old);
        allowZeroId_ = batch->allowZeroId;
        namesFile_ = batch->namesFile;
        return;
    }
    panel_.run();
}

void SystemPanel::load() {
    panel_.setTitle("KivSystem");
    panel_.fitToPlatform(kPanelHeight);
    for (const char* old : {"KivSystem1.TXT", "KivSystem2.TXT"}) platform::removeFile(old);
    allowZeroId_ = false;
    if (kiv::FileExists(kiv::tools::kDeveloperMarker)) panel_["chkDebug"].setVisible(true);
    if (commandLine_ != interactiveToken()) fatal(std::string("Invalid call to KivSystem:") + kNL + commandLine_);
    panel_.takeStartFolder();
    loadGlobals();
    panel_.context().suffix = "MUS";
    panel_.context().musicFolder = musicFolder_;
    panel_.loadNames();
    panel_["txtFirstResultFile"].setText("");
}

void SystemPanel::loadGlobals() {
    std::string path = panel_.inStartFolder("KIVPROJ.PRO");
    kiv::settings::OpenFailure failure{.before = "File does not open: ", .after = ""};
    auto entries = kiv::settings::readKeyValueFile(path, kiv::settings::kExactKeyRules, failure);
    for (const kiv::settings::KeyValueLine& e : *entries) {
        if (e.key == "MusDirectory=") musicFolder_ = e.value;
        else if (e.key == "NamesFile=") namesFile_ = e.value;
    }
}

void SystemPanel::namesLoaded(const kiv::names::NamesTable& table) {
    bool any = table.valid && table.count >= 1;
    panel_["cmdViewNames"].setEnabled(any);
    panel_["cmdRun"].setEnabled(any);
    if (auto tip = kiv::tools::namesToolTip(table, namesFile_)) panel_["cmdViewNames"].setToolTip(*tip);
}

void SystemPanel::viewNames() {
    std::string path = kiv::tools::namesFilePath(panel_.context(), kSelection);
    if (!platform::fileExists(path))
        fatal(std::string(kSelection.namesFile) + " creation failed. Programming error. Hit OK to abort");
    kiv::launch::ExecCmd("Notepad " + path, kExecCmd);
    platform::endProgram();
}

void SystemPanel::chooseOutputFolder() {
    std::string picker = panel_.inStartFolder("KIVFOLDR.EXE");
    if (!kiv::FileExists(picker)) {
        platform::msgBox("Module KIVFOLDR.EXE not properly installed. Name of default folder cannot be modified.",
                         Icon::Information);
        return;
    }
    const std::string& start = panel_.context().startFolder;
    if (kiv::refusedForComma("KIVFOLDR.EXE", start)) return;
    kiv::launch::clearFolderAnswer();
    forms::app().setMousePointer(forms::kPointerHourglass);
    panel_.form().hide();
    kiv::launch::ShellAndWait(picker + " REMARK=Select output folder,STARTDIR=" + start + ",FILE=KIVFOLDR.KIV,DEBUG=NO",
                              panel_.context().osCode, kShell);
    panel_.form().show();
    forms::app().setMousePointer(forms::kPointerDefault);
    std::string folder = kiv::launch::SetFolderResult();
    if (folder.empty()) {
        platform::msgBox("Failed to open output folder", Icon::Information);
        return;
    }
    panel_["txtFirstResultFile"].setText(kiv::inFolder(folder, "WORK0001.MUS"));
}

}  // namespace kivsystem
