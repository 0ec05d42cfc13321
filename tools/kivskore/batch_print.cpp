/*
 * Prints the selected files through SCORLAS, either as one group or one file at a time. A group
 * print may move the files to a work space and rewrite the names file as group lines; it then
 * compares the folder before and after the print to find the new EPS files, and renames them after
 * the files they came from. The names file and the work space are changed for the duration, so the
 * steps that undo this must run on each way out. The individual print writes a one-line names file
 * for each name and restores the list at the end.
 */
#include "batch_print.h"

#include "key_script.h"
#include "selection_edits.h"
#include "work_space.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/process.h"
#include "platform/program_end.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kivskore {
namespace platform = kiv::platform;
namespace forms = kiv::forms;
using platform::Icon;

namespace {

using kiv::kCrLf;

using kiv::platform::inform;

// ScorlasPath without its file name and the "\" before it.
std::string scorlasFolder(const SkoreState& state) {
    std::string folder = kiv::justPath(state.settings.scorlasPath);
    if (folder.size() > 3 && folder.ends_with('\\')) folder.pop_back();
    return folder;
}

// Reloads the names file before judging it, so the callers go on with the count and the longest
// name of the file as it is now.
bool checkedSelection(SkoreState& state) {
    loadNames(state);
    if (state.names.count == 0) {
        inform("Running Scorlas needs a Names file, create it first with the Select file(s) command.");
        return false;
    }
    if (!kiv::FileExists(state.settings.scorlasPath)) {
        inform("Path to Scorlas not properly defined. Path does not exist: " + state.settings.scorlasPath);
        return false;
    }
    return true;
}

void deleteOldEps(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::string eps = epsBeforePrint(name);
        if (platform::fileExists(eps)) platform::removeFile(eps);
    }
}

// Runs SCORLAS for the user to answer, in its folder, and waits.
void runScorlasByHand(const SkoreState& state) {
    inform(std::string("Remember that to print to printer or EPS files you enter 1, M, R, NAMES.KIV") + kCrLf +
           "Enter '1 .' to send output to EPS files" + kCrLf + "WorkSpace drive is " + state.settings.workDrive);
    const std::string& scorlas = state.settings.scorlasPath;
    // A result of -1 brings the message only if the program cannot be found either.
    if (platform::runAndWait(scorlas, "", {.folder = scorlasFolder(state)}) == -1 &&
        platform::resolveProgram(scorlas).empty())
        inform("Call to " + kiv::withoutPath(scorlas) +
               " causes error: " + kiv::vbStrWhole(kiv::launch::kShellFileNotFound));
}

// One group print. Whatever ends it, the user's names file is put back in its
// one-name-a-line form (and from the work space) before the program ends.
class GroupPrint {
public:
    // Keeps references to the state and the hooks, which must outlive the print. The group size is
    // copied, so it stays the same from writing the groups to renaming their output.
    GroupPrint(SkoreState& state, const PrintHooks& hooks) : s_(state), hooks_(hooks), k_(state.filesPerPrintPage) {}

