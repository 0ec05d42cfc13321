#include "common/eps/word_line_walk.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiv::eps {
namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Bytes that fill the drawing lines of SCORE's prints ("12685 -19821 l",
// "20.0300 lw", " s"): a word is not looked for by one of them when it has another.
bool common(char c) {
    constexpr std::string_view kCommon = " 0123456789-.lmsw";
    return kCommon.find(c) != std::string_view::npos;
}

}  // namespace

WordFinder::WordFinder(std::span<const std::string_view> words) {
    if (words.size() > kMaxWords) throw std::length_error("WordFinder: more than four words");
    for (std::string_view text : words) {
        if (text.empty()) throw std::invalid_argument("WordFinder: an empty word");
        Word& w = words_[count_++];
        w.text = text;
        w.key = text.size() - 1;
        for (std::size_t k = text.size(); k-- > 0;)
            if (!common(text[k])) {
                w.key = k;
                break;
            }
    }
}

bool WordFinder::matchAt(std::string_view bytes, std::size_t at, std::size_t& start) const {
    for (std::size_t n = 0; n < count_; ++n) {
        const Word& w = words_[n];
        if (bytes[at] != w.text[w.key] || at < w.key) continue;
        std::size_t begin = at - w.key;
        if (bytes.substr(begin, w.text.size()) == w.text) {
            start = begin;
            return true;
        }
    }
    return false;
}

std::size_t WordFinder::find(std::string_view bytes, std::size_t from, std::size_t& plainTo) const {
    const char* p = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t start = 0;
    bool lone = false;  // plainTo is set
    auto loneEnd = [&](std::size_t at) {
        return (p[at] == '\n' && (at == 0 || p[at - 1] != '\r')) ||
               (p[at] == '\r' && (at + 1 == size || p[at + 1] != '\n'));
    };
    // A word found by its key byte begins before the key; one that would begin
    // before `from` is not counted.
    auto found = [&](std::size_t at) { return matchAt(bytes, at, start) && start >= from; };
    auto look = [&](std::size_t at) {
        if (!lone && loneEnd(at)) {
            lone = true;
            plainTo = at;
        }
        return found(at);
    };
    std::size_t i = from;
    if (i == 0 && size > 0 && look(i++)) return start;
#if defined(__SSE2__)
    // Sixteen bytes at a time, with the bytes before and after them for the line ends.
    auto key = [&](std::size_t n) {
        // Four keys always (the first repeated), so the compares need no loop.
        const Word& w = words_[n < count_ ? n : 0];
        return _mm_set1_epi8(count_ > 0 ? w.text[w.key] : '\0');
    };
    const __m128i k0 = key(0), k1 = key(1), k2 = key(2), k3 = key(3);
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    auto load = [&](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)); };
    for (; i + 17 <= size; i += 16) {
        __m128i v = load(i);
        if (!lone) {
            __m128i loneLf = _mm_andnot_si128(_mm_cmpeq_epi8(load(i - 1), cr), _mm_cmpeq_epi8(v, lf));
            __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(load(i + 1), lf), _mm_cmpeq_epi8(v, cr));
            if (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(loneLf, loneCr))); mask != 0) {
                lone = true;
                plainTo = i + static_cast<std::size_t>(std::countr_zero(mask));
            }
        }
        __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, k0), _mm_cmpeq_epi8(v, k1)),
                                    _mm_or_si128(_mm_cmpeq_epi8(v, k2), _mm_cmpeq_epi8(v, k3)));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1)
            if (found(i + static_cast<std::size_t>(std::countr_zero(mask)))) {
                if (!lone) plainTo = i + 16;
                return start;
            }
    }
#endif
    for (; i < size; ++i)
        if (look(i)) {
            if (!lone) plainTo = i + 1;
            return start;
        }
    if (!lone) plainTo = size;
    return size;
}

WordLineWalk::WordLineWalk(std::string_view bytes, std::span<const std::string_view> words, std::size_t firstLines)
    : bytes_(bytes),
      finder_(words),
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
