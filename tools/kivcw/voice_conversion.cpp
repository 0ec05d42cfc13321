/*
 * Converts the voices of one input file in turn and collects the output lines.
 * convertKeyboardInput writes the head lines and calls processVoice for each nonblank voice flag;
 * that numbers the note positions, writes the staff head and then goes through the bars once per
 * pass, reloading the bar model each time. The edit steps share the current bar, the model and the
 * unit table, so readEn and loadBar have to run before them. A ConversionEnd thrown at any depth
 * stops everything, and its message is returned with the lines written so far.
 */
#include "voice_conversion.h"

#include "common/vb_numbers.h"

namespace kivcw {

VoiceConversion::VoiceConversion(KivHeader header, std::string_view file, ScoreOutput& out, Information info)
    : header_(std::move(header)), file_(file), out_(out), info_(std::move(info)) {}

// The size test keeps substr from throwing on an empty code; a code without a second character
// counts as 0.
int markNumber(const std::string& code) { return code.size() < 2 ? 0 : numericValue(code.substr(1, 2)); }

void VoiceConversion::checkStacking() {
    struct Rule {
        int staves;
        bool (*applies)(const std::string&);
        const char* message;
    };
    static const Rule rules[] = {
        {1, [](const std::string& s) { return s != "ALL" && s != "1  "; },
         "Assumed stacking option 1 for one object staff"},
        {2, [](const std::string& s) { return s == "21 "; }, "Assumed stacking option 1 for two object staves"},
        {3, [](const std::string& s) { return s == "2  "; }, "Assumed stacking option 1 for three object staves"},
        {4, [](const std::string& s) { return s == "21 "; }, "Assumed stacking option 1 for four object staves"},
    };
    for (const Rule& rule : rules) {
        // The replacement is stored in header_, so later voices find "1  ", match no rule and do
        // not repeat the message.
        if (rule.staves != header_.objectStaffCount || !rule.applies(header_.stacking)) continue;
        info_(rule.message);
        header_.stacking = "1  ";
    }
}

void VoiceConversion::processVoice(int objectStaff, int voiceOrdinal, char voiceFlag) {
    objectStaff_ = objectStaff;
    voiceOrdinal_ = voiceOrdinal;
    voiceFlag_ = voiceFlag;
    ++voiceNumber_;
    // Records are stored in reverse: voice 1 reads slot 4 and voice 4 reads slot 1.
    recordSlot_ = 5 - voiceNumber_;
    checkStacking();
    std::string comment = "* ----- voice" + untrimmed(voiceNumber_);
    // Has to precede the substr calls: for voice 5 pair would be 0 and pair - 2 would wrap around.
    if (voiceNumber_ >= 5) throw ConversionEnd{"Internal error. Erase .KIV file and restart"};
    // Each voice owns two characters, counted from the right. In "    D1U1" voice 1 has pair 8 and
    // reads "U" and "1" at indexes 6 and 7; voice 2 reads "D" and "1".
    std::size_t pair = static_cast<std::size_t>(2 * (5 - voiceNumber_));
    comment += " ----- stems " + header_.stemObject.substr(pair - 2, 1) + " ----- object " +
               header_.stemObject.substr(pair - 1, 1) + " " + std::string(28, '-');
    out_.append(comment);
    out_.phWrite();
    hairpinMinus_ = markMinus_ = false;
    readEn();
    outputStaffHeader(out_, header_, {objectStaff_, voiceNumber_, voiceFlag_, header_.stacking});

    // Runs one step over all bars and closes the section with ";". With barSeparators each bar but
    // the last ends its line with "/"; without it the items of all bars run on, and a pass with no
    // items leaves a lone ";".
    auto pass = [&](auto convert, bool barSeparators) {
        for (int b = 1; b <= header_.barCount; ++b) {
            loadBar(b);
            convert();
            if (barSeparators && b < header_.barCount) {
                out_.put("/");
                out_.phWrite();
            }
        }
        out_.put(";");
        out_.phWrite();
    };
    pass(
        [&] {
            editNotesRests();
            stackingMark();
        },
        true);
    pass([&] { editDurations(); }, true);
    pass([&] { editMarks(); }, false);
    pass([&] { editBeams(); }, false);
    pass(
        [&] {
            editSlurs();
            editBrackets();
            editTripletQE();
        },
        false);
}

void VoiceConversion::stackingMark() {
    auto mark = [&](const std::string& m) {
        out_.put("/");
        out_.append(m);
    };
    const std::string& s = header_.stacking;
    if (s == "1  ") {
        if (voiceOrdinal_ == 1) mark("m1");
    } else if (s == "ALL") {
        if (voiceNumber_ == 1) mark(std::string(1, 'm').append(trimmed(header_.objectStaffCount)));
    } else if (s == "2  ") {
        if (objectStaff_ == 1 || objectStaff_ == 3) mark("m2");
    } else if (objectStaff_ == 1) {
        mark("m2");
    } else if (objectStaff_ == 3) {
        mark("m1");
    }
}

void VoiceConversion::loadBar(int bar) {
    bar_ = bar;
    if (!readBar(barRecord(file_, bar, recordSlot_), model_))
        throw ConversionEnd{"Data corruption in KIV file. Caused by voice/bar" + untrimmed(voiceNumber_) +
                            untrimmed(bar)};
}

void VoiceConversion::readEn() {
    int u = 0;
    for (int b = 1; b <= header_.barCount; ++b) {
        loadBar(b);
        for (int p = 1; p <= kPositions; ++p) {
            int& entry = unit_[static_cast<std::size_t>(b)][static_cast<std::size_t>(p)];
            entry = 0;
            for (int r = 1; r <= kRows; ++r) {
                int v = model_.grid[p][r];
                // Values 1 to 10 make a position count as a note. The break gives a chord one
                // unit, however many rows it fills, and positions without such a value stay 0.
                // Numbers run on across bars.
                if (v >= 1 && v <= 10) {
                    entry = ++u;
                    break;
                }
            }
        }
    }
    if (u >= 99) throw ConversionEnd{"Too many note positions in staff. Unit=" + untrimmed(u) + ". Aborted"};
}

int VoiceConversion::lastUnit() const {
    int last = 0;
    for (int b = 1; b <= header_.barCount; ++b)
        for (int p = 1; p <= kPositions; ++p)
            if (int u = unit_[static_cast<std::size_t>(b)][static_cast<std::size_t>(p)]; u != 0) last = u;
    return last;
}

void VoiceConversion::separator() {
    if (!out_.lineEmpty()) out_.put("/");
}

void VoiceConversion::staffBarEnd(const std::string& what) const {
    throw ConversionEnd{"Staff/bar=" + untrimmed(objectStaff_) + "/" + untrimmed(bar_) + " - " + what + ". Aborted"};
}

}  // namespace kivcw

