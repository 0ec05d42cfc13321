// The search of a text for a few words, at about the cost of reading its bytes:
// 64 bytes at a time with the widest vectors the processor has (chosen when the
// program runs), and in the same pass a check that its line ends are CR LF only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kiv::eps {

// How many bytes the search compares at once.
enum class SearchWidth {
    Bytes,  // one at a time
    Sse2,   // 16
    Avx2,   // 32
};
// The widest this processor runs.
SearchWidth widestSearch();
// Every width this processor runs (for tests that compare them).
std::vector<SearchWidth> runnableSearches();

// The first occurrence of any of up to four words (none empty, none holding
// CR or LF) at or after an offset. Each word is looked for by one of its bytes, one that the
// numbers and drawing operators filling SCORE's prints rarely hold.
class WordFinder {
public:
    static constexpr std::size_t kMaxWords = 4;
    explicit WordFinder(std::span<const std::string_view> words, SearchWidth width = widestSearch());
    // The offset at which a word begins, or the text's size when none does; no
    // line holding a word begins before it. `plainTo` tells how far from `from`
    // the text was seen to hold no line end of a single CR or LF.
    std::size_t find(std::string_view bytes, std::size_t from, std::size_t& plainTo) const;

    // The bytes searched at once: candidates for a word's byte, and whether a
    // one-byte line end may be among them or just before them.
    static constexpr std::size_t kChunk = 64;
    struct Chunk {
        std::uint64_t keys = 0;  // bit n: byte n is one of the key bytes
        bool oddEnds = false;
    };
    // From `at` (at least 1: each byte is compared with the one before it) the
    // first whole chunk before `size` that holds a candidate or (when the ends
    // are looked at) an odd end; the offset where the whole chunks end when none does.
    using Blocks = std::size_t (*)(const char* bytes, std::size_t at, std::size_t size, const char* keys, Chunk& chunk);

private:
    // A word, the index of the byte it is looked for by, that byte, and a
    // neighbour of it (`near` bytes on) that most candidates fail at.
    struct Word {
        std::string_view text;
        std::size_t key = 0;
        char keyByte = 0;
        std::ptrdiff_t near = 0;  // -1 or 1; 0 for a word of one byte
        char nearByte = 0;
    };
    // The word whose key byte is at `at` and that holds it there, if any: its start.
    bool matchAt(std::string_view bytes, std::size_t at, std::size_t& start) const;

    std::array<Word, kMaxWords> words_{};
    std::size_t count_ = 0;
    std::array<char, kMaxWords> keys_{};  // the distinct key bytes
    // The chunk search without and with the look at the ends; none: byte by byte.
    std::array<Blocks, 2> blocks_{};
};

}  // namespace kiv::eps
