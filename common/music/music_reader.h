// The music-file reader of a program: opens a file, reads it item by item with
// the program's walk options and messages, and stores items into an item table.
#pragma once

#include "common/music/files_tmp.h"
#include "common/music/item_table.h"
#include "common/music/music_messages.h"
#include "common/music/music_walk.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kiv::music {

struct ReaderOptions {
    WalkOptions walk;
    FilesTmpRule filesTmp = FilesTmpRule::Never;
    // Shown for an item whose Par1 has a fraction; fields {value} and {item}.
    platform::Message fractionalCode;
    int itemLimit = 2000;         // items a table takes (and the size to make it)
    platform::Message tableFull;  // the item after the limit: shown, then the program ends
    // Else a load that meets the item after the limit shows tableFull (field
    // {path}) and stops there with status TableFull; the program goes on.
    bool fullTableEndsProgram = true;
    // A load that meets a structural error; fields {path} and {item} (items stored).
    // With Yes/No buttons, No ends the program.
    platform::Message structuralError;
    // The same for a file that goes on beyond the end its word count names (a
    // walk that takes that as a structural error); empty: structuralError.
    platform::Message bytesPastEnd;
    std::string inchesText = "(Inches)";
    std::string metricText = "(Metric)";
    // A library-member or text item (code 11 or 16) with a count word below 14:
    // shown, then the program ends. Empty: a structural error like any other.
    platform::Message shortTextItemEnds;
    // A load that drops the parameters past ParN of a numeric item (paramsKept):
    // shown once a file, for the first such item; fields {path} and {item}
    // (its number). The load goes on. Empty: nothing is shown.
    platform::Message paramsDropped = {};
    // The items a load stores; the others are dropped and do not count toward
    // the limit. None: every item.
    bool (*keep)(const Item&) = nullptr;
};

// TableFull comes only from a load whose row lets the program go on after a full table.
enum class ReadStatus { Item = 0, StructuralError = 1, End = 2, TableFull = 3 };

// Hooks of a load. The progress value 0 .. 100 is given, and the window events
// run after it, each time the share read changes (first after the first item):
// at most a hundred and one times a file, however many items it has.
struct LoadHooks {
    std::function<void(int percent)> progress;
    std::function<void()> doEvents;
    // Asked after each item; true ends the load there, with status Item (neither
    // the end nor an error was reached).
    std::function<bool()> stop = {};
};

// A rewriting program's message for a file that goes on beyond the end its word
// count names, in the style of its structural error: what is wrong, then the way out.
inline constexpr std::string_view kBytesPastEndError =
    "Structural error in MUS file: it goes on beyond the end its word count names. Try to recover with "
    "KivValid/KivRecover.";
// The reader options of a program that rewrites what it reads: such a file is not read whole, and is told so.
ReaderOptions readingForRewrite(ReaderOptions options);

class MusicReader {
public:
    explicit MusicReader(ReaderOptions options);

    const ReaderOptions& options() const { return options_; }

    // Opens the file and resets the reading state; gives the WordCount (-1 when
    // the file cannot be opened). The units text restarts as inches: a file
    // without trailer never takes the units of the file read before it.
    std::int16_t openMUSfile(std::string_view path);
    // The same over the bytes already read from `path` (nullopt: it could not be opened).
    std::int16_t openMUSbytes(std::string_view path, std::optional<std::string> bytes);
    ReadStatus readItem() {
        const int begun = walk_.itemNumber();
        const bool trailerBefore = walk_.trailer().read;
        return read(walk_.readItem(), begun, trailerBefore);
    }
    // The same, an item begun written straight into `into` (a table's row, say):
    // currentItem() is then that row until the next item begins or ownItem().
    ReadStatus readItem(Item& into) {
        const int begun = walk_.itemNumber();
        const bool trailerBefore = walk_.trailer().read;
        return read(walk_.readItem(into), begun, trailerBefore);
    }
    // currentItem() becomes the reader's own copy of the last item begun.
    void ownItem() { walk_.ownItem(); }
    void close();

    const Item& currentItem() const { return walk_.item(); }
    // Appends the current item; a full table shows its message and ends the program.
    void store_item(ItemTable& table) const;
    void store_item(ItemTable& table, const platform::Message& full) const;

