// What the answer to a field's input box makes of the field: its new text, and
// the message shown when the answer is refused.
#pragma once

#include <optional>
#include <string>

namespace kiv::editor {

struct FieldAnswer {
    std::string text;
    std::optional<std::string> message;
};

}  // namespace kiv::editor
