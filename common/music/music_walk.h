// The reading walk of a music file over its bytes. Pure: no file access and no
// messages, so it can be fuzzed; every byte is taken as possibly corrupt.
//
// Layout: a signed 16-bit WordCount (the words after it, trailer included), then
// items of little-endian IEEE singles (a count word L, then Par1 .. ParL; text
// items 11, 15, 16 carry four characters a word from word 14), then a six-word
// trailer. SCORE's work file FILES.TMP has no WordCount: its items begin at
// byte 0 and its word count is its length / 4.
#pragma once

#include "common/music/item_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace kiv::music {

// The most bytes a walk of a music file reads (a WordCount of 32767 words), and
// one more, so that a longer file still shows bytes beyond its words. A check
// that only walks a file reads this much of it and no more.
inline constexpr std::size_t kWalkedBytes = 2 + 4 * static_cast<std::size_t>(INT16_MAX) + 1;
// The words of the trailer that ends a music file, counted in its WordCount.
inline constexpr int kTrailerWords = 6;

// Which items carry text, and how their code is taken from Par1.
struct TextRule {
    bool byWholePart = true;   // the code is the whole part of Par1; else Par1 must be exactly 11, 15, 16
    bool code15IsText = true;  // else an imported-EPS item is walked as numbers
};

enum class StaffScope { None, NumericItems, AllItems };

// Staff numbers (Par2) outside min .. max are a structural error where the scope applies.
struct StaffBounds {
    StaffScope scope = StaffScope::None;
    float min = 0;
    float max = 0;
};

struct WalkOptions {
    TextRule text;  // in a program's row, also the rule its writer writes by
    float minCode = 1;
    float maxCode = 18;
    bool floorFractionalCode = false;  // store the whole part of a fractional Par1
    int paramsKept = 20;               // Par1 .. ParN of a numeric item, N <= kMaxPar
    bool extraParamsAreError = false;  // else the words past ParN are read and dropped
    bool badPar12IsError = true;       // a code-16 Par12 negative or beyond 32 bits; else the whole text is kept
    StaffBounds staff;
    bool trailerAtMinus5 = false;  // also read a trailer where the file ends one word early
    // The end at WordCount - 5 needs the file to hold every word its count names;
    // false: a file may stop there, as the selector's validity checks read nothing more.
    bool shortEndNeedsAllWords = true;
    // The text of every text item as the file stores it (words 14 .. L, padding
    // included), not cut to Par12 or to a member name: for listings.
    bool textAsStored = false;
    // Bytes beyond the end that the WordCount names (2 + 4 x WordCount; one word
    // more at the end at WordCount - 5) mean the count ended the walk early: a
    // structural error for a program that rewrites what it read, so that it never
    // writes the file back short. Else the walk ends there as the count says.
    bool bytesPastEndAreError = false;
    // A walk that only checks the file and keeps no rows: of each item it writes
    // Par1 and Par2 (the code and the staff) and nothing else, no text either.
    // Every status, error, count word, code and word read is a full walk's.
    bool checkOnly = false;
};

// What readItem found. The numbers are the reader status of the programs.
enum class WalkStatus { Item = 0, StructuralError = 1, End = 2 };

// Why a walk stopped with a structural error.
enum class WalkError {
    None,
    CannotOpen,     // no bytes to walk
    BadWordCount,   // negative, or a FILES.TMP beyond 32767 words
    Truncated,      // the file is shorter than its WordCount says
    PastWordCount,  // the items overshot the word count
    CountWordBelow2,
    CountWordOverflow,  // beyond 16 bits, or not a number
    CodeOutOfRange,     // Par1 outside the accepted codes, or not a number
    ShortTextItem,      // a text item with a count word below 14
    Par12OutOfRange,
    TooManyParams,
    StaffOutOfRange,
    BytesPastEnd,  // the file goes on beyond the end its WordCount names
};

const char* describe(WalkError error);