    ReadStatus status() const { return static_cast<ReadStatus>(walk_.status()); }
    WalkError error() const { return walk_.error(); }
    std::int16_t wordCount() const { return walk_.wordCount(); }
    std::int32_t wordsRead() const { return walk_.wordsRead(); }
    int itemNumber() const { return walk_.itemNumber(); }
    int countWord() const { return walk_.countWord(); }
    bool paramsDropped() const { return walk_.paramsDropped(); }
    // Words read as a share of the WordCount, 0 .. 100; none for a WordCount of 0 or less.
    std::optional<int> percentRead() const;

    std::uint32_t creatorNumber() const { return trailer().creator; }
    const std::string& creatorText() const { return creatorText_; }
    const std::string& unitsText() const { return unitsText_; }
    float unitsValue() const { return trailer().units; }
    // The trailer of the file opened last (creator 0, inches until one was read).
    TrailerInfo trailer() const { return walk_.trailer(); }

private:
    // An item read whose Par1 is whole needs no message and brings no trailer:
    // the common item returns at once.
    ReadStatus read(WalkStatus status, int begun, bool trailerBefore) {
        if (status == WalkStatus::Item && !walk_.codeHadFraction()) return ReadStatus::Item;
        return afterRead(status, begun, trailerBefore);
    }
    // The messages and the trailer's texts of an item just read.
    ReadStatus afterRead(WalkStatus status, int begun, bool trailerBefore);

    ReaderOptions options_;
    MusicWalk walk_;
    std::string creatorText_;
    std::string unitsText_;
};

// Words read as a share of the WordCount, 0 .. 100, rounded half to even; none
// for a WordCount of 0 or less.
std::optional<int> shareRead(std::int32_t words, std::int16_t wordCount);
// The fewest words beyond `words` whose share read differs from that of `words`;
// INT32_MAX where none does (no share, or 100 shown).
std::int32_t nextShareChange(std::int32_t words, std::int16_t wordCount);

// The share read of a walk whose words only grow, kept as it goes: each change
// is found from the one before (no division by the WordCount), at the words
// where shareRead changes, with its values.
class ShareSteps {
public:
    explicit ShareSteps(std::int16_t wordCount);
    // shareRead of `words` (0 for no share); `words` never less than at the call before.
    int at(std::int32_t words) {
        while (words >= next_) advance();
        return share_;
    }
    // The fewest words whose share differs from the last one given; INT32_MAX for none.
    std::int32_t nextChange() const { return next_; }

private:
    void advance();
    std::int16_t wordCount_;
    int share_ = 0;
    std::int32_t next_ = INT32_MAX;
};

// The hooks of a load as it goes: progress and window events each time the
// share read changes, and the stop question after each item. Between two
// changes an item costs one comparison of the words read.
class LoadPacing {
public:
    explicit LoadPacing(const LoadHooks& hooks) : hooks_(hooks) {}
    // After an item; showsProgress false: only the window events.
    void afterItem(const MusicReader& reader, bool showsProgress = true) {
        if (reader.wordsRead() >= next_) step(reader, showsProgress);
    }
    bool stopped() const { return hooks_.stop && hooks_.stop(); }

private:
    void step(const MusicReader& reader, bool showsProgress);

    static constexpr int kNotYet = -2, kNoShare = -1;
    const LoadHooks& hooks_;
    int last_ = kNotYet;
    std::int32_t next_ = INT32_MIN;  // the words read at which the share can change next
};

// The load of one file: empty the table, open, read and store every item (that
// the options keep), close.
// A structural error shows the options' message; the items stored so far stay.
ReadStatus loadMusFile(MusicReader& reader, std::string_view path, ItemTable& table, const LoadHooks& hooks = {});

// The bytes of a music file, no more than a page can hold and one byte to see
// that more follows (kWalkedBytes): a huge file (a disk image, a sparse file)
// costs no more than a page. None when the file cannot be read.
std::optional<std::string> readMusicBytes(std::string_view path);
// The same load over the bytes already read from `path` (nullopt: it could not be opened).
ReadStatus loadMusBytes(MusicReader& reader, std::string_view path, std::optional<std::string> bytes, ItemTable& table,
                        const LoadHooks& hooks = {});

}  // namespace kiv::music
