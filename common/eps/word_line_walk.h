// A walk over a file's lines for a tool whose tests can only match a line
// holding one of a few words: it stops at the first lines, at the lines
// holding a word, and at the lines after which the shown percent changes, the
// same percents after the same lines as FileProgress fed every line. The lines
// in between are passed in bulk, their bytes counted without a look at each.
#pragma once

#include "common/eps/eps_lines.h"
#include "common/eps/eps_services.h"
#include "common/eps/word_finder.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kiv::eps {

// Where a walk stops: after `line`, the caller looks at it when `look`, and
// shows `percent` when it is not -1.
struct LineStop {
    EpsLine line;
    bool look = false;      // one of the first lines, or a line holding a word
    std::size_t first = 0;  // its number when it is one of the first lines, else 0
    int percent = -1;
};

class WordLineWalk {
public:
    // The first `firstLines` lines are looked at whatever they hold.
    WordLineWalk(std::string_view bytes, std::span<const std::string_view> words, std::size_t firstLines,
                 SearchWidth width = widestSearch());
    // The next stop; false after the last line.
    bool next(LineStop& stop);

private:
    // The start of the line that holds offset `at` (not before the walk's offset).
    std::size_t lineStart(std::size_t at) const;
    // What the lines from the walk's offset up to `to` (a line start) count.
    std::int64_t counted(std::size_t to) const;
    // The lines before `lookAt` passed in bulk as far as none of them can change the shown percent.
    void passLines(std::size_t lookAt);
    void pass(std::size_t to, std::int64_t counted);
    // The line at the walk's offset read as a line-by-line walk reads it.
    void readLine(LineStop& stop);

    std::string_view bytes_;
    WordFinder finder_;
    std::size_t firstLines_;
    FileProgress progress_;
    EpsLineReader reader_;
    std::size_t at_ = 0;
    std::size_t read_ = 0;  // lines read one by one (counted for the first lines)
    // The start of the last line when it has no end (the text's size when it has):
    // it counts two bytes more than it holds and is never passed in bulk.
    std::size_t lastLine_ = 0;
    std::size_t hit_ = 0;      // the next word's offset
    std::size_t hitLine_ = 0;  // the start of its line
    bool hitKnown_ = false;
    // Up to here the text holds no one-byte line end: its lines count what they hold.
    std::size_t plainTo_ = 0;
    // The bytes passed in bulk and what they counted: how far a next pass may go.
    std::uint64_t passed_ = 0;
    std::int64_t passedCount_ = 0;
};

}  // namespace kiv::eps
