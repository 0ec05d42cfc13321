/*
 * Searches a text for the first of up to four words and, in the same pass, for the first CR or LF
 * that is not part of a CR LF pair. The constructor picks one key byte for each word and a chunk
 * search to suit the processor. find lets that search skip chunks holding neither a key byte nor
 * an odd line end, and matchAt then compares the whole word around each key byte. Bytes that fill
 * no whole chunk are stepped through singly.
 */
#include "common/eps/word_finder.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__GNUC__) || defined(__clang__)
#include <immintrin.h>
// Set only for GCC and Clang, whose target attribute and processor builtins the AVX2 code uses.
// Where it is not defined, #if reads it as 0.
#define KIV_EPS_AVX2 1
#endif
#endif

namespace kiv::eps {
namespace {

// The searches below read four blocks of 16 bytes or two of 32 and return one bit a byte in 64
// bits, so this must stay 64.
constexpr std::size_t kChunk = WordFinder::kChunk;
using Chunk = WordFinder::Chunk;
using Blocks = WordFinder::Blocks;

// Bytes that fill the drawing lines of SCORE's prints ("12685 -19821 l",
// "20.0300 lw", " s"): a word is not looked for by one of them when it has another.
bool common(char c) {
    // Adding or removing a byte here changes only which key a word gets, and so the speed; matchAt
    // still compares the full word.
    constexpr std::string_view kCommon = " 0123456789-.lmsw";
    return kCommon.find(c) != std::string_view::npos;
}

#if defined(__SSE2__)
// Nothing to find and the ends known: the whole chunks are passed at once.
std::size_t wholeChunks(std::size_t at, std::size_t size) { return at + (size - at) / kChunk * kChunk; }

// In a text of CR LF ends alone every LF follows a CR and every CR is followed
// by an LF: each chunk compares its LFs with the CRs one byte before them.
template <std::size_t N, bool Ends>
std::size_t blocksSse2(const char* p, std::size_t at, std::size_t size, const char* keys, Chunk& chunk) {
    // `chunk` stays unfilled here. That is sound because less than a chunk is left after the
    // returned position, and find leaves its loop before reading it. With `at` 1 and size 200 the
    // result is 193.
    if constexpr (N == 0 && !Ends) {
        return wholeChunks(at, size);
    } else {
        // An array of length zero is not standard C++, so N = 0 keeps one unused element.
        __m128i k[N > 0 ? N : 1];
        for (std::size_t n = 0; n < N; ++n) k[n] = _mm_set1_epi8(keys[n]);
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        for (; at + kChunk <= size; at += kChunk) {
            __m128i hits[4];
            __m128i any = _mm_setzero_si128();
            __m128i odd = _mm_setzero_si128();
            for (std::size_t b = 0; b < 4; ++b) {
                const char* block = p + at + 16 * b;
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
                __m128i h = _mm_setzero_si128();
                for (std::size_t n = 0; n < N; ++n) h = _mm_or_si128(h, _mm_cmpeq_epi8(v, k[n]));
                hits[b] = h;
                any = _mm_or_si128(any, h);
                if constexpr (Ends) {
                    // Reads the byte before the block, so `at` must be at least 1; find handles
                    // byte 0 itself for this reason.
                    __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block - 1));
                    // Set where exactly one of "the byte before is CR" and "this byte is LF"
                    // holds. The LF of CR LF gives both and cancels out; "a" then LF marks the LF;
                    // CR then "b" marks the "b", one byte after the lone CR.
                    odd = _mm_or_si128(odd, _mm_xor_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(v, lf)));
                }
            }
            if (_mm_movemask_epi8(_mm_or_si128(any, odd)) == 0) continue;
            chunk.keys = 0;
            // Block b fills bits 16b to 16b + 15: a key at byte 5 of block 2 is bit 37.
            for (std::size_t b = 0; b < 4; ++b)
                chunk.keys |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits[b]))) << (16 * b);
            chunk.oddEnds = _mm_movemask_epi8(odd) != 0;
            return at;
        }
        // No chunk had anything to report: `at` is where the remainder of less than a chunk
        // begins.
        return at;
    }
}
#endif

