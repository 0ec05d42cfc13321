/*
 * Leads one commit from the user's choice to the summary text. commitFiles lets
 * cueEditsAllowCommit weigh the pending cue edits, then asks with the text of confirmationText; a
 * refusal at either point returns none with the state untouched. Each file then goes through the
 * one shared item table: storeFile fills it, updateBar and updateCue change it, writeFile puts it
 * out, so these calls must keep that order. Numbers are not computed here: ComputeBarNumbers must
 * have run on the state before.
 */
#include "control/bars/bar_commit.h"

#include "common/music/music_messages.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "control/bars/bar_file_io.h"
#include "control/bars/bar_writing.h"
#include "control/bars/cue_references.h"

namespace kiv::bars {
namespace {

constexpr int kConfirm = music::kExclamation + 1;  // OK and Cancel

bool writesBars(CommitKind kind) { return kind != CommitKind::CuesOnly; }
bool writesCues(CommitKind kind) { return kind != CommitKind::BarsOnly; }

bool cueEditsAllowCommit(CommitKind kind, const BarNumbering& state) {
    switch (kind) {
        case CommitKind::BarsAndCues:
            // With both kinds wanted, missing cue edits earn a remark and no veto, because the bar
            // numbers are still worth writing.
            if (state.cueUpdateCount == 0)
                platform::show({"There were no updates to Cue references.", music::kInformation});
            return true;
        case CommitKind::BarsOnly:
            // The question appears only when there are edits to leave out; with a count of 0 the
            // first half is true and no box is shown.
            return state.cueUpdateCount == 0 ||
                   platform::show({"Note that there were updates to Cue references.\r\n\r\n"
                                   "Are you sure to generate just Bar numbers?",
                                   kConfirm}) != platform::Answer::Cancel;
        case CommitKind::CuesOnly:
            if (state.cueUpdateCount != 0) return true;
            platform::show({"There were no updates to Cue references. Commit ignored.", music::kInformation});
            return false;
    }
    return false;
}

std::string confirmationText(CommitKind kind, int n, const std::string& backupSwitch) {
    // vbStr puts a space before a number that is not negative, so "in the" joins up as "in the 2
    // files". A count of 0 takes the singular.
    std::string files = vbStr(n) + (n <= 1 ? " file " : " files ") + "which you have selected.\r\n";
    std::string backup = "The BACKUP option is " + backupSwitch + "\r\n\r\n";
    switch (kind) {
        case CommitKind::BarsAndCues:
            return "The Commit function will generate Bar numbers and Cue references in the" + files +
                   "Existing bar numbers will be removed.\r\n\r\n" + backup +
                   "Are you sure to generate Bar numbers and Cue references?";
        case CommitKind::BarsOnly:
            return "The Commit function will generate Bar numbers in the" + files +
                   "Existing bar numbers will be removed.\r\n\r\n" + backup + "Are you sure to generate Bar numbers?";
        case CommitKind::CuesOnly:
            return "The Commit function will generate Cue references in the" + files + backup +
                   "Are you sure to generate Cue references?";
    }
    return {};
}

std::string summaryText(CommitKind kind, int n, const BarNumbering& state, int notRewritten) {
    // n is the size of the selection, so files that were skipped count as processed too and appear
    // again in the last line.
    std::string text = "Number of files processed  . . . . . . . . . . . . . ." + vbStr(n);
    if (writesBars(kind))
        text += "\r\nNumber of existing Bar numbers removed . . . ." + vbStr(state.numbersRemoved) +
                "\r\nNumber of Bar numbers created . . . . . . . ." + vbStr(state.numbersCreated);
    if (writesCues(kind)) text += "\r\nNumber of Cue reference updates made . . . . ." + vbStr(state.cueUpdateCount);
    if (notRewritten > 0) text += "\r\nNumber of files not rewritten . . . . . . . . ." + vbStr(notRewritten);
    return text;
}

}  // namespace

std::optional<std::string> commitFiles(CommitKind kind, const std::vector<std::string>& names, BarNumbering& state,
                                       music::ItemTable& table, const CommitHooks& hooks) {
    if (!cueEditsAllowCommit(kind, state)) return std::nullopt;
    const int n = static_cast<int>(names.size());
    if (platform::show({confirmationText(kind, n, state.backupSwitch), kConfirm}) == platform::Answer::Cancel)
        return std::nullopt;
    // Cleared after the last point where the user can cancel, so that the summary counts this run
    // alone and a cancelled command leaves the old counts.
    if (writesBars(kind)) {
        state.numbersRemoved = 0;
        state.numbersCreated = 0;
    }
    if (hooks.confirmed) hooks.confirmed();
    const AnalysisView& view = hooks.view;
    int notRewritten = 0;
    // Counts from 1, as the file numbers of the bar entries do; the name is therefore at i - 1.
    for (int i = 1; i <= n; ++i) {
        std::string file = upperCase(names[static_cast<std::size_t>(i - 1)]);
        std::string ofN = vbStr(i) + " of" + vbStr(n);
        showCaption(view, "KIV Bar number analysis - Numbering file " + ofN + " - " + file);
        showFileText(view, file);
        showFrameCaption(view, "Numbering (reading) file " + ofN);
        showProgress(view, static_cast<int>(percentOf(i, n)));
        letEventsRun(view);
        StoredFile stored = storeFile(file, state.backupSwitch, table, view.doEvents);
        // Leaves before the update and write steps, so a skipped file adds nothing to the bar
        // counts and its contents stay on disk.
        if (!stored.rewritable()) {
            platform::show({notRewrittenText(file, stored), music::kInformation});
            ++notRewritten;
            continue;
        }
        showFrameCaption(view, "Numbering (updating) file " + ofN);
        letEventsRun(view);
        // The update calls get the file's place in the selection, not its name, so `names` must
        // have the order used when the bar tables were built.
        auto position = static_cast<std::int16_t>(i);
        // Both updates work on the same table in memory, and one write afterwards saves them
        // together.
        if (writesBars(kind)) updateBar(table, position, state);
        if (writesCues(kind)) updateCue(table, position, state.rests);
        showFrameCaption(view, "Numbering (writing) file " + ofN);
        letEventsRun(view);
        writeFile(file, table, stored);
    }
    return summaryText(kind, n, state, notRewritten);
}

}  // namespace kiv::bars
