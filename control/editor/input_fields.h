// Fields of the editor's tabs that a click changes through an input box: each
// field a row of a table, with its prompt, the answer it proposes and the rule
// that accepts the answer or refuses it with a message.
#pragma once

#include "platform/forms/form.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kiv::editor {

struct FieldAnswer {
    std::optional<std::string> text;  // the field's new text; nullopt: it keeps its text
    std::string message;              // a refusal's message; empty: none
    int style = 64;                   // the message box's style (information)
};

struct InputField {
    std::string control;
    std::string prompt;
    bool proposeCurrent = true;  // the field's text is the proposed answer; else an empty one
    // The answer as typed (Cancel: empty); what the field gets.
    std::function<FieldAnswer(const std::string& answer)> rule;
};

// A click on each field of the table opens its input box.
void wireInputFields(forms::Form& panel, std::vector<InputField> fields);

// The rows of the Staff (8) tab; `staffRange` is the project's StaffRange.
std::vector<InputField> staffFields(int staffRange);
// The rows of the Text (16) tab's search and plate-number frames.
std::vector<InputField> textFields();

}  // namespace kiv::editor
