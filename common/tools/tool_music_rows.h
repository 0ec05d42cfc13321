// How each tool reads and writes music files: its row of the one music codec
// (common/music/variants.h). The tools share one base: tables of 2000 items,
// Par1 .. Par20, text only in items whose code is exactly 11, 15 or 16, no FILES.TMP, no message for a fractional code, Par12 written
// as it stands, the trailer values handed to the writer, and a read-only
// target that fails as an open failure does. Each row changes what differs.
// The writer half of a row that writes no music files is that base, unused.
#pragma once

#include "common/music/variants.h"

namespace kiv::tools {

// The tools that rewrite the files they read (KivAd, KivEdit2, KivRip, KivVert)
// take an item with more parameter words than they keep as a structural error,
// so that no word of a file is dropped by its rewrite.
//
// KivAd: 5000 items, a file too big for them left alone (the load stops with
// status TableFull); a read-only check, "Zero item..", code 13 not written,
// creator 0, the units word of the file read kept. The panel's "Erase
// Code1Par19 in result" sets writer.encode.clearNotePar19 of a copy.
const music::MusicVariant& kivAdMusic();
// KivProof: Par1 .. Par21, the path above the structural-error message, units
// texts "Inches" and "Metric".
const music::MusicVariant& kivProofMusic();
// KivStack: 4000 items, its own structural-error message; writes new files with
// creator 0 and inches, code 13 not written, a read-only check, "Zero item..".
const music::MusicVariant& kivStackMusic();
// KivCombi: the base.
const music::MusicVariant& kivCombiMusic();
// KivEdit2, KivRip and KivVert rewrite in place; KivVert keeps the units word.
const music::MusicVariant& kivEdit2Music();
const music::MusicVariant& kivRipMusic();
const music::MusicVariant& kivVertMusic();
// KivCut: 5000 items, FILES.TMP, a fractional code floored after a warning, the
// structural error as a Yes/No question, a read-only check.
const music::MusicVariant& kivCutMusic();
// KivFind: reads only, 4000 items; an imported-EPS item (code 15) walked as
// numbers; a code-16 item whose Par12 is no length keeps its whole text; a file
// may end one word early without its trailer; a structural error shows nothing
// (the file is judged not valid); a file beyond 4000 items says so and is left.
const music::MusicVariant& kivFindMusic();
// KivCBLS: keeps only staff items whose Par7 is not -1 and barlines whose Par5
// is below 8 or exactly 9.
const music::MusicVariant& kivCBLSMusic();
// KivStaves: keeps only staff items and barlines; a structural error shows
// nothing and is left to the caller.
const music::MusicVariant& kivStavesMusic();

}  // namespace kiv::tools
