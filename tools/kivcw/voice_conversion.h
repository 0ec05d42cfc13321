// The conversion of the voices of one keyboard-input file: for each voice a
// comment line, the numbering of its note positions, its staff head, and five
// passes over all bars (pitches, durations, marks, beams, slurs with brackets
// and triplets), each pass one section of SCORE input.
#pragma once

#include "bar_record.h"
#include "kiv_file.h"
#include "score_output.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kivcw {

// Thrown where the conversion ends: the critical message that ends the program.
struct ConversionEnd {
    std::string message;
};

using Information = std::function<void(const std::string&)>;

class VoiceConversion {
public:
    VoiceConversion(KivHeader header, std::string_view file, ScoreOutput& out, Information info);

    // `processVoice`: converts the voice of `voiceFlag`, the `voiceOrdinal`-th
    // converted on object staff `objectStaff`.
    void processVoice(int objectStaff, int voiceOrdinal, char voiceFlag);

    const KivHeader& header() const { return header_; }

private:
    // Voice passes.
    void checkStacking();
    void readEn();
    void loadBar(int bar);
    void stackingMark();
    int unitAt(int p) const { return unit_[static_cast<std::size_t>(bar_)][static_cast<std::size_t>(p)]; }
    int lastUnit() const;
    void separator();  // "/" before an item, unless the line is empty
    [[noreturn]] void staffBarEnd(const std::string& what) const;

    // Pitches and durations.
    void editNotesRests();
    void editDurations();
    void lowerTimeCheck();
    // Marks.
    void editMarks();
    void outputHairpin(const std::string& code, const std::string& rangeCode, int unit);
    // Beams.
    void editBeams();
    int beamEnd(int begin) const;
    bool quarterTriplet(int p) const;
    void editBeamsGrace();
    int countGraceNotes(int p) const;
    // Slurs, brackets and quarter-note triplets.
    void editSlurs();
    void editBrackets();
    void outputBracket(int p, const std::string& code, const std::string& direction, int length);
    void editTripletQE();
    std::string curveEnd(int unit) const;

    KivHeader header_;
    std::string_view file_;
    ScoreOutput& out_;
    Information info_;
    BarModel model_;
    std::array<std::array<int, kPositions + 1>, 10> unit_{};  // bars 0 to 9
    int voiceNumber_ = 0;
    int recordSlot_ = 0;
    int voiceOrdinal_ = 0;
    int objectStaff_ = 0;
    char voiceFlag_ = ' ';
    int bar_ = 0;
    bool hairpinMinus_ = false;
    bool markMinus_ = false;
};

// Steps of the conversion after the output files are open: the head lines,
// every voice in order (object staves 1 to 4, within one the voice flags 4 to
// 1), the STM lines when `stm`, the left-bar lines and the 128 end-of-file
// lines. `ending` is the message that stopped it; the lines are those written
// up to then.
struct Conversion {
    std::vector<std::string> lines;
    std::string ending;
};
Conversion convertKeyboardInput(const KivHeader& header, std::string_view file, const std::string& baseName,
                                const std::string& createdAt, bool stm, const Information& info);

// The leading number of the second and third characters of a mark code ("<3" gives 3).
int markNumber(const std::string& code);

}  // namespace kivcw
