// Properties of forms and controls as text, by name, for the checks of a
// session ("expect cmdRun Enabled False") and what "look" writes. Nothing here
// loads a form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::forms {

class Control;
class Form;

// The values of a property ("True", "14040", one entry per list item); nullopt
// when the target has no such property.
std::optional<std::vector<std::string>> propertyValues(const Control& control, std::string_view property);
std::optional<std::vector<std::string>> propertyValues(const Form& form, std::string_view property);

// One line on what the user sees of it; a picture adds a line per drawing.
std::vector<std::string> describe(const Control& control);
std::vector<std::string> describe(const Form& form);

}  // namespace kiv::forms