// The whole number 1 .. 32767 a single holds, from its bits (no conversion, so
// that it is cheap); -1 for any other single (a fraction, below 1, beyond, NaN).
inline int wholeSingle(std::uint32_t word) {
    const std::uint32_t exponent = word >> 23;  // with the sign bit: a negative single lies beyond
    if (exponent - 127 > 14) return -1;         // 1 <= |value| < 2^15
    // Shifted past the sign, the exponent and the whole part, the fraction's bits are left.
    if ((word << (exponent - 118)) != 0) return -1;
    return static_cast<int>(((word & 0x7FFFFFu) | 0x800000u) >> (150 - exponent));
}

struct TrailerInfo {
    bool read = false;
    std::uint32_t creator = 0;  // b0 + 256 b1 + 65536 b2 of trailer word 2
    float units = 0;            // trailer word 4: 0.0 inches, anything else metric
    bool metric() const { return units != 0; }
};

class MusicWalk {
public:
    // A file that could not be opened: WordCount -1, the first item a structural error.
    MusicWalk() = default;
    // A file refused before its items: WordCount -1, the first item that error.
    explicit MusicWalk(WalkError refused) : startError_(refused) {}
    MusicWalk(std::string bytes, bool headerless, const WalkOptions& options);

    // The next item, the end, or a structural error. After the end or an error it
    // keeps answering the same.
    WalkStatus readItem() { return readItemInto(item_, nullptr); }
    // The same, an item begun written straight into `into` (a table's row):
    // item() is then that row until the next item begins or ownItem(). The
    // caller keeps the row in place until then, or calls ownItem() first.
    WalkStatus readItem(Item& into) { return readItemInto(into, &into); }
    // item() becomes the walk's own copy of the last item begun (before its row goes).
    void ownItem();

    // A walk that only checks: reads common items (numeric, whole code, all words
    // there, short of the trailer), each as readItem() would, while fewer than
    // `untilWords` words are read and `quiet(countWord, code, staff)` holds for
    // each item read; the walk then stands on the last one read, whether quiet or
    // not. Gives the items read: none where the next item is not a common one
    // (readItem() reads it), and none in a full walk.
    template <typename Quiet>
    int readCommonItems(std::int32_t untilWords, Quiet quiet) {
        if (done_ || !options_.checkOnly || position_ > bytes_.size()) return 0;
        const char* const data = bytes_.data();
        const char* const end = data + bytes_.size();
        const std::int32_t last = std::min<std::int32_t>(untilWords, wordCount_ - kTrailerWords);
        const char* p = data + position_;
        std::int32_t words = wordsRead_;
        int read = 0, count = 0;
        float code = 0, staff = 0;
        for (bool go = true; go && words < last;) {
            const int L = commonCount(p, static_cast<std::size_t>(end - p));
            if (L == 0) break;
            count = L;
            code = singleAt(p + 4);
            staff = singleAt(p + 8);
            p += 4 * static_cast<std::size_t>(L) + 4;
            words += L + 1;
            ++read;
            go = quiet(L, code, staff);
        }
        if (read > 0) {
            into_ = nullptr;
            itemNumber_ += read;
            position_ = static_cast<std::size_t>(p - data);
            wordsRead_ = words;
            beginCommon(count, code);
            item_.par[1] = code;
            item_.par[2] = staff;
        }
        return read;
    }

    const Item& item() const { return into_ ? *into_ : item_; }
    // Par1 of the last item begun as the file holds it (also when out of range), and whether it has a fraction.
    float codeAsRead() const { return codeAsRead_; }
    bool codeHadFraction() const { return codeHadFraction_; }
    // The last item begun is a numeric one whose words past ParN (paramsKept) were read and dropped.
    bool paramsDropped() const { return paramsDropped_; }
    WalkStatus status() const { return status_; }
    WalkError error() const { return error_; }
    std::int16_t wordCount() const { return wordCount_; }
    std::int32_t wordsRead() const { return wordsRead_; }
    int itemNumber() const { return itemNumber_; }  // items begun
    int countWord() const { return countWord_; }    // of the item begun last, once read (also when below 2)
    const TrailerInfo& trailer() const { return trailer_; }

