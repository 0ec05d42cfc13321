// A message box held as data, so that each program's row carries its own
// wording, box style and whether the program ends after it. A text may name
// fields in braces ({path}, {name}, {item}, {value}) that are filled in when it
// is shown. A row's text is a view: it names a literal or a text that outlives
// the row; a message built on the spot lives as long as the call that shows it.
#pragma once

#include "platform/dialogs.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::platform {

// What follows the box.
enum class Ending {
    None,      // the program goes on
    ByTheBox,  // it ends: status 1 after a critical box, 0 after another (program_end.h)
    Failed,    // it ends with status 1, whatever the box
};

struct Message {
    std::string_view text = {};  // empty: nothing is shown
    int style = kOKOnly;
    Ending ending = Ending::None;
};

// A message whose text is made on the spot (the facts of a file written, a
// path): it holds its text, and is shown as the Message it is.
struct HeldMessage {
    std::string text;
    int style = kOKOnly;
    Ending ending = Ending::None;
    Message message() const { return {text, style, ending}; }
    bool operator==(const HeldMessage&) const = default;
};

using MessageFields = std::vector<std::pair<std::string_view, std::string>>;

// The text with every {field} that `fields` names replaced by its value (values
// are not searched again); other braces stay as they stand.
std::string fillMessage(std::string_view text, const MessageFields& fields);

// Shows the message (when it has a text), then ends the program when its ending
// says so; else gives the answer (OK when nothing was shown).
Answer show(const Message& message, const MessageFields& fields = {});

// Shows the message (when it has a text) and ends the program: as its ending
// says, and with status 1 when it names none (the caller ends on a failure).
[[noreturn]] void showAndEnd(const Message& message, const MessageFields& fields = {});

}  // namespace kiv::platform
