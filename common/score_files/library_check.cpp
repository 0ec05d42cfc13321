/*
 * Warns the user when the library settings disagree or name no existing folder, and lets the
 * second warning be turned off for good. A Yes to that offer adds a line to the control file and
 * ends the program. The tool tip text is built separately from the preference path alone.
 */
#include "common/score_files/library_check.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kiv::score_files {
namespace {

using kiv::platform::kCritical;
using kiv::platform::kInformation;
constexpr int kYesNoExclamation = kiv::platform::kYesNo + kiv::platform::kExclamation;

// The file is read whole and replaced whole. An unreadable or read-only file and a failed
// replacement all end in the same fatal message.
void appendBypassLine(std::string_view controlIniPath) {
    auto bytes = platform::readTextFile(controlIniPath);
    bool written = false;
    if (bytes && !platform::isReadOnly(controlIniPath)) {
        // A last line without its line end would swallow the new line.
        if (!bytes->empty() && bytes->back() != '\r' && !bytes->ends_with("\r\n")) *bytes += "\r\n";
        *bytes += "BypassLibTest1=TRUE\r\n";
        written = platform::replaceFile(controlIniPath, *bytes);
    }
    if (!written) {
        platform::fatal("Failed to rewrite KIVCNTRL.INI. Hit OK to terminate.");
    }
}

}  // namespace

void LibPrefTest(const LibrarySettings& s, std::string_view controlIniPath) {
    // A path without a backslash names no folder, so there is nothing to compare.
    if (s.preferenceFilePath.find('\\') != std::string::npos) {
        std::string prefFolder = justPath(s.preferenceFilePath);
        // Case is ignored, and libPath is expected without a trailing backslash: C:\SCORE\LIB
        // agrees with C:\SCORE\LIB\. A mismatch is only reported, and the checks go on.
        if (upperCase(prefFolder) != upperCase(s.libPath) + "\\")
            platform::msgBox("You defined the Score library directory as: " + std::string(kCrLf) + s.libPath + kCrLf +
                                 "while the PREF file prefix is:" + kCrLf + prefFolder + kCrLf +
                                 "The PREFerence file path was defined as: " + kCrLf + s.preferenceFilePath,
                             kInformation);
    }
    // The setting silences only the messages below; the mismatch above is shown regardless.
    if (s.bypassLibTest1) return;
    if (!s.libPath.empty() && platform::folderExists(s.libPath)) return;
    platform::msgBox(std::string("You have not defined a LIB directory.") + kCrLf +
                         "Please be aware that many KIV utilities require information from the library.",
                     kInformation);
    auto answer =
        platform::msgBox(std::string("You can bypass the previous message on subsequent executions of KIV.") + kCrLf +
                             "Bypass this message from now on? (KIV will need to be restarted if yes)",
                         kYesNoExclamation);
    if (answer != platform::Answer::Yes) return;
    appendBypassLine(controlIniPath);
    // The settings in s still hold the old value, so the new line counts only from the next start.
    platform::endProgram();
}

std::string SetAnlibToolTip(std::string_view preferenceFilePath) {
    std::string folder = justPath(preferenceFilePath);
    // Drops the trailing backslash: C:\LIB\PREF gives C:\LIB. A path without a folder is shown as
    // it stands.
    folder = folder.empty() ? std::string(preferenceFilePath) : folder.substr(0, folder.size() - 1);
    return "Analyze SCORE libraries. The current library folder is " + folder + ". ";
}

}  // namespace kiv::score_files
