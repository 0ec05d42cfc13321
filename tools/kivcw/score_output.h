// The SCORE input as KivCW writes it: one output line built up piece by piece
// and written when a separator takes it past 60 characters or a caller ends
// it; the six head lines of the file and the staff head of each voice.
#pragma once

#include "kiv_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace kivcw {

class ScoreOutput {
public:
    // `phWrite`: the output line as one written line, unless it is empty.
    void phWrite();
    // `outputCharacter`: appends a token; a "/" or ";" that takes the line past
    // 60 characters writes it. Nothing else breaks a line.
    void put(std::string_view token);
    // Appends without the line-break test.
    void append(std::string_view text) { line_ += text; }
    // A whole line straight into the files (the closing lines).
    void writeLine(std::string line) { lines_.push_back(std::move(line)); }

    bool lineEmpty() const { return line_.empty(); }
    const std::string& line() const { return line_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::string line_;
    std::vector<std::string> lines_;
};

// Numbers as the language writes them: untrimmed with a blank before a number
// that is not negative (" 3"), trimmed without it.
std::string untrimmed(long value);
std::string trimmed(long value);

// `outputFileHeader`: the six head lines; `createdAt` is the date and time of line 1.
void outputFileHeader(ScoreOutput& out, const KivHeader& header, const std::string& baseName,
                      const std::string& createdAt);

// What the staff head of one voice needs besides the header.
struct VoiceHead {
    int objectStaff = 1;  // k, 1 to 4
    int voiceNumber = 1;  // n, 1 to 4 over the whole file
    char voiceFlag = ' ';
    std::string stacking;  // the option in force (the voice passes may have changed it)
};

// `outputStaffHeader`: brace lines, the "in" line, "0" or "sp 1", the staff line.
void outputStaffHeader(ScoreOutput& out, const KivHeader& header, const VoiceHead& voice);

}  // namespace kivcw
