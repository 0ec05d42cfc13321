// The base rows of the one music codec (common/music/variants.h) for the tools.
// The tools share one base: tables of 2000 items, Par1 .. Par20, text only in
// items whose code is exactly 11, 15 or 16, no FILES.TMP, no message for a
// fractional code, a page that goes on past its word count taken as a structural
// error, Par12 written as it stands, the trailer values handed to the
// writer, and a read-only target that fails as an open failure does. Each tool
// keeps its row, built from these, in its own folder and changes what differs.
// The writer half of a row that writes no music files is that base, unused.
#pragma once

#include "common/music/variants.h"

namespace kiv::tools {

music::MusicVariant toolMusic();
// A tool that rewrites the files it reads takes an item with more parameter
// words than it keeps, or a file that goes on beyond the end its word count
// names, as a structural error, so that no word of a file is dropped by its
// rewrite.
music::MusicVariant rewritingInPlace();

// The messages that several tools' rows share.
inline constexpr std::string_view kToolStructuralError =
    "Structural error in MUS file. Try to recover with KivValid/KivRecover.";
platform::Message toolReadOnly();  // "Attempt to rewrite Read-only file ..."
platform::Message zeroItem();      // "Zero item.."

}  // namespace kiv::tools
