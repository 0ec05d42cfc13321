/*
 * Splits a control file line into its three fields and then judges them. The splitting looks at
 * the commas alone; checkCommand tests path, id and staves in that order and stops at the first
 * refusal. Its messages go back as text, so that the caller decides how to show them and whether
 * to end.
 */
#include "control_file.h"

#include "common/strings.h"
#include "common/vb_numbers.h"

namespace kivspphy {

std::optional<Command> commandOf(std::string_view raw) {
    std::string line = kiv::trimBlanks(raw);
    if (line.empty() || line[0] == '*') return std::nullopt;
    std::size_t first = line.find(',');
    if (first == std::string::npos) return std::nullopt;
    std::size_t second = line.find(',', first + 1);
    if (second == std::string::npos) return std::nullopt;
    // Only the ends of the line were trimmed: blanks beside the inner commas stay in the fields,
    // and a third comma stays in the staves.
    return Command{line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
}

// "-3.5", ".5" and "5." pass; an empty text, a lone sign and "1.2.3" do not.
bool numericId(std::string_view id) {
    std::size_t i = 0;
    if (i < id.size() && (id[i] == '+' || id[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < id.size(); ++i) {
        if (id[i] >= '0' && id[i] <= '9') {
            digits = true;
        } else if (id[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

CheckedCommand checkCommand(const Command& c, const std::function<bool(std::string_view)>& fileExists) {
    auto ending = [](std::string message) {
        CheckedCommand refused;
        refused.ending = std::move(message);
        return refused;
    };
    const std::string path = "\r\nPath: " + c.path + "\r\n";
    if (!fileExists(c.path))
        return ending("Control file has a non-existing path: " + c.path + "\r\nExtraction aborted.");
    if (!numericId(c.id))
        return ending("Control file has a non-numeric instrument id: " + c.id + path + "Extraction aborted.");
    CheckedCommand checked;
    checked.id = static_cast<float>(kiv::vbVal(c.id));
    // Tested on the value, so that "0.0" and "-0" are refused as well as "0".
    if (checked.id == 0) return ending("Control file has zero instrument id: " + c.id + path + "Extraction aborted.");
    if (!kiv::IsDigits(c.staves))
        return ending("Control file has a non-digits number of staves in part: " + c.staves + path +
                      "Extraction aborted.");
    double staves = kiv::vbVal(c.staves);
    if (staves < 1) {
        checked.information =
            "Control file has number of staves in part less than 1: " + c.staves + path + "Assumed 1.";
        staves = 1;
    }
    // Capped while still a double, because a long row of digits may not fit an int; 300 gives 255.
    checked.staves = staves > 255 ? 255 : static_cast<int>(staves);
    return checked;
}

}  // namespace kivspphy
