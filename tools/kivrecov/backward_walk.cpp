/*
 * Recovers items from a damaged music file by reading it from the end towards the start.
 * searchTrailer finds the trailer mark and leaves the place from which the walk can begin;
 * itemsFromEnd then takes one item after another, each ending where the count word of the
 * following one starts. An item is accepted only when its count word spans exactly the distance to
 * its end and its code and staff are plausible. When no item fits, the walk tries once to read the
 * last accepted one as the tail of a longer item. Items are therefore stored last first.
 */
#include "backward_walk.h"

#include "common/vb_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kivrecov {
namespace {

// These negative values take the place of a file position. A stop thus travels in file_.position()
// together with its reason, and each caller of stepBack must test isStopCode before it reads.
constexpr std::int64_t kStartOfFile = -1;
constexpr std::int64_t kForwardRegion = -2;
constexpr std::int64_t kUninterpretable = -3;
// The longest text item fills this exactly: a count word, 13 number words and 160 characters in 40
// words.
constexpr std::int64_t kLongestItemBytes = 216;  // 54 words
constexpr std::size_t kLongestText = 160;
constexpr int kBufferWords = 20;

bool isWhole(float v) { return std::isfinite(v) && std::trunc(v) == v; }

bool isStopCode(std::int64_t position) { return position < 0; }

// The words of a candidate item, the word nearest its start first.
class Buffer {
public:
    // The zeros matter: words not filled later are read as 0, by the staff test in takesCountWord
    // and by asItem.
    void clear() {
        words_.fill(0);
        filled_ = 0;
    }
    // On a full buffer the last word would fall out, so callers test full() first.
    void pushFront(float v) {
        std::move_backward(words_.begin(), words_.end() - 1, words_.end());
        words_[0] = v;
        filled_ = std::min(filled_ + 1, kBufferWords);
    }
    // Has no bound of its own; the caller must have tested full().
    void append(float v) { words_[static_cast<std::size_t>(filled_++)] = v; }
    int filled() const { return filled_; }
    bool full() const { return filled_ >= kBufferWords; }
    float operator[](int n) const { return words_[static_cast<std::size_t>(n)]; }

    // par is filled from index 1, so the first word, the code, lands in par[1] and the staff in
    // par[2].
    Item asItem() const {
        Item item;
        for (int n = 0; n < kBufferWords; ++n)
            item.par[static_cast<std::size_t>(n + 1)] = words_[static_cast<std::size_t>(n)];
        return item;
    }

private:
    std::array<float, kBufferWords> words_{};
    int filled_ = 0;
};

class Walk {
public:
    Walk(DamagedFile& file, const BackwardSettings& settings, RecoveredItems& items, RecoveryLog& log,
         const RecoveryUi& ui)
        : file_(file), settings_(settings), items_(items), log_(log), ui_(ui) {}

    WalkEnd run(const Trailer& trailer);

private:
    enum class Outcome { Next, Failed, TableFull };

    void stepBack();
    float wordHere();
    std::string textHere();
    Outcome textItem(std::string first);
    Outcome numericItem();
    bool takesCountWord(float value, std::int64_t end, const Buffer& buffer) const;
    bool isTextCode(float code, const std::string& text) const;
    Outcome store(Item item);
    // The second try: the last item recognised is the tail of a longer one.
    Outcome secondAttempt();

