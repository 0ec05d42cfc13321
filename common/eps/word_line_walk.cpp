#include "common/eps/word_line_walk.h"

#include <algorithm>

namespace kiv::eps {
namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

WordLineWalk::WordLineWalk(std::string_view bytes, std::span<const std::string_view> words, std::size_t firstLines,
                           SearchWidth width)
    : bytes_(bytes),
      finder_(words, width),
      firstLines_(firstLines),
      progress_(static_cast<std::int64_t>(bytes.size())),
      reader_(bytes) {
    lastLine_ = bytes.size();
    if (!bytes.empty() && !isLineEnd(bytes.back()))
        while (lastLine_ > 0 && !isLineEnd(bytes[lastLine_ - 1])) --lastLine_;
}

std::size_t WordLineWalk::lineStart(std::size_t at) const {
    // The LF of a CR LF belongs to the line the CR ends.
    if (at > at_ && at < bytes_.size() && bytes_[at] == '\n' && bytes_[at - 1] == '\r') --at;
    while (at > at_ && !isLineEnd(bytes_[at - 1])) --at;
    return at;
}

void WordLineWalk::pass(std::size_t to, std::int64_t counted) {
    progress_.skipped(counted);
    passed_ += to - at_;
    passedCount_ += counted;
    at_ = to;
}

std::int64_t WordLineWalk::counted(std::size_t to) const {
    // Each line counts its length + 2: its bytes, and one more for a one-byte end.
    if (to <= plainTo_) return static_cast<std::int64_t>(to - at_);
    return static_cast<std::int64_t>(to - at_ + countLineEnds(bytes_.substr(at_, to - at_)).singles);
}

void WordLineWalk::passLines(std::size_t lookAt) {
    const std::int64_t room = progress_.untilBound();
    if (room <= 2 || lookAt <= at_) return;
    const std::size_t limit = lookAt - at_;
    // Where the ends are CR LF alone a line counts its bytes: the first line to
    // reach the bound is the one that holds the byte before it.
    {
        std::size_t to =
            static_cast<std::uint64_t>(room) > limit ? lookAt : lineStart(at_ + static_cast<std::size_t>(room) - 1);
        if (to <= plainTo_) {
            pass(to, static_cast<std::int64_t>(to - at_));
            return;
        }
    }
    // A line counts at most two bytes for each it holds (an empty line and its
    // one-byte end): no line ends within (room - 1) / 2 bytes of the walk's
    // offset with a count that reaches the bound.
    const auto safe = static_cast<std::uint64_t>((room - 1) / 2);
    if (safe >= limit) {
        pass(lookAt, counted(lookAt));
        return;
    }
    // Further, as far as the count of the lines passed so far lets one expect,
    // when the count of the lines up to there stays below the bound.
    const double perByte = passed_ > 0 ? static_cast<double>(passedCount_) / static_cast<double>(passed_) : 1.0;
    const double guess = static_cast<double>(room - 1) / perByte * 0.98;
    if (guess > static_cast<double>(safe)) {
        std::size_t to =
            guess >= static_cast<double>(limit) ? lookAt : lineStart(at_ + static_cast<std::size_t>(guess));
        if (std::int64_t c = counted(to); c < room) {
            pass(to, c);
            return;
        }
    }
    std::size_t to = lineStart(at_ + static_cast<std::size_t>(safe));
    pass(to, counted(to));
}

void WordLineWalk::readLine(LineStop& stop) {
    const std::size_t start = at_;
    reader_.seek(start);
    reader_.next(stop.line);
    at_ = reader_.at();
    ++read_;
    stop.first = read_ <= firstLines_ ? read_ : 0;
    stop.look = stop.first != 0 || (hitKnown_ && hit_ >= start && hit_ < start + stop.line.text.size());
    stop.percent = progress_.line(stop.line.text.size());
}

bool WordLineWalk::next(LineStop& stop) {
    const std::size_t size = bytes_.size();
    while (at_ < size) {
        if (read_ >= firstLines_) {
            if (!hitKnown_ || hit_ < at_) {
                hit_ = finder_.find(bytes_, at_, plainTo_);
                hitLine_ = hit_ < size ? lineStart(hit_) : size;
                hitKnown_ = true;
            }
            passLines(std::min(hitLine_, lastLine_));
            if (at_ >= size) break;
        }
        readLine(stop);
        if (stop.look || stop.percent >= 0) return true;
    }
    return false;
}

}  // namespace kiv::eps
