// How one program reads and writes music files: a row of options. Every program
// that reads or writes music files names its row; the walk, the reader and the
// writer are the same for all.
//
// A program adds its row as data, starting from a row here and changing what
// differs, for example
//
//   const MusicVariant& kivCutMusic() {
//       static const MusicVariant row = [] {
//           MusicVariant v = toolMusic();
//           v.reader.itemLimit = 5000;
//           v.reader.filesTmp = FilesTmpRule::ExactCase;
//           ...
//           return v;
//       }();
//       return row;
//   }
#pragma once

#include "common/music/music_reader.h"
#include "common/music/music_writer.h"

namespace kiv::music {

struct MusicVariant {
    ReaderOptions reader;
    WriterOptions writer;
};

// The switchboard's built-in panels.
const MusicVariant& switchboardMusic();

}  // namespace kiv::music