    DamagedFile& file_;
    const BackwardSettings& settings_;
    RecoveredItems& items_;
    RecoveryLog& log_;
    const RecoveryUi& ui_;
    std::int64_t itemEnd_ = 0;
    std::int64_t previousEnd_ = 0;
    Buffer buffer_;
};

// Moves one word towards the start, or puts a stop code in place of the position. The length test
// counts from itemEnd_, which must be set before the first step of an item.
void Walk::stepBack() {
    std::int64_t p = file_.position() - 4;
    if (p < 2)
        p = kStartOfFile;
    else if (p < settings_.forwardLimit)
        p = kForwardRegion;
    else if (itemEnd_ - p > kLongestItemBytes)
        p = kUninterpretable;
    file_.setPosition(p);
}

void reportProgress(const DamagedFile& file, const RecoveryUi& ui) {
    // The walk runs backwards, so the part done is what lies behind the position: at 250 of 1000
    // that is 750.
    if (file.length() > 0) ui.progress(kiv::percentCut(file.length() - file.position(), file.length()));
}

float Walk::wordHere() {
    reportProgress(file_, ui_);
    // An unreadable word counts as 0, which is below the smallest count accepted for an item.
    return file_.wordHere().value_or(0.0f);
}

std::string Walk::textHere() {
    reportProgress(file_, ui_);
    return file_.textHere().value_or(std::string(4, '\0'));
}

// Codes 11 and 15 always carry text; a code-16 text that begins with a digit is
// taken for numbers rather than words. No other code carries text.
bool Walk::isTextCode(float code, const std::string& text) const {
    if (code == kiv::music::kMemberCode || code == kiv::music::kEpsCode) return true;
    return code == kiv::music::kTextCode && !(text.empty() ? false : (text[0] >= '0' && text[0] <= '9'));
}

// The count leaves out its own word, hence the extra 4: a 5 at position 101 fits an end of 125, as
// 5 * 4 + 101 + 4 = 125. The buffer must already hold all words after the count, code first and
// staff second. Codes that can carry text are turned down here, since textItem reads those.
bool Walk::takesCountWord(float value, std::int64_t end, const Buffer& buffer) const {
    const std::int64_t position = file_.position();
    if (!isWhole(value) || value < 1 || value > kBufferWords) return false;
    if (static_cast<std::int64_t>(value) * 4 + position + 4 != end) return false;
    // Matters in the second try, where end lies beyond itemEnd_: at least one more word must stand
    // between the count word and the old tail.
    if (itemEnd_ - position < 8) return false;
    float code = buffer[0];
    if (code == kiv::music::kMemberCode || code == kiv::music::kEpsCode || code == kiv::music::kTextCode ||
        !isWhole(code) || code < 1 || code > 18)
        return false;
    float staff = buffer[1];
    return isWhole(staff) && staff >= 1 && staff <= static_cast<float>(settings_.highestStaff);
}

Walk::Outcome Walk::store(Item item) {
    if (!items_.store(std::move(item))) return Outcome::TableFull;
    ui_.itemsLabel(std::to_string(items_.count()));
    return Outcome::Next;
}

// Starts with the last word of the text and puts printable words in front until one is not
// printable. The 12 numbers before that are read from par[12] down to par[1], then the count word.
Walk::Outcome Walk::textItem(std::string text) {
    for (;;) {
        stepBack();
        if (isStopCode(file_.position())) return Outcome::Failed;
        std::string word = textHere();
        if (!isPrintable(word)) break;  // word 13, dropped
        if (text.size() > kLongestText) return Outcome::Failed;
        text = word + text;
    }
    Item item;
    item.text = text;
    for (int n = 12; n >= 1; --n) {
        stepBack();
        if (isStopCode(file_.position())) return Outcome::Failed;
        item.par[static_cast<std::size_t>(n)] = wordHere();
        if (n == 12) {
            // par[12] is the text length, while the text fills whole words: 10 characters take 12
            // bytes, so 0 to 3 may be left over. Written as a negated range, the test also refuses
            // a NaN.
            double padding = static_cast<double>(text.size()) - item.par[12];
            if (!(padding >= 0 && padding <= 3)) return Outcome::Failed;
        }
    }
    stepBack();
    if (isStopCode(file_.position())) return Outcome::Failed;
    float count = wordHere();
    // At least 14, for 13 number words and one word of text; 10 characters give 13 + 3 = 16.
    bool fits = isWhole(count) && count >= 14 && count <= 32767 &&
                static_cast<std::int64_t>(count) * 4 + file_.position() + 4 == itemEnd_;
    float staff = item.par[2];
    if (!fits || !isWhole(staff) || staff < 1 || staff > static_cast<float>(settings_.highestStaff) ||
        !isWhole(item.par[1]) || !isTextCode(item.par[1], text))
        return Outcome::Failed;
    return store(std::move(item));
}

Walk::Outcome Walk::numericItem() {
    buffer_.pushFront(wordHere());
    for (;;) {
        stepBack();
        if (isStopCode(file_.position())) return Outcome::Failed;
        float value = wordHere();
        // Tested before full(), so that an item of exactly 20 words can still be closed by its
        // count word.
        if (takesCountWord(value, itemEnd_, buffer_)) return store(buffer_.asItem());
        if (buffer_.full()) return Outcome::Failed;
        buffer_.pushFront(value);
    }
}

// Covers a number inside an item that passed for a count word. If the fourth of 8 words is a 4,
// the last four may have been stored as an item of their own. The buffer then starts with words 4
// to 8, takes 3, 2 and 1 in front, and the 8 before them fits previousEnd_. The tail must still be
// the last row, as that row is removed.
Walk::Outcome Walk::secondAttempt() {
    buffer_.clear();
    for (std::int64_t p = itemEnd_; p < previousEnd_; p += 4) {
        if (buffer_.full()) return Outcome::Failed;  // the tail alone is longer than any numeric item
        file_.setPosition(p);
        buffer_.append(wordHere());
    }
    file_.setPosition(itemEnd_);
    for (;;) {
        stepBack();
        if (isStopCode(file_.position())) return Outcome::Failed;
        if (isPrintable(textHere())) return Outcome::Failed;
        float value = wordHere();
        if (takesCountWord(value, previousEnd_, buffer_)) {
            items_.rows.pop_back();  // the tail is given up for the longer item
            return store(buffer_.asItem());
        }
        if (buffer_.full()) return Outcome::Failed;
        buffer_.pushFront(value);
    }
}

WalkEnd Walk::run(const Trailer& trailer) {
    ui_.itemsFrame("Number of recoverable items");
    // Without the trailer there is no known end of the last item to count back from.
    if (!trailer.found) return WalkEnd::Done;
    file_.setPosition(trailer.word2Position);
    file_.readWordBack();
    bool retried = false;
    for (;;) {
        // The old end is kept before it is overwritten; secondAttempt needs both ends of the item
        // accepted last.
        previousEnd_ = itemEnd_;
        itemEnd_ = file_.position();
        buffer_.clear();
        stepBack();
        Outcome outcome = Outcome::Failed;
        if (!isStopCode(file_.position())) {
            std::string first = textHere();
            outcome = isPrintable(first) ? textItem(first) : numericItem();
        }
        if (outcome == Outcome::TableFull) return WalkEnd::TableFull;
        if (outcome == Outcome::Next) {
            retried = false;
            continue;
        }
        if (retried) break;
        retried = true;
        std::int64_t p = file_.position();
        if (p == kUninterpretable)
            log_.line("Backward recovery cannot interprete contents as item.");
        else if (!isStopCode(p))
            log_.line("First attempt to backward recover item failed at " + std::to_string(p));
        // A stop code leaves nothing more to read, and a previousEnd_ of 0 means that no item has
        // been accepted yet to serve as a tail.
        if (isStopCode(p) || previousEnd_ <= 0) break;
        outcome = secondAttempt();
        if (outcome == Outcome::TableFull) return WalkEnd::TableFull;
        if (outcome == Outcome::Failed) break;
        retried = false;
        // The longer item ends where the tail ended: the next one ends at its count word.
        itemEnd_ = previousEnd_;
    }
    if (!isStopCode(file_.position()))
        log_.line("Second attempt to backward recover item failed at " + std::to_string(file_.position()));
    ui_.progress(0);
    return WalkEnd::Done;
}

}  // namespace

