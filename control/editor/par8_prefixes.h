// "Replace Par8 by font prefixes" of the Font tab: the font override Par8 of
// text items (10nn, 11nn, 90 .. 99) turned into font prefixes inside the text,
// every prefix of the text set to that font, and Par8 cleared.
#pragma once

#include "edits.h"

#include <optional>
#include <string>

namespace kiv::editor {

// The prefix that a Par8 override stands for ("_12" for 1012, "__05" for 1105,
// "_95" for 95); none for any other value.
std::optional<std::string> prefixOfPar8(float par8);

// The text rebuilt with `prefix` at its start and in place of each prefix inside it.
std::string withPrefix(std::string text, const std::string& prefix);

// Every text item of the table with a Par8 override.
void replacePar8(music::ItemTable& table, RunCounters& counters);

}  // namespace kiv::editor
