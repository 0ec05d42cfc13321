// LJ's preference files: one picked through KivNames among the files with the
// suffix PRF, or a new one prepared with LJ's editor LJPREF in the SCORE library
// folder; the current one is kept in the profile.
#include "lj_panel.h"

#include "kivlj_rows.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kivlj {
namespace platform = kiv::platform;
using platform::kCritical;
using platform::kInformation;

namespace {

using kiv::kCrLf;
// The name, in the start folder, under which the music selection waits while KivNames picks a
// preference.
constexpr std::string_view kSavedNames = "SAVEDNAMESFILE.TXT";
constexpr const char* kNotAPreference =
    "Selected preference file does not exist or does not look like one... Function aborted.";
// The SCORE library files LJ needs, in the order they are checked.
constexpr std::string_view kLibraryFiles[] = {"LIBRA.DRW", "LIBRB.DRW", "LIBRC.DRW", "LIBRD.DRW", "LIBRE.DRW",
                                              "LIBRO.DRW", "LIBRS.DRW", "LIBRU.DRW", "MUSI0.DRW"};

}  // namespace

// A missing file gives false without a message, and a file that cannot be read gets its own. The
// callers add their own refusal after either, so the user may see two boxes.
bool LJPanel::isValidPref(const std::string& path) {
    if (!kiv::FileExists(path)) return false;
    auto lines = platform::readLines(path);
    if (!lines) {
        platform::msgBox("Failed to open file for input: " + path, kInformation);
        return false;
    }
    return looksLikePreference(*lines);
}

// Borrows the names file for the pick: the music selection is renamed away, KivNames is run with
// suffix PRF, the picked names are read, and the selection is put back. Only the failed rename
// returns early; every later branch must reach the end, or the music selection would stay under
// its other name.
void LJPanel::selectPreference() {
    std::string names = namesPath();
    std::string saved = panel_.inStartFolder(kSavedNames);
    // A copy left from an earlier call must go first. Without a current selection nothing is
    // renamed, and the old copy would come back at the end as the selection.
    platform::removeFile(saved);
    // The music selection waits aside; a selection that cannot be put aside is not overwritten.
    if (platform::fileExists(names) && !platform::renameFile(names, saved)) {
        platform::msgBox("The selection " + names + " could not be kept aside. Function aborted.", kInformation);
        return;
    }
    panel_["txtCurrentPref"].setText("");
    if (!kiv::FileExists(panel_.inStartFolder(kiv::tools::kSelector))) {
        platform::msgBox("KivNames not installed.", kCritical);
    } else {
        kiv::tools::SelectionContext context = panel_.context();
        // Set on a local copy of the context, so the panel goes on with its own suffix.
        context.suffix = "PRF";
        kiv::launch::ExecCmd(
            std::string(kiv::tools::kSelector) + " " + kiv::tools::selectArguments(context, kSelection),
            kiv::launch::kExecCmdSilent);
        kiv::names::NamesTable picked;
        kiv::tools::loadNames(picked, kSelection, context);
        if (picked.count >= 1) panel_["txtCurrentPref"].setText(picked.names.front());
        // Exactly one name is needed before the file is checked and the profile written. With
        // several, the first is shown in the box, but the profile is not written here.
        if (picked.count == 1) {
            if (isValidPref(picked.names.front())) {
                writeLocalProfile();
            } else {
                platform::msgBox(kNotAPreference, kInformation);
            }
        } else {
            platform::msgBox("No or more than one file selected. Function aborted.", kInformation);
        }
    }
    // The picked preference names go first to free the file name for the selection, and the panel
    // then loads its names again from what was put back.
    platform::removeFile(names);
    platform::renameFile(saved, names);
    panel_.loadNames();
}

// Finds the new preference by comparing dates, since nothing is read back from LJPREF itself: the
// library folder is listed after the editor has run, and the one file newer than the start is
// taken.
void LJPanel::preparePreference() {
    // Taken before LJPREF runs. A file dated in this same second does not count as new.
    std::int64_t start = nowSeconds();
    for (std::string_view file : kLibraryFiles) {
        if (kiv::FileExists(kiv::inFolder(libPath_, file))) continue;
        platform::fatal("LJ preparation requires that the file " + std::string(file) +
                        " is loaded in directory: " + libPath_ + kCrLf + "This critical file is missing.");
    }
    // The listing gives bare names, so the folder needs its backslash before they are joined on.
    std::string library = libPath_ + "\\";
    platform::msgBox("Select this Score library in LJPREF: " + std::string(kCrLf) + libPath_, kInformation);
    runIn(libPath_, ljFolder() + "LJPREF.EXE");
    std::vector<std::string> created = newFiles(platform::listFolder(library), start);
    // Any new file in the folder counts, whatever its suffix. None or two leave it open which is
    // the preference, so nothing is changed.
    if (created.size() != 1) {
        platform::msgBox(
            "File was not created or KIV could not detect which one was in: " + std::string(kCrLf) + library,
            kInformation);
        return;
    }
    panel_["txtCurrentPref"].setText(library + created.front());
    if (isValidPref(library + created.front())) {
        writeLocalProfile();
    } else {
        platform::msgBox(kNotAPreference, kInformation);
        // The box was filled before the check, so a refused file has to be taken out again.
        panel_["txtCurrentPref"].setText("");
    }
}

}  // namespace kivlj
