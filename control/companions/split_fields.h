// The part-extraction panel's fields: a click opens an input box, and the
// answer is checked step by step. A refused step names what it assumed and
// sets that value; the following steps check the assumed value.
#pragma once

#include "control/companions/split_profile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::companions {

// The input box a field opens: its prompt, its title and the text it offers
// (none: the field's current text).
struct FieldBox {
    std::string_view field;
    std::string_view prompt;
    std::string_view title;
    std::optional<std::string_view> offered;
};
// The box of a field of the panel, or none for a field that opens none.
const FieldBox* fieldBox(std::string_view field);
// The fields that open an input box, in the panel's order.
std::vector<std::string_view> boxedFields();

// What became of an answer: the field's new text, the messages of the refused
// steps in order, and whether voice separation is to be cleared.
struct FieldAnswer {
    std::string text;
    std::vector<std::string> messages;
    bool clearVoice = false;
    std::string toolTip = {};  // a begin indicator: the code-table line it stands for
};

// Checks `answer` (empty: a cancelled box) for `field`. `byInstrumentId`: the
// extraction by instrument id is selected (a zero staves in system needs it).
FieldAnswer checkField(std::string_view field, const std::string& answer, bool byInstrumentId,
                       const CodeLineLookup& lookup);

// The cue-name list: an entry "id,name" added to `list`, or the message that
// refuses it.
struct CueEntry {
    std::optional<std::string> entry;
    std::string refusal;
};
CueEntry checkCueEntry(const std::string& answer, const std::vector<std::string>& list);

}  // namespace kiv::companions
