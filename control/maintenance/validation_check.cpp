#include "control/maintenance/validation_check.h"

#include "common/music/music_reader.h"
#include "common/strings.h"
#include "common/vb_numbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace kiv::maintenance {
namespace {

using music::WalkError;
using music::WalkStatus;

// Whether a single is a whole number (not NaN); one below 2^23 truncates to itself.
bool whole(float v) {
    if (v > -8388608.0f && v < 8388608.0f) return static_cast<float>(static_cast<std::int32_t>(v)) == v;
    return v == std::floor(v);
}

std::string where(int item, std::string_view path) {
    std::string s{"\r\nItem number: "};
    s += std::to_string(item);
    s += "\r\nFile: ";
    s += path;
    return s;
}

std::string notMusFile(std::string_view path) {
    std::string s{"File "};
    s += path;
    s += " may not be a MUS file.";
    return s;
}

std::string question(std::string_view found, std::string_view path, int item) {
    std::string s{found};
    s += " in file ";
    s += path;
    s += "\r\nItem = ";
    s += std::to_string(item);
    s += "\r\n\r\nContinue?";
    return s;
}

// The one single that equals the dummy item code.
constexpr std::uint32_t kDummyCodeBits = std::bit_cast<std::uint32_t>(static_cast<float>(music::kDummyCode));

struct Check {
    std::string_view path;
    int staffRange;
    const CheckUi& ui;
    music::MusicWalk walk;
    std::int32_t itemStart = 0;  // the words read before the item begun last
    float staffLimit = static_cast<float>(staffRange);

    // The items before the one begun last, which failed (its words overran the
    // file or the word count), and their words.
    RecoveryOffer offer() const { return {std::max(0, walk.itemNumber() - 1), itemStart, walk.wordCount()}; }

    // A structural error: its message, the note that a file failing at its first
    // item may not be a music file at all, and the recovery offer.
    void structural(const std::string& text, bool firstItemNote) {
        ui.inform(text + where(walk.itemNumber(), path));
        if (firstItemNote && walk.itemNumber() == 1) ui.inform(notMusFile(path));
        ui.recover(offer());
    }

    void failed() {
        int n = walk.itemNumber();
        switch (walk.error()) {
            case WalkError::CountWordOverflow: return structural("MUS file structure error. Conversion error2.", false);
            case WalkError::CountWordBelow2:
                return structural("MUS file structure error. Invalid number of parameters (" +
                                      std::to_string(walk.countWord()) + ") in item.",
                                  true);
            case WalkError::CodeOutOfRange:
                return structural("MUS file structure error. Invalid item type: " + vbPlainSingle(walk.codeAsRead()),
                                  true);
            case WalkError::ShortTextItem:
                return structural(
                    "MUS file structure error. Text length error (" + std::to_string(walk.countWord()) + ").", true);
            case WalkError::BytesPastEnd: {
                // Every item and word the count names is there: they are what can be recovered.
                int whole = walk.itemNumber();
                ui.inform(
                    "MUS file structure error. The file goes on beyond the end its word count names: the count "
                    "ends after item " +
                    std::to_string(whole) + ", at byte " + std::to_string(2 + 4 * walk.wordCount()) +
                    ".\r\nFile: " + std::string(path));
                return ui.recover({whole, walk.wordCount(), walk.wordCount()});
            }
            default:
                // Past the word count, or a file shorter than its word count says: the
                // overrunning item is not whole, the items before it are.
                ui.inform("Attempt to read beyond end of file." + where(n, path));
                return ui.recover(offer());
        }
    }

    // Nothing to tell or ask about an item of a whole code: at most 20 parameters,
    // not code 13, and a whole staff within the range.
    // The staff is taken from its bits: a whole staff beyond 32767 is not quiet,
    // and the questions then find nothing to ask either.
    bool quiet(int countWord, float code, float staff) const {
        const int wholeStaff = music::wholeSingle(std::bit_cast<std::uint32_t>(staff));
        return countWord <= 20 && std::bit_cast<std::uint32_t>(code) != kDummyCodeBits && wholeStaff >= 1 &&
               wholeStaff <= staffRange;
    }

    // Whether the item may stay: nothing to tell or ask about the common item,
    // which one test finds; any other goes through the note and the questions.
    bool accepted() {
        if (!walk.codeHadFraction() && quiet(walk.countWord(), walk.codeAsRead(), walk.item().par[2])) return true;
        return askedAbout();
    }

