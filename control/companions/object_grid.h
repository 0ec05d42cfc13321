// The object staves of the note input as the object-staves dialog edits them:
// how many object staves and input voices are in use, and the + and - steps,
// which act on the last object staff. The input voices in use form one block
// counted down from 4; a step that would need a voice outside 1 .. 4 does nothing.
#pragma once

#include "control/companions/input_profile.h"

#include <optional>
#include <string>

namespace kiv::companions {

// The object staves that map at least one input voice, and the voices mapped.
int objectStaffCount(const InputProfile& profile);
int voiceCount(const InputProfile& profile);

// Each gives whether it changed anything; addVoice may instead give the
// message that refuses it.
bool addObjectStaff(InputProfile& profile);
bool removeObjectStaff(InputProfile& profile);
struct VoiceStep {
    bool changed = false;
    std::optional<std::string> refusal;
};
VoiceStep addVoice(InputProfile& profile);
bool removeVoice(InputProfile& profile);

// The next stem direction and clef of their cycles; any other text stays.
std::string nextStemDirection(const std::string& caption);
std::string nextClef(const std::string& caption);

// The bar-line stacking the object staves allow.
std::string settledBarLineStack(std::string stack, int objectStaves);

}  // namespace kiv::companions
