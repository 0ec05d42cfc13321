// Which launcher buttons are enabled and shown, by the files present at
// start-up: the rules as a table, and a pure function from the files present to
// each button's state. The start-up applies group 1 right after reading the
// control settings and group 2 after the library test.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::shell {

enum class EnablingGroup { First, Second };

// A button's state as the rules set it. Buttons no rule names keep their design.
struct ButtonState {
    bool enabled = true;
    bool visible = true;
    std::string caption;
    friend bool operator==(const ButtonState&, const ButtonState&) = default;
};
using ButtonStates = std::map<std::string, ButtonState, std::less<>>;

// A condition: any one of the alternatives, each holding when all its terms
// hold. A term is a file name in the start folder ("KIVAD.EXE"), the file named
// by a control setting ("%MidiScorPath", "%LascorPath"), a button enabled by
// the rules so far ("@cmdXMLtoScore"), or any of these negated ("!@cmdKivSystem").
using Condition = std::vector<std::vector<std::string_view>>;

enum class Effect { Enabled, Visible, Notice };

struct EnablingRule {
    EnablingGroup group;
    std::string_view button;  // empty for a notice
    Effect effect;
    Condition condition;
    Condition guard = {{}};      // the rule applies only when this holds (always by default)
    std::string_view caption{};  // set when the guard holds
    std::string_view notice{};   // Notice: the information message shown when the condition holds
};

std::span<const EnablingRule> enablingRules();

inline constexpr std::string_view kKivSystemMissingNotice =
    "KivScore2XML and/or KivSplit require the presence of KivSystem. This utility is missing.";

// What the rules test: files by their full path.
struct PresentFiles {
    std::string startFolder;
    std::string midiScorPath;
    std::string lascorPath;
    std::function<bool(const std::string& path)> exists;
    // When given (and the start folder is named), a start folder file is looked
    // for by its name: the answer exists(inFolder(startFolder, name)) gives.
    std::function<bool(std::string_view name)> inStartFolder = {};
};

struct EnablingOutcome {
    ButtonStates states;
    std::vector<std::string> notices;  // in order, to be shown as information messages
};

// The design state of every launcher button: enabled, visible, its caption.
ButtonStates designStates();
// Applies one group's rules, in table order, to `states`.
EnablingOutcome applyEnablingRules(EnablingGroup group, const PresentFiles& files, ButtonStates states);

}  // namespace kiv::shell
