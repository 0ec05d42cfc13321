/*
 * Carries a selection of music files into a folder of its own on the work drive, and brings the
 * EPS files made there back. On the way out the names file is saved in the folder, the music is
 * copied, and the names file is rewritten to list the copies; on the way back the saved names file
 * is restored and the folder removed. Both ways derive the folder from the work drive setting,
 * which must therefore not change in between. A marker file in the folder decides whether it may
 * be emptied.
 */
#include "work_space.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms/application.h"
#include "platform/program_end.h"

#include <cctype>

namespace kivskore {
namespace platform = kiv::platform;
namespace forms = kiv::forms;

namespace {

using kiv::kCrLf;
constexpr const char* kSavedNames = "$NAME$.TXT";
// Written into every work space this program makes: only a folder that carries
// it is ever emptied, so that a setting can never point the clean-up at a folder of the user's.
constexpr const char* kMarker = "$IVWORK$.KIV";

// Needs the closing backslash: "C:\" passes, while "C:", "C:\TMP" and an empty setting do not.
// workSpacePath appends the folder name straight to this text.
bool isDriveRoot(const std::string& drive) {
    return drive.size() == 3 && std::isalpha(static_cast<unsigned char>(drive[0])) && drive[1] == ':' &&
           drive[2] == '\\';
}

// Empties and removes a work space of ours: plain files only.
void removeWorkSpace(const std::string& space) {
    // A folder that does not exist has no marker either, so the call then does nothing.
    if (!platform::fileExists(space + "\\" + kMarker)) return;
    for (const platform::FolderEntry& e : platform::listFolder(space))
        if (!e.isFolder) platform::removeFile(space + "\\" + e.name);
    platform::removeFolder(space);
}

// Does not return, so the callers go on as if the failed step had worked. The marker test in
// removeWorkSpace lets it be called for a refused folder too, whose files then stay.
[[noreturn]] void fail(const std::string& space, const std::string& message) {
    forms::showPointer(forms::kPointerDefault);
    platform::msgBox(message, platform::Icon::Critical);
    removeWorkSpace(space);
    platform::endProgram();
}

// A fresh, empty work space of ours; a folder of that name that we did not make is left alone.
void createWorkSpace(const SkoreState& state, const std::string& space) {
    const std::string& drive = state.settings.workDrive;
    if (!isDriveRoot(drive))
        fail(space, "WorkSpace drive " + drive + " is not a drive root such as C:\\. Set it in KIVCNTRL.INI.");
    // A folder without the marker is accepted only when it is empty. It then passes through
    // removeWorkSpace untouched and gets its marker below.
    if (platform::folderExists(space) && !platform::fileExists(space + "\\" + kMarker) &&
        !platform::listFolder(space).empty())
        fail(space, "WorkSpace folder " + space + " holds files that KIV did not put there. Remove it, then retry.");
    removeWorkSpace(space);
    if (!platform::folderExists(space) && !platform::makeFolder(space)) {
        if (!platform::folderExists(drive)) fail(space, "Cannot create directory on WorkSpace drive " + drive);
        fail(space, "WorkSpace drive " + drive + " does not appear to be writable.");
    }
    // Written before any copy is made, since a later failure can clean up only a marked folder.
    if (!platform::replaceFile(space + "\\" + kMarker, "KIV work space\r\n")) {
        // The clean-up in fail passes over a folder without a marker, so this one is removed here.
        platform::removeFolder(space);
        fail(space, "WorkSpace drive " + drive + " does not appear to be writable.");
    }
}

}  // namespace

std::string workSpacePath(const SkoreState& state) { return state.settings.workDrive + "$IVWORK"; }

void MusToWorkSpace(SkoreState& state) {
    std::string space = workSpacePath(state);
    createWorkSpace(state, space);
    forms::BusyPointer busy;
    // Must come before the names file is rewritten: EpsFromWorkSpace restores the user's list from
    // this copy.
    if (!platform::copyFile(state.namesFilePath, space + "\\" + kSavedNames))
        fail(space, "Unable to save Names file to work space.");
    std::vector<std::string> lines;
    for (const std::string& name : state.selection()) {
        std::string copy = space + "\\" + kiv::withoutPath(name);
        auto copied = platform::copyFileResult(name, copy);
        if (copied == platform::CopyResult::NoRoom)
            fail(space, std::string("Unable to copy MUS file(s) to temporary directory.") + kCrLf +
                            "Disk full: " + space.substr(0, 2));
        if (copied != platform::CopyResult::Copied)
            fail(space,
                 std::string("Unable to copy MUS file(s) to temporary directory.") + kCrLf + "Drive reports error 75");
        // With work drive C:\, the name C:\MUS\A.MUS becomes the line "C:\$IVWORK\A.MUS 1".
        lines.push_back(copy + " 1");
    }
    // The user's names file is replaced only once every copy is in place.
    std::string text;
    for (const std::string& l : lines) text += l + kCrLf;
    if (!platform::replaceFile(state.namesFilePath, text)) fail(space, "Unable to write temporary Names file.");
    state.names.commonFolder = space + "\\";
}

void EpsFromWorkSpace(SkoreState& state, const std::string& folder) {
    std::string space = workSpacePath(state);
    bool complete = true;
    for (const platform::FolderEntry& e : platform::listFolder(space)) {
        // The marker, the saved names file and the music copies are passed over here;
        // removeWorkSpace takes them away at the end.
        if (e.isFolder || !e.name.ends_with(".EPS")) continue;
        if (!platform::copyFile(space + "\\" + e.name, folder + "\\" + e.name)) {
            platform::msgBox(
                std::string("Copy of EPS to target directory would not work.") + kCrLf + "Unrecoverable error.",
                platform::Icon::Information);
            complete = false;
            // One failed file does not stop the others from being moved.
            continue;
        }
        platform::removeFile(space + "\\" + e.name);
    }
    // Tried even when an EPS copy failed, so that the user's own list comes back in either case.
    if (!platform::copyFile(space + "\\" + kSavedNames, state.namesFilePath)) {
        platform::msgBox(std::string("Restore of original Names file to original directory would not work.") + kCrLf +
                             "Unrecoverable error.",
                         platform::Icon::Information);
        complete = false;
    }
    // The folder also holds the saved names file, so it may go only after the restore has worked.
    if (complete) {
        removeWorkSpace(space);
        return;
    }
    platform::msgBox("The work space " + space +
                         " is kept with the files that could not be moved, and your names "
                         "file as " +
                         kSavedNames + ".",
                     platform::Icon::Information);
}

}  // namespace kivskore
