/*
 * Fills the fields from the right: the marker goes first, then the last comma is found, then the
 * one before it. Parsing rejects nothing; valid() judges the fields afterwards.
 */
#include "score_command.h"

#include "common/strings.h"

namespace kivscore {

bool ScoreCommand::valid() const {
    return text.empty() || (!file.empty() && originatingType.empty() == originatingFile.empty());
}

ScoreCommand parseScoreCommand(std::string_view commandText) {
    ScoreCommand c;
    c.text = kiv::upperCase(commandText);
    if (c.text.ends_with(kForceDosMarker)) {
        c.forceDos = true;
        c.text.resize(c.text.size() - kForceDosMarker.size());
    }
    auto last = c.text.rfind(',');
    if (last == std::string::npos) return c;  // no comma: no file
    c.originatingFile = c.text.substr(last + 1);
    // With the only comma at 0, last - 1 would wrap to npos and the search would find that same
    // comma again.
    auto second = last == 0 ? std::string::npos : c.text.rfind(',', last - 1);
    if (second == std::string::npos) {
        c.file = c.text.substr(0, last);
    } else {
        c.file = c.text.substr(0, second);
        c.originatingType = c.text.substr(second + 1, last - second - 1);
    }
    return c;
}

}  // namespace kivscore