    void run() {
        if (!checkedSelection(s_)) return;
        int count = s_.names.count;
        // Each group must be full: 7 names with 3 a page leave 1 over and are refused. The group
        // size must not be 0 here, as the remainder would divide by it; askFilesPerPrintPage sets
        // 1 to 99.
        if (k_ != 1 && count % k_ != 0) {
            inform("Number of files selected (" + std::to_string(count) + ") not a multiple of " + std::to_string(k_) +
                   ".");
            return;
        }
        if (s_.names.longestName.size() > kLongestDirectName && !toWorkSpace()) return;
        forms::BusyPointer busy;
        // Taken after a move to the work space and before printing, so that the second snapshot
        // differs from it by what happened during the print.
        std::vector<SnapshotEntry> before = folderSnapshot(s_.names.commonFolder);
        if (k_ != 1) writeGroups();
        // On false the names file and the work space have already been put back.
        if (!namesBesideScorlas()) return;
        if (hooks_.automaticEPS && hooks_.automaticEPS()) {
            deleteOldEps(s_.selection());
            runAutomaticEPS(s_);
        } else {
            runScorlasByHand(s_);
        }
        // Must come before renameCreated, which reloads the names file and counts its lines. With
        // 6 names in pairs it would otherwise find 3 lines and expect 3 / 2 = 1 EPS file instead
        // of 3.
        if (k_ != 1) restoreOneAPage();
        NewFiles found = newFiles(before, folderSnapshot(s_.names.commonFolder));
        for (std::size_t i = 0; hooks_.yield && i < before.size(); ++i) hooks_.yield();
        if (!found.foreign.empty())
            fatal(std::string("System error. Someone created a non EPS file during print: ") + kCrLf + found.foreign +
                  kCrLf + "Recovery attempted, but results are unpredictable.");
        if (!found.eps.empty()) renameCreated(found.eps);
        // Follows the renaming, so the EPS files leave the work space under their final names.
        if (workSpace_) EpsFromWorkSpace(s_, selectionFolder_);
        busy.done();
        loadNames(s_);
    }

private:
    bool toWorkSpace() {
        // A reference into the state, to be used up before MusToWorkSpace gets that state to work
        // on.
        const std::string& longest = s_.names.longestName;
        selectionFolder_ = longest.substr(0, longest.rfind('\\'));
        // With the warning set to 0 the work space is used without asking.
        if (s_.settings.warnOnPathLength != 0) {
            std::string q = std::string("Name(s) longer than 22 characters in Names file. ") + kCrLf +
                            "Longest name found: " + kCrLf + longest + kCrLf + kCrLf +
                            "Do you wish to print via work space on " + s_.settings.workDrive + " ?" + kCrLf +
                            "(you can bypass this warning via global options >SCORE)";
            if (platform::msgBox(q, Icon::Exclamation, platform::Buttons::YesNo) == platform::Answer::No) return false;
        }
        MusToWorkSpace(s_);
        // Set once the files have been moved, so putBack does not fetch anything from a work space
        // that was not used.
        workSpace_ = true;
        return true;
    }

    void writeGroups() {
        // The state must hold the one-name-a-line list from here on, because restoreOneAPage and
        // putBack write the file again from selection().
        loadNames(s_);
        std::vector<std::string> lines = groupLines(s_.selection(), k_);
        std::string text;
        for (const std::string& l : lines) text += l + kCrLf;
        if (!platform::replaceFile(s_.namesFilePath, text))
            fatal("Would not create multifile Names file. Abnormal termination.");
        // Set after the write has succeeded. If it fails, fatal finds the flag still false and
        // leaves the names file alone.
        grouped_ = true;
    }

    void restoreOneAPage() {
        // If this write fails, grouped_ is still true, so putBack inside fatal tries it once more.
        if (!writeNames(s_, s_.selection()))
            fatal("Would not restore from multifile Names file. Abnormal termination.");
        grouped_ = false;
    }

    // SCORLAS reads NAMES.KIV in its own folder: a copy goes there, and the
    // print stops when it cannot, so that no older names file is printed.
    bool namesBesideScorlas() {
        std::string folder = scorlasFolder(s_);
        if (!platform::folderExists(folder))
            fatal("Refused to set (temporary) Names file directory: " + folder + kCrLf +
                  "Recovery attempted but results unpredictable.");
        std::string namesFolder = s_.namesFilePath.substr(0, s_.namesFilePath.rfind('\\'));
        // The names file already lies where SCORLAS looks for it, and a copy would be onto itself.
        if (kiv::upperCase(namesFolder) == kiv::upperCase(folder)) return true;
        std::string copy = folder + "\\" + kiv::withoutPath(s_.namesFilePath);
        if (platform::copyFile(s_.namesFilePath, copy)) return true;
        forms::showPointer(forms::kPointerDefault);
        inform("The Names file could not be copied to " + copy + ". Nothing was printed.");
        putBack();
        return false;
    }

