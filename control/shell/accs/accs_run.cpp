// Run ACCS: the music files of the selection's folder before and after the
// run, the listing shown, the first changed file opened in SCORE.
#include "accs_panel.h"

#include "common/command_text.h"
#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/strings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/forms/controls_locked.h"
#include "platform/process.h"
#include "platform/program_end.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kiv::shell {
namespace {

using kiv::platform::kCritical;
using kiv::platform::kInformation;

// A file stamped in the present second could change again within it unseen:
// the snapshot waits for the clock to pass its stamp (for at most two seconds,
// so that a clock that stands still does not hold the panel).
void waitPastStamp(std::int64_t modified) {
    platform::LocalDateTime stamp = platform::localDateTime(modified);
    for (int i = 0; i < 40 && platform::now() == stamp; ++i) {
        forms::doEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string folderOf(const std::string& path) {
    return path.size() > 3 && path.ends_with('\\') ? path.substr(0, path.size() - 1) : path;
}

}  // namespace

std::vector<ChangeEntry> AccsPanel::snapshot(const std::string& folder) {
    std::vector<ChangeEntry> table;
    for (const platform::FolderEntry& e : platform::listFolder(folder)) {
        if (e.isFolder) continue;
        waitPastStamp(e.modified);
        table.push_back({folder + e.name, e.modified, false});
    }
    return table;
}

void AccsPanel::markChanged(std::vector<ChangeEntry>& table, const std::string& folder) {
    for (const platform::FolderEntry& e : platform::listFolder(folder)) {
        if (e.isFolder || upperCase(e.name).ends_with(".ACC")) continue;
        for (ChangeEntry& entry : table)
            if (entry.path == folder + e.name && entry.modified != e.modified) entry.changed = true;
    }
}

void AccsPanel::run() {
    forms::BusyPointer busy;
    // The snapshot waits out the clock's second with the panel drawn: what would start or change a run rests.
    forms::ControlsLocked locked(form_, {"cmdAccsRun", "cmdAccsPrepare", "cmdAccsSelectFiles", "cmdAccsView",
                                         "chkAccsShowFirst", "cmdAccsReturn"});
    std::string accs = accsFolder();
    const names::NamesTable& names = links_.names;
    std::string scan = names.count > 0 ? justPath(names.names[0]) : std::string();
    if (scan.empty()) scan = accs;
    std::vector<ChangeEntry> table = snapshot(scan);

    // ACCS by its full path in its own folder, its listing to KIVACCS.PRN; no command interpreter.
    std::string program = accs + "ACCS.EXE";
    std::string listing = accs + "KIVACCS.PRN";
    if (platform::runAndWait(program, "", {.folder = folderOf(accs)}, {.path = listing}) == -1) {
        platform::fatal("Failed to execute " + program);
    }

    markChanged(table, scan);
    std::stable_sort(table.begin(), table.end(),
                     [](const ChangeEntry& a, const ChangeEntry& b) { return a.path < b.path; });
    auto first = std::find_if(table.begin(), table.end(), [](const ChangeEntry& e) { return e.changed; });
    if (first == table.end()) platform::msgBox("ACCS did not modify any files...", kInformation);
    services::viewFile(links_.shell, listing);
    if (form_["chkAccsShowFirst"].value() == 1 && first != table.end()) showFirstResult(first->path);
    platform::removeFile(listing);
}

void AccsPanel::showFirstResult(const std::string& path) {
    // The SCORE starter reads its arguments up to the next comma: such a path would open another file.
    if (refusedForComma("KIVSCORE.EXE", path)) return;
    launch::ShellAndWait("KIVSCORE.EXE " + path + ",,", links_.shell.osCode);
}

}  // namespace kiv::shell
