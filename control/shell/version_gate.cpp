/*
 * Decides from KIVCNTRL.INI whether the start-up may go on. versionGate reads the file's lines and
 * has lastVersionBuild draw one number from them. A build of 0 or one below the first accepted
 * build sets the file aside, tells the user and ends the program. Otherwise the lines already read
 * go back to the caller.
 */
#include "control/shell/version_gate.h"

#include "control/shell/board_links.h"

#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_lines.h"

namespace kiv::shell {
namespace {

constexpr std::string_view kKey = "LastVersionExecuted=";

// The user's links are kept as KIVCNTRL.BAK (an older copy gives way), so that
// they can be looked up when the programs are linked again.
void setAside(const SharedValues& values) {
    std::string backup = values.inStartFolder(kControlIniBackup);
    if (platform::fileExists(backup)) platform::removeFile(backup);
    platform::renameFile(values.controlIniPath, backup);
}

}  // namespace

double lastVersionBuild(const std::vector<std::string>& lines) {
    // Stays empty when no line begins with the key, so that the result is 0 as for an unreadable
    // number.
    std::string kept;
    for (const std::string& line : lines) {
        if (line.starts_with(kKey)) {
            kept = line;
            break;
        }
    }
    // One comma anywhere in the line makes the comma the separator: "v1.2,3.4" gives 3.4, not 4.
    // With neither sign present nothing is erased, and the number is looked for in a text that
    // still begins with the key, which gives 0.
    char separator = kept.find(',') == std::string::npos ? '.' : ',';
    auto last = kept.rfind(separator);
    if (last != std::string::npos) kept.erase(0, last + 1);
    return vbVal(kept);
}

std::optional<std::vector<std::string>> versionGate(const BoardLinks& board) {
    SharedValues& values = board.values;
    const std::string& nl = values.lineBreak;
    auto lines = platform::readLines(values.controlIniPath);
    // A file that could not be read counts as one without lines, hence as build 0, and takes the
    // branch below.
    double build = lastVersionBuild(lines.value_or(std::vector<std::string>{}));
    if (build == 0) {
        setAside(values);
        platform::msgBox("KIVCNTRL.INI was deleted because it could not establish the last version of KIV used." + nl +
                             "This file must have been corrupted. It will be deleted and you will have to restart "
                             "KIV and re-establish this file.",
                         platform::Icon::Critical);
        board.closeAndEnd();
        return std::nullopt;
    }
    // 121 is turned away, 122 passes. The 0 of an unreadable build must be dealt with before this
    // test, or it would be reported here as an old version.
    if (build < kFirstAcceptedBuild) {
        platform::msgBox("You are now using a KIV Build beyond Build 118 for the first time." + nl +
                             "The previous version you were using was Build" + vbStr(build) + nl +
                             "KIV needs to be reconfigured as if it were its first use." + nl +
                             "This one-time operation takes only a few seconds of your time.",
                         platform::Icon::Information);
        setAside(values);
        board.closeAndEnd();
        // The empty result tells the caller to go no further, should closeAndEnd return.
        return std::nullopt;
    }
    return lines;
}

}  // namespace kiv::shell
