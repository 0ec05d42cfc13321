// The keyboard-input file <name>.KIV: records of 512 bytes, a header record
// and then four record slots per bar, one per voice. The header values are
// kept for the whole conversion.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kivcw {

inline constexpr std::size_t kRecordSize = 512;

struct ObjectStaff {
    std::string staffValue;  // 4 characters
    std::string clefCode;    // 2 characters ("TR": treble clef)
    std::string flags;       // voice flags 1 to 4, blank when the voice is not used
};

struct KivHeader {
    std::string origin;         // 16 characters
    std::string keyField;       // 2
    std::string signatureFlag;  // 3, "YES": key and time signatures are written
    std::string timeSignature;  // 5, "COM  " and "CUT  " translated
    std::string timeText;       // 5, as read
    int upperTime = 0, lowerTime = 0;
    std::string stacking;  // 3: "1  ", "2  ", "21 " or "ALL"
    int voiceCount = 0, barCount = 0;
    std::string leftBar;     // 1: blank for none; "A" and "B" read as "8" and "9"
    std::string stemObject;  // 8: four pairs of stem direction and object staff
    std::array<ObjectStaff, 4> staves;
    int objectStaffCount = 0;  // object staves with a voice flag set
};

// The header of a keyboard-input file, or the message that refuses the file.
struct KivCheck {
    std::optional<KivHeader> header;
    std::string refusal;
};
KivCheck readKivHeader(std::string_view file);

// The numeric value of a text as the header fields are read: the leading
// decimal number, blanks ignored, 0 without one, held in 16 bits.
int numericValue(std::string_view text);

// Record `slot` (1 to 4) of bar `bar` (from 1), padded to 512 bytes when the file ends early.
std::string barRecord(std::string_view file, int bar, int slot);

}  // namespace kivcw
