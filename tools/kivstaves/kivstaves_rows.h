// KivStaves' row of the music codec: the tools' base, keeping only staff and
// barline items; a structural error shows nothing (the report carries it).
#pragma once

#include "common/tools/tool_music_rows.h"

namespace kivstaves {

inline bool staffOrBarline(const kiv::music::Item& item) {
    return item.code() == kiv::music::kStaffCode || item.code() == kiv::music::kBarlineCode;
}

inline const kiv::music::MusicVariant& kivStavesMusic() {
    static const kiv::music::MusicVariant row = [] {
        kiv::music::MusicVariant v = kiv::tools::toolMusic();
        v.reader.keep = staffOrBarline;
        v.reader.structuralError = {};
        return v;
    }();
    return row;
}

}  // namespace kivstaves
