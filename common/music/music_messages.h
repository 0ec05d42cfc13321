// Message boxes of the music-file code, held as data so that each program's row
// carries its own wordings. A text may name fields in braces ({path}, {item},
// {value}) that are filled in when it is shown.
#pragma once

#include "platform/dialogs.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv::music {

// Message box styles (platform/dialogs.h).
using kiv::platform::kCritical;
using kiv::platform::kExclamation;
using kiv::platform::kInformation;
using kiv::platform::kYesNo;

struct Message {
    std::string text;  // empty: nothing is shown
    int style = 0;
};

using MessageFields = std::vector<std::pair<std::string_view, std::string>>;

std::string fillMessage(std::string_view text, const MessageFields& fields);

// Shows the message (when it has a text) and gives the answer; OK when nothing was shown.
platform::Answer show(const Message& message, const MessageFields& fields = {});

// Shows the message and ends the program.
[[noreturn]] void showAndEnd(const Message& message, const MessageFields& fields = {});

// A single as the programs show it in a message: up to 7 significant digits.
std::string singleText(float value);

}  // namespace kiv::music
