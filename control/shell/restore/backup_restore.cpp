/*
 * Serves two launcher buttons that work on the backup generations (.BKU to .BKZ) of the selected
 * files: one puts the newest generation back, the other writes and shows a status report. Both
 * load the selection anew on each click and split each name into folder, base and suffix, from
 * which the generation paths are built. The restore makes all its checks on the whole group and
 * asks once before it changes a selected file. The status report lists generations and leaves the
 * selected files as they are.
 */
#include "control/shell/restore/backup_restore.h"

#include "common/date_time_text.h"
#include "common/file_paths.h"
#include "common/launch/help_and_engine.h"
#include "common/music/backup.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "control/shell/buttons/launcher_layout.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/form.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kiv::shell {
namespace {

using platform::Buttons;
using platform::Icon;

constexpr std::string_view kBackupFileInSelection = "Names file should not have backup file(s). Ignored file: ";

using kiv::platform::inform;

// vbStr puts a blank before the number, as Basic's Str$ does, so the texts joined to it end
// without one: "has" and 3 give "has 3".
std::string count(int n) { return vbStr(n); }

// Upper case makes spellings of one Windows path equal: "C:\Work\A.MUS" and "c:\work\a.pag" both
// give "C:\WORK\A".
std::string seriesOf(const SelectedName& n) { return upperCase(n.folder + n.base); }

// The names of the selection, split; false after the message when one is a backup file.
bool splitAll(const names::NamesTable& selection, std::vector<SelectedName>& out) {
    for (int i = 0; i < selection.count; ++i) {
        SelectedName n = splitSelectedName(selection.names[i]);
        // Stops at the first backup file and leaves out partly filled, so the caller must not go
        // on after false.
        if (isBackupFile(n)) {
            platform::msgBox(std::string(kBackupFileInSelection) + n.name, Icon::None);
            return false;
        }
        out.push_back(std::move(n));
    }
    return true;
}

// Two names whose generations are one series (a .MUS and a .PAG of one base)
// would both be restored from one file: the second would lose its file.
bool sharedSeries(const std::vector<SelectedName>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (seriesOf(names[i]) == seriesOf(names[j])) {
                inform("The files " + names[i].name + " and " + names[j].name +
                       " share one series of backup generations." + kCrLf + "Restore cannot be done automatically.");
                return true;
            }
    return false;
}

// Needs at least one name because of front(). The caller makes sure of it by leaving earlier when
// no generation was found, which covers an empty selection too.
bool confirmed(const std::vector<SelectedName>& names, char newest) {
    std::string first = generationPath(names.front(), newest);
    std::string question = "The current group of selected files has" + count(static_cast<int>(names.size())) +
                           " name(s)" + kCrLf + "The most recent backup for this group appears to have suffix .BK" +
                           newest + kCrLf + "Do you want to replace the current group by the files with this suffix?" +
                           kCrLf + kCrLf + "First file's backup details:" + kCrLf + first + " - " +
                           fileDateTimeText(first);
    return platform::msgBox(question, Icon::Exclamation, Buttons::YesNo) == platform::Answer::Yes;
}

// Replaces one file by its generation; false after the message that stops the restore.
bool restoreOne(const SelectedName& n, char newest) {
    std::string generation = generationPath(n, newest);
    // Checked right before the file goes, so that no file is deleted without its generation to take its place.
    if (!platform::fileExists(generation)) {
        inform("The backup " + generation + " does not exist (any more). Restore stopped; " + n.name +
               " is unchanged.");
        return false;
    }
    // The selected file goes first, so that its name is free for the rename.
    if (!platform::removeFile(n.name)) {
        inform("An error occurred during restore (Erase). Results unpredicatable");
        return false;
    }
    // The rename uses the generation up: with U, V and W present, W becomes the selected file and
    // the next restore would take V.
    if (!platform::renameFile(generation, n.name)) {
        inform("An error occurred during restore (Rename). Results unpredicatable");
        return false;
    }
    return true;
}

// to_string adds no leading blank, unlike count above, because here the number starts the text.
std::string backupCount(int n) {
    if (n == 0) return "No backups";
    if (n == 1) return "1 backup";
    return std::to_string(n) + " backups";
}

}  // namespace

SelectedName splitSelectedName(std::string_view name) {
    SelectedName n;
    n.name = std::string(name);
    music::BackupStem stem = music::backupStem(name);
    n.folder = stem.folder;
    n.base = stem.base;
    // Relies on the stem's folder being the unchanged start of the name. "C:\W\SONG.MUS" splits
    // into "C:\W\" and "SONG.MUS", with the suffix ".MUS" and the base "SONG".
    n.filePart = std::string(name.substr(stem.folder.size()));
    auto dot = n.filePart.find('.');
    // Without a dot the suffix is ".", which equals none of the backup suffixes.
    n.suffix = dot == std::string::npos ? "." : n.filePart.substr(dot);
    return n;
}

bool isBackupFile(const SelectedName& n) {
    for (std::string_view suffix : music::kBackupSuffixes)
        if (n.suffix == suffix) return true;
    return false;
}

std::string generationPath(const SelectedName& n, char letter) { return n.folder + n.base + ".BK" + letter; }

std::string generationLetters(const SelectedName& n) {
    std::string letters;
    // Runs from the oldest to the newest letter, so the last letter of the result is the newest
    // generation, which the restore relies on. Gaps are left out: U and W alone give "UW".
    for (char letter : kGenerationLetters)
        if (platform::fileExists(generationPath(n, letter))) letters += letter;
    return letters;
}

names::NamesTable loadSelection(const SharedValues& values) {
    names::NamesTable table;
    names::LoadNamesTable(table, values.namesPath, names::kSwitchboardNames, [&](const std::string& path) {
        launch::ViewFile(path, values.viewerProgram, values.osCode);
    });
    return table;
}

