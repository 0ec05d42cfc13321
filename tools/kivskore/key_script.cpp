/*
 * Prints a names file to EPS files by feeding SCORLAS prepared answers. runAutomaticEPS picks the
 * script for the configured program, reduces it to plain input text, runs SCORLAS in its own
 * folder and returns when it has ended. The pauses stay in the script but do not reach the input.
 */
#include "key_script.h"

#include "common/file_paths.h"
#include "common/launch/run_and_wait.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/process.h"

namespace kivskore {

std::vector<std::string> keyScript(const std::string& scorlasPath, int names) {
    std::string last = "{Sleep " + std::to_string(names) + "}";
    // The search is case-sensitive, so scorlas4.exe in small letters gets the second script.
    if (scorlasPath.find("SCORLAS4.EXE") != std::string::npos)
        return {"{Sleep 4}",  "1{ENTER}",  "{Sleep 1}",        "{ENTER}",   "M{ENTER}", "{Sleep 1}",
                "R{ENTER}",   "{Sleep 1}", "NAMES.KIV{ENTER}", "{Sleep 1}", "{ENTER}",  "{Sleep 2}",
                "14{ENTER}",  "{Sleep 2}", "{ENTER}",          "{Sleep 2}", "{ENTER}",  "{Sleep 5}",
                "1 .{ENTER}", "{Sleep 5}", "G{ENTER}",         last,        "N{ENTER}"};
    return {"{Sleep 1}",  "1{Sleep 1}", "{ENTER}",          "{Sleep 1}", "M{ENTER}", "{Sleep 1}",
            "R{ENTER}",   "{Sleep 1}",  "NAMES.KIV{ENTER}", "{Sleep 1}", "{ENTER}",  "{Sleep 2}",
            "14{ENTER}",  "{Sleep 2}",  "{ENTER}",          "{Sleep 2}", "{ENTER}",  "{Sleep 5}",
            "1 .{ENTER}", "{Sleep 5}",  "G{ENTER}",         last,        "N{ENTER}"};
}

// A step may mix characters and marks: 1{Sleep 1} gives just 1, and M{ENTER} gives M and a CR LF.
// A pause without its closing brace swallows the rest of the step.
std::string scriptInput(const std::vector<std::string>& script) {
    std::string input;
    for (const std::string& step : script) {
        for (std::size_t i = 0; i < step.size();) {
            if (step.compare(i, 7, "{ENTER}") == 0) {
                input += "\r\n";
                i += 7;
            } else if (step.compare(i, 7, "{Sleep ") == 0) {
                auto close = step.find('}', i);
                i = close == std::string::npos ? step.size() : close + 1;
            } else {
                input += step[i++];
            }
        }
    }
    return input;
}

void runAutomaticEPS(const SkoreState& state) {
    const std::string& scorlas = state.settings.scorlasPath;
    std::string folder = kiv::justPath(scorlas);
    if (folder.size() > 3 && folder.ends_with('\\')) folder.pop_back();
    kiv::platform::RunOptions options;
    options.folder = folder;
    options.windowStyle = 7;  // minimised, as the user is not to type into it
    options.input = scriptInput(keyScript(scorlas, state.names.count));
    // A result of -1 alone brings no box; the program must also be impossible to find.
    if (kiv::platform::runAndWait(scorlas, "", options) == -1 && kiv::platform::resolveProgram(scorlas).empty())
        kiv::platform::msgBox("Call to " + kiv::withoutPath(scorlas) +
                                  " causes error: " + kiv::vbStrWhole(kiv::launch::kShellFileNotFound),
                              kiv::platform::Icon::Information);
}

}  // namespace kivskore
