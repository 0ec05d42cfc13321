#include "common/eps/line_tokenizer.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiv::eps {

namespace {

#if defined(__SSE2__)
template <class Word>
Word load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The bytes of a line of 1 to 16 bytes in a block, zero past its end; no byte
// past the line's end is read.
__m128i shortBlock(const char* p, std::size_t size) {
    std::uint64_t low = 0, high = 0;
    if (size >= 8) {
        low = load<std::uint64_t>(p);
        if (size > 8) high = load<std::uint64_t>(p + size - 8) >> (8 * (16 - size));
    } else if (size >= 4) {
        low = load<std::uint32_t>(p) | static_cast<std::uint64_t>(load<std::uint32_t>(p + size - 4))
                                           << (8 * (size - 4));
    } else {
        auto byte = [&](std::size_t i) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        };
        low = byte(0) | byte(size / 2) | byte(size - 1);
    }
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

struct ByteMasks {
    unsigned blanks = 0;
    unsigned opens = 0;  // "(" and "%"
};

ByteMasks masksOf(__m128i v) {
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i open = _mm_set1_epi8('(');
    const __m128i percent = _mm_set1_epi8('%');
    return {
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank))),
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, percent))))};
}

// The tokens of a short plain line: 1 to 32 bytes, the first no blank, no "("
// or "%" anywhere. Its tokens are then the runs of bytes other than the blank,
// found from one bit a byte. False (nothing given) for another line.
template <class Add>
bool plainShortLine(std::string_view line, Add& add) {
    const std::size_t size = line.size();
    if (size == 0 || size > 32 || line.front() == ' ') return false;
    ByteMasks m;
    if (size <= 16) {
        m = masksOf(shortBlock(line.data(), size));
    } else {
        // Two blocks: the first sixteen bytes and the last sixteen.
        ByteMasks first = masksOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data())));
        ByteMasks last = masksOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + size - 16)));
        m = {first.blanks | last.blanks << (size - 16), first.opens | last.opens << (size - 16)};
    }
    if (m.opens != 0) return false;
    const unsigned others = ~m.blanks & ((2u << (size - 1)) - 1);
    for (unsigned starts = others & ~(others << 1); starts != 0; starts &= starts - 1) {
        auto from = static_cast<unsigned>(std::countr_zero(starts));
        unsigned after = m.blanks >> from;
        std::size_t length = after != 0 ? static_cast<std::size_t>(std::countr_zero(after)) : size - from;
        add(line.substr(from, length));
    }
    return true;
}
#else
template <class Add>
bool plainShortLine(std::string_view, Add&) {
    return false;
}
#endif

// The tokens of a line one after the other to `add` (a view each); the one
// walk behind both forms of tokenize.
template <class Add>
void eachToken(std::string_view line, FontState* font, Add&& add) {
    bool inFont = font && font->inFont;
    if ((!line.empty() && line.front() == '%') || inFont) {
        if (font && line.find("%%EndFont") != std::string_view::npos) font->inFont = false;
        add(line);
        return;
    }
    if (plainShortLine(line, add)) return;
    // The line is read as if one blank followed it, so that the last token
    // always ends at a blank: a token reaching `end` ends there, and blanks
    // reaching it end the line.
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* at = begin;
    for (;;) {
        const char* from = at;
        if (at != end && *at == '(') {
            while (at != end && *at != ')') at += (*at == '\\' && at + 1 != end && at[1] == ')') ? 2 : 1;
            if (at == end) {
                // Not closed on its line: the string is the rest of the line.
                add(std::string_view(from, static_cast<std::size_t>(end - from)));
                return;
            }
            ++at;  // the ")" belongs to the string
        } else {
            while (at != end && *at != ' ') ++at;
        }
        add(std::string_view(from, static_cast<std::size_t>(at - from)));
        while (at != end && *at == ' ') ++at;
        if (at == end || *at == '%') return;
    }
}

}  // namespace

void tokenize(std::string_view line, std::vector<std::string_view>& tokens, FontState* font) {
    tokens.clear();
    eachToken(line, font, [&](std::string_view token) { tokens.push_back(token); });
}

void tokenize(std::string_view line, LineTokens& tokens, FontState* font) {
    std::size_t count = 0;
    eachToken(line, font, [&](std::string_view token) {
        if (count < LineTokens::kKept) tokens.first[count] = token;
        ++count;
    });
    tokens.count = count;
}

std::vector<std::string> stackLine(std::string_view line, FontState* font) {
    std::vector<std::string_view> views;
    tokenize(line, views, font);
    return {views.begin(), views.end()};
}

}  // namespace kiv::eps
