/*
 * Converts the note-input settings between the in-memory InputProfile and the key=value lines of
 * its file. Writing gives nine general lines and then a block of eight per object staff; tablature
 * mode first rewrites the voices from the chosen parts. Reading takes the records in order,
 * because an ObjectStaff record decides which staff the Size, Clef and Voice records after it
 * fill. It also counts the voices per staff, and partsOf later sums those counts into the number
 * of parts.
 */
#include "control/companions/input_profile.h"

#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <cmath>

namespace kiv::companions {
namespace {

double leadingNumber(std::string_view value) { return vbVal(value, ValRule::SettingsValue); }

std::int32_t wholeNumber(double v) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    double r = roundHalfEven(v);
    // Written as a negated range test so that NaN, which fails both comparisons, also gives 0 and
    // never reaches the cast.
    if (!(r >= INT32_MIN && r <= INT32_MAX)) return 0;
    return static_cast<std::int32_t>(r);
}

std::string yesNo(bool on) { return on ? "Yes" : "No"; }

}  // namespace

std::array<ObjectStaff, 5> InputProfile::defaultStaves() {
    std::array<ObjectStaff, 5> staves{};
    // Index 0 of staves and voices is unused, so indexes equal the numbers in the file. voiceCount
    // stays 0 here because reading counts up from it.
    staves[1].voice[4] = "ORDINARY";
    return staves;
}

void InputProfile::setDefaults() {
    InputProfile fresh;
    // These three fields are carried over before the whole object is overwritten; any field not
    // copied here falls back to its default.
    fresh.generateSignatures = generateSignatures;
    fresh.stm = stm;
    fresh.objectStaffCount = objectStaffCount;
    *this = fresh;
}

void voicesForParts(InputProfile& profile, int parts) {
    for (ObjectStaff& staff : profile.staves)
        for (std::string& v : staff.voice) v.clear();
    // With 3 parts this fills staff 1 voice 4, staff 2 voice 3 and staff 3 voice 2. Zero parts
    // leaves the voices empty; sizes, clefs and voice counts are not touched.
    for (int k = 1; k <= parts && k <= 4; ++k) profile.staves[static_cast<std::size_t>(k)].voice[5 - k] = "ORDINARY";
}

std::vector<std::string> inputProfileLines(InputProfile& p, int mode, const ProfileChoices& c, std::string_view stamp) {
    std::vector<std::string> lines{"* Profile " + std::string(stamp),
                                   "*",
                                   "ClickDelay=" + std::to_string(p.clickDelay),
                                   "Keysign=" + p.keysign,
                                   "Timesign=" + p.timesign,
                                   "GenerateSignatures=" + yesNo(c.generateSignatures),
                                   "STM=" + yesNo(c.shortenStems),
                                   "LeftBarType=" + p.leftBarType,
                                   "BarLineStack=" + p.barLineStack};
    // Changes the caller's profile, and has to run before the loop below writes the voices out.
    if (mode == kTablature) voicesForParts(p, c.parts);
    for (int k = 1; k <= 4; ++k) {
        const ObjectStaff& s = p.staves[static_cast<std::size_t>(k)];
        lines.push_back("*");
        lines.push_back("ObjectStaff=" + std::to_string(k));
        lines.push_back("Size=" + vbPlain(s.size, Precision::Single));
        lines.push_back("Clef=" + s.clef);
        for (int v = 1; v <= 4; ++v)
            lines.push_back("Voice" + std::to_string(v) + "=" + s.voice[static_cast<std::size_t>(v)]);
    }
    if (mode == kTablature) {
        if (c.strings >= 4 && c.strings <= 6) lines.push_back("Strings=" + std::to_string(c.strings));
        lines.push_back("TablatureSize=" + c.tablatureSize);
    }
    return lines;
}

ProfileRead readInputProfile(const std::vector<std::string>& lines, std::string_view path, InputProfile& p) {
    ProfileRead read;
    int current = 0;
    auto staff = [&]() -> ObjectStaff* {
        // Null until a valid ObjectStaff record has come, so staff records ahead of it are dropped
        // without a message.
        return current >= 1 && current <= 4 ? &p.staves[static_cast<std::size_t>(current)] : nullptr;
    };
    for (const auto& [key, value, line] : settings::parseKeyValueLines(lines, settings::kMasterProfileRules)) {
        const double number = leadingNumber(value);
        if (key == "CLICKDELAY") {
            p.clickDelay = wholeNumber(number);
        } else if (key == "KEYSIGN") {
            p.keysign = value;
        } else if (key == "TIMESIGN") {
            p.timesign = value;
        } else if (key == "GENERATESIGNATURES") {
            p.generateSignatures = value;
        } else if (key == "STM") {
            p.stm = value;
        } else if (key == "LEFTBARTYPE") {
            p.leftBarType = value;
        } else if (key == "BARLINESTACK") {
            p.barLineStack = value;
        } else if (key == "OBJECTSTAFF") {
            // A number outside 1 to 4 leaves the earlier staff selected, and the records that
            // follow still go to that one.
            if (number >= 1 && number <= 4) current = wholeNumber(number);
        } else if (key == "SIZE") {
            if (ObjectStaff* s = staff()) s->size = static_cast<float>(number);
        } else if (key == "CLEF") {
            if (ObjectStaff* s = staff()) s->clef = value;
        } else if (key.size() == 6 && key.starts_with("VOICE") && key[5] >= '1' && key[5] <= '4') {
            if (ObjectStaff* s = staff()) {
                s->voice[static_cast<std::size_t>(key[5] - '0')] = value;
                // Counts on from whatever the profile already holds, so the counts must be 0
                // before a read, as setDefaults leaves them.
                if (!value.empty()) ++s->voiceCount;
            }
        } else if (key == "STRINGS") {
            // Compared exactly: 7 or 5.5 leaves strings unset, again without a message.
            if (number == 4 || number == 5 || number == 6) read.strings = static_cast<int>(number);
        } else if (key == "TABLATURESIZE") {
            read.tablatureSize = value;
        } else {
            read.messages.push_back("Invalid record in " + std::string(path) + ", Record ignored: " + line);
        }
    }
    return read;
}

int partsOf(const InputProfile& profile) {
    int sum = 0;
    for (std::size_t k = 1; k <= 4; ++k) sum += profile.staves[k].voiceCount;
    return sum;
}

}  // namespace kiv::companions
