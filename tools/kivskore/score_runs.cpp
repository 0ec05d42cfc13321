/*
 * Builds the command lines for the SCORE starter and runs them, along with programs that take no
 * arguments. For a file chosen or dropped for one run, a helper program overwrites the names file;
 * the code saves that file first, opens the helper's first name in SCORE, then puts the saved file
 * back and reloads the table. The names file and state.names are shared with the rest of the
 * panel, so both have to match again at the end.
 */
#include "score_runs.h"

#include "kivskore_rows.h"
#include "selection_edits.h"

#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/program_end.h"

namespace kivskore {
namespace platform = kiv::platform;

std::string scoreCommand(const std::string& name, bool scoreEngineShown, bool neverForced) {
    // A dot fills the name field when there is no file. The commas close the name and an empty
    // second field, so the DOS version setting lands in the third.
    std::string command = "KIVSCORE.EXE " + (name.empty() ? std::string(".") : name) + ",,";
    if (!scoreEngineShown && !neverForced) command += "FORCEDOSVERSION=YES";
    return command;
}

void runScore(const SkoreState& state, const std::string& name, bool neverForced) {
    if (kiv::refusedForComma("KIVSCORE.EXE", name)) return;
    kiv::launch::ExecCmd(scoreCommand(name, state.scoreEngineShown, neverForced), kExecCmd);
}

namespace {

kiv::tools::SelectionContext contextOf(const SkoreState& state) {
    return {state.programFolder, state.settings.preferedSuffix, state.settings.musDirectory, state.osCode,
            state.settings.notepadPath};
}

// The selection of one run: the helper writes a names file of its own, SCORE
// opens its first name, and the user's selection comes back from NAMES2.KIV.
void scoreOnTemporarySelection(SkoreState& state, const std::string& helper, const std::string& arguments,
                               const std::string& missing, const PanelView& panel) {
    std::string names = state.namesFilePath;
    std::string saved = state.inProgramFolder("NAMES2.KIV");
    // Remembered because a user without a names file must end up without one, not with the
    // helper's.
    bool hadNames = platform::fileExists(names);
    // The copy has to succeed before the helper starts, since the helper writes to the same path.
    if (hadNames && !platform::copyFile(names, saved)) {
        platform::msgBox("FileCopy of names file did not work...", platform::Icon::Information);
        return;
    }
    std::string program = state.inProgramFolder(helper);
    if (!kiv::FileExists(program)) {
        platform::fatal(missing);
    }
    // The panel is away only while the helper runs and is back before SCORE opens; either function
    // may be empty.
    if (panel.hide) panel.hide();
    kiv::launch::ShellAndWait(program + " " + arguments, state.osCode, kShell);
    if (panel.show) panel.show();
    loadNames(state);
    // An empty table means nothing was chosen or the names were rejected: SCORE is skipped, but
    // the restore below still runs.
    if (state.names.count >= 1) runScore(state, state.names.names[0]);
    // No names file left by the helper counts as deleted.
    if (platform::fileExists(names) && !platform::removeFile(names)) {
        platform::msgBox("Kill of temporary names file did not work...", platform::Icon::Information);
        return;
    }
    // Renaming puts the selection back and removes NAMES2.KIV in one step; the helper's file had
    // to be deleted first to free the name.
    if (hadNames && !platform::renameFile(saved, names)) {
        platform::msgBox("Rename of names file did not work...", platform::Icon::Information);
        return;
    }
    // The table still holds the helper's names until this second load.
    loadNames(state);
}

}  // namespace

void scoreOnChosenFile(SkoreState& state, const PanelView& panel) {
    auto context = contextOf(state);
    // The arguments are separated by commas, so a comma inside one of these values would shift the
    // fields after it.
    for (const std::string* value : {&context.startFolder, &context.suffix, &context.musicFolder})
        if (kiv::refusedForComma("KIVNAMES.EXE", *value)) return;
    scoreOnTemporarySelection(state, "KIVNAMES.EXE", kiv::tools::selectArguments(context, kSelection),
                              "Installation problem. KivNames.EXE not configured", panel);
}

void scoreOnDroppedFile(SkoreState& state, const std::vector<std::string>& dropped, const PanelView& panel) {
    if (dropped.empty()) return;
    auto context = contextOf(state);
    if (kiv::refusedForComma("KIVOLE.EXE", context.startFolder) || kiv::refusedForComma("KIVOLE.EXE", dropped[0]))
        return;
    scoreOnTemporarySelection(state, "KIVOLE.EXE", kiv::tools::dropArguments(context, kSelection, {dropped[0]}),
                              "Installation problem. KivOLE.EXE not configured", panel);
}

void runScoreProgram(const std::string& program) {
    if (!kiv::FileExists(program)) return;
    // Only -1 is treated as a failure to run; other return values are ignored.
    if (platform::runAndWait(program, "") == -1) {
        platform::fatal("Debug message. Contact support. Failed to execute " + program);
    }
}

}  // namespace kivskore
