/*
 * Collects four lines about a music file, namely date, size, number of items and trailer data, by
 * walking its items from start to end. fileData does the work without any box, and getScoreData
 * adds the box for a structural error. The trailer is looked at only after the walk has ended,
 * since the walk is what reads it.
 */
#include "file_data.h"

#include "common/date_time_text.h"
#include "common/music/music_reader.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace kivskore {
namespace music = kiv::music;

const music::WalkOptions& skoreWalk() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const music::WalkOptions options = [] {
        music::WalkOptions o;
        o.text.byWholePart = false;
        o.maxCode = 22;
        o.paramsKept = 22;
        o.badPar12IsError = false;
        return o;
    }();
    return options;
}

FileData fileData(std::string_view path) {
    FileData data;
    data.lines.push_back(kiv::fileDateTimeText(path));
    data.lines.push_back("Size = " + std::to_string(kiv::platform::fileSize(path).value_or(0)));
    // The walk reads no further than this; the size line above is the file's own.
    auto bytes = music::readMusicBytes(path);
    music::MusicWalk walk = bytes ? music::MusicWalk(std::move(*bytes), false, skoreWalk()) : music::MusicWalk();
    int items = 0;
    // Any status but Item ends the loop, and only StructuralError sets the flag. The items before
    // the error stay counted.
    for (;;) {
        auto status = walk.readItem();
        if (status == music::WalkStatus::Item) {
            ++items;
            continue;
        }
        data.structuralError = status == music::WalkStatus::StructuralError;
        break;
    }
    const music::TrailerInfo& trailer = walk.trailer();
    // Without a trailer (a structural error stops the walk before it) creator and units stay empty.
    std::string creator = trailer.read ? std::to_string(trailer.creator) + " " : "";
    std::string units = trailer.read ? (trailer.metric() ? "(Metric)" : "(Inches)") : "";
    data.lines.push_back("Score items = " + std::to_string(items));
    data.lines.push_back("Created by " + creator + "  " + units);
    return data;
}

// The box does not replace the result: the caller gets the four lines either way.
std::vector<std::string> getScoreData(std::string_view path) {
    FileData data = fileData(path);
    if (data.structuralError)
        kiv::platform::msgBox("Structural error in MUS file. Try to recover with KivValid/KivRecover.",
                              kiv::platform::Icon::Information);
    return data.lines;
}

}  // namespace kivskore
