// Builders of the switchboard's form definitions: a control of a kind, with
// its name, caption, place (container and tab page) and box in twips.
#pragma once

#include "platform/forms/form_def.h"

#include <string>
#include <utility>
#include <vector>

namespace kiv::forms::parts {

struct Place {
    std::string container;
    int page = 0;
};

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

inline ControlDef placed(Kind kind, std::string name, std::string caption, const Place& in, Box b,
                         std::string tip = {}) {
    // clang-format off
    ControlDef c{.kind = kind, .name = std::move(name), .caption = std::move(caption), .left = b.left,
                 .top = b.top, .width = b.width, .height = b.height, .toolTip = std::move(tip)};
    // clang-format on
    c.container = in.container;
    c.page = in.page;
    return c;
}

inline ControlDef frame(std::string name, std::string caption, const Place& in, Box b, std::string tip = {}) {
    return placed(Kind::Frame, std::move(name), std::move(caption), in, b, std::move(tip));
}
inline ControlDef label(std::string name, std::string caption, const Place& in, Box b, std::string tip = {}) {
    return placed(Kind::Label, std::move(name), std::move(caption), in, b, std::move(tip));
}
inline ControlDef button(std::string name, std::string caption, const Place& in, Box b, std::string tip = {}) {
    return placed(Kind::Button, std::move(name), std::move(caption), in, b, std::move(tip));
}
// A field: clicked to change it (or only showing a value), never typed into.
inline ControlDef field(std::string name, const Place& in, Box b, std::string tip = {}) {
    ControlDef c = placed(Kind::TextBox, std::move(name), {}, in, b, std::move(tip));
    c.locked = true;
    return c;
}
inline ControlDef option(std::string name, std::string caption, const Place& in, Box b, bool on = false,
                         std::string tip = {}) {
    ControlDef c = placed(Kind::Option, std::move(name), std::move(caption), in, b, std::move(tip));
    c.value = on ? 1 : 0;
    return c;
}
inline ControlDef check(std::string name, std::string caption, const Place& in, Box b, std::string tip = {}) {
    return placed(Kind::CheckBox, std::move(name), std::move(caption), in, b, std::move(tip));
}
// A field clicked to change it through an input box, with its text.
inline ControlDef clicked(std::string name, std::string text, const Place& in, Box b, std::string tip = {}) {
    ControlDef c = field(std::move(name), in, b, std::move(tip));
    c.caption = std::move(text);
    return c;
}
// A control as designed, hidden, disabled, or checked (a check box).
inline ControlDef hidden(ControlDef c) {
    c.visible = false;
    return c;
}
inline ControlDef disabled(ControlDef c) {
    c.enabled = false;
    return c;
}
inline ControlDef checked(ControlDef c) {
    c.value = 1;
    return c;
}
inline ControlDef tabs(std::string name, const Place& in, Box b, std::vector<std::string> captions) {
    ControlDef c = placed(Kind::Tabs, std::move(name), {}, in, b);
    c.items = std::move(captions);
    return c;
}

}  // namespace kiv::forms::parts
