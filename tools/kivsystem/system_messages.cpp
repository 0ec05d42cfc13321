#include "system_messages.h"

#include "platform/win_path.h"

namespace kivsystem {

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
