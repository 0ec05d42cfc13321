// How KivSpPhy reads and writes music files: its row of the one codec.
#pragma once

#include "common/music/variants.h"

namespace kivspphy {

// Tables of 2000 items; a damaged input is told and its items read so far are
// used; part files keep the input's creator and are written in inches, with
// Par12 of a text the length of its text.
const kiv::music::MusicVariant& kivSpPhyMusic();

}  // namespace kivspphy
