#include "common/music/music_walk.h"

#include "common/music/rounding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace kiv::music {
namespace {

std::uint32_t le32(const char* p) {
    auto b = [p](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// `n` little-endian singles from `from` into `to`: on a little-endian host the
// bytes are the values.
void copySingles(float* to, const char* from, int n) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, from, 4 * static_cast<std::size_t>(n));
    } else {
        for (int i = 0; i < n; ++i, from += 4) to[i] = std::bit_cast<float>(le32(from));
    }
}

// A count word rounded half to even, as the file's 16-bit count; the whole
// numbers every real file holds need no rounding.
double countOf(float count) {
    if (count >= INT16_MIN && count <= INT16_MAX) {
        auto whole = static_cast<int>(count);
        if (static_cast<float>(whole) == count) return whole;
    }
    return roundHalfEven(count);
}

// The whole part of an item code; a positive single below 2^23 truncates to it.
float wholePart(float code) {
    if (code > 0 && code < 8388608.0f) return static_cast<float>(static_cast<std::int32_t>(code));
    return std::floor(code);
}

constexpr int kFirstTextWord = 14;  // words 14 .. L of a text item hold its text
constexpr std::size_t kMemberNameLength = 5;
constexpr std::size_t kMaxFilesTmpWords = 32767;

}  // namespace

const char* describe(WalkError error) {
    switch (error) {
        case WalkError::None: return "no error";
        case WalkError::CannotOpen: return "the file cannot be opened";
        case WalkError::BadWordCount: return "the word count is negative or too large";
        case WalkError::Truncated: return "the file is shorter than its word count says";
        case WalkError::PastWordCount: return "the items overshoot the word count";
        case WalkError::CountWordBelow2: return "a count word is below 2";
        case WalkError::CountWordOverflow: return "a count word does not fit 16 bits";
        case WalkError::CodeOutOfRange: return "an item code is out of range";
        case WalkError::ShortTextItem: return "a text item has a count word below 14";
        case WalkError::Par12OutOfRange: return "a text length (Par12) is out of range";
        case WalkError::TooManyParams: return "an item has more parameters than are kept";
        case WalkError::StaffOutOfRange: return "a staff number is out of range";
        case WalkError::BytesPastEnd: return "the file goes on beyond the end its word count names";
    }
    return "unknown error";
}

MusicWalk::MusicWalk(std::string bytes, bool headerless, const WalkOptions& options)
    : bytes_(std::move(bytes)), options_(options) {
    options_.paramsKept = std::clamp(options_.paramsKept, 2, kMaxPar);
    // The whole codes that are numeric items by these options.
    const TextRule& rule = options_.text;
    for (unsigned code = 1; code < kFastCodes; ++code) {
        auto c = static_cast<float>(code);
        bool text = code == kMemberCode || code == kTextCode || (code == kEpsCode && rule.code15IsText);
        fastCodeWord_[(std::bit_cast<std::uint32_t>(c) >> 19) - kFastCodeTop] =
            c >= options_.minCode && c <= options_.maxCode && !text;
    }
    if (headerless) {
        std::size_t words = bytes_.size() / 4;
        if (words > kMaxFilesTmpWords) {
            startError_ = WalkError::BadWordCount;
        } else {
            wordCount_ = static_cast<std::int16_t>(words);
        }
        start_ = 0;
    } else if (bytes_.size() < 2) {
        startError_ = WalkError::Truncated;
    } else {
        wordCount_ = static_cast<std::int16_t>(static_cast<unsigned char>(bytes_[0]) |
                                               static_cast<unsigned char>(bytes_[1]) << 8);
        startError_ = WalkError::BadWordCount;
        start_ = 2;
    }
    position_ = start_;
}

bool MusicWalk::available(std::size_t length) const {
    return position_ <= bytes_.size() && bytes_.size() - position_ >= length;
}

bool MusicWalk::read_word(float& value) {
    if (!available(4)) return false;
    value = std::bit_cast<float>(le32(bytes_.data() + position_));
    position_ += 4;
    ++wordsRead_;
    return true;
}

bool MusicWalk::read_word_text(std::string& text) {
    if (!available(4)) return false;
    text.assign(bytes_, position_, 4);
    position_ += 4;
    ++wordsRead_;
    return true;
}

bool MusicWalk::read_byte(unsigned char& value) {
    if (!available(1)) return false;
    value = static_cast<unsigned char>(bytes_[position_++]);
    return true;
}

