// The controls that would change what a run reads (Select, View names, a tab),
// disabled while the run goes and given back their state when it ends, however
// it ends. A disabled control takes no click and no dropped files.
#pragma once

#include "platform/forms/form.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::forms {

class ControlsLocked {
public:
    ControlsLocked(Form& form, std::initializer_list<std::string_view> names) : form_(form) {
        for (std::string_view name : names) {
            Control& c = form_[name];
            before_.emplace_back(std::string(name), c.enabled());
            c.setEnabled(false);
        }
    }
    ~ControlsLocked() {
        if (!form_.isLoaded()) return;
        for (const auto& [name, enabled] : before_) form_[name].setEnabled(enabled);
    }
    ControlsLocked(const ControlsLocked&) = delete;
    ControlsLocked& operator=(const ControlsLocked&) = delete;

private:
    Form& form_;
    std::vector<std::pair<std::string, bool>> before_;
};

}  // namespace kiv::forms
