// What the user's actions do to forms and controls, for every back end: the
// checks a real user meets (a hidden form, a disabled button, a form behind a
// modal one) and the events that each action raises, in the order Windows
// raises them. Each action gives nullopt when done, else why it could not be done.
#pragma once

#include "platform/forms/events.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv::forms {
class Control;
class Form;
}  // namespace kiv::forms

namespace kiv::forms::user {

using Refusal = std::optional<std::string>;

Refusal reachable(const Form& form);
Refusal reachable(const Control& control);  // its form reachable, itself visible and enabled

Refusal click(Control& control, int shift = 0);  // mouse down, up, Click (and what a click sets)
Refusal click(Form& form);
Refusal rightClick(Control& control, int shift = 0);
Refusal dblClick(Control& control);  // a folder list opens its highlighted folder
Refusal dblClick(Form& form);
// A text or editable combo box takes the text in place of its own: each character
// passes KeyPress (which may change or swallow it), then Change once.
Refusal type(Control& control, const std::string& text);
Refusal press(Control& control, int key);  // one key: KeyPress (text boxes also take it)
// Lists: the entries by text (more than one in a multi-selection list); a drive
// list: a drive; a folder list: the entry to highlight (its path or, inside, its name).
Refusal select(Control& control, const std::vector<std::string>& entries);
Refusal openFolder(Control& control, const std::string& folder);  // folder list
// An extended multi-selection list: a drag of the mouse from one entry to another
// selects the entries between them alone; the entry released on is the current one.
// Mouse down, one Click, mouse up (as a plain click of `select` raises them).
Refusal drag(Control& list, const std::string& from, const std::string& to);
// Lists: the user scrolls until the entry is the top row; Scroll.
Refusal scroll(Control& list, const std::string& entry);
Refusal check(Control& control, bool on);                     // check box, option
Refusal chooseTab(Control& control, const std::string& tab);  // caption or number
Refusal drop(Control& control, const std::vector<std::string>& files);
Refusal drop(Form& form, const std::vector<std::string>& files);
Refusal mouse(Control& control, Event event, int button, int shift, double x, double y);
Refusal mouse(Form& form, Event event, int button, int shift, double x, double y);
Refusal close(Form& form);  // the close box: QueryUnload (by the user), Unload
Refusal resize(Form& form, int width, int height);

}  // namespace kiv::forms::user
