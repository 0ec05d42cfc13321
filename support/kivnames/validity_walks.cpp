#include "validity_walks.h"

#include "common/music/variants.h"
#include "platform/files.h"

#include <cstdint>

namespace kivnames {

namespace music = kiv::music;

namespace {

// The most a walk can read: an item begun at the word count's highest value,
// with the highest count word.
constexpr std::size_t kMostWalked = 2 + 4 * (2 * static_cast<std::size_t>(INT16_MAX) + 2);

}  // namespace

const music::WalkOptions& selectionPanelWalk() {
    static const music::WalkOptions row = [] {
        music::WalkOptions o = music::switchboardMusic().reader.walk;
        o.text = {.byWholePart = false, .code15IsText = false};
        o.badPar12IsError = false;
        o.staff = {music::StaffScope::NumericItems, 0, 32};
        o.shortEndNeedsAllWords = false;
        return o;
    }();
    return row;
}

const music::WalkOptions& datePanelWalk() {
    static const music::WalkOptions row = [] {
        music::WalkOptions o = music::switchboardMusic().reader.walk;
        o.text = {.byWholePart = true, .code15IsText = false};
        o.floorFractionalCode = true;
        o.badPar12IsError = false;
        o.staff = {music::StaffScope::AllItems, 1, 32};
        o.shortEndNeedsAllWords = false;
        return o;
    }();
    return row;
}

music::WalkError walkMusicFile(std::string_view path, const music::WalkOptions& options) {
    auto bytes = kiv::platform::readFileStart(path, kMostWalked);
    music::MusicWalk walk = bytes ? music::MusicWalk(std::move(*bytes), false, options) : music::MusicWalk();
    while (walk.readItem() == music::WalkStatus::Item) {
    }
    return walk.error();
}

bool acceptedBySelectionPanel(std::string_view path) {
    return walkMusicFile(path, selectionPanelWalk()) == music::WalkError::None;
}

int IsValidMus(std::string_view path) {
    switch (walkMusicFile(path, datePanelWalk())) {
        case music::WalkError::None: return kValidMusic;
        case music::WalkError::CannotOpen:
        case music::WalkError::BadWordCount: return kCannotOpen;
        case music::WalkError::Truncated: return kShortFile;
        case music::WalkError::CountWordBelow2: return kCountWordBelow2;
        case music::WalkError::CodeOutOfRange: return kCodeOutOfRange;
        case music::WalkError::CountWordOverflow: return kCountWordOverflow;
        case music::WalkError::ShortTextItem: return kShortTextItem;
        case music::WalkError::StaffOutOfRange: return kStaffOutOfRange;
        default: return kPastWordCount;
    }
}

}  // namespace kivnames