    void renameCreated(const std::vector<SnapshotEntry>& eps) {
        loadNames(s_);
        int count = s_.names.count;
        int made = static_cast<int>(eps.size());
        // A wrong count is reported but does not stop the renaming, which then covers as many
        // pairs as both lists have.
        if (count / k_ != made)
            inform("Discordance between number of files in Names file (" + std::to_string(count) + "/" +
                   std::to_string(k_) + ") and EPS files generated(" + std::to_string(made) + ")." + kCrLf +
                   "Probably there is a file without suffix in Names file, or print program was interrupted "
                   "otherwise. Recover is attempted but results are unpredictable.");
        std::vector<std::string> created = createdInOrder(eps);
        std::vector<std::string> expected;
        // The first name of each group names its EPS file, as in groupLines: A, B, C, D in pairs
        // give A.EPS and C.EPS.
        for (int i = 0; i < count; i += k_) expected.push_back(expectedEps(s_.names.names[i]));
        // Cutting four characters removes .EPS, which both lists carry: newFiles selects by it and
        // expectedEps appends it.
        auto stem = [](const std::string& p) { return kiv::upperCase(p.substr(0, p.size() - 4)); };
        int differences = 0;
        for (std::size_t g = 0; g < expected.size() && g < created.size(); ++g)
            if (stem(expected[g]) != stem(created[g])) ++differences;
        if (differences == 0) return;
        inform(std::to_string(count / k_) + " EPS files created." + kCrLf + "There are differences (" +
               std::to_string(differences) + ") between the original file name prefixes and the created EPS files. " +
               kCrLf + "Continue to rename the EPS files with their original prefixes.");
        std::set<std::string> fresh;
        for (const std::string& c : created) fresh.insert(kiv::upperCase(c));
        // Goes from the last pair to the first, so a name is freed before it is needed. If A.EPS
        // and B.EPS are to become B.EPS and C.EPS, B moves to C first and A then finds B free. The
        // decrement in the condition lets the unsigned index stop after 0, and empty lists skip
        // the loop.
        for (std::size_t g = std::min(expected.size(), created.size()); g-- > 0;) {
            const std::string& from = created[g];
            const std::string& to = expected[g];
            // A difference in case alone is no reason to rename, and the overwrite check below
            // would find the file itself.
            if (kiv::equalsIgnoreCase(from, to)) continue;
            // An EPS file that this print made for another group is never deleted to make room.
            if (platform::fileExists(to) && !fresh.contains(kiv::upperCase(to))) {
                inform("File needs to be overwritten: " + to + kCrLf +
                       "(To avoid this situation, erase all the EPS file in the target folder before executing "
                       "Scorlas.)");
                platform::removeFile(to);
            }
            if (!platform::renameFile(from, to)) inform("Rename would not work from " + from + " to " + to);
        }
    }

    // The user's names file as it was before the print.
    void putBack() {
        // Each flag is cleared once its part is undone, so a second call does nothing.
        if (grouped_) writeNames(s_, s_.selection());
        grouped_ = false;
        if (workSpace_) EpsFromWorkSpace(s_, selectionFolder_);
        workSpace_ = false;
    }

    // Shows the message first and then puts things back, which has to happen before endProgram
    // because that does not return. Inside this class the plain name means this member and not
    // platform::fatal, which knows nothing of putBack.
    [[noreturn]] void fatal(const std::string& text) {
        forms::showPointer(forms::kPointerDefault);
        platform::msgBox(text, Icon::Critical);
        putBack();
        platform::endProgram();
    }

    SkoreState& s_;
    const PrintHooks& hooks_;
    int k_;
    bool workSpace_ = false;
    bool grouped_ = false;
    // The folder of the longest name, without a closing backslash; it has a meaning only while
    // workSpace_ is true.
    std::string selectionFolder_;
};

}  // namespace

// Writes one line for each group, made of its first name and the group size: six names A to F with
// k = 3 give "A 3" and "D 3". k must be at least 1 or the loop does not advance. A short last
// group would still be given the full k, which GroupPrint::run prevents by refusing such a count.
std::vector<std::string> groupLines(const std::vector<std::string>& names, int k) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < names.size(); i += static_cast<std::size_t>(k))
        lines.push_back(names[i] + " " + std::to_string(k));
    return lines;
}

std::string epsBeforePrint(const std::string& name) {
    std::string stem = name;
    // Shortens the name until its last four characters hold no dot. AB.MUS becomes AB, and a.b.MUS
    // goes down to a, where expectedEps would keep a.b. A suffix of four or more characters stays,
    // so X.MUSIC gives X.MUSIC.EPS.
    while (!stem.empty() && stem.substr(stem.size() >= 4 ? stem.size() - 4 : 0).find('.') != std::string::npos)
        stem.pop_back();
    return stem + ".EPS";
}

std::string expectedEps(const std::string& name) {
    for (std::size_t i = name.size(); i-- > 0;) {
        // A dot further left belongs to a folder: C:\V1.2\SONG has no suffix and becomes
        // C:\V1.2\SONG.EPS.
        if (name[i] == '\\') break;
        if (name[i] == '.') return name.substr(0, i) + ".EPS";
    }
    return name + ".EPS";
}

