// KIVPROJ.PRO, the project options every program shares: the 34 keys in the
// order and spelling the options panel writes them (their spelling binds the
// exact-case readers of other programs), the default file of the start-up,
// and ReadProjectOptions with its variants of the open-failure message.
#pragma once

#include "common/date_time_text.h"
#include "common/settings/key_value_reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::settings {

inline constexpr std::string_view kProjectOptionsName = "KIVPROJ.PRO";

inline constexpr std::array<std::string_view, 34> kProjectKeys{
    "Project",          "MusDirectory",         "Code9Path",          "NamesFile",
    "PreferedSuffix",   "PageNumberPlace",      "PageNumberFont",     "PageNumberSize",
    "PageNumberLength", "BarNumberPlace",       "BarNumberFont",      "BarNumberSize",
    "RehearsalFont",    "RehearsalSize",        "PlateNumber",        "PlateNumberFont",
    "PlateNumberSize",  "FingerFontLH",         "FingerSizeLH",       "FingerFontRH",
    "FingerSizeRH",     "LyricsFont",           "LyricsSize",         "StaffRange",
    "PanelPreference",  "BypassDecimalTest",    "BypassPlatformTest", "KivSplitDOS",
    "KivSplitWindows",  "KivInputDOS",          "KivInputWindows",    "WarnOnPathLength",
    "FontPreference",   "ScoreEnginePreference"};

// The value of each key in kProjectKeys order; nullopt leaves its line out
// (BarNumberPlace when no choice is set).
using ProjectEntries = std::array<std::optional<std::string>, kProjectKeys.size()>;

// "* Global KIV Options last updated <date> at <time> by <version>" (the options panel).
std::string panelHeaderLine(const Stamp& stamp, std::string_view versionText);
// The header and one "Key=value" line per present entry.
std::vector<std::string> projectOptionsLines(std::string_view header, const ProjectEntries& entries);
// The default file of the start-up; `musicFolder` is the current folder then.
std::vector<std::string> defaultProjectOptionsLines(const Stamp& stamp, std::string_view versionText,
                                                    std::string_view musicFolder);
// Writes the file through the atomic replace: a failed write leaves the old file
// whole. A read-only file is refused.
bool writeProjectOptions(std::string_view path, const std::vector<std::string>& lines);

// The start-up's default file when KIVPROJ.PRO is missing; a file that cannot
// be written gives "<path> could not be opened for output. Hit Enter to abort"
// and the program ends.
void EnsureDefaultProjectOptions(std::string_view path, const Stamp& stamp, std::string_view versionText,
                                 std::string_view musicFolder);

// The switchboard's shared option values.
struct ProjectOptionValues {
    std::string musicFolder;
    std::string preferredSuffix;
    float lyricsSize = 0;
    std::string lyricsFont;
    std::string pageNumberFont, pageNumberSize;
    std::string plateNumber, plateNumberFont, plateNumberSize;
    std::int16_t staffRange = 0;
    std::int16_t panelPreference = 0;
    std::int16_t bypassDecimalTest = 0;
    std::int16_t bypassPlatformTest = 0;
    std::string code9Path;  // libPath + "\CODE9.DAT"
};

// The message when the file cannot be opened: "Project options [" + path +
// "] could not be opened for input. Hit Enter to abort" (critical); the panels
// that read their own keys carry the variants below.
extern const platform::Message kProjectOptionsOpenFailure;
extern const platform::Message kProjectOptionsOpenFailureWithStop;  // "... Hit Enter to abort."
extern const platform::Message kProjectOptionsOpenFailurePlain;     // path + " could not ...", no icon

// Sets the shared values from the file (keys missing keep their values).
void ReadProjectOptions(std::string_view path, std::string_view libPath, ProjectOptionValues& values,
                        const platform::Message& failure = kProjectOptionsOpenFailure);

// How a program reads the file: its reading rules and its open-failure message.
struct ProjectOptionsReading {
    KeyValueRules rules;
    platform::Message openFailure;
};
// The tools' getMasterProfile: values upper-cased and cut to 99 characters;
// "Logical error reading KIV project profile." (critical) ends the program.
extern const ProjectOptionsReading kMasterProfileReading;
// KivCombi's: the message names the file on a second line.
extern const ProjectOptionsReading kMasterProfileReadingWithPath;

// The values the file holds, read by `reading` (keys missing keep their values).
void readProjectOptionValues(std::string_view path, ProjectOptionValues& values, const ProjectOptionsReading& reading);

// A 16-bit option as the readers convert it: the leading number rounded
// half-even, the previous value kept when it does not fit.
std::int16_t projectInteger(std::string_view text, std::int16_t previous);

}  // namespace kiv::settings
