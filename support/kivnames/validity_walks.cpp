#include "validity_walks.h"

#include "platform/files.h"

#include <cstdint>

namespace kivnames {

namespace music = kiv::music;

namespace {

// The most a walk can read: an item begun at the word count's highest value,
// with the highest count word.
constexpr std::size_t kMostWalked = 2 + 4 * (2 * static_cast<std::size_t>(INT16_MAX) + 2);

// What both rows share: no messages, no headerless FILES.TMP, and a file whose
// items end at WordCount - 5 is accepted also when nothing follows them.
music::MusicVariant checkingRow(music::TextRule text, music::StaffBounds staff, bool floorCode) {
    music::MusicVariant v = music::switchboardMusic();
    music::WalkOptions& walk = v.reader.walk;
    walk.text = text;
    walk.floorFractionalCode = floorCode;
    walk.badPar12IsError = false;  // a text item is walked by its count word alone
    walk.staff = staff;
    walk.shortEndNeedsAllWords = false;
    v.reader.filesTmp = music::FilesTmpRule::Never;
    v.reader.fractionalCode = {};
    v.reader.structuralError = {};
    v.writer.filesTmp = music::FilesTmpRule::Never;
    return v;
}

}  // namespace

const music::MusicVariant& selectionPanelMusic() {
    // clang-format off
    static const music::MusicVariant row = checkingRow({.byWholePart = false, .code15IsText = false},
                                                       {music::StaffScope::NumericItems, 0, 32}, false);
    // clang-format on
    return row;
}

const music::MusicVariant& datePanelMusic() {
    static const music::MusicVariant row =
        checkingRow({.byWholePart = true, .code15IsText = false}, {music::StaffScope::AllItems, 1, 32}, true);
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
    return walkMusicFile(path, selectionPanelMusic().reader.walk) == music::WalkError::None;
}

int IsValidMus(std::string_view path) {
    switch (walkMusicFile(path, datePanelMusic().reader.walk)) {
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
