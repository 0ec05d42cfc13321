/*
 * Splits a start text into a path and a count, picks a name out of a names file and runs a command
 * from the folder of its program. Both text readers trim trailing blanks first, so their tests on
 * the end of a text see its last real character; tabs are not trimmed. The runner looks up the
 * folder before it leaves the current one and goes back afterwards.
 */
#include "recovery_start.h"

#include "common/launch/run_and_wait.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"
#include "platform/win_path.h"

#include <algorithm>
#include <cctype>

namespace kivrecov {
namespace {

std::string withoutTrailingBlanks(std::string_view s) {
    auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

bool isWholeNumber(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

StartRequest parseCommandText(std::string_view text) {
    std::string line = withoutTrailingBlanks(text);
    auto blank = line.rfind(' ');
    // PAGE 1.MUS ends in the word 1.MUS, which is no whole number, so the whole text stays the
    // path and the limit is 0.
    if (blank == std::string::npos || !isWholeNumber(std::string_view(line).substr(blank + 1))) return {line, 0};
    // The length decides before stoi runs: 99999999999 would make it throw, while five digits give
    // at most 99999, which min cuts to 32767.
    std::string digits = line.substr(blank + 1);
    // A count beyond what the walks can read is as good as "all of them".
    int limit = digits.size() > 5 ? 32767 : std::min(std::stoi(digits), 32767);
    return {withoutTrailingBlanks(std::string_view(line).substr(0, blank)), limit};
}

std::string readFirstName(std::string_view namesFilePath) {
    auto lines = kiv::platform::readLines(namesFilePath);
    if (!lines) return {};
    for (const std::string& raw : *lines) {
        std::string line = withoutTrailingBlanks(raw);
        if (line.empty() || line.front() == ' ' || line.front() == '*') continue;
        if (line.ends_with(" 1")) return line.substr(0, line.size() - 2);
        kiv::platform::msgBox("Filename [" + line + "] in Names file not terminated by ' 1'. Hit enter to continue.");
    }
    return {};
}

std::string SetPathName(std::string_view command) {
    std::string upper = kiv::upperCase(command);
    auto program = upper.find(".EXE");
    if (program == std::string::npos) program = upper.find(".BAT");
    if (program == std::string::npos) {
        kiv::platform::fatal("Programming error in SetPathName. Only EXE/BAT allowed:\n" + std::string(command));
    }
    // The search for the backslash stops at the extension, so those in the arguments do not count.
    auto slash = std::string_view(command).substr(0, program).rfind('\\');
    if (slash == std::string_view::npos) return kiv::platform::currentFolder();
    return std::string(command.substr(0, slash));
}

void RunAndWait(std::string_view command) {
    std::string remembered = kiv::platform::currentFolder();
    // A command without .EXE or .BAT ends the program here, before the current folder is changed.
    std::string folder = SetPathName(command);
    kiv::platform::setCurrentFolder(folder);
    kiv::launch::ExecCmd(command, kiv::launch::kExecCmdSilent);
    kiv::platform::setCurrentFolder(remembered);
}

}  // namespace kivrecov