#if KIV_EPS_AVX2
// The attribute builds this one function for AVX2 while the rest keeps the baseline, so it may be
// called only after processorHasAvx2 has said yes.
template <std::size_t N, bool Ends>
__attribute__((target("avx2"))) std::size_t blocksAvx2(const char* p, std::size_t at, std::size_t size,
                                                       const char* keys, Chunk& chunk) {
    if constexpr (N == 0 && !Ends) {
        return wholeChunks(at, size);
    } else {
        __m256i k[N > 0 ? N : 1];
        for (std::size_t n = 0; n < N; ++n) k[n] = _mm256_set1_epi8(keys[n]);
        const __m256i cr = _mm256_set1_epi8('\r');
        const __m256i lf = _mm256_set1_epi8('\n');
        for (; at + kChunk <= size; at += kChunk) {
            __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
            __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at + 32));
            __m256i ha = _mm256_setzero_si256();
            __m256i hb = _mm256_setzero_si256();
            for (std::size_t n = 0; n < N; ++n) {
                ha = _mm256_or_si256(ha, _mm256_cmpeq_epi8(a, k[n]));
                hb = _mm256_or_si256(hb, _mm256_cmpeq_epi8(b, k[n]));
            }
            __m256i odd = _mm256_setzero_si256();
            if constexpr (Ends) {
                __m256i beforeA = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at - 1));
                __m256i beforeB = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at + 31));
                odd = _mm256_or_si256(_mm256_xor_si256(_mm256_cmpeq_epi8(beforeA, cr), _mm256_cmpeq_epi8(a, lf)),
                                      _mm256_xor_si256(_mm256_cmpeq_epi8(beforeB, cr), _mm256_cmpeq_epi8(b, lf)));
            }
            __m256i any = _mm256_or_si256(_mm256_or_si256(ha, hb), odd);
            // testz is true when no bit is set: no key byte and no odd end in the 64 bytes.
            if (_mm256_testz_si256(any, any)) continue;
            // The mask comes back as a signed int. A key at byte 31 makes it negative, and
            // widening it without the cast to 32 unsigned bits would set all the upper half's bits
            // as well.
            chunk.keys = static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(ha))) |
                         static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(hb))) << 32;
            chunk.oddEnds = !_mm256_testz_si256(odd, odd);
            return at;
        }
        return at;
    }
}

bool processorHasAvx2() {
    // Asked once and kept; initialisation of a local static is thread-safe. __builtin_cpu_init is
    // needed where the question comes before constructors have run.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

// The chunk searches of a width, by the number of distinct key bytes: without and with the look at the ends.
using BlockTable = std::array<std::array<Blocks, 2>, WordFinder::kMaxWords + 1>;
#if defined(__SSE2__)
// The row is the number of distinct key bytes and the column is Ends. The constructor picks a row
// and find a column, so the order of both must stay.
constexpr BlockTable kSse2Blocks = {{{blocksSse2<0, false>, blocksSse2<0, true>},
                                     {blocksSse2<1, false>, blocksSse2<1, true>},
                                     {blocksSse2<2, false>, blocksSse2<2, true>},
                                     {blocksSse2<3, false>, blocksSse2<3, true>},
                                     {blocksSse2<4, false>, blocksSse2<4, true>}}};
#endif
#if KIV_EPS_AVX2
// Holds addresses only, so it may exist on a processor without AVX2 as long as no entry is called.
constexpr BlockTable kAvx2Blocks = {{{blocksAvx2<0, false>, blocksAvx2<0, true>},
                                     {blocksAvx2<1, false>, blocksAvx2<1, true>},
                                     {blocksAvx2<2, false>, blocksAvx2<2, true>},
                                     {blocksAvx2<3, false>, blocksAvx2<3, true>},
                                     {blocksAvx2<4, false>, blocksAvx2<4, true>}}};
#endif

}  // namespace

SearchWidth widestSearch() {
#if KIV_EPS_AVX2
    if (processorHasAvx2()) return SearchWidth::Avx2;
#endif
#if defined(__SSE2__)
    return SearchWidth::Sse2;
#else
    return SearchWidth::Bytes;
#endif
}

std::vector<SearchWidth> runnableSearches() {
    // Narrowest first; the byte-by-byte search needs no special instructions and is in the list on
    // every build.
    std::vector<SearchWidth> widths{SearchWidth::Bytes};
#if defined(__SSE2__)
    widths.push_back(SearchWidth::Sse2);
#endif
#if KIV_EPS_AVX2
    if (processorHasAvx2()) widths.push_back(SearchWidth::Avx2);
#endif
    return widths;
}

