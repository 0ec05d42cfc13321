// The run of LJ over the selection: KivStaves surveys every file, LJ is called
// once for a selection of single systems or once per page, its report is
// checked, and LJ's backups restore what it changed when it reported an error.
#include "lj_panel.h"

#include "kivlj_rows.h"

#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kivlj {
namespace platform = kiv::platform;
using platform::kCritical;
using platform::kExclamation;
using platform::kInformation;
using platform::kYesNo;

namespace {

using kiv::kCrLf;
// Ends each question of IsSingleSystem, where No leads to automaticRestore and then ends the
// program.
constexpr const char* kContinue = "Continue? (No will enter automatic restore)";

// Gathers the failures of one restore into a single box; an empty list shows nothing.
void tellUnrestored(const std::vector<std::string>& failed) {
    if (failed.empty()) return;
    std::string text = "These files could not be restored from their backups:";
    for (const std::string& file : failed) text += kCrLf + file;
    platform::msgBox(text, kExclamation);
}

}  // namespace

// Checks everything that can refuse the run first, then surveys the files, then chooses between
// one call for the whole selection and one call per page. The survey decides: a single file that
// is not one regular system sends all of them to callForPages.
void LJPanel::runLJ() {
    // Must be taken before LJ is called, since automaticRestore treats files changed at or after
    // this time as changed by the run.
    runStart_ = nowSeconds();
    writeLocalProfile();
    if (!kiv::FileExists(panel_["txtCurrentPref"].text())) {
        platform::msgBox("A preference must be made current before you can run.", kInformation);
        return;
    }
    if (!optionsFileUsable()) return;
    std::vector<std::string> names = panel_.selectedNames();
    // KivStaves would take the text after a comma for its report's name.
    for (const std::string& name : names)
        if (kiv::refusedForComma("KIVSTAVES.EXE", name)) return;
    // Stays true only when every file passes the survey. staves_ then holds the keys of the last
    // file, from which callForSelection takes its layout.
    bool single = true;
    for (const std::string& name : names) {
        if (!survey(name)) {
            // The rest need no survey now, because callForPages runs KivStaves again on each page.
            single = false;
            break;
        }
    }
    {
        // The calls read the preference and the viewing choices for every page.
        kiv::forms::ControlsLocked locked =
            panel_.lockForRun({"cmdRun", "cmdUndo", "cmdReturn", "mnuExit", "SSTab1", "txtTiling", "cmdSetTiling",
                               "cmdSelectPref", "cmdUpdatePRF", "cmdPrepare", "cmdUpdateLJINI", "chkViewCommand",
                               "chkViewReport", "chkDisplayScore", "txtCurrentFile"});
        if (single) {
            callForSelection();
        } else {
            callForPages();
        }
    }
    // The lock on the controls, cmdUndo among them, ends with the block above, so the state of
    // Undo is set only after it.
    setUndoStatus();
    if (panel_["chkDisplayScore"].value() == 1) showFirstInScore();
}

// Creates LJ.INI with the one line "[lj]" when there is none, then reads it back like a user's own
// file. False ends the run before any file is surveyed.
bool LJPanel::optionsFileUsable() {
    std::string ini = panel_.inStartFolder(kOptionsFile);
    if (!kiv::FileExists(ini)) {
        if (!platform::writeLines(ini, {"[lj]"})) {
            platform::fatal("Failed to open LJ.INI for initial creation.");
        }
        panel_["cmdUpdateLJINI"].setEnabled(true);
    }
    auto lines = platform::readLines(ini);
    if (!lines) {
        platform::fatal("Failed to open LJ.INI for input.");
    }
    // KivLJ writes /sx into each call itself, so the same option in LJ.INI would compete with the
    // layout worked out here.
    if (auto option = ownOption(*lines)) {
        platform::msgBox("User options file LJ.INI has the " + *option + " option.", kCritical);
        return false;
    }
    return true;
}

// KivStaves on the file; its report is removed first, so that a report is never an earlier file's.
bool LJPanel::survey(const std::string& file) {
    platform::removeFile(panel_.inStartFolder(kStavesReport));
    kiv::launch::ExecCmd("KivStaves " + file, kStavesRun);
    return IsSingleSystem(file);
}

// Fills staves_ from the report and tells whether the file is one regular system. An error or
// holes put a question to the user and give false when the answer is not No, which leads to calls
// page by page. callForPages also uses it, but only for the keys and the questions.
bool LJPanel::IsSingleSystem(const std::string& file) {
    // readStavesKeys keeps the value of a key the report lacks, so without this the holes or error
    // of the previous file could pass to this one.
    staves_ = {};
    auto lines = platform::readLines(panel_.inStartFolder(kStavesReport));
    if (lines) readStavesKeys(*lines, staves_);
    // No report, or one without its error code: KivStaves did not finish.
    if (staves_.error.empty()) {
        // Any code but "0" leads to the question below; "-1" stands in when the report gave none.
        // The path is filled in because that question names the file.
        staves_.error = "-1";
        if (staves_.path.empty()) staves_.path = file;
    }
    // No offers the restore first and then ends the program, so the order matters. Any other
    // answer gives false, which the callers below return directly.
    auto ask = [&](const std::string& first, const std::string& third) {
        if (platform::msgBox(first + kCrLf + staves_.path + kCrLf + third + kCrLf + kContinue, kYesNo + kExclamation) ==
            platform::Answer::No) {
            automaticRestore();
            platform::endProgram();
        }
        return false;
    };
    // The error code comes first, and its question returns, so a file with both an error and holes
    // is asked about once.
    if (staves_.error != "0")
        return ask("Detected error " + staves_.error, "See Help menu (error codes) for further explanation.");
    if (!staves_.holes.empty())
        return ask("Detected holes in staff numbering.", "When you continue, LJ will give an error message.");
    // Duplicates only bring a warning: a file with them can still count as a single regular
    // system.
    if (!staves_.duplicates.empty())
        platform::msgBox(std::string("KivStaves reported duplicates in staff numbering.") + kCrLf + staves_.path +
                             kCrLf + "Result of LJ unpredictable",
                         kInformation);
    return singleRegularSystem(staves_);
}