// The folder must end with a backslash, as the file name is appended directly. The entry's text
// joins path and time of change, so a file that was written again counts as new once its time text
// differs.
std::vector<SnapshotEntry> folderSnapshot(const std::string& folder) {
    std::vector<SnapshotEntry> entries;
    for (const platform::FolderEntry& e : platform::listFolder(folder)) {
        if (e.isFolder) continue;
        platform::LocalDateTime t = platform::localDateTime(e.modified);
        std::string path = folder + e.name;
        entries.push_back({path + "-" + kiv::dateText(t) + " " + kiv::timeText(t), path, false});
    }
    return entries;
}

NewFiles newFiles(const std::vector<SnapshotEntry>& before, const std::vector<SnapshotEntry>& after) {
    std::set<std::string> known;
    for (const SnapshotEntry& e : before) known.insert(e.text);
    NewFiles found;
    for (SnapshotEntry e : after) {
        if (known.contains(e.text)) continue;
        std::string name = kiv::upperCase(kiv::withoutPath(e.path));
        // These names may appear or change during a print without being reported as foreign.
        if (name == "SCORLAS.PIF" || name == "NAMES.KIV" || name == "KEYPUSH.DLL") continue;
        if (e.path.ends_with(".EPS")) {
            e.created = true;
            found.eps.push_back(e);
        } else if (found.foreign.empty()) {
            // The first foreign file is enough, since GroupPrint::run ends the program on it.
            found.foreign = e.text;
        }
    }
    return found;
}

std::vector<std::string> createdInOrder(std::vector<SnapshotEntry> eps) {
    // The text begins with the path, so the order is that of the names and not of the times.
    // renameCreated pairs the result with the expected names by position.
    std::stable_sort(eps.begin(), eps.end(), [](const auto& a, const auto& b) { return a.text < b.text; });
    std::vector<std::string> paths;
    for (const SnapshotEntry& e : eps) paths.push_back(e.path);
    return paths;
}

void groupPrint(SkoreState& state, const PrintHooks& hooks) { GroupPrint(state, hooks).run(); }

void individualPrint(SkoreState& state) {
    if (!checkedSelection(state)) return;
    if (state.filesPerPrintPage != 1) {
        platform::msgBox("Multifile print not yet supported for 'SCORLAS indiv'. Use 'SCORLAS group' with names file.",
                         Icon::Exclamation);
        return;
    }
    if (state.names.longestName.size() > kLongestDirectName) {
        platform::msgBox(
            "Long file name paths not yet supported for 'SCORLAS indiv'. Use 'SCORLAS group' with names file.",
            Icon::Exclamation);
        return;
    }
    // A copy of the list is needed because the work file may be the names file itself, when that
    // lies in the SCORLAS folder.
    std::vector<std::string> names = state.selection();
    std::string work = kiv::justPath(state.settings.scorlasPath) + "NAMES.KIV";
    for (const std::string& name : names) {
        deleteOldEps({name});
        // The same form as a group line with one file a page.
        if (!platform::replaceFile(work, name + " 1" + kCrLf)) {
            platform::msgBox("Failed to create workfile: " + work, Icon::Critical);
            // The list has to be written back before the program ends, as earlier rounds may have
            // replaced it.
            writeNames(state, names);
            platform::endProgram();
        }
        runAutomaticEPS(state);
    }
    if (!writeNames(state, names)) {
        platform::fatal("Failed to restore nanes file: " + state.namesFilePath);
    }
}

void askFilesPerPrintPage(SkoreState& state) {
    auto answer = platform::inputBox("Number of files per print page", "Files per print page", "1");
    // 0 stands for a refused answer: a cancelled box, text that is no number, 2.5 or 100 all leave
    // it, and the page size falls back to 1.
    int k = 0;
    if (answer && kiv::isNumericText(*answer)) {
        float value = static_cast<float>(kiv::vbVal(*answer, kiv::ValRule::SettingsValue));
        if (value == std::nearbyint(value) && value >= 1 && value <= 99) k = static_cast<int>(value);
    }
    if (k == 0) {
        inform(std::string("Canceled, or Value not numeric, fractional, <2 or >99.") + kCrLf + "Assumed 1.");
        k = 1;
    }
    state.filesPerPrintPage = k;
}

}  // namespace kivskore
