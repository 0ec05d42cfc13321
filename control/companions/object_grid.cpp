/*
 * Implements the steps that add and remove object staves and input voices in an InputProfile. Each
 * step works on the last staff in use and takes or frees the lowest voice of the block that counts
 * down from 4. The number of staves in use doubles as the index of the last one, so used staves
 * have to run from 1 without a gap. Totals come from the voice texts, and the steps adjust each
 * staff's stored voiceCount alongside them.
 */
#include "control/companions/object_grid.h"

namespace kiv::companions {
namespace {

bool hasVoice(const ObjectStaff& s) {
    for (std::size_t v = 1; v <= 4; ++v)
        if (!s.voice[v].empty()) return true;
    return false;
}

// The lowest input voice in use on object staff k (5 when it has none).
int lowestVoice(const ObjectStaff& s) {
    for (int v = 1; v <= 4; ++v)
        if (!s.voice[static_cast<std::size_t>(v)].empty()) return v;
    return 5;
}

void clear(ObjectStaff& s) {
    // Also brings size and clef back to 0.7 and "TR", so a staff added later does not inherit old
    // values.
    s = ObjectStaff{};
    s.voiceCount = 0;
}

}  // namespace

int objectStaffCount(const InputProfile& p) {
    int n = 0;
    for (std::size_t k = 1; k <= 4; ++k) n += hasVoice(p.staves[k]);
    return n;
}

int voiceCount(const InputProfile& p) {
    int n = 0;
    for (std::size_t k = 1; k <= 4; ++k)
        for (std::size_t v = 1; v <= 4; ++v) n += !p.staves[k].voice[v].empty();
    return n;
}

bool addObjectStaff(InputProfile& p) {
    const int staves = objectStaffCount(p);
    if (staves >= 4 || voiceCount(p) >= 4) return false;
    int lowest = 5;
    // Looks for the last staff with a voice. From the default, staff 1 with voice 4, the new staff
    // 2 gets voice 3.
    for (std::size_t k = 4; k >= 1; --k)
        if (hasVoice(p.staves[k])) {
            lowest = lowestVoice(p.staves[k]);
            break;
        }
    // Voice 1 is already taken, so no lower one is left, even if fewer than four are in use.
    if (lowest - 1 < 1) return false;
    ObjectStaff& s = p.staves[static_cast<std::size_t>(staves + 1)];
    clear(s);
    s.voiceCount = 1;
    s.voice[static_cast<std::size_t>(lowest - 1)] = "ORDINARY";
    return true;
}

bool removeObjectStaff(InputProfile& p) {
    const int staves = objectStaffCount(p);
    if (staves <= 1) return false;
    clear(p.staves[static_cast<std::size_t>(staves)]);
    return true;
}

VoiceStep addVoice(InputProfile& p) {
    const int staves = objectStaffCount(p);
    if (staves < 1) return {};
    ObjectStaff& s = p.staves[static_cast<std::size_t>(staves)];
    // Tested before the total, so a single staff holding all four voices refuses without a
    // message; the message is for voices spread over several staves.
    if (s.voiceCount >= 4) return {};
    if (voiceCount(p) == 4) return {false, "First remove an Object staff before adapting the number of voices"};
    const int lowest = lowestVoice(s);
    if (lowest - 1 < 1) return {};
    ++s.voiceCount;
    s.voice[static_cast<std::size_t>(lowest - 1)] = "ORDINARY";
    return {true, std::nullopt};
}

bool removeVoice(InputProfile& p) {
    const int staves = objectStaffCount(p);
    // The last voice of the last staff is always kept.
    if (staves < 1 || (staves == 1 && voiceCount(p) == 1)) return false;
    ObjectStaff& s = p.staves[static_cast<std::size_t>(staves)];
    --s.voiceCount;
    // Voices go from the bottom of the block: with 2 and 3 in use, 2 goes and 3 stays.
    s.voice[static_cast<std::size_t>(lowestVoice(s))].clear();
    if (s.voiceCount <= 0) clear(s);
    return true;
}

std::string nextStemDirection(const std::string& caption) {
    if (caption == "ORDINARY") return "UP";
    if (caption == "UP") return "DOWN";
    if (caption == "DOWN") return "ORDINARY";
    return caption;
}

std::string nextClef(const std::string& caption) {
    if (caption == "TR") return "BA";
    if (caption == "BA") return "AL";
    if (caption == "AL") return "TE";
    if (caption == "TE") return "TR";
    return caption;
}

std::string settledBarLineStack(std::string stack, int objectStaves) {
    // One staff allows only "1", "2" does not fit three staves, and "21" needs exactly three.
    // "ALL" stays with two or more.
    if (stack != "1" && objectStaves == 1) stack = "1";
    if (stack == "2" && objectStaves == 3) stack = "1";
    if (stack == "21" && objectStaves != 3) stack = "1";
    return stack;
}

}  // namespace kiv::companions