void restoreNewestGeneration(const SharedValues& values) {
    names::NamesTable selection = loadSelection(values);
    std::vector<SelectedName> names;
    if (!splitAll(selection, names)) return;
    // Runs parallel to names: letters[i] belongs to names[i].
    std::vector<std::string> letters;
    std::size_t found = 0;
    // Zero is below every letter, so the first generation found replaces it.
    char newest = 0;
    for (const SelectedName& n : names) {
        letters.push_back(generationLetters(n));
        found += letters.back().size();
        if (!letters.back().empty()) newest = std::max(newest, letters.back().back());
    }
    // Also the way out for an empty selection, where nothing can be found.
    if (found == 0) return inform("There is no backup for the current group of" + count(selection.count) + " file(s).");
    if (sharedSeries(names)) return;
    // Comparing neighbours is enough to show that all are equal. The letters themselves count, not
    // their number: "UV" and "VW" stop the restore. Once all agree, every file has the generation
    // named by newest. Writing i + 1 on the left avoids an unsigned subtraction.
    for (std::size_t i = 0; i + 1 < letters.size(); ++i)
        if (letters[i] != letters[i + 1])
            return inform(std::string("Unequal number of backup generations in this group of files.") + kCrLf +
                          "Restore cannot be done automatically.");
    if (!confirmed(names, newest)) return;
    // Files are handled one by one, so a stop leaves the earlier ones restored and the later ones
    // as they were.
    for (const SelectedName& n : names)
        if (!restoreOne(n, newest)) return;
    inform("Successfully restored" + count(static_cast<int>(names.size())) + " file(s)");
}

std::vector<std::string> backupStatusLines(const SharedValues& values, const names::NamesTable& selection,
                                           bool namesFileExists) {
    platform::LocalDateTime now = platform::now();
    std::vector<std::string> lines{"Backup status . . . . . . . " + dateText(now) + " " + timeText(now),
                                   "NAMES.KIV path  . . . . . . " + values.namesPath};
    int total = 0;
    if (namesFileExists) {
        lines.push_back("Creation date . . . . . . . " + fileDateTimeText(values.namesPath));
        lines.push_back("Number of names in file . ." + vbStr(selection.count) + " ");
        for (int i = 0; i < selection.count; ++i) {
            SelectedName n = splitSelectedName(selection.names[i]);
            lines.emplace_back(" ");
            // A backup file gets a remark here and the list goes on, while the restore refuses the
            // whole selection.
            if (isBackupFile(n)) {
                lines.push_back(std::string(kBackupFileInSelection) + n.name);
                continue;
            }
            lines.push_back(n.name + " - " + fileDateTimeText(n.name));
            int backups = 0;
            for (char letter : generationLetters(n)) {
                std::string generation = generationPath(n, letter);
                lines.push_back(generation + " - " + fileDateTimeText(generation));
                ++backups;
            }
            // The 22 is " - " and the 19 characters of a date and time such as "03-01-2007
            // 10:11:12", so the count begins just after the date of the selected file.
            lines.push_back(std::string(n.name.size() + 22, ' ') + backupCount(backups));
            total += backups;
        }
    } else {
        lines.emplace_back("(File not existing - status cannot be provided without selected filenames)");
    }
    lines.emplace_back(" ");
    lines.push_back("Total number of backup files:" + vbStr(total));
    for (const char* line : {" ", "To restore backed up files automatically, press the small button on the right.",
                             "The most recent backup will be taken (.BKV is assumed more recent than .BKU, etc.).", " ",
                             "To restore backed up files manually, erase the most recent version, then select the",
                             "*.BK? files to be restored and use KivRenum to rename/renumber them."})
        lines.emplace_back(line);
    return lines;
}

void showBackupStatus(const SharedValues& values) {
    names::NamesTable selection = loadSelection(values);
    std::string report = values.inStartFolder("KIVWORK.PRN");
    // FileExists is asked only after loadSelection has run, as backupStatusLines expects.
    if (!platform::writeLines(report, backupStatusLines(values, selection, FileExists(values.namesPath)))) {
        platform::fatal("Failed to open " + report + " for output");
    }
    // The report is deleted right after this call, so it has to wait until the viewer is done.
    launch::ViewFile(report, values.viewerProgram, values.osCode);
    platform::removeFile(report);  // a failure is ignored
}

// Both buttons share one row. The first is 420 narrower than the column and the second is 375 wide
// at its right edge, which leaves a gap of 45. The names must match those in wireBackupButtons.
std::vector<forms::ControlDef> backupButtonControls() {
    // clang-format off
    return {
        {.kind = forms::Kind::Button, .name = "cmdLogoBackupStatus", .caption = "Backup status", .left = kSideLeft,
         .top = kSideRowTops[3], .width = kSideWidth - 420, .height = 375,
         .toolTip = "Edit functions (KivEdit, KivRenum, KivResiz) allow automatic backup. Show backup status for "
                    "the current file selection."},
        {.kind = forms::Kind::Button, .name = "cmdCycle", .left = kSideLeft + kSideWidth - 375, .top = kSideRowTops[3],
         .width = 375, .height = 375,
         .toolTip = "This button allows the restore of the most recent backed up  MUS files made by various "
                    "utlities such as KivEdit."},
    };
    // clang-format on
}

// The handlers keep a reference to values, so it must outlive them; in return each click sees the
// settings as they are at that moment.
void wireBackupButtons(forms::Form& logo, const SharedValues& values) {
    logo.on("cmdCycle", forms::Event::Click, [&values] { restoreNewestGeneration(values); });
    logo.on("cmdLogoBackupStatus", forms::Event::Click, [&values] { showBackupStatus(values); });
}

}  // namespace kiv::shell