namespace kivcw {

Conversion convertKeyboardInput(const KivHeader& header, std::string_view file, const std::string& baseName,
                                const std::string& createdAt, bool stm, const Information& info) {
    ScoreOutput out;
    Conversion result;
    try {
        outputFileHeader(out, header, baseName, createdAt);
        VoiceConversion voices(header, file, out, info);
        for (int k = 1; k <= 4; ++k) {
            int ordinal = 0;
            const std::string& flags = header.staves[static_cast<std::size_t>(k - 1)].flags;
            // Flags are taken from the last to the first, and blanks do not advance the ordinal.
            // "U D " makes the D voice number 1 and the U voice number 2.
            for (int f = 4; f >= 1; --f) {
                char flag = flags[static_cast<std::size_t>(f - 1)];
                if (flag != ' ') voices.processVoice(k, ++ordinal, flag);
            }
        }
        out.phWrite();
        if (stm) {
            const std::string& field = header.stemObject;
            // Writes one line per "U" in the field, with the character after it: "    D1U1" gives
            // "stm1".
            for (std::size_t p = field.find('U'); p != std::string::npos; p = field.find('U', p + 1))
                out.writeLine("stm" + field.substr(p + 1, 1));
        }
        if (header.leftBar != " " && header.objectStaffCount >= 1)
            for (const char* line : {"* force left bar line at 0", "I 4", "3 0", "   ", "X  "}) out.writeLine(line);
        for (int i = 0; i < 128; ++i) out.writeLine("\x1A");
    } catch (const ConversionEnd& end) {
        result.ending = end.message;
    }
    // Takes finished lines alone; text still in the line buffer when an ending was thrown is
    // dropped.
    result.lines = out.lines();
    return result;
}

}  // namespace kivcw