// Words 1 and 3 are fixed and not kept; words 5 and 6 are not read.
void MusicWalk::read_trailer() {
    std::string fixed;
    unsigned char b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    float units = 0;
    read_word_text(fixed);
    read_byte(b0);
    read_byte(b1);
    read_byte(b2);
    read_byte(b3);
    read_word_text(fixed);
    read_word(units);
    trailer_.read = true;
    trailer_.creator = b0 + 256u * b1 + 65536u * b2;
    trailer_.units = units;
}

bool MusicWalk::readNumbers(Item& item, int from, int to, int keep) {
    if (to >= from && available(4 * static_cast<std::size_t>(to - from + 1))) {
        // The common case, every word there: one check for the whole item.
        int kept = std::min(to, keep) - from + 1;
        if (kept > 0) copySingles(&item.par[static_cast<std::size_t>(from)], bytes_.data() + position_, kept);
        position_ += 4 * static_cast<std::size_t>(to - from + 1);
        wordsRead_ += to - from + 1;
        return true;
    }
    for (int n = from; n <= to; ++n) {
        float v = 0;
        if (!read_word(v)) return false;
        if (n <= keep) item.par[static_cast<std::size_t>(n)] = v;
    }
    return true;
}

bool MusicWalk::readText(Item& item, int words) {
    std::size_t length = 4 * static_cast<std::size_t>(words);
    if (!available(length)) return false;
    if (!options_.checkOnly) item.text.append(bytes_, position_, length);
    position_ += length;
    wordsRead_ += words;
    return true;
}

void MusicWalk::release() {
    std::string().swap(bytes_);
    position_ = 0;
}

WalkStatus MusicWalk::fail(WalkError error) {
    done_ = true;
    error_ = error;
    status_ = WalkStatus::StructuralError;
    return status_;
}

WalkStatus MusicWalk::end() {
    done_ = true;
    status_ = WalkStatus::End;
    return status_;
}

void MusicWalk::ownItem() {
    if (into_) item_ = *into_;
    into_ = nullptr;
}

WalkStatus MusicWalk::readNext(Item& item, Item* into) {
    const bool farFromEnd = wordsRead_ < wordCount_ - kTrailerWords;  // the common item was tried there
    status_ = WalkStatus::Item;
    if (wordsRead_ > wordCount_) return fail(wordsRead_ == 0 ? startError_ : WalkError::PastWordCount);
    // The two ends are compared in 16-bit arithmetic, as the file's own count is.
    bool trailerHere = wordsRead_ == static_cast<std::int16_t>(wordCount_ - kTrailerWords);
    bool shortEnd = wordsRead_ == static_cast<std::int16_t>(wordCount_ - (kTrailerWords - 1));
    if (trailerHere || shortEnd) {
        bool readsTrailer = trailerHere || options_.trailerAtMinus5;
        bool needsAllWords = readsTrailer || options_.shortEndNeedsAllWords;
        std::size_t counted = start_ + 4 * static_cast<std::size_t>(wordCount_);
        if (needsAllWords && bytes_.size() < counted) return fail(WalkError::Truncated);
        // A FILES.TMP has no count of its own: its length is its count.
        std::size_t longest = counted + (shortEnd ? 4 : 0);
        if (options_.bytesPastEndAreError && start_ > 0 && bytes_.size() > longest)
            return fail(WalkError::BytesPastEnd);
        if (readsTrailer) read_trailer();
        return end();
    }

    // Within six words of the count the common item is read here, after the end checks.
    if (!farFromEnd && readCommonItem(item, into)) return WalkStatus::Item;
    // An item begins: it is now the one item() gives.
    into_ = into;
    ++itemNumber_;
    if (options_.checkOnly) {
        item.par[1] = item.par[2] = 0;
    } else {
        item.par.fill(0);
        item.text.clear();
    }
    codeAsRead_ = 0;
    codeHadFraction_ = false;
    paramsDropped_ = false;
    countWord_ = 0;
    float count = 0;
    if (!read_word(count)) return fail(WalkError::Truncated);
    double rounded = countOf(count);
    if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) return fail(WalkError::CountWordOverflow);
    countWord_ = static_cast<int>(rounded);
    if (rounded < 2) return fail(WalkError::CountWordBelow2);

    float par1 = 0;
    if (!read_word(par1)) return fail(WalkError::Truncated);
    codeAsRead_ = par1;
    if (!(par1 >= options_.minCode && par1 <= options_.maxCode)) return fail(WalkError::CodeOutOfRange);
    float whole = wholePart(par1);
    codeHadFraction_ = par1 != whole;
    item.par[1] = options_.floorFractionalCode ? whole : par1;
    return readBody(item, options_.text.byWholePart ? whole : item.par[1]);
}

