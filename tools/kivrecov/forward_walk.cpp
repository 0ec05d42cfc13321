/*
 * Walks a damaged file from its front, item by item, until the trailer is due or an item breaks
 * the rules. An item is a count word followed by that many words, and readItemForward applies the
 * rules to one of them. The counting walk and the storing walk share it, along with the same end
 * test, so they agree on where to stop. Both start with openWordCount, which resets the position
 * and the number of words read, so they can run one after the other on the same file.
 */
#include "forward_walk.h"

#include "common/music/music_walk.h"
#include "common/vb_numbers.h"
#include "platform/dialogs.h"

#include <algorithm>
#include <cmath>

namespace kivrecov {
namespace {

constexpr int kTextHead = 13;  // words of a text item before its text

// The bounds must stay within Item's par table, as they are not checked here. When a word is
// missing, the parameters read before it remain set.
bool readParams(DamagedFile& file, Item& item, int from, int to) {
    for (int n = from; n <= to; ++n) {
        auto v = file.readWord();
        if (!v) return false;
        item.par[static_cast<std::size_t>(n)] = *v;
    }
    return true;
}

bool readText(DamagedFile& file, Item& item, int words) {
    for (int n = 0; n < words; ++n) {
        auto t = file.readWordText();
        if (!t) return false;
        item.text += *t;
    }
    return true;
}

// A code-16 text keeps its first Par12 characters; a damaged Par12 is held to the text's length.
std::size_t keptLength(float par12, std::size_t length) {
    double n = kiv::roundHalfEven(par12);
    if (!std::isfinite(n) || n < 0) return 0;
    // A Par12 of 5 keeps five characters and -7 keeps none. The cap at 1e9 comes before the
    // conversion because a float too large for size_t has no defined result.
    return std::min(length, static_cast<std::size_t>(std::min(n, 1e9)));
}

// wordsRead includes the items' count words, as WordCount does. Two distances from the end are
// accepted, one word apart, and the first test ends a walk that has run past the count.
bool trailerNext(std::int64_t wordsRead, std::int64_t wordCount) {
    return wordsRead > wordCount || wordsRead == wordCount - kiv::music::kTrailerWords ||
           wordsRead == wordCount - (kiv::music::kTrailerWords - 1);
}

}  // namespace

ItemRead readItemForward(DamagedFile& file, Item& item) {
    auto countWord = file.readWord();
    if (!countWord) return ItemRead::Stop;
    auto count = kiv::vbCInt(*countWord);
    // The count leaves out its own word; an item needs at least a code and one parameter.
    if (!count || *count < 2) return ItemRead::Stop;
    const int l = *count;
    item = Item{};
    auto code = file.readWord();
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!code || !(*code >= 0 && *code <= 18)) return ItemRead::Stop;
    item.par[1] = *code;
    if (*code == kiv::music::kEpsCode) {
        if (l < kTextHead + 1) return ItemRead::Stop;
        if (!readParams(file, item, 2, kTextHead) || !readText(file, item, l - kTextHead)) return ItemRead::Stop;
        return ItemRead::Item;
    }
    if (*code == kiv::music::kMemberCode || *code == kiv::music::kTextCode) {
        // A text item too short to hold its head ends the walk like any other damage.
        if (l < kTextHead + 1) return ItemRead::Stop;
        // Word 13 is read as text and discarded: it is not stored, but it must be consumed for the
        // text to start at the right word.
        if (!readParams(file, item, 2, 12) || !file.readWordText() || !readText(file, item, l - kTextHead))
            return ItemRead::Stop;
        item.text.resize(*code == kiv::music::kTextCode ? keptLength(item.par[12], item.text.size())
                                                        : std::min<std::size_t>(5, item.text.size()));
        return ItemRead::Item;
    }
    // All l words are consumed even when only the first kHighestPar are kept; otherwise the next
    // count would be read from the middle of this item.
    for (int n = 2; n <= l; ++n) {
        auto v = file.readWord();
        if (!v) return ItemRead::Stop;
        if (n <= kHighestPar) item.par[static_cast<std::size_t>(n)] = *v;
    }
    return ItemRead::Item;
}

std::int64_t walkWordCount(int wordCountRead, std::int64_t fileLength, bool ignoreWordCount) {
    // The division drops the two bytes of the WordCount itself: 130 bytes give 32 words.
    if (ignoreWordCount || wordCountRead <= 0) return fileLength / 4;
    return wordCountRead;
}

int qualify(DamagedFile& file, const WalkSettings& settings, RecoveryLog& log, const RecoveryUi& ui) {
    ui.showProgress(true);
    ui.progress(0);
    ui.hourglass(true);
    // A file not marked as opened counts as -1, which brings up the message below and makes the
    // walk go by length. openWordCount is still called for it, as it sets the starting position.
    int read = settings.fileOpened ? file.openWordCount() : -1;
    if (!settings.fileOpened) file.openWordCount();
    if (read < 0)
        kiv::platform::msgBox(
            "PAGE and JUST are known to create old format SCORE files.\n"
            "Try to read the file by SCORE and convert from a format 1 or 2 if recovery fails.",
            kiv::platform::Icon::Information);
    std::int64_t wordCount = walkWordCount(read, file.length(), settings.ignoreWordCount);
    if (!settings.ignoreWordCount && read <= 0)
        log.line("WordCount invalid, assumed. . . . . " + kiv::vbPlainSingle(static_cast<double>(wordCount)));
    int counted = 0;
    Item item;
    while (!trailerNext(file.wordsRead(), wordCount)) {
        if (readItemForward(file, item) == ItemRead::Stop) break;
        ++counted;
        ui.itemsLabel(std::to_string(counted));
        ui.progress(kiv::percentCut(file.wordsRead(), wordCount));
    }
    ui.hourglass(false);
    ui.showProgress(false);
    return counted;
}

WalkEnd forwardRecovery(DamagedFile& file, int limit, const WalkSettings& settings, RecoveredItems& items,
                        const RecoveryUi& ui) {
    items.rows.clear();
    ui.showProgress(true);
    ui.progress(0);
    ui.hourglass(true);
    int read = file.openWordCount();
    // With no usable WordCount the walk goes by the same assumed count that the count logged.
    std::int64_t wordCount = walkWordCount(settings.fileOpened ? read : 0, file.length(), settings.ignoreWordCount);
    WalkEnd end = WalkEnd::Done;
    int tried = 0;
    Item item;
    while (!trailerNext(file.wordsRead(), wordCount) && tried < limit) {
        // The attempt is counted before the read, so the limit bounds tries, not only successes.
        ++tried;
        // Damage ends the walk with Done, just as the trailer does; only a full table is reported
        // differently.
        if (readItemForward(file, item) == ItemRead::Stop) break;
        if (!items.store(item)) {
            end = WalkEnd::TableFull;
            break;
        }
        ui.progress(kiv::percentCut(file.wordsRead(), wordCount));
    }
    ui.hourglass(false);
    ui.showProgress(false);
    return end;
}

}  // namespace kivrecov