WordFinder::WordFinder(std::span<const std::string_view> words, SearchWidth width) {
    // Four is also the last row of the block tables, which are indexed by the number of distinct
    // key bytes.
    if (words.size() > kMaxWords) throw std::length_error("WordFinder: more than four words");
    std::size_t distinct = 0;
    for (std::string_view text : words) {
        // An empty word has no byte to serve as key, and size() - 1 would wrap round.
        if (text.empty()) throw std::invalid_argument("WordFinder: an empty word");
        Word& w = words_[count_++];
        w.text = text;
        // The last byte is the key unless a rarer one is found, searching backwards: "show" gets
        // "o" at 2, since "w" is common, while " lw" has only common bytes and keeps "w".
        w.key = text.size() - 1;
        for (std::size_t k = text.size(); k-- > 0;)
            if (!common(text[k])) {
                w.key = k;
                break;
            }
        const char key = text[w.key];
        w.keyByte = key;
        // The neighbour is the byte before the key, or the one after it when the key comes first;
        // a word of one byte has none.
        w.near = text.size() == 1 ? 0 : w.key > 0 ? -1 : 1;
        w.nearByte = text[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(w.key) + w.near)];
        // Words with the same key byte share one slot: "show" and "moveto" both have "o", so one
        // comparison a byte serves both.
        if (std::find(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(distinct), key) ==
            keys_.begin() + static_cast<std::ptrdiff_t>(distinct))
            keys_[distinct++] = key;
    }
    // Lowers a width this processor cannot run, which needs SearchWidth's values to rise from
    // Bytes through Sse2 to Avx2.
    width = std::min(width, widestSearch());
#if KIV_EPS_AVX2
    if (width == SearchWidth::Avx2) blocks_ = kAvx2Blocks[distinct];
#endif
#if defined(__SSE2__)
    if (width == SearchWidth::Sse2) blocks_ = kSse2Blocks[distinct];
#endif
}

bool WordFinder::matchAt(std::string_view bytes, std::size_t at, std::size_t& start) const {
    const char c = bytes[at];
    for (std::size_t n = 0; n < count_; ++n) {
        const Word& w = words_[n];
        // With fewer than w.key bytes before it, the word would begin ahead of the text, and the
        // subtraction below would wrap.
        if (c != w.keyByte || at < w.key) continue;
        // The neighbour first: most candidates fail there.
        if (w.near != 0) {
            std::size_t nearAt = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + w.near);
            if (nearAt >= bytes.size() || bytes[nearAt] != w.nearByte) continue;
        }
        std::size_t begin = at - w.key;
        // substr is cut short at the end of the text, so a word that does not fit compares
        // unequal.
        if (bytes.substr(begin, w.text.size()) == w.text) {
            start = begin;
            return true;
        }
    }
    return false;
}

// Returns where the word begins, or the text's size if none is found. On return no byte from
// `from` up to, but not including, plainTo is a lone line end. Candidates are taken in the order
// of their key bytes, and the word may reach beyond the chunk on either side.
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
    // One byte: its end, then the word it may end.
    auto step = [&](std::size_t at) {
        if (!lone && loneEnd(at)) {
            lone = true;
            plainTo = at;
        }
        if (!found(at)) return false;
        if (!lone) plainTo = at;
        return true;
    };
    std::size_t i = from;
    if (blocks_[0] != nullptr) {
        // The chunks compare each byte with the one before it: the first byte alone.
        if (i == 0 && size > 0) {
            // step also tests the byte's line end, so nothing about byte 0 is lost to the chunks.
            if (step(0)) return start;
            i = 1;
        }
        while (i + kChunk <= size) {
            Chunk chunk;
            // Once a lone end is known the ends no longer matter, and the search without that
            // comparison takes over.
            i = blocks_[lone ? 0 : 1](p, i, size, keys_.data(), chunk);
            if (i + kChunk > size) break;
            // An odd end here, or a CR just before the chunk followed by no LF.
            if (chunk.oddEnds && !lone)
                for (std::size_t at = std::max(from, i - 1); at < i + kChunk; ++at)
                    if (loneEnd(at)) {
                        lone = true;
                        plainTo = at;
                        break;
                    }
            // Clears the lowest set bit each round, so keys are tried from left to right.
            for (std::uint64_t keys = chunk.keys; keys != 0; keys &= keys - 1)
                if (found(i + static_cast<std::size_t>(std::countr_zero(keys)))) {
                    // The chunk's ends were all of CR LF but for a CR at its end.
                    if (!lone) plainTo = i + kChunk - 1;
                    return start;
                }
            i += kChunk;
        }
        // The last chunk's CR may be alone.
        if (!lone && i > from && loneEnd(i - 1)) {
            lone = true;
            plainTo = i - 1;
        }
    }
    for (; i < size; ++i)
        if (step(i)) return start;
    // No lone end anywhere from `from` on: the whole remainder is plain.
    if (!lone) plainTo = size;
    return size;
}

}  // namespace kiv::eps
