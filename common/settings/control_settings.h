// KIVCNTRL.INI, the machine-wide settings of the suite: its 30-line layout with
// the key spellings that bind every reader, the reading rule of each program as
// a row, and the switchboard's rewrite with its run counters.
#pragma once

#include "common/settings/key_value_reader.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kiv::settings {

inline constexpr std::string_view kControlIniName = "KIVCNTRL.INI";

struct ControlSettings {
    // [KivVariables]
    std::string firstExecuted;       // written back unchanged
    std::int32_t timesExecuted = 0;  // as read
    // [UserSettings]
    std::int32_t maxLogRecords = 0;
    std::string workDrive, scorePath, pagePath, scorlasPath, justPath, libPath, hlpPath, preferenceFilePath,
        afmFilesPath, notepadPath, wordpadPath, scoreEngineProgramPath, winScoreProgramPath, winScoreScorLibPath,
        winScoreFontLibPath, winScorePrefPath;
    bool bypassLibTest1 = false;
    std::string accsPath, ljPath, beamPath, midiScorPath, lascorPath, seps4idProgramPath;
    // Derived from scorePath: up to and including its last "\" (the whole text without one).
    std::string scoreFolder;
};

// One line of [UserSettings]: its key as written, and the value it holds.
using ControlField =
    std::variant<std::string ControlSettings::*, std::int32_t ControlSettings::*, bool ControlSettings::*>;
struct ControlKey {
    std::string_view spelling;
    ControlField field;
};
// Lines 7 to 30 of the file, in their order.
extern const std::array<ControlKey, 24> kUserSettingsKeys;

// How a program reads the file: its rules, its message when the file cannot be
// opened, and whether it insists on MaxLogRecords above 100.
struct ControlIniReading {
    KeyValueRules rules;
    platform::Message openFailure;
    bool checkMaxLogRecords = false;
};
// The switchboard's ReadControlIni.
extern const ControlIniReading kSwitchboardControlReading;
// The tools' readScorePath: the same rule and message, no MaxLogRecords test.
extern const ControlIniReading kToolControlReading;
// KivAd's loadINI: "Key=" compared exactly, "Missing critical file: " + path.
extern const ControlIniReading kExactKeyControlReading;

// Reads the file into `settings` (keys missing from the file keep their values).
void readControlSettings(std::string_view path, ControlSettings& settings, const ControlIniReading& reading);

// What the current start writes into [KivVariables].
struct StartRecord {
    std::string date;  // mm-dd-yyyy
    std::string time;  // hh:mm:ss
    std::string computerName;
    std::string osCode;         // its first two characters are written
    std::string processorBits;  // "32" or "64"
    std::string versionText;    // "v7.0.0.178"
};

// The [KivVariables] lines 2 to 5 as texts after their keys.
struct RunHistory {
    std::string firstExecuted;
    std::string lastExecuted;
    std::string timesExecuted;
    std::string lastVersionExecuted;
};

// The 30 lines of the file in their order.
std::vector<std::string> controlIniLines(const RunHistory& history, const ControlSettings& settings);
// The history that the switchboard's rewrite writes after reading `settings`.
RunHistory rewriteHistory(const ControlSettings& settings, const StartRecord& start);
// The history of a file created at first use (the run counter at 0).
RunHistory firstUseHistory(const StartRecord& start);

// ReadControlIni of the switchboard: reads the file in the start folder (ending
// the program on the failures of the file), and with `rewrite` writes it anew
// with the run counters, then cycles the suite log on every hundredth start.
void ReadControlIni(std::string_view startFolder, ControlSettings& settings, bool rewrite, const StartRecord& start);
// The same over the file's lines as read by the caller just before (nothing can
// have changed the file since): no second reading.
void ReadControlIni(std::string_view startFolder, ControlSettings& settings, bool rewrite, const StartRecord& start,
                    const std::vector<std::string>& fileLines);

}  // namespace kiv::settings
