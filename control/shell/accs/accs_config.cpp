#include "accs_panel.h"

#include "common/strings.h"

namespace kiv::shell {
namespace {

// The command line without its "/i" switch and the list file after it.
std::string withoutListSwitch(const std::string& line) {
    auto at = upperCase(line).find("/I ");
    if (at == std::string::npos) return line;
    std::string after = line.substr(at + 3);
    std::size_t word = after.find_first_not_of(' ');
    std::size_t end = word == std::string::npos ? std::string::npos : after.find(' ', word);
    std::string rest = end == std::string::npos ? std::string() : after.substr(end);
    return trimBlanks(trimBlanks(line.substr(0, at)) + " " + trimBlanks(rest));
}

}  // namespace

AccsIniCommand accsIniCommand(const std::vector<std::string>& lines,
                              const std::function<bool(const std::string&)>& configurationExists) {
    AccsIniCommand result;
    for (const std::string& line : lines) {
        // An empty line (a file that ends with one) is no command line: the user's stays.
        if (line.starts_with("[") || trimBlanks(line).empty()) continue;
        if (auto cfg = upperCase(line).find("/CFG "); cfg != std::string::npos) {
            std::string name = line.substr(cfg + 5);
            name = name.substr(0, name.find(' '));
            if (!configurationExists(name)) {
                result.missingConfiguration = name;
                return result;
            }
        }
        result.command = withoutListSwitch(line);
    }
    return result;
}

}  // namespace kiv::shell
