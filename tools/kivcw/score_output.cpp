/*
 * Collects the SCORE text as a list of lines and writes the opening lines of the whole output and
 * of each voice's staff. Tokens gather in one pending line until phWrite moves it to the list.
 * Code that builds a whole line must therefore call phWrite after it, or the next text joins on.
 * The staff header combines the file's header values with those of the voice at hand.
 */
#include "score_output.h"

#include "common/vb_numbers.h"

namespace kivcw {
namespace {

constexpr std::size_t kLineBreakLength = 60;

std::string rightTrimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// "t3 4" for "3/4  "; "COM" for "COM  ".
std::string timePart(const std::string& timeText) {
    // "12/16" becomes "t12 16"; a text without a slash is passed on without its trailing blanks.
    std::size_t q = timeText.find('/');
    if (q == std::string::npos) return rightTrimmed(timeText);
    std::string part(1, 't');
    part += timeText.substr(0, q);
    part += ' ';
    part += rightTrimmed(timeText.substr(q + 1, 3));
    return part;
}

// The stacking text and the number of used object staves c choose the lines. "2  " with four
// staves gives two lines, starting "14 1" and "14 3"; with one staff it gives none.
void braceLines(ScoreOutput& out, const std::string& stacking, int c, const std::string& l) {
    auto line = [&](std::string text) {
        out.append(text);
        out.phWrite();
    };
    if (stacking == "1  ") {
        line("14 1 0 1 " + l);
    } else if (stacking == "2  ") {
        if (c > 1) line("14 1 0 2 " + l);
        if (c == 4) line("14 3 0 2 " + l);
    } else if (stacking == "21 ") {
        if (c > 1) line("14 1 0 2 " + l);
    } else if (stacking == "ALL") {
        // No blank is needed after the 0, since untrimmed brings its own: three staves and bar "8"
        // give "14 1 0 3 8".
        line("14 1 0" + untrimmed(c) + " " + l);
    }
}

}  // namespace

void ScoreOutput::phWrite() {
    if (line_.empty()) return;
    lines_.push_back(std::move(line_));
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    line_.clear();
}

void ScoreOutput::put(std::string_view token) {
    line_ += token;
    // Breaks come only after a "/" or ";" passed as a token of its own, so an item is not split
    // and a line may run past the limit.
    if ((token == "/" || token == ";") && line_.size() > kLineBreakLength) phWrite();
}

// untrimmed(1) is " 1", with a blank in the sign's place; trimmed(1) is "1".
std::string untrimmed(long value) { return kiv::vbStr(static_cast<double>(value)); }
std::string trimmed(long value) { return kiv::vbPlain(static_cast<double>(value)); }

void outputFileHeader(ScoreOutput& out, const KivHeader& h, const std::string& baseName, const std::string& createdAt) {
    const std::string lines[] = {
        "* KivC output created at " + createdAt,
        "* KivInput " + baseName + ".KIV " + h.origin,
        "* Voices=" + trimmed(h.voiceCount) + ", ObjStaves=" + trimmed(h.objectStaffCount) +
            ", bars=" + trimmed(h.barCount) + ", stems/object=" + h.stemObject + ", Stacking=" + h.stacking,
        "t 1 1 18 0  1",
        "_24" + baseName,
        "zu20",
    };
    for (const std::string& line : lines) {
        out.append(line);
        out.phWrite();
    }
}

void outputStaffHeader(ScoreOutput& out, const KivHeader& h, const VoiceHead& v) {
    const ObjectStaff& staff = h.staves[static_cast<std::size_t>(v.objectStaff - 1)];
    int c = h.objectStaffCount;
    // Only voice 1 writes the brace lines, and the same condition adds the "m" item with the staff
    // count to its line below.
    bool braced = v.voiceNumber == 1 && h.leftBar != " " && c >= 1;
    if (braced) braceLines(out, v.stacking, c, h.leftBar);
    out.append("in" + untrimmed(v.objectStaff) + " 0 0 " + staff.staffValue);
    out.phWrite();
    out.append(v.voiceNumber == 1 ? "0" : "sp 1");
    out.phWrite();

    std::string line(1, 's');
    line += v.voiceFlag;
    line += '/';
    if (braced) {
        line += 'm';
        line += trimmed(c);
        line += '/';
    }
    // The clef and signatures come with the first voice converted on this object staff.
    std::size_t p = static_cast<std::size_t>(2 * (5 - v.voiceNumber));
    // The pairs run from voice 4 to voice 1, so p is 8 for voice 1 and 6 for voice 2, and lower
    // voices stand to the right. In "    D1U1" voice 2 finds its staff 1 again further on and
    // leaves the clef to voice 1.
    char object = h.stemObject[p - 1];
    if (h.stemObject.find(object, p) == std::string::npos) {
        line += staff.clefCode + "/";
        if (h.signatureFlag == "YES" && h.keyField != "  ") line += "k" + h.keyField + "/";
        // With clef "BA" and key "2S" the line continues "BA/k2S/-TR/".
        if (staff.clefCode != "TR") line += "-TR/";
        if (h.signatureFlag == "YES") line += timePart(h.timeText) + "/";
    }
    out.append(line);
    out.phWrite();
}

}  // namespace kivcw
