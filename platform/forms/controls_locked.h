// The controls that would change what a run reads (Select, View names, a tab,
// Run itself, Return, the options the run takes), disabled while the run goes
// and given back their state when it ends, however it ends. A disabled control
// takes no click and no dropped files.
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
    ControlsLocked(Form& form, std::initializer_list<std::string_view> names) : form_(&form) {
        for (std::string_view name : names) lock(name);
    }
    ControlsLocked(Form& form, const std::vector<std::string_view>& names) : form_(&form) {
        for (std::string_view name : names) lock(name);
    }
    ~ControlsLocked() {
        if (before_.empty() || !form_->isLoaded()) return;
        for (const auto& [name, enabled] : before_) (*form_)[name].setEnabled(enabled);
    }
    // The moved-to lock gives the controls back; the moved-from one gives nothing.
    ControlsLocked(ControlsLocked&& other) noexcept : form_(other.form_), before_(std::move(other.before_)) {
        other.before_.clear();
    }
    ControlsLocked(const ControlsLocked&) = delete;
    ControlsLocked& operator=(const ControlsLocked&) = delete;
    ControlsLocked& operator=(ControlsLocked&&) = delete;

private:
    void lock(std::string_view name) {
        Control& c = (*form_)[name];
        before_.emplace_back(std::string(name), c.enabled());
        c.setEnabled(false);
    }

    Form* form_;
    std::vector<std::pair<std::string, bool>> before_;
};

}  // namespace kiv::forms
