// How KivXtract reads and writes music files: its row of the one codec.
#pragma once

#include "common/music/variants.h"

namespace kivxtract {

// Tables of 2000 items; a damaged file is told and its items read so far used;
// files written with creator 0 and inches, Par12 of a text its text's length.
const kiv::music::MusicVariant& kivXtractMusic();

}  // namespace kivxtract
