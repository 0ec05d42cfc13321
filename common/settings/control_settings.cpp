/*
 * Reads KIVCNTRL.INI into ControlSettings and writes it back in a fixed layout. One table ties
 * each key's spelling to its field and serves both directions: reading looks keys up in it, and
 * writing walks it in order. The switchboard's path is to read, derive the score folder, check
 * MaxLogRecords, then, if asked, rewrite the file and cycle the log. Since the rewrite is built
 * from the settings alone, the reading has to come first.
 */
#include "common/settings/control_settings.h"

#include "common/file_paths.h"
#include "common/settings/log_cycling.h"
#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

namespace kiv::settings {
namespace {

using S = ControlSettings;

// A value read into its field; a value that does not convert leaves the field as it was.
void assign(ControlSettings& settings, const ControlField& field, const std::string& value) {
    // The variant holds a pointer to a member, and get_if returns a pointer to that. So
    // "settings.** text" is the operator ".*" applied to "*text".
    if (auto text = std::get_if<std::string S::*>(&field)) {
        settings.** text = value;
    } else if (auto number = std::get_if<std::int32_t S::*>(&field)) {
        // Numbers are rounded, not cut: "41.5" is stored as 42.
        if (auto n = vbCLng(vbVal(value, ValRule::SettingsValue))) settings.** number = *n;
    } else if (auto flag = std::get_if<bool S::*>(&field)) {
        if (auto b = textToBoolean(value)) settings.** flag = *b;
    }
}

// The counterpart of assign. Flags are written in one spelling, so a line "BypassLibTest1=TRUE" in
// the file comes out as "BypassLibTest1=True" after the next rewrite.
std::string written(const ControlSettings& settings, const ControlField& field) {
    if (auto text = std::get_if<std::string S::*>(&field)) return settings.**text;
    if (auto number = std::get_if<std::int32_t S::*>(&field)) return std::to_string(settings.**number);
    return settings.*std::get<bool S::*>(field) ? "True" : "False";
}

// Calls the function justPath, not the setting of the same name.
std::string scoreFolderOf(const std::string& scorePath) {
    std::string folder = justPath(scorePath);
    return folder.empty() ? scorePath : folder;
}

std::string path(std::string_view folder, std::string_view name) { return inFolder(folder, name); }

// Declared ahead because the public functions below call these two before their bodies appear.
void applyControlEntries(const std::vector<KeyValueLine>& entries, ControlSettings& settings,
                         const ControlIniReading& reading);
void rewriteControlIni(std::string_view startFolder, const std::string& file, ControlSettings& settings,
                       const StartRecord& start);

}  // namespace

// The order here is the order of the written lines, and the spelling is the one written. Readers
// that compare keys exactly depend on its case, such as the small "l" of "libPath". With the six
// fixed lines of controlIniLines these 24 make up the 30 lines of the file, so a new key changes
// the layout.
const std::array<ControlKey, 24> kUserSettingsKeys{{
    {"MaxLogRecords", &S::maxLogRecords},
    {"WorkDrive", &S::workDrive},
    {"ScorePath", &S::scorePath},
    {"PagePath", &S::pagePath},
    {"ScorlasPath", &S::scorlasPath},
    {"JustPath", &S::justPath},
    {"libPath", &S::libPath},
    {"hlpPath", &S::hlpPath},
    {"PreferenceFilePath", &S::preferenceFilePath},
    {"AFMfilesPath", &S::afmFilesPath},
    {"NotepadPath", &S::notepadPath},
    {"WordpadPath", &S::wordpadPath},
    {"ScoreEngineProgramPath", &S::scoreEngineProgramPath},
    {"WinScoreProgramPath", &S::winScoreProgramPath},
    {"WinScoreScorLibPath", &S::winScoreScorLibPath},
    {"WinScoreFontLibPath", &S::winScoreFontLibPath},
    {"WinScorePrefPath", &S::winScorePrefPath},
    {"BypassLibTest1", &S::bypassLibTest1},
    {"ACCSPath", &S::accsPath},
    {"LJPath", &S::ljPath},
    {"BeamPath", &S::beamPath},
    {"MidiScorPath", &S::midiScorPath},
    {"LascorPath", &S::lascorPath},
    {"Seps4idProgramPath", &S::seps4idProgramPath},
}};

const ControlIniReading kSwitchboardControlReading{
    kControlIniRules, failedOpen("Failed to open KIVCNTRL.INI. Hit OK to terminate"), true};
const ControlIniReading kToolControlReading{kControlIniRules,
                                            failedOpen("Failed to open KIVCNTRL.INI. Hit OK to terminate"), false};
const ControlIniReading kExactKeyControlReading{kExactKeyRules, failedOpen("Missing critical file: {path}"), false};

void readControlSettings(std::string_view file, ControlSettings& settings, const ControlIniReading& reading) {
    auto entries = readKeyValueFile(file, reading.rules, reading.openFailure);
    // Without entries nothing is touched: the settings and scoreFolder keep their values and no
    // check is made.
    if (entries) applyControlEntries(*entries, settings, reading);
}

namespace {

// The values of the file's entries into the settings, then their checks.
void applyControlEntries(const std::vector<KeyValueLine>& entries, ControlSettings& settings,
                         const ControlIniReading& reading) {
    // Section headings play no part here, so a key counts wherever it stands. Entries are applied
    // in file order, so the last of several lines for one key wins.
    for (const KeyValueLine& e : entries) {
        if (keyMatches(reading.rules, e.key, "FirstExecuted")) {
            // Kept as text without being parsed, so that the rewrite can put it back exactly.
            settings.firstExecuted = e.value;
        } else if (keyMatches(reading.rules, e.key, "TimesExecuted")) {
            assign(settings, &S::timesExecuted, e.value);
        } else {
            // A key that is not in the table changes nothing and is gone after the next rewrite.
            // LastExecuted and LastVersionExecuted also end here, as the rewrite replaces them
            // with the current start.
            for (const ControlKey& k : kUserSettingsKeys)
                if (keyMatches(reading.rules, e.key, k.spelling)) assign(settings, k.field, e.value);
        }
    }
    // Derived after the loop, when the last ScorePath line has been applied. "C:\SCORE\SCORE.EXE"
    // gives "C:\SCORE\".
    settings.scoreFolder = scoreFolderOf(settings.scorePath);
    // A file without the key fails too when the field still has its default of 0. The smallest
    // value that passes is 101. The check comes before a rewrite, so a refused file is left as it
    // was.
    if (reading.checkMaxLogRecords && settings.maxLogRecords <= 100) {
        platform::fatal(std::string("MaxLogRecords value in KivCntrl.ini is 100 or less.") + kCrLf +
                        "Must be be >100.");
    }
}

}  // namespace

std::vector<std::string> controlIniLines(const RunHistory& history, const ControlSettings& settings) {
    std::vector<std::string> lines{
        "[KivVariables]",
        "FirstExecuted=" + history.firstExecuted,
        "LastExecuted=" + history.lastExecuted,
        "TimesExecuted=" + history.timesExecuted,
        "LastVersionExecuted=" + history.lastVersionExecuted,
        "[UserSettings]",
    };
    for (const ControlKey& k : kUserSettingsKeys)
        lines.push_back(std::string(k.spelling) + "=" + written(settings, k.field));
    return lines;
}

RunHistory rewriteHistory(const ControlSettings& settings, const StartRecord& start) {
    // The counter cannot pass the largest 32-bit count.
    std::int64_t next = static_cast<std::int64_t>(settings.timesExecuted) + 1;
    // The sum is made in 64 bits, since 2147483647 + 1 does not fit in 32. From there on the
    // written count stays at 2147483647.
    if (next > INT32_MAX) next = INT32_MAX;
    // A start on "XP Professional" gives "01-07-2016,13:05:09,ENGRAVER,XP,32". An osCode shorter
    // than two characters is taken as it is. The settings are not changed, so timesExecuted
    // remains the count that was read.
    return {settings.firstExecuted,
            start.date + "," + start.time + "," + start.computerName + "," + start.osCode.substr(0, 2) + "," +
                start.processorBits,
            std::to_string(next), start.versionText};
}

RunHistory firstUseHistory(const StartRecord& start) {
    std::string when = start.date + "," + start.time;
    // First and last start are the same moment here, without the computer details that
    // rewriteHistory adds to the last one.
    return {when, when, "0", start.versionText};
}

void ReadControlIni(std::string_view startFolder, ControlSettings& settings, bool rewrite, const StartRecord& start) {
    std::string file = path(startFolder, kControlIniName);
    readControlSettings(file, settings, kSwitchboardControlReading);
    if (rewrite) rewriteControlIni(startFolder, file, settings, start);
}

void ReadControlIni(std::string_view startFolder, ControlSettings& settings, bool rewrite, const StartRecord& start,
                    const std::vector<std::string>& fileLines) {
    // The rules and the MaxLogRecords check are those of the other overload. Only the opening of
    // the file, with its failure message, falls away.
    applyControlEntries(parseKeyValueLines(fileLines, kSwitchboardControlReading.rules), settings,
                        kSwitchboardControlReading);
    if (rewrite) rewriteControlIni(startFolder, path(startFolder, kControlIniName), settings, start);
}

namespace {

// The rewrite with the run counters, then the log's cycling on every hundredth start.
void rewriteControlIni(std::string_view startFolder, const std::string& file, ControlSettings& settings,
                       const StartRecord& start) {
    // A read-only file refuses the rewrite, as Windows refuses to open it for output.
    if (platform::isReadOnly(file) ||
        !platform::writeLines(file, controlIniLines(rewriteHistory(settings, start), settings))) {
        // Ending here also keeps the log from being cycled for a start that was not counted.
        platform::fatal("Failed to rewrite KIVCNTRL.INI. Hit OK to terminate.");
    }
    // The count as read decides, not the one just written: a file with 100 cycles the log and now
    // holds 101.
    cycleLogOnHundredthStart(startFolder, settings.timesExecuted, settings.maxLogRecords);
}

}  // namespace

}  // namespace kiv::settings
