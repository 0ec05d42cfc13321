// KIVSPLIT.PRO, the profile of the part extraction: the settings of the
// part-extraction panel as key=value records, read by the panel and by the
// extraction programs, written by the panel and by its Defaults.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::companions {

inline constexpr const char* kSplitProfile = "KIVSPLIT.PRO";

enum class LeftBarLine { Unset, None, Line, Brace, Accolade, BraceLine, AccoladeLine };

// The begin indicators, in profile order: "a2", "1.", "2.", "Div", "Unis".
inline constexpr int kBeginIndicators = 5;

// The panel's fields, as they stand when the panel opens.
struct SplitSettings {
    bool byInstrumentId = true;
    std::string instrumentId = "1", part = "1", stavesInSystem = "3", stavesInPart = "1";
    bool dropInstrName = false, considerBarMarks = false;
    std::string skip = "0", count = "99";
    std::string prefix = "A", sequence = "01", suffix = "MUS";
    bool overwrite = true, eyeCatch = true, multipleBarLine = false;
    LeftBarLine leftBarLine = LeftBarLine::Unset;
    bool passAsPage = false, passUpper = false, passLower = false, passMiddle = false, passEndings = false;
    std::string passDeleteFont;
    bool voiceSeparation = false, lowerVoice = false;
    bool singleVoice = true, normalizeRest = false;
    std::array<std::string, kBeginIndicators> beginIndicators{};
    std::array<std::string, kBeginIndicators> beginTips{};  // the code-table line each one stands for
    bool cueing = false;
    std::vector<std::string> cueNames;
    std::string cueNoteSize = "0.7", cueRestSize = "0.7", cueSlurThickness = "0.8";
};

// A field's value after its check: the value to keep and, when it was refused,
// the message that says what was assumed.
struct Checked {
    std::string value;
    std::optional<std::string> message;
};
Checked checkPrefix(std::string_view text);    // 1 to 5 letters A to Z, upper-cased; else "A"
Checked checkSequence(std::string_view text);  // 2 or 3 digits; else "01"
Checked checkSuffix(std::string_view text);    // 1 to 3 letters or digits, upper-cased; else "MUS"

// The code-table line a begin indicator stands for.
using CodeLineLookup = std::function<std::string(const std::string& code)>;

// Applies the records of the profile's lines to `settings` in file order; gives
// the messages to show, one for each record it refused.
std::vector<std::string> readSplitProfile(const std::vector<std::string>& lines, SplitSettings& settings,
                                          const CodeLineLookup& lookup);

// The lines of the default profile (45 lines).
std::vector<std::string> defaultSplitProfile();
// The lines the panel writes, under the header "* KivSplit profile " + stamp.
std::vector<std::string> splitProfileLines(const SplitSettings& settings, std::string_view stamp);

}  // namespace kiv::companions