// Writes LJ.BAT; a path that no batch line can carry is said, and nothing is written.
bool LJPanel::writeBatch(const std::optional<std::string>& line) {
    if (!line) {
        platform::msgBox(std::string("LJ cannot be called: a path of the call holds a double quote, a percent sign "
                                     "or a control character.") +
                             kCrLf + "Run canceled",
                         kInformation);
        return false;
    }
    // False also when the file cannot be written, so neither caller goes on to run a batch file
    // left from an earlier call.
    return platform::writeLines(ljFolder() + std::string(kBatchFile), {*line});
}

// One call covers all files, so the report is checked once and a restore can offer any of the
// selected files.
void LJPanel::callForSelection() {
    std::string start = panel_.context().startFolder;
    if (!writeBatch(selectionCall(panel_["txtCurrentPref"].text(), start, selectionLayout(staves_)))) return;
    // The line is shown before execute, while LJ has not yet touched the music.
    if (panel_["chkViewCommand"].value() == 1)
        kiv::tools::viewFile(kViewer, ljFolder() + std::string(kBatchFile), panel_.context().osCode);
    execute();
    checkReport();
}

// Runs the full cycle for each page: survey, layout, batch file, LJ, report. LJ.BAT and both
// reports have the same names each time, so one page must be finished before the next begins.
void LJPanel::callForPages() {
    std::string start = panel_.context().startFolder;
    for (const std::string& file : panel_.selectedNames()) {
        // As in survey, the old report goes first; otherwise a failed KivStaves would leave the
        // keys of the page before.
        platform::removeFile(panel_.inStartFolder(kStavesReport));
        kiv::launch::ExecCmd("KivStaves " + file, kiv::launch::kExecCmdSilent);
        // The result is not needed here. The call fills staves_ for pageLayout and asks about
        // errors and holes.
        IsSingleSystem(file);
        // A page with an error, "-1" included, is passed over and the next one follows. A page
        // with holes has error "0" and still goes to LJ.
        if (staves_.error != "0") continue;
        std::optional<std::string> line =
            pageCall(kiv::ExactCasePath(file), panel_["txtCurrentPref"].text(), start, pageLayout(staves_));
        // Unlike the skip above, this ends the run for all remaining pages.
        if (!writeBatch(line)) return;
        if (panel_["chkViewCommand"].value() == 1)
            kiv::tools::viewFile(kViewer, ljFolder() + std::string(kBatchFile), panel_.context().osCode);
        // Lets waiting events be handled between pages; runLJ holds the controls locked meanwhile.
        kiv::forms::doEvents();
        execute();
        checkReport();
    }
}

// LJ.BAT in LJ's folder; the report of the previous call goes first, so that
// a call that writes none is not taken for one without errors.
void LJPanel::execute() {
    platform::removeFile(panel_.inStartFolder(kLJReport));
    std::string folder = ljFolder();
    // "C:\LJ\" becomes "C:\LJ", but a root such as "C:\" has three characters and keeps its
    // backslash, since "C:" alone means the current folder of that drive.
    if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    runIn(folder, ljFolder() + std::string(kBatchFile));
}

// Judges the call by its report alone. A missing report counts as a failure, and one with an error
// is shown whatever chkViewReport says; both lead to the offer to restore. A report without errors
// is shown only on request.
void LJPanel::checkReport() {
    std::string report = panel_.inStartFolder(kLJReport);
    auto lines = platform::readLines(report);
    if (!lines) {
        platform::msgBox("LJ produced no report.", kInformation);
        automaticRestore();
        return;
    }
    if (errorInReport(*lines)) {
        platform::msgBox("LJ reported an error. Continue to see LJ's report.", kInformation);
        kiv::tools::viewFile(kViewer, report, panel_.context().osCode);
        automaticRestore();
    } else if (panel_["chkViewReport"].value() == 1) {
        kiv::tools::viewFile(kViewer, report, panel_.context().osCode);
    }
}

// Offers only selected files that have a backup and were changed since runStart_. With a start of
// 5000, a page dated 5000 is offered and one dated 4999 is not. In a run page by page this
// includes earlier pages that LJ finished without error.
void LJPanel::automaticRestore() {
    std::vector<std::string> candidates = changedSince(panel_.selectedNames(), runStart_);
    if (candidates.empty()) {
        platform::msgBox("No candidates for automatic restore", kInformation);
        return;
    }
    std::string list;
    for (const std::string& file : candidates) list += file + kCrLf;
    std::string head = candidates.size() == 1
                           ? std::string("There is 1 candidate for automatic restore:")
                           : "There are " + std::to_string(candidates.size()) + " candidates for automatic restore:";
    // Anything but Yes leaves the files and their backups as they are, so Undo still has something
    // to work from.
    if (platform::msgBox(head + kCrLf + list + kCrLf + "Restore?", kYesNo + kExclamation) != platform::Answer::Yes)
        return;
    tellUnrestored(restoreFromBackups(candidates));
}

// Restores every selected file that has a backup, without a question and without regard to
// runStart_, unlike automaticRestore.
void LJPanel::undo() {
    // The restore uses up the backups, so the button goes off before it begins.
    panel_["cmdUndo"].setEnabled(false);
    tellUnrestored(restoreFromBackups(panel_.selectedNames()));
}

}  // namespace kivlj
