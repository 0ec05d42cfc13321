/*
 * Converts the text records of the extraction profile to SplitSettings and back, without touching
 * a file itself. Reading takes parsed key/value lines, sends each key to the table or branch that
 * knows it, and collects a message for each record it refuses. Writing first turns the settings
 * into a set of plain texts and then lays these out in one fixed order, which the default profile
 * shares. The checks for prefix, sequence and suffix return a usable value even for bad input, so
 * a profile can't leave these three fields invalid.
 */
#include "control/companions/split_profile.h"

#include "common/file_paths.h"
#include "common/settings/key_value_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <utility>

namespace kiv::companions {
namespace {

// Headings by position, used by index in records(). They begin with "*", the mark the reader
// skips, so they can be read back without being taken for records.
const char* const kSection[] = {
    "* ------------------------------ input control", "* ------------------------------ output control",
    "* ------------------------------ passing",       "* ------------------------------ voice separation",
    "* ------------------------------ cueing",        "* ------------------------------ end",
};
// The position in this array is also the index into beginIndicators and beginTips, so reordering
// the keys would attach the saved texts to other indicators. The spelling here is what gets
// written; the reader compares in upper case.
const char* const kBeginKeys[kBeginIndicators] = {"A2", "A2(1)", "A2(2)", "Div", "Unis"};

// True for empty text, so callers test the length first.
bool allOf(std::string_view text, bool (*ok)(char)) { return std::all_of(text.begin(), text.end(), ok); }
// Accepts capitals only; text has to be upper-cased before it is checked.
bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isLetterOrDigit(char c) { return isLetter(c) || (c >= '0' && c <= '9'); }

const char* yesNo(bool on) { return on ? "Yes" : "No"; }

// None is written as "No". The reader has no entry for that word and falls back to None, so the
// value survives being saved and read.
const char* leftBarLineText(LeftBarLine l) {
    switch (l) {
        case LeftBarLine::Line: return "Line";
        case LeftBarLine::Brace: return "Brace";
        case LeftBarLine::Accolade: return "Accolade";
        case LeftBarLine::BraceLine: return "BraceLine";
        case LeftBarLine::AccoladeLine: return "AccoladeLine";
        default: return "No";
    }
}

// Expects upper-case text. An unknown word counts as None and raises no message.
LeftBarLine leftBarLineOf(std::string_view upper) {
    if (upper == "LINE") return LeftBarLine::Line;
    if (upper == "BRACE") return LeftBarLine::Brace;
    if (upper == "ACCOLADE") return LeftBarLine::Accolade;
    if (upper == "BRACELINE") return LeftBarLine::BraceLine;
    if (upper == "ACCOLADELINE") return LeftBarLine::AccoladeLine;
    return LeftBarLine::None;
}

// The records in writing order; `values` gives each value, with `cueNames` one record per name.
struct Values {
    // All values are already in their written form, such as "Yes" or "0.70". The designated
    // initializers below need the members in this order, so a new member has to be placed at the
    // same point there.
    std::string extractBy, instrumentId, part, stavesInSystem, stavesInPart, dropInstrName, considerBarMarks, skip,
        count, prefix, sequence, suffix, overwrite, leftBarLine, multipleBarLine, eyeCatch, passAsPage, passLower,
        passUpper, passMiddle, passDeleteFont, passEndings, voice, normalizeRest, singleVoice, cueing, noteSize,
        restSize, slur;
    std::array<std::string, kBeginIndicators> begin;
    std::vector<std::string> cueNames;
};

// Builds the complete profile text. With withExtractBy there are 44 records plus one per cue name,
// without it one fewer: the default profile with two names has 45. InputFiles, Sort and OutputPath
// are written as constants, and the reader passes over them.
std::vector<std::string> records(const std::string& header, const Values& v, bool withExtractBy) {
    std::vector<std::string> l{header, kSection[0], "InputFiles=", "Sort=Yes"};
    if (withExtractBy) l.push_back("ExtractBy=" + v.extractBy);
    for (auto& r : std::vector<std::string>{"InstrumentId=" + v.instrumentId,
                                            "Part=" + v.part,
                                            "StavesInSystem=" + v.stavesInSystem,
                                            "StavesInPart=" + v.stavesInPart,
                                            "DropInstrName=" + v.dropInstrName,
                                            "ConsiderBarMarks=" + v.considerBarMarks,
                                            "Skip=" + v.skip,
                                            "Count=" + v.count,
                                            kSection[1],
                                            "Prefix=" + v.prefix,
                                            "Sequence=" + v.sequence,
                                            "OutputSuffix=" + v.suffix,
                                            "OutputPath=",
                                            "Overwrite=" + v.overwrite,
                                            "LeftBarLine=" + v.leftBarLine,
                                            "MultipleBarLine=" + v.multipleBarLine,
                                            "EyeCatch=" + v.eyeCatch,
                                            kSection[2],
                                            "PassAsPage=" + v.passAsPage,
                                            "PassLowerText=" + v.passLower,
                                            "PassUpperText=" + v.passUpper,
                                            "PassMiddleText=" + v.passMiddle,
                                            "PassDeleteFont=" + v.passDeleteFont,
                                            "PassEndings=" + v.passEndings,
                                            kSection[3],
                                            "Voice=" + v.voice,
                                            "NormalizeRest=" + v.normalizeRest,
                                            "SingleVoice=" + v.singleVoice})
        l.push_back(r);
    for (int i = 0; i < kBeginIndicators; ++i) l.push_back(std::string(kBeginKeys[i]) + "=" + v.begin[i]);
    l.push_back(kSection[4]);
    l.push_back("Cueing=" + v.cueing);
    // An empty list writes no CueName record at all, and the records after this point move with
    // the number of names.
    for (const auto& name : v.cueNames) l.push_back("CueName=" + name);
    l.push_back("CueNoteSize=" + v.noteSize);
    l.push_back("CueRestSize=" + v.restSize);
    l.push_back("CueSlurThickness=" + v.slur);
    l.push_back(kSection[5]);
    return l;
}

using Text = std::string SplitSettings::*;
using Flag = bool SplitSettings::*;
// Pairs an upper-case key with the member it fills, so that text and Yes/No settings can share one
// lookup. A new setting of a known kind needs an entry in the right table, as well as its place in
// Values and records().
template <class M>
using Keys = std::vector<std::pair<const char*, M>>;

// Numbers: a value that is not numeric becomes "0".
const Keys<Text> kNumberKeys{{"INSTRUMENTID", &SplitSettings::instrumentId},
                             {"PART", &SplitSettings::part},
                             {"STAVESINSYSTEM", &SplitSettings::stavesInSystem},
                             {"STAVESINPART", &SplitSettings::stavesInPart},
                             {"SKIP", &SplitSettings::skip},
                             {"COUNT", &SplitSettings::count}};
// Texts taken as they stand (upper-cased).
const Keys<Text> kTextKeys{{"PASSDELETEFONT", &SplitSettings::passDeleteFont},
                           {"CUENOTESIZE", &SplitSettings::cueNoteSize},
                           {"CUERESTSIZE", &SplitSettings::cueRestSize},
                           {"CUESLURTHICKNESS", &SplitSettings::cueSlurThickness}};
// Yes/No: checked exactly when the value is "YES".
const Keys<Flag> kFlagKeys{{"DROPINSTRNAME", &SplitSettings::dropInstrName},
                           {"CONSIDERBARMARKS", &SplitSettings::considerBarMarks},
                           {"OVERWRITE", &SplitSettings::overwrite},
                           {"MULTIPLEBARLINE", &SplitSettings::multipleBarLine},
                           {"EYECATCH", &SplitSettings::eyeCatch},
                           {"PASSASPAGE", &SplitSettings::passAsPage},
                           {"PASSLOWERTEXT", &SplitSettings::passLower},
                           {"PASSUPPERTEXT", &SplitSettings::passUpper},
                           {"PASSMIDDLETEXT", &SplitSettings::passMiddle},
                           {"PASSENDINGS", &SplitSettings::passEndings},
                           {"NORMALIZEREST", &SplitSettings::normalizeRest},
                           {"SINGLEVOICE", &SplitSettings::singleVoice},
                           {"CUEING", &SplitSettings::cueing}};

// The key must already be in upper case, since the comparison is exact. An empty result means that
// the key is not in this table and the next branch should try it.
template <class M>
std::optional<M> find(const Keys<M>& keys, const std::string& key) {
    for (const auto& [name, member] : keys)
        if (key == name) return member;
    return std::nullopt;
}

// Replaces bad input without a message: "Skip=x" is read as "0".
std::string numericOrZero(const std::string& value) { return isNumericText(value) ? value : "0"; }

}  // namespace

// One to five letters, returned in upper case. "b" gives "B" with no message, while "b1" has a
// valid length but fails on the digit and gives "A" with a message. A message is present exactly
// when the text was replaced.
Checked checkPrefix(std::string_view text) {
    std::string v = upperCase(text);
    if (v.empty() || v.size() > 5) return {"A", "Wrong length, assumed A"};
    if (!allOf(v, isLetter)) return {"A", "Invalid character in prefix, assumed A"};
    return {v, std::nullopt};
}

// Two or three digits, kept as text so that the leading zero of "01" is not lost. "1" is too short
// and becomes "01".
Checked checkSequence(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return {"01", "Wrong length, assumed 01"};
    if (!IsDigits(text)) return {"01", "Non-numeric character, assumed 01"};
    return {std::string(text), std::nullopt};
}

// One to three letters or digits, returned in upper case; unlike in the prefix, digits are
// allowed. An empty suffix counts as a wrong length and becomes "MUS".
Checked checkSuffix(std::string_view text) {
    std::string v = upperCase(text);
    if (v.empty() || v.size() > 3) return {"MUS", "Wrong length, assumed MUS"};
    if (!allOf(v, isLetterOrDigit)) return {"MUS", "Invalid character in suffix, assumed MUS"};
    return {v, std::nullopt};
}

// Changes s in place, so a setting without a record keeps the value the caller gave it. When a key
// occurs twice the later record wins, except for cue names, which are added to those already in s.
// The result holds the messages in the order of the lines and is empty when nothing was refused.
std::vector<std::string> readSplitProfile(const std::vector<std::string>& lines, SplitSettings& s,
                                          const CodeLineLookup& lookup) {
    std::vector<std::string> messages;
    auto refuse = [&](const std::string& line, const std::string& why) {
        messages.push_back("Invalid record in KivSplit profile KIVSPLIT.PRO, Record ignored: " + line +
                           (why.empty() ? std::string() : "\r\n" + why));
    };
    // A name part of the extracted files' names: checked as its field checks it.
    auto namePart = [&](std::string& field, Checked checked, const std::string& line) {
        // The field is set even when the text was refused, because the check then supplies the
        // replacement value.
        field = checked.value;
        if (checked.message) refuse(line, *checked.message);
    };
    // Keys upper-cased; the value as written (cue names, begin indicators) and upper-cased.
    constexpr settings::KeyValueRules kRules{.skipFirst = "*"};
    for (const auto& [key, raw, line] : settings::parseKeyValueLines(lines, kRules)) {
        const std::string value = upperCase(raw);
        // Known keys that have no setting behind them. Without this line they would reach the last
        // branch and be reported as invalid records.
        if (key == "INPUTFILES" || key == "SORT" || key == "OUTPUTPATH" || key == "MULTIPLEBARREST") continue;
        if (key == "EXTRACTBY") {
            // Any value other than InstrId selects extraction by part; InstrId leaves the caller's
            // choice as it was.
            if (value != "INSTRID") s.byInstrumentId = false;
        } else if (auto n = find(kNumberKeys, key)) {
            s.*(*n) = numericOrZero(value);
        } else if (key == "PREFIX") {
            namePart(s.prefix, checkPrefix(value), line);
        } else if (key == "SEQUENCE") {
            namePart(s.sequence, checkSequence(value), line);
        } else if (key == "OUTPUTSUFFIX") {
            namePart(s.suffix, checkSuffix(value), line);
        } else if (auto t = find(kTextKeys, key)) {
            s.*(*t) = value;
        } else if (auto f = find(kFlagKeys, key)) {
            s.*(*f) = value == "YES";
        } else if (key == "LEFTBARLINE") {
            s.leftBarLine = leftBarLineOf(value);
        } else if (key == "VOICE") {
            // "No" and any unknown word switch voice separation off and leave lowerVoice
            // untouched, since it has a meaning only while separation is on.
            if (value == "LOWER" || value == "UPPER") {
                s.lowerVoice = value == "LOWER";
                // Depends on the order of the records. StavesInPart is written before Voice, so
                // "StavesInPart=2" followed by "Voice=Lower" ends as 1; a StavesInPart record
                // after Voice would replace that 1 again.
                if (s.lowerVoice) s.stavesInPart.assign(1, '1');  // the lower voice is one staff
                s.voiceSeparation = true;
            } else {
                s.voiceSeparation = false;
            }
        } else if (key == "CUENAME") {
            // Uses the text as written, since upper-casing would turn "1,Soprano" into "1,SOPRANO"
            // in the list and in the next saved profile.
            s.cueNames.push_back(raw);
        } else {
            auto begin = std::find_if(std::begin(kBeginKeys), std::end(kBeginKeys),
                                      [&key = key](const char* k) { return upperCase(k) == key; });
            // The last chance for a key: if it is no begin indicator either, the record is
            // refused. The continue is needed because the index computed below would otherwise lie
            // one past the end of both arrays.
            if (begin == std::end(kBeginKeys)) {
                refuse(line, "");
                continue;
            }
            auto i = static_cast<std::size_t>(begin - std::begin(kBeginKeys));
            s.beginIndicators[i] = raw;
            // The lookup is optional. Without one the tip is cleared, so no tip of an earlier text
            // stays beside the new one.
            s.beginTips[i] = lookup ? lookup(raw) : std::string();
        }
    }
    return messages;
}

// The profile used when the user asks for defaults. It carries no ExtractBy record, so extractBy
// is left empty here and reading the profile keeps the caller's choice. The empty begin texts
// still give records such as "Div=", and the header has no time stamp.
std::vector<std::string> defaultSplitProfile() {
    // clang-format off
    Values v{.extractBy = "",
             .instrumentId = "1", .part = "1", .stavesInSystem = "3", .stavesInPart = "1", .dropInstrName = "No",
             .considerBarMarks = "No", .skip = "0", .count = "99", .prefix = "A", .sequence = "01",
             .suffix = "MUS", .overwrite = "Yes", .leftBarLine = "No", .multipleBarLine = "No", .eyeCatch = "Yes",
             .passAsPage = "Yes", .passLower = "Yes", .passUpper = "Yes", .passMiddle = "No", .passDeleteFont = "",
             .passEndings = "Yes",
             .voice = "No", .normalizeRest = "Yes", .singleVoice = "Yes", .cueing = "No", .noteSize = "0.70",
             .restSize = "0.70", .slur = "0.80", .begin = {}, .cueNames = {"1,Soprano", "2,Piano"}};
    // clang-format on
    return records("* KivSplit default profile", v, false);
}

// Writes the current settings in the form readSplitProfile() understands. The stamp goes only into
// the header, which starts with "*" and is skipped on reading. The tips of the begin indicators
// are not saved, because reading looks them up again from the texts.
std::vector<std::string> splitProfileLines(const SplitSettings& s, std::string_view stamp) {
    Values v{.extractBy = s.byInstrumentId ? "InstrId" : "Part",
             .instrumentId = s.instrumentId,
             .part = s.part,
             .stavesInSystem = s.stavesInSystem,
             .stavesInPart = s.stavesInPart,
             .dropInstrName = yesNo(s.dropInstrName),
             .considerBarMarks = yesNo(s.considerBarMarks),
             .skip = s.skip,
             .count = s.count,
             .prefix = s.prefix,
             .sequence = s.sequence,
             .suffix = s.suffix,
             .overwrite = yesNo(s.overwrite),
             .leftBarLine = leftBarLineText(s.leftBarLine),
             .multipleBarLine = yesNo(s.multipleBarLine),
             .eyeCatch = yesNo(s.eyeCatch),
             .passAsPage = yesNo(s.passAsPage),
             .passLower = yesNo(s.passLower),
             .passUpper = yesNo(s.passUpper),
             .passMiddle = yesNo(s.passMiddle),
             .passDeleteFont = s.passDeleteFont,
             .passEndings = yesNo(s.passEndings),
             .voice = !s.voiceSeparation ? "No" : (s.lowerVoice ? "Lower" : "Upper"),
             .normalizeRest = yesNo(s.normalizeRest),
             .singleVoice = yesNo(s.singleVoice),
             .cueing = yesNo(s.cueing),
             .noteSize = s.cueNoteSize,
             .restSize = s.cueRestSize,
             .slur = s.cueSlurThickness,
             .begin = s.beginIndicators,
             .cueNames = s.cueNames};
    return records("* KivSplit profile " + std::string(stamp), v, true);
}

}  // namespace kiv::companions