    // The note on an item of more than 20 parameters (SCORE takes some), then the questions.
    bool askedAbout() {
        const music::Item& item = walk.item();
        float code = walk.codeAsRead();
        if (code != music::kMemberCode && code != music::kTextCode && walk.countWord() > 20) {
            ui.inform("MUS file structure error. Invalid number of parms: " + std::to_string(walk.countWord()) +
                      "\r\nItem number: " + std::to_string(walk.itemNumber() - 1) + "\r\nPar1=" + vbPlainSingle(code) +
                      "\r\nFile: " + std::string(path));
            ui.inform("Too many parameters in an item. SCORE sometimes does not reject this.");
        }
        int n = walk.itemNumber();
        float staff = item.par[2];
        bool yes = true;
        if (code == music::kDummyCode) yes = ui.ask(question("Found an item code 13", path, n));
        if (walk.codeHadFraction())
            yes = ui.ask(question("Found a non-integer item code (" + vbPlainSingle(code) + ") number", path, n));
        if (staff < 1 || staff > staffLimit)
            yes = ui.ask(question("Found a staff number less <1 or >" + std::to_string(staffRange), path, n));
        if (!whole(staff))
            yes = ui.ask(question("Found a non-integer staff (" + vbPlainSingle(staff) + ") number", path, n));
        return yes;
    }
};

}  // namespace

const music::WalkOptions& validationWalk() {
    static const music::WalkOptions options{
        .text = {.byWholePart = false, .code15IsText = false},
        .minCode = 1,
        .maxCode = 18,
        .floorFractionalCode = false,
        .paramsKept = 20,
        .extraParamsAreError = false,
        .badPar12IsError = false,
        .staff = {},
        .trailerAtMinus5 = false,
        .shortEndNeedsAllWords = true,
        .bytesPastEndAreError = true,  // a page past its word count is damaged, and told so
        .checkOnly = true,
    };
    return options;
}

CheckResult inputValidate(std::string_view path, std::optional<std::string> bytes, int staffRange, const CheckUi& ui) {
    Check c{path, staffRange, ui,
            bytes ? music::MusicWalk(std::move(*bytes), false, validationWalk()) : music::MusicWalk()};
    CheckResult result;
    int shown = 0;
    music::ShareSteps share(c.walk.wordCount());
    std::int32_t nextPercentAt = share.nextChange();
    c.itemStart = c.walk.wordsRead();
    ui.progress(0);
    if (c.walk.wordCount() < 0) {
        ui.inform(notMusFile(path) + " ");
        ui.inform("Wordcount found to be:" + std::to_string(c.walk.wordCount()));
        ui.recover(c.offer());
        return result;
    }
    for (;;) {
        std::int32_t before = c.walk.wordsRead();
        int begun = c.walk.itemNumber();
        // The common items with nothing to ask about go at once, up to the next
        // change of the share read; the walk stands on the last one read.
        WalkStatus status = WalkStatus::Item;
        if (c.walk.readCommonItems(nextPercentAt,
                                   [&c](int L, float code, float staff) { return c.quiet(L, code, staff); }) > 0) {
            before = c.walk.wordsRead() - c.walk.countWord() - 1;
        } else {
            status = c.walk.readItem();
        }
        if (c.walk.itemNumber() != begun) c.itemStart = before;
        result.items = c.walk.itemNumber();
        if (status == WalkStatus::End) {
            result.sound = true;
            if (c.walk.trailer().read) result.creatorText = vbPlainSingle(c.walk.trailer().creator) + " ";
            break;
        }
        if (status == WalkStatus::StructuralError) {
            c.failed();
            break;
        }
        if (!c.accepted()) {
            result.discontinued = true;
            break;
        }
        // The share read changes only where the words read reach its next change:
        // the items between cost one comparison.
        if (c.walk.wordsRead() < nextPercentAt) continue;
        int percent = share.at(c.walk.wordsRead());
        nextPercentAt = share.nextChange();
        // The bar moves, and the window events run, when the share read changes:
        // at most a hundred times a file, however many items it has.
        if (percent == shown) continue;
        ui.progress(shown = percent);
        if (ui.cancelled()) break;
    }
    ui.progress(0);
    return result;
}

std::string IsFinale(std::string_view first) {
    first = first.substr(0, 96);
    bool finale =
        first.size() >= 41 && first.substr(0, 18) == "ENIGMA BINARY FILE" && first.substr(32, 9) == "Finale(R)";
    return finale ? std::string(first.substr(32, 6)) : std::string();
}

std::string EditDateTime(std::string_view systemText, std::string_view dateSeparator, std::string_view timeSeparator) {
    std::string text = trimBlanks(systemText);
    auto blank = text.find(' ');
    if (blank == std::string::npos) return text;
    std::string date = text.substr(0, blank);
    std::string time = text.substr(blank + 1);
    auto at = [](const std::string& s, std::size_t position, std::string_view sep) {
        return s.size() >= position && s.compare(position - 1, sep.size(), sep) == 0;
    };
    auto fit = [](std::string& s, std::size_t width) { s.resize(width, ' '); };
    if (!dateSeparator.empty() && date.find(dateSeparator) == 1) {
        date.insert(0, " ");
        if (at(date, 5, dateSeparator)) date.insert(3, "0");
        fit(date, 10);
    }
    if (!timeSeparator.empty() && time.find(timeSeparator) != std::string::npos) {
        if (time.find(timeSeparator) == 1) time.insert(0, " ");
        if (at(time, 5, timeSeparator)) time.insert(3, "0");
        fit(time, 11);
    }
    return date + " " + time;
}

}  // namespace kiv::maintenance
