// The launcher buttons enabled (or shown) by the programs present, in the two
// groups of the start-up. Each rule is a row: the control, what it sets, and
// the files that must all exist (any one of several such lists will do).
#pragma once

#include "platform/forms/form.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::shell {

class Switchboard;

struct EnablingRule {
    enum class Sets { Enabled, Visible };
    std::string control;
    Sets sets = Sets::Enabled;
    // True when every file of one of the lists exists; no lists: always true. A
    // name without "\" lies in the start folder, any other is a full path; an empty name is missing.
    std::vector<std::vector<std::string>> anyOf;
    // Besides the files: at least one of these controls is enabled already (none: no such test).
    std::vector<std::string> anyEnabled = {};
};

// Right after the control settings are read (MidiScorPath and LascorPath name their programs).
std::vector<EnablingRule> firstGroupRules(std::string_view midiScorPath, std::string_view lascorPath);
// After the library test.
const std::vector<EnablingRule>& secondGroupRules();

using FilePresent = std::function<bool(const std::string& name)>;

// Sets each rule's control on the panel, in table order.
void applyRules(forms::Form& logo, const std::vector<EnablingRule>& rules, const FilePresent& present);
// KivInput or KivInputW, whichever is installed (the Windows one when both are).
void setInputButton(forms::Form& logo, const FilePresent& present);

void enableFirstGroup(Switchboard& board);
// Also the KivInput caption, and the notice when a MusicXML or part-extraction
// button is enabled without KivSystem.
void enableSecondGroup(Switchboard& board);

}  // namespace kiv::shell
