// RVB, the Line (4) tab: Renaissance vocal brackets, line items at a fixed
// height with a hook at one end or both, are moved and resized to start and
// end at fixed distances from the notes closest to their ends.
#pragma once

#include "edits.h"
#include "field_answer.h"

#include <array>
#include <string>
#include <string_view>

namespace kiv::editor {

struct BracketOptions {
    float heightLine = 14.0f;  // the height (Par4 = Par5) that makes a line a bracket
    double height = -1.0;      // the hooks: Par11, Par12
    double dotCorrection = 0.6;
    double width = 1.0;  // of a half bracket
    double halfOffsetLeft = -2.0, halfOffsetRite = 4.0;
    double wholeOffsetLeft = -0.5, wholeOffsetRite = 2.5;
};
BracketOptions bracketOptions(forms::Form& panel);

// Aligns the brackets of the table; gives the number aligned. A whole bracket
// whose two ends are closest to one note gets a report line instead.
int alignBrackets(music::ItemTable& table, const BracketOptions& options, std::vector<std::string>& report,
                  RunCounters& counters);

// The edit of the Line tab, with its report line.
void RVB(EditPass& pass);

// The eight fields' input boxes: the prompt, and what an answer makes of the field.
std::string_view bracketFieldPrompt(std::string_view field);
FieldAnswer bracketFieldAnswer(std::string_view field, const std::string& answer);

}  // namespace kiv::editor
