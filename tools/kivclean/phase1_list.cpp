// Phase 1: the list of files whose copies are looked for, from the selector or
// from files dropped on the list.
#include "clean_common.h"
#include "clean_forms.h"
#include "clean_program.h"

#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/launch/documents.h"
#include "common/launch/run_and_wait.h"
#include "common/program_version.h"
#include "common/strings.h"
#include "common/tools/selection_handlers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kivclean {
namespace platform = kiv::platform;
namespace forms = kiv::forms;
using platform::Icon;

namespace {

using kiv::kCrLf;
// The online user guide.
constexpr std::string_view kUserGuideAddress = "https://kiv.example.org/guides/KivClean.pdf";

}  // namespace

// Puts the first panel back to its starting state, with an empty list and nothing counted as
// freed.
void CleanProgram::startPhase1() {
    phase1_.setCaption("KivClean - " + kiv::versionText(kiv::thisProgramVersion()));
    forms::showPointer(forms::kPointerDefault);
    GetOs(state_);
    place(phase1_, kPhaseHeight);
    clearList();
    state_.freed = 0;
    // Must follow clearList, which hides this text by way of showNumberInList.
    phase1_["txtDrag"].setVisible(true);
    getMasterProfile(state_);
}

void CleanProgram::showList() {
    phase1_["List1"].clear();
    phase1_["cmdClearList"].setEnabled(false);
    for (const ListedFile& f : state_.names) phase1_["List1"].addItem(f.path);
    showNumberInList();
}

// Counts state_.names, not the list box, so callers bring state_.names up to date first.
void CleanProgram::showNumberInList() {
    auto n = state_.names.size();
    phase1_["lblNamesInList"].setCaption(n == 0   ? "No names in list"
                                         : n == 1 ? "1 name in list"
                                                  : std::to_string(n) + " names in list");
    // Phases 2 and 3 take the first name without asking whether there is one, so an empty list
    // must not get past this button.
    phase1_["cmdContinue"].setEnabled(n > 0);
    phase1_["txtDrag"].setVisible(false);
}

void CleanProgram::clearList() {
    phase1_["List1"].clear();
    phase1_["cmdClearList"].setEnabled(false);
    state_.names.clear();
    showNumberInList();
}

// clickedIndex_ counts from 1, so 3 removes names[2]. An index of 0, or one beyond the end of the
// list, removes nothing, though the button is switched off all the same.
void CleanProgram::deleteSelected() {
    phase1_["cmdDeleteSelected"].setEnabled(false);
    if (clickedIndex_ < 1 || clickedIndex_ > static_cast<int>(state_.names.size())) return;
    state_.names.erase(state_.names.begin() + (clickedIndex_ - 1));
    showList();
}

// Hands the settings to the selector as one comma-separated command text and gets the names back
// through NAMES.KIV, so loadNamesTable may run only when the selector has finished.
void CleanProgram::selectFiles() {
    std::string arguments = "STARTDIR=" + state_.startFolder + ",SUFFIX=" + state_.suffix +
                            ",MUSFOLDER=" + state_.musicFolder + ",NAMESFILE=NAMES.KIV,DEBUG=NO";
    // Looked for before the panel is hidden, so that the message does not appear over a vanished
    // panel.
    if (!kiv::FileExists(inStart(state_, "KIVNAMES.EXE"))) {
        platform::fatal("KivNames not installed.");
    }
    phase1_.hide();
    kiv::launch::ExecCmd("KIVNAMES.EXE " + arguments);
    phase1_.show();
    loadNamesTable();
}

// Gives no value when the table is not valid, whatever the cause; the loader is handed the viewer
// and the kept folder unchanged.
std::optional<std::vector<std::string>> readNamesFile(const std::string& namesFile,
                                                      const kiv::names::ViewNamesFile& view,
                                                      std::optional<platform::OpenFolder>* keptFolder) {
    kiv::names::NamesTable table;
    kiv::names::LoadNamesTable(table, namesFile, kiv::names::kCleanerNames, view, keptFolder);
    if (!table.valid) return std::nullopt;
    // The table's count decides how many entries are names, not the length of its vector.
    table.names.resize(static_cast<std::size_t>(table.count));
    // A member of a local is not moved by a plain return, so without the move the whole vector
    // would be copied.
    return std::move(table.names);
}

