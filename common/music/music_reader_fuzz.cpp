// Fuzz target of the music-file reader. Any bytes must end in items and an end,
// or in a structural error: never a crash, a hang or a read out of bounds. What
// a walk read in full is written and read again: the second write gives the
// same bytes, and the items sort and mark without trouble.
//
// Built with clang's libFuzzer as music_fuzz (scripts/fuzz.sh); under any
// compiler as music_fuzz_replay, which runs the files or folders it is given
// (the seed corpus in fuzz_corpus/ runs as a test).
#include "common/music/item_table.h"
#include "common/music/music_encode.h"
#include "common/music/music_walk.h"
#include "common/music/variants.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace kiv::music;

// The switchboard's walk and the differences of the other programs' rows.
std::vector<WalkOptions> optionSets() {
    WalkOptions switchboard = switchboardMusic().reader.walk;
    WalkOptions tools = switchboard;
    tools.text.byWholePart = false;
    WalkOptions dateCheck = switchboard;
    dateCheck.floorFractionalCode = true;
    dateCheck.text.code15IsText = false;
    dateCheck.staff = {StaffScope::AllItems, 1, 32};
    WalkOptions odd = tools;
    odd.text.code15IsText = false;
    odd.staff = {StaffScope::NumericItems, 0, 100};
    odd.paramsKept = 21;
    odd.extraParamsAreError = true;
    odd.badPar12IsError = false;
    odd.trailerAtMinus5 = true;
    odd.maxCode = 22;
    return {switchboard, tools, dateCheck, odd};
}

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "music reader fault: %s\n", what);
    std::abort();
}

bool sameItems(const std::vector<Item>& a, const std::vector<Item>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(a[i].par.data(), b[i].par.data(), sizeof a[i].par) != 0 || a[i].text != b[i].text) return false;
    return true;
}

struct Read {
    std::vector<Item> items;
    WalkStatus status;
    TrailerInfo trailer;
};

Read walkAll(const std::string& bytes, bool headerless, const WalkOptions& options) {
    MusicWalk walk(bytes, headerless, options);
    Read read;
    while ((read.status = walk.readItem()) == WalkStatus::Item) {
        read.items.push_back(walk.item());
        // Every item takes at least three words of a WordCount of at most 32767.
        if (read.items.size() > 11000) fault("more items than a file can hold");
    }
    if (walk.readItem() != read.status) fault("the end of a walk changed");
    read.trailer = walk.trailer();
    return read;
}

// The same walk writing each item straight into a new last row, as a load does:
// the same rows, the same end, and the same last item begun once it is owned.
void checkRowsWritten(const std::string& bytes, bool headerless, const WalkOptions& options, const Read& read) {
    MusicWalk copying(bytes, headerless, options), writing(bytes, headerless, options);
    std::vector<Item> rows;
    rows.reserve(read.items.size() + 1);
    WalkStatus status;
    while ((status = writing.readItem(rows.emplace_back())) == WalkStatus::Item) copying.readItem();
    copying.readItem();
    if (!sameItems(std::vector<Item>(1, writing.item()), std::vector<Item>(1, copying.item())))
        fault("the last item differs");
    writing.ownItem();
    rows.pop_back();
    if (status != read.status || !sameItems(rows, read.items)) fault("rows written differ from items read");
    if (!sameItems(std::vector<Item>(1, writing.item()), std::vector<Item>(1, copying.item())))
        fault("the owned item differs");
}

// A walk that only checks, item by item and in runs of common items: the full
// walk's statuses, errors, counts and words, and of each item its Par1 and Par2.
void checkOnlyWalk(const std::string& bytes, bool headerless, const WalkOptions& options) {
    WalkOptions only = options;
    only.checkOnly = true;
    MusicWalk full(bytes, headerless, options), single(bytes, headerless, only), runs(bytes, headerless, only);
    auto same = [](const MusicWalk& a, const MusicWalk& b) {
        return a.status() == b.status() && a.error() == b.error() && a.itemNumber() == b.itemNumber() &&
               a.wordsRead() == b.wordsRead() && a.countWord() == b.countWord() &&
               std::memcmp(&a.item().par[1], &b.item().par[1], 2 * sizeof(float)) == 0 &&
               a.codeHadFraction() == b.codeHadFraction() && a.paramsDropped() == b.paramsDropped() &&
               a.trailer().read == b.trailer().read && a.trailer().creator == b.trailer().creator;
    };
    auto quiet = [](int L, float code, float staff) { return L < 9 && code != 5 && staff < 3; };
    for (int step = 0;; ++step) {
        int run = runs.readCommonItems(runs.wordsRead() + step % 50, quiet);
        WalkStatus status = run > 0 ? WalkStatus::Item : runs.readItem();
        for (int n = 0; n < std::max(run, 1); ++n) {
            if (full.readItem() != status || single.readItem() != status) fault("a check walk ends otherwise");
            if (!same(full, single)) fault("a check walk's item differs");
        }
        if (!same(full, runs)) fault("a run of common items differs");
        if (status != WalkStatus::Item) break;
    }
}

void check(const std::string& bytes, bool headerless, const WalkOptions& options) {
    Read first = walkAll(bytes, headerless, options);
    checkRowsWritten(bytes, headerless, options, first);
    checkOnlyWalk(bytes, headerless, options);
    if (first.status != WalkStatus::End) return;
    EncodeOptions encode = switchboardMusic().writer.encode;
    encode.headerless = headerless;
    TrailerValues trailer{first.trailer.creator, first.trailer.metric()};
    EncodeResult once = encodeMusic(first.items, trailer, options, encode);
    if (once.refusal == EncodeRefusal::TooManyWords) return;        // texts padded beyond what a file holds
    bool widerCodes = options.minCode < 1 || options.maxCode > 18;  // a reader of a program that writes none
    if (once.refusal != EncodeRefusal::None && !widerCodes) fault("an item read could not be written");
    if (once.refusal != EncodeRefusal::None) return;
    Read second = walkAll(once.bytes, headerless, options);
    if (second.status != WalkStatus::End) fault("a written file does not read back");
    EncodeResult twice = encodeMusic(second.items, trailer, options, encode);
    if (twice.bytes != once.bytes) fault("a second write gave other bytes");
    // The table as the writer left it is what reading its file gives.
    if (!sameItems(walkAll(twice.bytes, headerless, options).items, second.items)) fault("items changed");

    ItemTable table(static_cast<int>(second.items.size()));
    for (const Item& item : second.items) table.append(item);
    sort_item_table(table);
    MarkStaffBarlines(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const WalkOptions& options : optionSets()) {
        check(bytes, false, options);
        check(bytes, true, options);
    }
    return 0;
}

#include "common/fuzz_replay.h"
