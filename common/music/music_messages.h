// What the music-file code's messages are made of: the message type and box
// styles of the platform (each program's row carries its own wordings, with
// fields {path}, {item} and {value}), and a single as a message shows it.
#pragma once

#include "platform/dialogs.h"
#include "platform/message.h"

#include <string>

namespace kiv::music {

// Message box styles (platform/dialogs.h).
using kiv::platform::kCritical;
using kiv::platform::kExclamation;
using kiv::platform::kInformation;
using kiv::platform::kYesNo;

// A single as the programs show it in a message: up to 7 significant digits.
std::string singleText(float value);

}  // namespace kiv::music
