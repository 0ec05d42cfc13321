#include "system_messages.h"

#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/win_path.h"

namespace kivsystem {

void fatal(const std::string& text) {
    kiv::platform::msgBox(text, kiv::platform::kCritical);
    kiv::platform::endProgram();
}

void warn(const std::string& text) { kiv::platform::msgBox(text, kiv::platform::kInformation); }

std::string namingProblem(const std::string& name) {
    std::string text{"File naming problem: "};
    text += name;
    text += kCrLf;
    text += "Current folder = " + kiv::platform::currentFolder() + kCrLf;
    text += "Filenames required for this program must have this format:";
    text += kCrLf;
    text += kCrLf;
    text += "    <letter(s)><digit(s)><optionally one sequence letter>.<suffix>";
    text += kCrLf;
    text += kCrLf;
    text += "Rename your input.";
    return text;
}

}  // namespace kivsystem