void CleanProgram::loadNamesTable() {
    // The names' folder, opened and read for their existence, serves their spelling too.
    std::optional<platform::OpenFolder> namesFolder;
    auto names = readNamesFile(
        inStart(state_, "NAMES.KIV"),
        [](const std::string& path) { kiv::launch::ExecCmd("NOTEPAD.EXE " + path, kiv::launch::kExecCmdSilent); },
        &namesFolder);
    // Without a valid names file the present list stays as it was; otherwise the new names replace
    // it rather than join it.
    if (!names) return;
    state_.names = listedFiles(*names, &namesFolder);
    showList();
}

// Adds dropped files to the list: the paths go to KIVOLE, its answer is read from KIVNAMES.TXT,
// and each accepted name is put in the list box, from which state_.names is rebuilt at the end.
void CleanProgram::dropFiles(const std::vector<std::string>& paths) {
    // Here the list box is the source and state_.names follows it. The inner paths hides the
    // parameter of the same name.
    auto rebuild = [this] {
        auto& list = phase1_["List1"];
        std::vector<std::string> paths;
        for (int i = 0; i < list.listCount(); ++i) paths.push_back(list.list(i));
        state_.names = listedFiles(paths);
    };
    rebuild();
    if (paths.empty()) {
        platform::msgBox(std::to_string(kiv::tools::kDropFormatError) + "Drop error", Icon::Information);
        return;
    }
    // The drop handler's list is split at commas: a path holding one cannot be handed over.
    for (const std::string& p : paths)
        if (kiv::refusedForComma("KIVOLE.EXE", p)) return;
    std::string arguments = "STARTDIR=" + state_.startFolder + ",NAMESFILE=KIVNAMES.TXT,DEBUG=NO,TYPE=ANY,LIST=";
    // Each path is followed by a comma, the last one too, as in C:\A.MUS,C:\B.MUS, with the final
    // comma kept.
    for (const std::string& p : paths) arguments += p + ",";
    if (!kiv::FileExists(inStart(state_, "KIVOLE.EXE"))) {
        platform::fatal("KivOLE not properly installed");
    }
    phase1_.hide();
    kiv::launch::ShellAndWait("KIVOLE.EXE " + arguments, state_.osCode);
    phase1_.show();
    auto lines = platform::readLines(inStart(state_, "KIVNAMES.TXT"));
    std::string firstDrive = state_.names.empty() ? std::string() : state_.names.front().path.substr(0, 3);
    // A file that cannot be read counts as one without lines, and the list stays as it is.
    for (const std::string& raw : lines.value_or(std::vector<std::string>{})) {
        // Only lines marked with a blank and a 1 are names; the mark's two characters are cut off.
        if (!raw.ends_with(" 1")) continue;
        std::string name = raw.substr(0, raw.size() - 2);
        // The spelling is settled before the comparisons below, which tell upper from lower case.
        // When no exact spelling is found, the name stays as read.
        std::string exact = ExactCasePath(name);
        if (!exact.empty()) name = exact;
        if (!firstDrive.empty() && name.substr(0, 3) != firstDrive) {
            platform::fatal(name + kCrLf + kCrLf + "In one run, only files with the same drive as the first (" +
                            firstDrive + ") can be inspected.");
        }
        bool listed = false;
        for (const ListedFile& f : state_.names) listed = listed || f.path == name;
        if (listed) {
            platform::msgBox(name + kCrLf + kCrLf + "Name refused. Already in list.", Icon::Information);
            continue;
        }
        // The list box is counted because it grows with each accepted name, while state_.names
        // waits for the rebuild. Names accepted before the limit stay.
        if (phase1_["List1"].listCount() >= kMostNames) {
            platform::msgBox(std::string(kiv::names::kTooManyNames), Icon::Information);
            break;
        }
        phase1_["List1"].addItem(name);
        phase1_["cmdClearList"].setEnabled(true);
    }
    // Comes before the count is shown, since that is taken from state_.names.
    rebuild();
    showNumberInList();
}

void CleanProgram::userGuide() {
    // Nothing is reported when no browser opens it.
    std::string browser = kiv::launch::FindBrowser(state_.startFolder);
    if (!browser.empty()) kiv::launch::OpenDocument(browser, kUserGuideAddress);
}

}  // namespace kivclean
