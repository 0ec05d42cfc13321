// The marks pass: one item per mark, with the unit number of its note; range
// marks (hairpins and the like) with a start and an end unit.
#include "voice_conversion.h"

namespace kivcw {
namespace {

const char* rangeCode(char first) {
    switch (first) {
        case '<': return "C";
        case '>': return "C-";
        case '{': return "O";
        case '}': return "OB";
        default: return nullptr;
    }
}

}  // namespace

void VoiceConversion::editMarks() {
    for (int j = 1; j <= kMarkSlots; ++j) {
        const MarkSlot& slot = model_.marks[j];
        int p = slot.position;
        if (p > kPositions) staffBarEnd("Program error in editMarks");
        if (p == 0) continue;
        std::string code = slot.code;
        if (!code.empty() && code[0] >= '0' && code[0] <= '9') code = "N" + code;
        char first = code.empty() ? '\0' : code[0];
        if (first == 'D' || first == 'B' || first == '[') continue;  // brackets, in the slur pass
        if (first == '+') {
            if (code == "+hp") hairpinMinus_ = !hairpinMinus_;
            if (code == "+ma") markMinus_ = !markMinus_;
            continue;
        }
        separator();
        int unit = unitAt(p);
        if (const char* range = rangeCode(first)) {
            outputHairpin(code, range, unit);
            continue;
        }
        if (markMinus_) out_.put("-");
        out_.put(code);
        out_.put(untrimmed(unit));
    }
}

void VoiceConversion::outputHairpin(const std::string& code, const std::string& range, int unit) {
    if (hairpinMinus_) out_.put("-");
    out_.put(range);
    out_.put(untrimmed(unit));
    out_.put(":");
    long end = static_cast<long>(unit) + markNumber(code) - 1;
    int last = lastUnit();
    if (last == 0) staffBarEnd("No target notes in this staff during cresc processing");
    if (end > last) end = last + 1;
    out_.put(trimmed(end));
}

}  // namespace kivcw
