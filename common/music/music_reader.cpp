#include "common/music/music_reader.h"

#include "common/music/rounding.h"
#include "platform/files.h"
#include "platform/program_end.h"

#include <algorithm>
#include <cmath>

namespace kiv::music {

MusicReader::MusicReader(ReaderOptions options) : options_(std::move(options)), unitsText_(options_.inchesText) {}

std::int16_t MusicReader::openMUSfile(std::string_view path) {
    creatorText_.clear();
    unitsText_ = options_.inchesText;
    bool headerless = namesFilesTmp(path, options_.filesTmp);
    if (headerless) {
        // A FILES.TMP beyond what a word count can hold is refused without reading it.
        auto size = platform::fileSize(path);
        if (size && *size / 4 > INT16_MAX) {
            walk_ = MusicWalk(WalkError::BadWordCount);
            return walk_.wordCount();
        }
    }
    auto bytes = platform::readFile(path);
    walk_ = bytes ? MusicWalk(std::move(*bytes), headerless, options_.walk) : MusicWalk();
    return walk_.wordCount();
}

ReadStatus MusicReader::readItem() {
    int begun = walk_.itemNumber();
    bool trailerBefore = walk_.trailer().read;
    auto status = static_cast<ReadStatus>(walk_.readItem());
    if (walk_.itemNumber() != begun && walk_.codeHadFraction())
        show(options_.fractionalCode,
             {{"value", singleText(walk_.codeAsRead())}, {"item", std::to_string(walk_.itemNumber())}});
    if (status == ReadStatus::StructuralError && walk_.error() == WalkError::ShortTextItem &&
        !options_.shortTextItemEnds.text.empty()) {
        float code = options_.walk.text.byWholePart ? std::floor(walk_.item().par[1]) : walk_.item().par[1];
        if (code == 11 || code == 16) showAndEnd(options_.shortTextItemEnds);
    }
    if (!trailerBefore && walk_.trailer().read) {
        creatorText_ = std::to_string(walk_.trailer().creator) + " ";
        unitsText_ = walk_.trailer().metric() ? options_.metricText : options_.inchesText;
    }
    return status;
}

void MusicReader::close() { walk_.release(); }

void MusicReader::store_item(ItemTable& table) const { store_item(table, options_.tableFull); }

void MusicReader::store_item(ItemTable& table, const Message& full) const {
    if (table.count() >= options_.itemLimit || !table.append(walk_.item())) showAndEnd(full);
}

std::optional<int> MusicReader::percentRead() const {
    if (walk_.wordCount() <= 0) return std::nullopt;
    double share = percentOf(walk_.wordsRead(), walk_.wordCount());
    return static_cast<int>(std::clamp(share, 0.0, 100.0));
}

ReadStatus loadMusFile(MusicReader& reader, std::string_view path, ItemTable& table, const LoadHooks& hooks) {
    table.clear();
    reader.openMUSfile(path);
    ReadStatus status;
    bool droppedTold = false;
    while ((status = reader.readItem()) == ReadStatus::Item) {
        const ReaderOptions& options = reader.options();
        if (!droppedTold && reader.paramsDropped() && !options.paramsDropped.text.empty()) {
            droppedTold = true;
            show(options.paramsDropped, {{"path", std::string(path)}, {"item", std::to_string(reader.itemNumber())}});
        }
        if (!options.keep || options.keep(reader.currentItem())) {
            if (!options.fullTableEndsProgram && (table.count() >= options.itemLimit || table.full())) {
                reader.close();
                show(options.tableFull, {{"path", std::string(path)}});
                return ReadStatus::TableFull;
            }
            reader.store_item(table);
        }
        if (hooks.progress) {
            if (auto percent = reader.percentRead()) hooks.progress(*percent);
        }
        if (hooks.doEvents) hooks.doEvents();
    }
    reader.close();
    if (status == ReadStatus::StructuralError) {
        auto answer = show(reader.options().structuralError,
                           {{"path", std::string(path)}, {"item", std::to_string(table.count())}});
        if (answer == platform::Answer::No) platform::endProgram();
    }
    return status;
}

}  // namespace kiv::music
