// The checks Run makes before the batch editor's run loop starts: for the
// selected tab, which fields must be filled and which values and forms are
// accepted, in a fixed order; the first that fails gives its message.
#pragma once

#include "platform/forms/form.h"

#include <array>
#include <functional>
#include <string>

namespace kiv::editor {

// The General tab's relations and operators as their lists' clicks keep them
// (empty until clicked).
struct GeneralRelations {
    std::array<std::string, 4> relation;  // [1] .. [3]
    std::array<std::string, 4> logical;   // [2], [3]: "--------", "AND", "&not" or "OR"
};

struct RunCheck {
    enum class Outcome { Run, Silent, Refused } outcome = Outcome::Run;
    std::string message;  // Refused: the information box's text
};

// `confirm` asks the General tab's Yes/No question and gives true for Yes.
RunCheck checkRun(forms::Form& panel, const GeneralRelations& relations,
                  const std::function<bool(const std::string& question)>& confirm);

}  // namespace kiv::editor
