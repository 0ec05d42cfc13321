/*
 * Turns a music file into the list of items the lyrics analysis works on. readItems walks the
 * file, keeps what the analysis needs and says how the walk ended; readFile calls it and ends the
 * program with a message for each end other than Done.
 */
#include "music_file.h"

#include "kivxlyr_rows.h"

#include "common/music/music_reader.h"
#include "common/music/music_walk.h"
#include "common/tools/tool_music_rows.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/message.h"

namespace kivxlyr {
namespace music = kiv::music;

namespace {

// Staves and barlines make the systems; texts and lines the lyrics.
bool analysed(const music::Item& item) {
    float code = item.par[1];
    return code == music::kLineCode || code == music::kStaffCode || code == music::kBarlineCode ||
           code == music::kTextCode;
}

}  // namespace

ReadEnd readItems(std::string_view path, std::vector<music::Item>& items) {
    items.clear();
    auto bytes = music::readMusicBytes(path);
    // A file whose bytes cannot be had counts as Done with an empty list, so readFile returns
    // without a message.
    if (!bytes) return ReadEnd::Done;
    music::MusicWalk walk(std::move(*bytes), false, walkOptions());
    int read = 0;
    for (;;) {
        switch (walk.readItem()) {
            case music::WalkStatus::Item:
                // The count covers items that are not kept too, and the end is reported on the
                // item after the limit: exactly kItemLimit items still pass.
                if (read++ >= kItemLimit) return ReadEnd::TooManyItems;
                if (analysed(walk.item())) items.push_back(walk.item());
                continue;
            case music::WalkStatus::End: return ReadEnd::Done;
            case music::WalkStatus::StructuralError:
                // A short library member or text item has a message of its own.
                if (walk.error() == music::WalkError::ShortTextItem && walk.codeAsRead() != 15)
                    return ReadEnd::ShortTextItem;
                return ReadEnd::Damaged;
        }
    }
}

// The cases have no break: they rely on fatal and showAndEnd not coming back.
void readFile(std::string_view path, std::vector<music::Item>& items) {
    switch (readItems(path, items)) {
        case ReadEnd::Done: return;
        case ReadEnd::TooManyItems: kiv::platform::fatal("MUS file too big for operation. Hit OK to terminate.");
        case ReadEnd::ShortTextItem:
            kiv::platform::showAndEnd(
                {"Invalid MUS file. Error type 7. Hit OK to terminate", kiv::platform::kInformation});
        case ReadEnd::Damaged:
            kiv::platform::fatal(std::string(kiv::tools::kToolStructuralError) + "\r\n" + std::string(path));
    }
}

}  // namespace kivxlyr
