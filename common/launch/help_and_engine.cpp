/*
 * Builds the command lines for help topics, ScoreEngine and the text viewer, and hands them to the
 * run-and-wait services, which block until the started program ends. The ScoreEngine start derives
 * the engine's path from the dispatcher's and changes the process's current folder around the run.
 * What a failed start does is decided by the policy passed in, not here.
 */
#include "common/launch/help_and_engine.h"

#include "common/file_paths.h"
#include "common/strings.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

namespace kiv::launch {
namespace {

using kiv::platform::kCritical;
using kiv::platform::kInformation;

// The dispatcher's name ends in "Dispatch" and a four-character extension.
constexpr std::size_t kDispatchSuffix = 12;

}  // namespace

void Help(std::string_view topic, std::string_view osCode, const HelpOptions& options) {
    // Only the first two characters count, and an empty code is not XP, so it gets the notice too.
    if (options.onlyOnXP && osCode.substr(0, 2) != "XP") {
        platform::msgBox(std::string("The WINHELP program has been discontinued by MicroSoft for this platform.") +
                             kCrLf + "Refer to user guides for specific explanation or contact development.",
                         kInformation);
        return;
    }
    ExecCmd("KIVWINHELP " + std::string(topic), options.exec);
}

std::string scoreEngineCommandLine(std::string_view enginePath, std::string_view version, std::string_view command) {
    // The path goes in as given, so a caller whose path holds blanks quotes it first.
    std::string line(enginePath);
    if (version == "3")
        line += " CALLEDBY=KIV,PROGRAM=SCORE,DIALECT=1000,PATH=ScoreEngine300.mod,COMMAND=";
    else
        line += " CALLEDBY=KIV,PROGRAM=SCOR4,DIALECT=1005,PATH=ScoreEngine400.mod,COMMAND=";
    return line + std::string(command);
}

void RunScoreEngine(std::string_view version, std::string_view command, std::string_view dispatcher,
                    const ExecPolicy& exec) {
    // Checked first, because an empty version is not "3" and would otherwise select SCOR4.
    if (version.empty()) {
        platform::fatal("Could not establish Score3 or Score4 from link profile - link your Score to ScoreEngine.");
    }
    // A dispatcher path too short to carry its name means ScoreEngine was never linked.
    if (dispatcher.size() <= kDispatchSuffix) {
        platform::msgBox(std::string("ScoreEngine is not linked to KIV.") + kCrLf +
                             "Link it by deleting KIVCNTRL.INI and starting KIV again.",
                         kInformation);
        return;
    }
    // Cuts the 12-character ending: "C:\SE\ScoreDispatch.exe" has 23 characters, the first 11 give
    // "C:\SE\Score", and the engine is "C:\SE\Score.EXE".
    std::string engine = std::string(dispatcher.substr(0, dispatcher.size() - kDispatchSuffix)) + ".EXE";
    if (!FileExists(engine))
        platform::msgBox(
            "Installation problem. File not located where it is supposed to be:" + std::string(kCrLf) + engine,
            kInformation);
    // ExecCmd names no folder of its own, so the engine inherits the current one. It is changed
    // for the run and put back afterwards.
    std::string remembered = platform::currentFolder();
    platform::setCurrentFolder(justPath(dispatcher));
    // The engine's path may hold blanks ("Program Files"): quoted, so that the
    // process creation cannot take a shorter prefix for the program.
    std::string quoted = engine.find(' ') == std::string::npos ? engine : "\"" + engine + "\"";
    ExecCmd(scoreEngineCommandLine(quoted, version, command), exec);
    platform::setCurrentFolder(remembered);
}

void ViewFile(std::string_view path, std::string_view viewerProgram, std::string_view osCode,
              const ViewFileOptions& options) {
    std::string command = std::string(viewerProgram) + " " + (options.shortPath ? ShortPath(path) : std::string(path));
    // With the ShellAndWait runner options.exec is not read: commands that the routing passes to
    // ExecCmd use options.shell.exec.
    runWith(command, osCode, {options.runner, options.shell, options.exec});
}

}  // namespace kiv::launch