// The common item (commonCount) in one look at its words. It begins the item and
// reads it as the steps below do, its kept singles in one copy and only the
// parameters it does not set zeroed (a check: Par1 and Par2 alone); anything
// else is left, unread and not begun, to them.
bool MusicWalk::readCommonItem(Item& item, Item* into) {
    const std::size_t size = bytes_.size(), at = position_;
    if (at > size) return false;
    const char* p = bytes_.data() + at;
    const int L = commonCount(p, size - at);
    if (L == 0) return false;
    const float par1 = singleAt(p + 4);
    into_ = into;
    ++itemNumber_;
    beginCommon(L, par1);
    position_ = at + 4 * (static_cast<std::size_t>(L) + 1);
    wordsRead_ += L + 1;
    if (options_.checkOnly) {
        item.par[1] = par1;
        item.par[2] = singleAt(p + 8);
        return true;
    }
    const int keep = options_.paramsKept;
    const int kept = std::min(L, keep);
    item.par[0] = 0;
    // Where the words of the longest item are there, they are copied whole (a copy
    // of a known size) and the ones past the item zeroed.
    if (size - at >= 4 * static_cast<std::size_t>(kMaxPar + 1))
        copySingles(&item.par[1], p + 4, kMaxPar);
    else
        copySingles(&item.par[1], p + 4, kept);
    std::fill(item.par.begin() + kept + 1, item.par.end(), 0.0f);
    item.text.clear();
    return true;
}

// A text item's text as the programs keep it: code 16 cut to its Par12, a
// library member (code 11) to its name.
WalkStatus MusicWalk::cutText(Item& item, bool memberOrText, float par12) {
    if (item.par[1] == kTextCode) {
        double length = roundHalfEven(par12);
        if (!(length >= 0 && length <= std::numeric_limits<std::int32_t>::max())) {
            if (options_.badPar12IsError) return fail(WalkError::Par12OutOfRange);
        } else if (length < static_cast<double>(item.text.size())) {
            item.text.resize(static_cast<std::size_t>(length));
        }
    } else if (memberOrText && item.text.size() > kMemberNameLength) {
        // A library member keeps its name; so does a code-16 item whose Par1 has a fraction.
        item.text.resize(kMemberNameLength);
    }
    return WalkStatus::Item;
}

WalkStatus MusicWalk::readBody(Item& item, float code) {
    const int L = countWord_;
    bool memberOrText = code == kMemberCode || code == kTextCode;
    bool eps = code == kEpsCode && options_.text.code15IsText;
    if (memberOrText || eps) {
        if (L < kFirstTextWord) return fail(WalkError::ShortTextItem);
        float par12 = 0;
        if (eps) {
            if (!readNumbers(item, 2, 13, keptUpTo(13))) return fail(WalkError::Truncated);
        } else {
            std::string dropped;  // word 13 of codes 11 and 16 is read as characters and not kept
            if (!readNumbers(item, 2, 12, keptUpTo(12))) return fail(WalkError::Truncated);
            // Par12 is the word just read (a check does not keep it).
            par12 = std::bit_cast<float>(le32(bytes_.data() + position_ - 4));
            if (!read_word_text(dropped)) return fail(WalkError::Truncated);
        }
        if (!readText(item, L - 13)) return fail(WalkError::Truncated);
        if (!options_.textAsStored && cutText(item, memberOrText, par12) == WalkStatus::StructuralError) return status_;
    } else {
        if (L > options_.paramsKept && options_.extraParamsAreError) return fail(WalkError::TooManyParams);
        paramsDropped_ = L > options_.paramsKept;
        if (!readNumbers(item, 2, L, keptUpTo(options_.paramsKept))) return fail(WalkError::Truncated);
    }
    const StaffBounds& staff = options_.staff;
    bool checked =
        staff.scope == StaffScope::AllItems || (staff.scope == StaffScope::NumericItems && !memberOrText && !eps);
    if (checked && !(item.par[2] >= staff.min && item.par[2] <= staff.max)) return fail(WalkError::StaffOutOfRange);
    return WalkStatus::Item;
}

}  // namespace kiv::music
