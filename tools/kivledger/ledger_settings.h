// KivLedger's settings: the eight text settings with their input boxes, tests
// and fallbacks, the three groups of options and the two developer switches,
// their design values (the defaults), and the profile KIVLEDGER.PRO that keeps
// them between runs of the program.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivledger {

enum class TextTest {
    Digits,        // every character "0".."9", not empty
    SignedDigits,  // an optional leading "-", then digits, not empty
    Numeric,       // a number (0.6, .5, -1, 1E2)
    NotBlank,      // not empty once blanks at both ends are ignored
};

struct TextSetting {
    std::string_view control;  // txtMinStaffLine
    std::string_view key;      // MinStaffLine (the profile key, without "=")
    std::string_view design;   // its value without a profile
    std::string_view prompt;   // lines joined by CR LF
    TextTest test;
    std::string_view failure;   // the information box when the test fails
    std::string_view fallback;  // the value that then goes into the box
};

enum Text { MinStaffLine, MaxLedgerLine, MinHorzPixel, FixedNumberPixels, Percent, PlusMinus, Grace, BeginEndMark };
extern const std::array<TextSetting, 8> kTextSettings;

// One choice of each group of options is normally made; a profile can leave none.
struct LedgerSettings {
    std::array<std::string, 8> text;
    bool all = true, between = false;
    bool fixed = true, relativePercent = false, relativePlus = false;
    bool overwrite = false, outputEps = true;
    int audit = 0, trace = 0;
    std::string pcsendPath;
};
LedgerSettings designSettings();

bool passes(TextTest test, std::string_view text);

// The box's new text after the user answered its input box (nullopt: Cancel,
// which keeps the text), and the failure box to show, if any.
struct Entered {
    std::string text;
    std::optional<std::string_view> failure;
};
Entered enter(const TextSetting& setting, const std::string& current, const std::optional<std::string>& answer);

// The 20 lines of KIVLEDGER.PRO.
std::vector<std::string> profileLines(const LedgerSettings& s, std::string_view version, std::string_view date,
                                      std::string_view time);
// A profile's lines read into the settings: exact keys, "*" lines and lines
// without "=" skipped; a text value that fails its setting's test takes the
// fallback, an option or switch value that does not convert is skipped.
void applyProfile(LedgerSettings& s, const std::vector<std::string>& lines);

}  // namespace kivledger