    // Lets the bytes go and keeps the state; a later item is a structural error.
    void release();

private:
    // Short of the trailer (at WordCount - 6) no end can come: the common item is
    // read without the end checks; every other item and the end by the steps.
    WalkStatus readItemInto(Item& item, Item* into) {
        if (done_) return status_;
        if (wordsRead_ < wordCount_ - kTrailerWords && readCommonItem(item, into)) return WalkStatus::Item;
        return readNext(item, into);
    }
    // The little-endian word at `p`, and as a single.
    static std::uint32_t wordAt(const char* p) {
        std::uint32_t w;
        std::memcpy(&w, p, 4);
        if constexpr (std::endian::native == std::endian::big)
            w = (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24);
        return w;
    }
    static float singleAt(const char* p) { return std::bit_cast<float>(wordAt(p)); }
    // The count word of the common item at `p` (`left` bytes from there on): a
    // whole count word from 2 up, Par1 a whole numeric code in range from 1 up,
    // all its words there and its staff, where checked, in bounds. 0: another item.
    int commonCount(const char* p, std::size_t left) const {
        if (left < 8) return 0;
        const int L = wholeSingle(wordAt(p));
        if (L < 2) return 0;
        if (!fastCodeWord(wordAt(p + 4))) return 0;
        if (L > options_.paramsKept && options_.extraParamsAreError) return 0;
        if (left < 4 * (static_cast<std::size_t>(L) + 1)) return 0;
        const StaffBounds& staff = options_.staff;
        if (staff.scope != StaffScope::None) {
            const float par2 = singleAt(p + 8);
            if (!(par2 >= staff.min && par2 <= staff.max)) return 0;
        }
        return L;
    }
    // Whether a Par1 word is the single of a whole code below kFastCodes read in one
    // look: those singles have no bit in the low 19 of the word (at most five
    // bits of value), and their top 13 bits index the table.
    bool fastCodeWord(std::uint32_t word) const {
        const std::uint32_t index = (word >> 19) - kFastCodeTop;
        return (word & 0x7FFFFu) == 0 && index < kFastCodeWords && fastCodeWord_[index];
    }
    // The walk's facts of a common item of count word L and code Par1 just read.
    void beginCommon(int L, float par1) {
        codeAsRead_ = par1;
        codeHadFraction_ = false;
        countWord_ = L;
        paramsDropped_ = L > options_.paramsKept;
    }
    bool read_word(float& value);
    bool read_word_text(std::string& text);
    bool read_byte(unsigned char& value);
    void read_trailer();
    bool available(std::size_t length) const;
    bool readNumbers(Item& item, int from, int to, int keep);
    bool readText(Item& item, int words);
    // The highest parameter written of one read up to ParN: a check writes Par2 at most.
    int keptUpTo(int n) const { return options_.checkOnly ? 2 : n; }
    WalkStatus fail(WalkError error);
    WalkStatus end();
    WalkStatus readNext(Item& item, Item* into);
    bool readCommonItem(Item& item, Item* into);
    WalkStatus readBody(Item& item, float code);
    WalkStatus cutText(Item& item, bool memberOrText, float par12);

    static constexpr unsigned kFastCodes = 32;
    static constexpr std::uint32_t kFastCodeTop = 0x3F800000u >> 19;                     // of 1.0
    static constexpr std::uint32_t kFastCodeWords = (0x42000000u >> 19) - kFastCodeTop;  // up to 32.0
    std::string bytes_;
    WalkOptions options_;
    // Whole codes read in one look (numeric by the options), by the top bits of their single.
    std::array<bool, kFastCodeWords> fastCodeWord_{};
    std::size_t position_ = 0;
    std::size_t start_ = 0;
    std::int16_t wordCount_ = -1;
    std::int32_t wordsRead_ = 0;
    int itemNumber_ = 0;
    int countWord_ = 0;
    Item item_;
    Item* into_ = nullptr;  // the row the last item was read into; none: item_
    float codeAsRead_ = 0;
    bool codeHadFraction_ = false;
    bool paramsDropped_ = false;
    TrailerInfo trailer_;
    WalkStatus status_ = WalkStatus::Item;
    WalkError error_ = WalkError::None;
    WalkError startError_ = WalkError::CannotOpen;
    bool done_ = false;
};

}  // namespace kiv::music
