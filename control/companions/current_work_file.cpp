/*
 * Works out, as plain text and without touching a file, how a work file name is shown, stepped and
 * checked; the callers read and write the parameter file around it.
 */
#include "control/companions/current_work_file.h"

#include "common/command_text.h"
#include "common/strings.h"

#include <algorithm>

namespace kiv::companions {

std::string shownWorkFile(std::string_view line) { return upperCase(trimRight(std::string(line))); }

std::string steppedWorkFile(std::string_view line, bool up) {
    // Walks back over the digits at the end: "SONG09" gives start 4 and width 2, and "SONG" gives
    // width 0 and comes back unchanged.
    std::size_t start = line.size();
    while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9') --start;
    const std::size_t width = line.size() - start;
    if (width == 0) return std::string(line);
    const std::size_t nines = std::min<std::size_t>(width, 8);
    const long long allNines = std::stoll(std::string(nines, '9'));
    const std::string_view digits = line.substr(start);
    // At most 18 digits are converted, as a longer run could exceed long long and make stoll
    // throw.
    const std::string_view tail = digits.size() > 18 ? digits.substr(digits.size() - 18) : digits;
    long long number = std::stoll(std::string(tail));
    if (up)
        number = number == allNines ? 0 : number + 1;
    else
        number = number - 1 == -1 ? allNines : number - 1;
    std::string text = std::to_string(number);
    // Restores lost leading zeros: 07 up is 8, padded to "08".
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return std::string(line.substr(0, start)) + text.substr(text.size() - width);
}

std::vector<std::string> steppedParameterLines(std::vector<std::string> lines, bool up) {
    if (!lines.empty()) lines[0] = steppedWorkFile(lines[0], up);
    return lines;
}

// Callers join the name to the SCORE folder, so an empty name is refused as well.
bool plainWorkFileName(std::string_view shown) {
    return !shown.empty() && isBareFileName(shown) &&
           std::none_of(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

}  // namespace kiv::companions
