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

#include <array>
#include <cstdint>
#include <string>

namespace kiv::music {

// The most bytes a walk of a music file reads (a WordCount of 32767 words), and
// one more, so that a longer file still shows bytes beyond its words. A check
// that only walks a file reads this much of it and no more.
inline constexpr std::size_t kWalkedBytes = 2 + 4 * static_cast<std::size_t>(INT16_MAX) + 1;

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
        if (wordsRead_ < wordCount_ - 6 && readCommonItem(item, into)) return WalkStatus::Item;
        return readNext(item, into);
    }
    bool read_word(float& value);
    bool read_word_text(std::string& text);
    bool read_byte(unsigned char& value);
    void read_trailer();
    bool available(std::size_t length) const;
    bool readNumbers(Item& item, int from, int to, int keep);
    bool readText(Item& item, int words);
    WalkStatus fail(WalkError error);
    WalkStatus end();
    WalkStatus readNext(Item& item, Item* into);
    bool readCommonItem(Item& item, Item* into);
    WalkStatus readBody(Item& item, float code);
    WalkStatus cutText(Item& item, bool memberOrText);

    static constexpr unsigned kFastCodes = 32;
    std::string bytes_;
    WalkOptions options_;
    std::array<bool, kFastCodes> fastCode_{};  // whole codes read in one look: numeric by the options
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
