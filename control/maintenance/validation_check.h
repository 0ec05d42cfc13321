// The structural check of one music file that the validation panel runs
// (inputValidate): the file is walked item by item, each structural error is
// told with where it lies and ends the check with an offer of recovery, and
// items that SCORE takes but that look wrong (code 13, fractional codes and
// staves, staves outside the project's range) are asked about.
#pragma once

#include "common/music/music_walk.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::maintenance {

// How far the reading had come when recovery is offered.
struct RecoveryOffer {
    int items = 0;               // the items that can be read whole
    std::int32_t wordsRead = 0;  // their words
    std::int16_t wordCount = 0;
};

// What the check shows and asks, and how it yields to the window events.
struct CheckUi {
    std::function<void(const std::string&)> inform;  // information box, OK
    std::function<bool(const std::string&)> ask;     // warning box, Yes (true) or No
    std::function<void(const RecoveryOffer&)> recover;
    std::function<void(int percent)> progress;  // the file bar
    std::function<bool()> cancelled;            // pending events run; true when the user cancelled
};

struct CheckResult {
    int items = 0;              // items begun, the failing one included
    std::string creatorText;    // the trailer's creator number and a blank; empty without trailer
    bool discontinued = false;  // the user answered No to a question
    bool sound = false;         // the walk reached the end of the file
};

// The walk options of the check: text only in codes exactly 11 and 16, extra
// parameter words read and dropped, no staff bounds; a walk that only checks
// (the code and the staff of an item are all the questions look at).
const music::WalkOptions& validationWalk();

// Checks the bytes of `path` (nullopt: the file could not be opened): those that
// a walk reads (music::kWalkedBytes) are enough.
CheckResult inputValidate(std::string_view path, std::optional<std::string> bytes, int staffRange, const CheckUi& ui);

// "Finale" when the first bytes carry that program's header, else empty.
std::string IsFinale(std::string_view firstBytes);

// A file's date and time of last change in the report's fixed-width form, from
// the system's short date and time text with its date and time separators.
std::string EditDateTime(std::string_view systemText, std::string_view dateSeparator, std::string_view timeSeparator);

}  // namespace kiv::maintenance