Trailer searchTrailer(DamagedFile& file, std::int64_t forwardLimit, RecoveryLog& log) {
    Trailer trailer;
    file.setPosition(file.length() + 1);
    int bypassed = 0;
    while (file.position() > forwardLimit && !trailer.found) {
        // Unreadable words count as bypassed too, just like readable ones that are not the mark.
        auto v = file.readWordBack();
        if (v && *v == -9999.0f)
            trailer.found = true;
        else
            ++bypassed;
    }
    if (!trailer.found) {
        log.line("Inches/Metrics indicator  . . . . . Could not recover. Assumed default (INCHES)");
        log.line("Version/license value . . . . . . . Could not recover. Assumed default (" +
                 std::to_string(kDefaultCreator) + ")");
        return trailer;
    }
    log.line("Bypassed words following trailer  . " + std::to_string(bypassed));
    file.readWordBack();
    auto units = file.readWordBack();
    if (units && *units == 0.0f) {
        log.line("Inches/Metrics established as . . . INCHES");
    } else if (units && *units == 1.0f) {
        log.line("Inches/Metrics established as . . . METRICS");
        trailer.units = 1;
    } else {
        log.line("Inches/Metrics could not be established. Assumed INCHES.");
    }
    file.readWordBack();
    file.readWordBack();
    // Kept before the creator bytes are read, because run has to start again from this place.
    trailer.word2Position = file.position();
    std::uint32_t creator = 0;
    // Three bytes, lowest first: 57, 48 and 0 give 57 + 48 * 256 = 12345. The cast to unsigned
    // char keeps bytes from 128 up from turning negative and setting the higher bits.
    for (int shift = 0; shift < 24; shift += 8)
        creator |= static_cast<std::uint32_t>(static_cast<unsigned char>(file.readByte().value_or('\0'))) << shift;
    trailer.creator = creator;
    log.line("Version/license established as  . . " + std::to_string(creator));
    return trailer;
}

WalkEnd itemsFromEnd(DamagedFile& file, const Trailer& trailer, const BackwardSettings& settings, RecoveredItems& items,
                     RecoveryLog& log, const RecoveryUi& ui) {
    return Walk(file, settings, items, log, ui).run(trailer);
}

}  // namespace kivrecov
