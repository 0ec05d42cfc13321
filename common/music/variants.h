// How one program reads and writes music files: a row of options. Every program
// that reads or writes music files names its row; the walk, the reader and the
// writer are the same for all.
//
// A program adds its row as data: a row here with what differs changed, e.g.
//
//   const MusicVariant& cutterMusic() {
//       static const MusicVariant row = [] {
//           MusicVariant v = switchboardMusic();
//           v.reader.itemLimit = 5000;
//           v.reader.walk.floorFractionalCode = true;
//           v.writer.openFailed.text = "Open of output MUS file failed. Hit OK to terminate";
//           return v;
//       }();
//       return row;
//   }
//
// Which items carry text and how many parameters a numeric item keeps are the
// reader's walk (walk.text, walk.paramsKept): writeFile takes the whole row and
// writes by them, so that every item is written back as it was read.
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
// The bar-number panel's full reader and writer (also the whole-rest reduction's):
// Par1 taken exactly as read (text only in items whose code is exactly 11, 15 or
// 16), no message for a fractional code, a trailer also where one word is
// missing, a short library-member or text item ends the program ("Error type
// 7"), and an item of more parameter words than the table keeps is a
// structural error, so that a rewrite never drops a word, and so is a file that
// goes on beyond the end its word count names. Other structural
// errors stop the load without a message; the caller decides.
const MusicVariant& barPanelMusic();

}  // namespace kiv::music
