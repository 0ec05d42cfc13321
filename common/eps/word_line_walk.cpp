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

#if defined(__SSE2__)
namespace {

// The bytes of a block equal to one of the keys, as a bit mask.
template <std::size_t N>
unsigned keyMask(__m128i v, const __m128i* keys) {
    __m128i hits = _mm_cmpeq_epi8(v, keys[0]);
    for (std::size_t n = 1; n < N; ++n) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, keys[n]));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

}  // namespace
#endif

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
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixteen bytes at a time. In a text of CR LF ends alone the LFs are the CRs
    // one byte on: where they are not, a one-byte end is near.
    __m128i keys[kMaxWords];
    std::size_t distinct = 0;
    for (std::size_t n = 0; n < count_; ++n) {
        const char k = words_[n].text[words_[n].key];
        bool seen = false;
        for (std::size_t m = 0; m < n; ++m) seen = seen || words_[m].text[words_[m].key] == k;
        if (!seen) keys[distinct++] = _mm_set1_epi8(k);
    }
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    unsigned crBefore = 0;  // a CR ended the bytes before the block
    bool hit = false;
    // The blocks with the keys compared as unrolled code: one loop for each count of keys.
    auto blocks = [&]<std::size_t N>() {
        for (; i + 16 <= size; i += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            if (!lone) {
                auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
                auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
                if (lfs != (((crs << 1) | crBefore) & 0xFFFFu)) {
                    // The bytes before the block's first were all of whole CR LF
                    // ends or no end; the CR just before it may have been alone.
                    lone = true;
                    plainTo = i > from ? i - 1 : i;
                }
                crBefore = crs >> 15;
            }
            if constexpr (N > 0)
                for (unsigned hits = keyMask<N>(v, keys); hits != 0; hits &= hits - 1)
                    if (found(i + static_cast<std::size_t>(std::countr_zero(hits)))) {
                        if (!lone) plainTo = i;
                        hit = true;
                        return;
                    }
        }
    };
    switch (distinct) {
        case 0: blocks.template operator()<0>(); break;
        case 1: blocks.template operator()<1>(); break;
        case 2: blocks.template operator()<2>(); break;
        case 3: blocks.template operator()<3>(); break;
        default: blocks.template operator()<4>(); break;
    }
    if (hit) return start;
    if (!lone && crBefore != 0 && (i == size || p[i] != '\n')) {
        lone = true;
        plainTo = i - 1;
    }
#endif
    for (; i < size; ++i) {
        if (!lone && loneEnd(i)) {
            lone = true;
            plainTo = i;
        }
        if (found(i)) {
            if (!lone) plainTo = i;
            return start;
        }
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
