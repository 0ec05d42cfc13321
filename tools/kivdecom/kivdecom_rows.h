// How KivDecom reads and writes music files: its row of the one codec.
#pragma once

#include "common/music/variants.h"

namespace kivdecom {

// Tables of 1000 items; text only in items of code 11, 15 or 16; new pages
// written with creator 0 and inches, and KivDecom's own open-failure message.
const kiv::music::MusicVariant& kivDecomMusic();

}  // namespace kivdecom
