// The note-input profile KIVINPUT.INI / KIVINTAB.INI in the SCORE folder: the
// settings of the note-input companions, kept in memory as InputProfile by the
// note-input panel and the object-staves dialog, read at the panel's load and
// written whole after every change. Also the parameter files KIVINPUT.PAR /
// KIVINTAB.PAR, whose first line names the current work file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::companions {

// The input modes the launcher opens the panel in.
inline constexpr int kStaffNotation = 1;
inline constexpr int kTablature = 2;

struct ObjectStaff {
    float size = 0.7f;
    std::string clef = "TR";             // "TR", "BA", "AL" or "TE"
    std::array<std::string, 5> voice{};  // [1..4]: empty, "ORDINARY", "UP" or "DOWN"
    std::int16_t voiceCount = 0;         // non-empty voices, counted while reading
};

struct InputProfile {
    std::int32_t clickDelay = 5000;
    std::string keysign;  // empty, or "1f" .. "7f", "1s" .. "7s" (upper case as read)
    std::string timesign = "COM";
    std::string generateSignatures;                       // as last read; the check box decides what is written
    std::string stm;                                      // likewise for shortening stems
    std::string leftBarType;                              // empty, "BRACKET", "ACCOLADE"
    std::string barLineStack = "1";                       // "1", "2", "21" or "ALL"
    std::array<ObjectStaff, 5> staves = defaultStaves();  // [1..4]
    std::int16_t objectStaffCount = 0;

    // The defaults of every load; the two read texts stay.
    void setDefaults();
    static std::array<ObjectStaff, 5> defaultStaves();
};

// What the writer takes from the panel (or from the copy the object-staves
// dialog was handed): the two check boxes and, in tablature mode, the parts
// (1 to 4, 0 none selected), the strings (4, 5, 6, 0 none) and the tablature size.
struct ProfileChoices {
    bool generateSignatures = true;
    bool shortenStems = true;
    int parts = 1;
    int strings = 6;
    std::string tablatureSize = "0.7";
};

// Tablature mode: the voices carry the number of parts, "ORDINARY" on the
// diagonal from object staff 1 voice 4 down to object staff 4 voice 1.
void voicesForParts(InputProfile& profile, int parts);

// The file's lines under the header "* Profile " + stamp (41 lines; 43 in
// tablature mode, 42 without a strings choice). In tablature mode the voices of
// `profile` are first set from the parts.
std::vector<std::string> inputProfileLines(InputProfile& profile, int mode, const ProfileChoices& choices,
                                           std::string_view stamp);

// What reading the file gives beyond the record: the strings and tablature
// size it names, and a message for every line it refuses.
struct ProfileRead {
    std::optional<int> strings;
    std::optional<std::string> tablatureSize;
    std::vector<std::string> messages;
};
ProfileRead readInputProfile(const std::vector<std::string>& lines, std::string_view path, InputProfile& profile);

// The parts a tablature profile read back holds: the sum of the voice counts.
int partsOf(const InputProfile& profile);

}  // namespace kiv::companions
