#include "common/eps/word_line_walk.h"

#include <algorithm>
#include <bit>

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
    for (std::string_view text : words) {
        if (text.empty() || count_ == kMaxWords) continue;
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

std::size_t WordFinder::find(std::string_view bytes, std::size_t from) const {
    const std::size_t size = bytes.size();
    std::size_t start = 0;
    // A word found by its key byte begins before the key; one that would begin
    // before `from` is not counted.
    auto found = [&](std::size_t at) { return matchAt(bytes, at, start) && start >= from; };
    std::size_t i = from;
#if defined(__SSE2__)
    __m128i keys[kMaxWords];
    for (std::size_t n = 0; n < count_; ++n) keys[n] = _mm_set1_epi8(words_[n].text[words_[n].key]);
    for (; i + 16 <= size; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        __m128i hits = _mm_setzero_si128();
        for (std::size_t n = 0; n < count_; ++n) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, keys[n]));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1)
            if (found(i + static_cast<std::size_t>(std::countr_zero(mask)))) return start;
    }
#endif
    for (; i < size; ++i)
        if (found(i)) return start;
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
    while (at > at_ && !isLineEnd(bytes_[at - 1])) --at;
    return at;
}

void WordLineWalk::skipTo(std::size_t to) {
    if (to <= at_) return;
    // Each line counts its length + 2: its bytes, and one more for a one-byte end.
    progress_.skipped(static_cast<std::int64_t>(to - at_ + countLineEnds(bytes_.substr(at_, to - at_)).singles));
    at_ = to;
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
                hit_ = finder_.find(bytes_, at_);
                hitLine_ = hit_ < size ? lineStart(hit_) : size;
                hitKnown_ = true;
            }
            // The lines before the next one to look at are passed in bulk as
            // far as no line of them can reach the bound: a line counts at most
            // two bytes for each it holds (an empty line and its one-byte end),
            // so none ends within (untilBound - 1) / 2 bytes of the walk's offset.
            const std::size_t lookAt = std::min(hitLine_, lastLine_);
            const std::int64_t room = progress_.untilBound();
            if (room > 2 && lookAt > at_) {
                const auto gap = static_cast<std::uint64_t>((room - 1) / 2);
                if (gap >= lookAt - at_) {
                    skipTo(lookAt);
                } else {
                    std::size_t reach = at_ + static_cast<std::size_t>(gap);
                    // The LF of a CR LF belongs to the line the CR ends.
                    if (reach > at_ && bytes_[reach] == '\n' && bytes_[reach - 1] == '\r') --reach;
                    skipTo(lineStart(reach));
                }
            }
            if (at_ >= size) break;
        }
        readLine(stop);
        if (stop.look || stop.percent >= 0) return true;
    }
    return false;
}

}  // namespace kiv::eps
