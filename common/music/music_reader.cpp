#include "common/music/music_reader.h"

#include "common/music/rounding.h"
#include "platform/files.h"
#include "platform/program_end.h"

#include <algorithm>
#include <cmath>

namespace kiv::music {

MusicReader::MusicReader(ReaderOptions options) : options_(std::move(options)), unitsText_(options_.inchesText) {}

ReaderOptions readingForRewrite(ReaderOptions options) {
    options.walk.bytesPastEndAreError = true;
    if (!options.structuralError.text.empty())
        options.bytesPastEnd = {kBytesPastEndError, options.structuralError.style};
    return options;
}

std::int16_t MusicReader::openMUSfile(std::string_view path) {
    if (namesFilesTmp(path, options_.filesTmp)) {
        // A FILES.TMP beyond what a word count can hold is refused without reading it.
        auto size = platform::fileSize(path);
        if (size && *size / 4 > INT16_MAX) {
            creatorText_.clear();
            unitsText_ = options_.inchesText;
            walk_ = MusicWalk(WalkError::BadWordCount);
            return walk_.wordCount();
        }
    }
    return openMUSbytes(path, readMusicBytes(path));
}

std::int16_t MusicReader::openMUSbytes(std::string_view path, std::optional<std::string> bytes) {
    creatorText_.clear();
    unitsText_ = options_.inchesText;
    bool headerless = namesFilesTmp(path, options_.filesTmp);
    walk_ = bytes ? MusicWalk(std::move(*bytes), headerless, options_.walk) : MusicWalk();
    return walk_.wordCount();
}

ReadStatus MusicReader::afterRead(WalkStatus read, int begun, bool trailerBefore) {
    auto status = static_cast<ReadStatus>(read);
    if (walk_.itemNumber() != begun && walk_.codeHadFraction())
        show(options_.fractionalCode,
             {{"value", singleText(walk_.codeAsRead())}, {"item", std::to_string(walk_.itemNumber())}});
    if (status == ReadStatus::StructuralError && walk_.error() == WalkError::ShortTextItem &&
        !options_.shortTextItemEnds.text.empty()) {
        float code = options_.walk.text.byWholePart ? std::floor(walk_.item().par[1]) : walk_.item().par[1];
        if (code == kMemberCode || code == kTextCode) showAndEnd(options_.shortTextItemEnds);
    }
    if (!trailerBefore && walk_.trailer().read) {
        creatorText_ = std::to_string(walk_.trailer().creator) + " ";
        unitsText_ = walk_.trailer().metric() ? options_.metricText : options_.inchesText;
    }
    return status;
}

void MusicReader::close() { walk_.release(); }

void MusicReader::store_item(ItemTable& table) const { store_item(table, options_.tableFull); }

void MusicReader::store_item(ItemTable& table, const platform::Message& full) const {
    if (table.count() >= options_.itemLimit || !table.append(walk_.item())) showAndEnd(full);
}

std::optional<int> MusicReader::percentRead() const { return shareRead(walk_.wordsRead(), walk_.wordCount()); }

std::optional<int> shareRead(std::int32_t words, std::int16_t wordCount) {
    if (wordCount <= 0) return std::nullopt;
    // 100 x words / wordCount rounded half to even, in whole numbers: a quotient of
    // numbers this small is never so near a half that a double's rounding moves it.
    std::int64_t scaled = 100 * static_cast<std::int64_t>(std::max(words, 0));
    std::int64_t share = scaled / wordCount, rest = scaled % wordCount;
    if (2 * rest > wordCount || (2 * rest == wordCount && share % 2 == 1)) ++share;
    return static_cast<int>(std::min<std::int64_t>(share, 100));
}

namespace {

// The first words whose share read is above `share` (below 100) of a WordCount
// above 0: the share grows with the words and first becomes share + 1 where
// 200 x words passes (2 share + 1) x wordCount, or meets it and the share is odd
// (half to even then rounds up).
// Small enough for 32 bits: (2 x 99 + 1) x 32767 words.
std::int32_t firstAbove(int share, std::int16_t wordCount) {
    const auto half = static_cast<std::uint32_t>(2 * share + 1) * static_cast<std::uint32_t>(wordCount);
    return static_cast<std::int32_t>(half / 200 + (half % 200 == 0 && share % 2 == 1 ? 0 : 1));
}

}  // namespace

std::int32_t nextShareChange(std::int32_t words, std::int16_t wordCount) {
    std::optional<int> share = shareRead(words, wordCount);
    if (!share || *share == 100) return INT32_MAX;
    return std::max(firstAbove(*share, wordCount), words + 1);
}

ShareSteps::ShareSteps(std::int16_t wordCount) : wordCount_(wordCount) {
    if (wordCount_ > 0) next_ = firstAbove(0, wordCount_);
}

void ShareSteps::advance() {
    ++share_;
    next_ = share_ < 100 ? firstAbove(share_, wordCount_) : INT32_MAX;
}

void LoadPacing::step(const MusicReader& reader, bool showsProgress) {
    std::int32_t words = reader.wordsRead();
    if (!hooks_.progress && !hooks_.doEvents) {
        next_ = INT32_MAX;  // nothing to show
        return;
    }
    next_ = nextShareChange(words, reader.wordCount());
    std::optional<int> percent = shareRead(words, reader.wordCount());
    int now = percent.value_or(kNoShare);
    if (now == last_) return;
    last_ = now;
    if (percent && showsProgress && hooks_.progress) hooks_.progress(*percent);
    if (hooks_.doEvents) hooks_.doEvents();
}

namespace {

// The items of the file just opened into the table. The walk writes each item
// straight into a spare last row: an item stored keeps it (a new spare row comes
// before the next item), an item the keep rule drops leaves it to the next one,
// and the spare row goes again when the read gives no item or the item does not fit.
ReadStatus loadOpened(MusicReader& reader, std::string_view path, ItemTable& table, const LoadHooks& hooks) {
    ReadStatus status;
    bool droppedTold = false;
    LoadPacing pacing(hooks);
    const ReaderOptions& options = reader.options();
    std::vector<Item>& rows = table.rows();
    // The reader's current item stays what it was, whatever the caller then does
    // with the table, and no spare row stays, also when a hook or a message ends the load.
    struct SpareRow {
        MusicReader& reader;
        std::vector<Item>& rows;
        bool held = false;
        void drop() {
            reader.ownItem();
            if (held) rows.pop_back();
            held = false;
        }
        ~SpareRow() { drop(); }
    } spare{reader, rows};
    for (;;) {
        if (!spare.held) {
            if (rows.size() == rows.capacity()) reader.ownItem();  // the rows move: the last item is taken out first
            rows.emplace_back();
            spare.held = true;
        }
        Item& row = rows.back();
        status = reader.readItem(row);
        if (status != ReadStatus::Item) break;
        if (!droppedTold && reader.paramsDropped() && !options.paramsDropped.text.empty()) {
            droppedTold = true;
            show(options.paramsDropped, {{"path", std::string(path)}, {"item", std::to_string(reader.itemNumber())}});
        }
        if (!options.keep || options.keep(row)) {
            int stored = table.count() - 1;
            if (stored >= options.itemLimit || stored >= table.limit()) {
                spare.drop();
                if (options.fullTableEndsProgram) showAndEnd(options.tableFull);
                reader.close();
                show(options.tableFull, {{"path", std::string(path)}});
                return ReadStatus::TableFull;
            }
            spare.held = false;
        }
        pacing.afterItem(reader);
        if (pacing.stopped()) break;
    }
    spare.drop();
    reader.close();
    if (status == ReadStatus::StructuralError) {
        const platform::Message& message =
            reader.error() == WalkError::BytesPastEnd && !options.bytesPastEnd.text.empty() ? options.bytesPastEnd
                                                                                            : options.structuralError;
        auto answer = show(message, {{"path", std::string(path)}, {"item", std::to_string(table.count())}});
        if (answer == platform::Answer::No) platform::endProgram();
    }
    return status;
}

}  // namespace

ReadStatus loadMusFile(MusicReader& reader, std::string_view path, ItemTable& table, const LoadHooks& hooks) {
    table.clear();
    reader.openMUSfile(path);
    return loadOpened(reader, path, table, hooks);
}

ReadStatus loadMusBytes(MusicReader& reader, std::string_view path, std::optional<std::string> bytes, ItemTable& table,
                        const LoadHooks& hooks) {
    table.clear();
    reader.openMUSbytes(path, std::move(bytes));
    return loadOpened(reader, path, table, hooks);
}

std::optional<std::string> readMusicBytes(std::string_view path) { return platform::readFileStart(path, kWalkedBytes); }

}  // namespace kiv::music
