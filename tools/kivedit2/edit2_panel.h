// KivEdit2's panel frmKivEdit2: the text and the source and target fonts (each
// set by clicking its field), Run, Exit and Help; centred on the screen.
#pragma once

#include "font_change.h"

#include "platform/forms/form.h"

namespace kivedit2 {

kiv::forms::FormDef edit2Form();

class Edit2Panel {
public:
    Edit2Panel();
    void run();

private:
    void load();
    void ask(std::string_view field, const std::string& prompt);
    void runChange();

    kiv::forms::Form form_;
    FontRun fonts_;
};

}  // namespace kivedit2
