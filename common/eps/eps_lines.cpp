#include "common/eps/eps_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiv::eps {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// The bytes of `v` that are zero have their high bit set; above the lowest
// such byte others may be flagged too, the lowest flag is always a zero byte.
constexpr std::uint64_t zeroBytes(std::uint64_t v) { return (v - kOnes) & ~v & kHighs; }

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::size_t EpsLineReader::lineEnd(std::size_t from) const {
    const char* data = bytes_.data();
    const std::size_t size = bytes_.size();
    std::size_t at = from;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: the lowest byte that is CR or LF.
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + at, 8);
            std::uint64_t hits = zeroBytes(word ^ (kOnes * '\r')) | zeroBytes(word ^ (kOnes * '\n'));
            if (hits != 0) return at + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
        }
    }
    while (at < size && !isLineEnd(data[at])) ++at;
    return at;
}

bool EpsLineReader::next(EpsLine& line) {
    const std::size_t size = bytes_.size();
    if (at_ >= size) return false;
    std::size_t end = lineEnd(at_);
    if (end == size) {
        line = {bytes_.substr(at_), {}};
        at_ = size;
        return true;
    }
    const char* data = bytes_.data();
    std::size_t after = end + 1;
    if (data[end] == '\r' && after < size && data[after] == '\n') ++after;
    line = {std::string_view(data + at_, end - at_), std::string_view(data + end, after - end)};
    at_ = after;
    return true;
}

LineEndCount countLineEnds(std::string_view bytes) {
    const char* p = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t ends = 0, pairs = 0;  // CRs and LFs; CRs followed by an LF
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, each byte's count kept in a byte of its own
    // until it could pass 255; the LFs of CR LF pairs found one byte on.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    auto total = [&](__m128i counts) {
        __m128i sums = _mm_sad_epu8(counts, zero);
        return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
               static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    };
    while (i + 17 <= size) {
        __m128i endCounts = zero, pairCounts = zero;
        for (int round = 0; round < 255 && i + 17 <= size; ++round, i += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
            __m128i crs = _mm_cmpeq_epi8(v, cr);
            __m128i either = _mm_or_si128(crs, _mm_cmpeq_epi8(v, lf));
            endCounts = _mm_sub_epi8(endCounts, either);
            pairCounts = _mm_sub_epi8(pairCounts, _mm_and_si128(crs, _mm_cmpeq_epi8(next, lf)));
        }
        ends += total(endCounts);
        pairs += total(pairCounts);
    }
#endif
    for (; i < size; ++i) {
        if (p[i] != '\r' && p[i] != '\n') continue;
        ++ends;
        if (p[i] == '\r' && i + 1 < size && p[i + 1] == '\n') ++pairs;
    }
    return {ends - pairs, ends - 2 * pairs};
}

std::vector<EpsLine> splitEpsLines(std::string_view bytes) {
    std::vector<EpsLine> lines;
    // SCORE's lines are short (16 to 17 bytes on average with their ends): a
    // first guess of the count saves the regrowing.
    lines.reserve(bytes.size() / 16 + 1);
    const char* p = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t start = 0;  // of the line being read
    // The line ends at the CR or LF at `at` (at or after its start).
    auto ends = [&](std::size_t at) {
        std::size_t after = at + 1;
        if (p[at] == '\r' && after < size && p[after] == '\n') ++after;
        lines.push_back({std::string_view(p + start, at - start), std::string_view(p + at, after - at)});
        start = after;
    };
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: each CR and LF in turn; the LF of a CR LF taken
    // with its CR lies before the next line's start and is passed.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; at + 16 <= size; at += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        auto found =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        for (; found != 0; found &= found - 1)
            if (std::size_t end = at + static_cast<std::size_t>(std::countr_zero(found)); end >= start) ends(end);
    }
#endif
    for (at = std::max(at, start); at < size; ++at)
        if (isLineEnd(p[at])) {
            ends(at);
            at = start - 1;
        }
    if (start < size) lines.push_back({bytes.substr(start), {}});
    return lines;
}

std::string joinEpsLines(const std::vector<EpsLine>& lines) {
    std::string bytes;
    for (const EpsLine& line : lines) appendLine(bytes, line);
    return bytes;
}

}  // namespace kiv::eps
