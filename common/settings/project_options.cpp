/*
 * Writes and reads the project options file. For writing, projectOptionsLines or
 * defaultProjectOptionsLines builds the text and writeProjectOptions stores it;
 * EnsureDefaultProjectOptions does both for a missing file. For reading, ReadProjectOptions picks
 * the rules and passes on to readProjectOptionValues, which overwrites just the fields whose keys
 * occur. The values a caller passes in therefore serve as defaults.
 */
#include "common/settings/project_options.h"

#include "common/strings.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "platform/text_lines.h"

#include <cmath>
#include <limits>

namespace kiv::settings {

// The leading "*" makes the line a comment: each rules row in key_value_reader.h skips lines that
// start with it.
std::string panelHeaderLine(const Stamp& stamp, std::string_view versionText) {
    return "* Global KIV Options last updated " + stamp.date + " at " + stamp.time + " by " + std::string(versionText);
}

// Entry i belongs to key i of kProjectKeys, so the two arrays must keep the same order. An absent
// entry writes no line, while an empty string writes "Key=", which reads back as an empty value.
std::vector<std::string> projectOptionsLines(std::string_view header, const ProjectEntries& entries) {
    std::vector<std::string> lines{std::string(header)};
    for (std::size_t i = 0; i < kProjectKeys.size(); ++i)
        if (entries[i]) lines.push_back(std::string(kProjectKeys[i]) + "=" + *entries[i]);
    return lines;
}

// The keys are spelled out here and not taken from kProjectKeys: the order differs, and
// DisplayOptions and Pref are not in that array. A key renamed there has to be renamed here too.
std::vector<std::string> defaultProjectOptionsLines(const Stamp& stamp, std::string_view versionText,
                                                    std::string_view musicFolder) {
    return {
        "* Global KIV Options settings - generated " + stamp.date + " at " + stamp.time + " by " +
            std::string(versionText),
        "DisplayOptions=NO",
        "Project=Installation verification",
        "Pref=NO",
        "MusDirectory=" + std::string(musicFolder),
        "NamesFile=NAMES.KIV",
        "Resolution=600",
        "PreferedSuffix=MUS",
        "PageNumberPlace=Side",
        "PageNumberSize=201.1",
        "PageNumberFont=0",
        "PageNumberLength=2",
        "BarNumberPlace=First",
        "BarNumberFont=1",
        "BarNumberSize=201",
        "RehearsalFont=0",
        "RehearsalSize=1",
        "PlateNumber=",
        "PlateNumberFont=_00",
        "PlateNumberSize=.8",
        "FingerFontLH=0",
        "FingerSizeLH=.75",
        "FingerFontRH=_26",
        "FingerSizeRH=.75",
        "LyricsFont=_00",
        "LyricsSize=1",
        "StaffRange=32",
        "FontPreference=PSC",
        "ScoreEnginePreference=3",
    };
}

bool writeProjectOptions(std::string_view path, const std::vector<std::string>& lines) {
    // The && stops at a read-only file, so writeLines is not reached and the caller gets false.
    return !platform::isReadOnly(path) && platform::writeLines(path, lines);
}

void EnsureDefaultProjectOptions(std::string_view path, const Stamp& stamp, std::string_view versionText,
                                 std::string_view musicFolder) {
    // Tested on the file itself: a "\\" in a path built at a drive root must not
    // make an existing file look missing and have it replaced by the defaults.
    if (platform::fileExists(path)) return;
    if (!writeProjectOptions(path, defaultProjectOptionsLines(stamp, versionText, musicFolder))) {
        platform::fatal(std::string(path) + " could not be opened for output. Hit Enter to abort");
    }
}

// {path} stays as it is here; readKeyValueFile supplies the path for it when it shows the message.
const platform::Message kProjectOptionsOpenFailure =
    failedOpen("Project options [{path}] could not be opened for input. Hit Enter to abort");
const platform::Message kProjectOptionsOpenFailureWithStop =
    failedOpen("Project options [{path}] could not be opened for input. Hit Enter to abort.");
const platform::Message kProjectOptionsOpenFailurePlain =
    failedOpen("{path} could not be opened for input. Hit Enter to abort", platform::kOKOnly);

// The caller passes the field's present value as `previous`: with 32 in the field, a text of
// "99999" is beyond 16 bits and 32 comes back.
std::int16_t projectInteger(std::string_view text, std::int16_t previous) {
    auto n = vbCInt(vbVal(text, ValRule::SettingsValue));
    return n ? *n : previous;
}

// A folder or suffix read this way arrives upper-cased and at most 99 characters long, unlike the
// same key read through ReadProjectOptions.
const ProjectOptionsReading kMasterProfileReading{kMasterProfileRules,
                                                  failedOpen("Logical error reading KIV project profile.")};
const ProjectOptionsReading kMasterProfileReadingWithPath{
    kMasterProfileRules, failedOpen("Logical error reading KIV project profile:\r\n{path}")};

void ReadProjectOptions(std::string_view path, std::string_view libPath, ProjectOptionValues& values,
                        const platform::Message& failure) {
    // Set before the file is read, so it holds even when reading fails. `libPath` comes without a
    // closing backslash: "C:\LIB" gives "C:\LIB\CODE9.DAT". A Code9Path line in the file is not
    // consulted.
    values.code9Path = std::string(libPath) + "\\CODE9.DAT";
    readProjectOptionValues(path, values, {kProjectOptionsRules, failure});
}

void readProjectOptionValues(std::string_view path, ProjectOptionValues& values, const ProjectOptionsReading& reading) {
    auto entries = readKeyValueFile(path, reading.rules, reading.openFailure);
    // Reached when the failure message lets the program go on: the values stay as they were.
    if (!entries) return;
    // Uses the rules the keys were stored under, so one list of spellings serves every kind of
    // reading.
    auto is = [&](const KeyValueLine& e, std::string_view spelling) {
        return keyMatches(reading.rules, e.key, spelling);
    };
    // Entries come in file order, so the later of two equal keys wins. A number that does not fit
    // is the exception: StaffRange=32 followed by StaffRange=99999 leaves 32. Of the text values
    // only LyricsFont loses its trailing blanks. Keys not named below are passed over.
    for (const KeyValueLine& e : *entries) {
        if (is(e, "MusDirectory"))
            values.musicFolder = e.value;
        else if (is(e, "PreferedSuffix"))
            values.preferredSuffix = e.value;
        else if (is(e, "LyricsSize")) {
            // The size is checked as a double before it is narrowed, since converting a value
            // beyond float's range is undefined. One that is too large leaves the previous size.
            double v = vbVal(e.value, ValRule::SettingsValue);
            if (std::fabs(v) <= std::numeric_limits<float>::max()) values.lyricsSize = static_cast<float>(v);
        } else if (is(e, "LyricsFont"))
            values.lyricsFont = trimRight(e.value);
        else if (is(e, "PageNumberFont"))
            values.pageNumberFont = e.value;
        else if (is(e, "PageNumberSize"))
            values.pageNumberSize = e.value;
        else if (is(e, "PlateNumber"))
            values.plateNumber = e.value;
        else if (is(e, "PlateNumberFont"))
            values.plateNumberFont = e.value;
        else if (is(e, "PlateNumberSize"))
            values.plateNumberSize = e.value;
        else if (is(e, "StaffRange"))
            values.staffRange = projectInteger(e.value, values.staffRange);
        else if (is(e, "PanelPreference"))
            values.panelPreference = projectInteger(e.value, values.panelPreference);
        else if (is(e, "BypassDecimalTest"))
            values.bypassDecimalTest = projectInteger(e.value, values.bypassDecimalTest);
        else if (is(e, "BypassPlatformTest"))
            values.bypassPlatformTest = projectInteger(e.value, values.bypassPlatformTest);
    }
}

}  // namespace kiv::settings
