// Session scripts: one step a line, words separated by blanks, "quoted text"
// for words with blanks ("" inside stands for one "), "#" starting a word
// begins a comment. The verbs and what they take are listed in kVerbs.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::forms {

struct Token {
    std::string text;
    bool quoted = false;
};

struct Step {
    int line = 0;        // 1-based line of the script
    std::string source;  // the step as written, without its comment
    std::string verb;    // lower case
    std::vector<Token> args;
    bool duringRun = false;  // written after "during"
};

struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& reason);
    int line;
    std::string reason;
};

// Every step of the script, in order. A line that is not a step: ScriptError.
std::vector<Step> parseScript(std::string_view text);

// What kind of step a verb is.
enum class StepKind {
    UserAction,  // taken while the program waits for the user
    Check,       // expect, look: taken wherever the script is read
    Answer,      // answers a message box, input box or dialog
    Start,       // a program of the session starts
    End,         // a program of the session ends
};
StepKind stepKind(const Step& step);

}  // namespace kiv::forms
