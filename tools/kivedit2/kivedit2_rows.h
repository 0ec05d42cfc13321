// KivEdit2's rows of the shared modules: its names file (NAMES.KIV, read as the
// last selection left it), the viewer of a faulty one and its music codec.
#pragma once

#include "common/music/variants.h"
#include "common/names/names_file.h"
#include "common/tools/tool_music_rows.h"
#include "common/tools/tool_viewers.h"

namespace kivedit2 {

inline constexpr kiv::names::NamesReaderOptions kNamesReader = kiv::names::kToolNames;
// A faulty names file is shown in Notepad by its Windows path, through the silent runner.
inline constexpr kiv::tools::ToolViewer kViewer = kiv::tools::kWindowsNotepadViewer;

// 2000 items; files are rewritten in place with their own creator and units,
// so an item longer than Par20 is a structural error.
inline const kiv::music::MusicVariant& kivEdit2Music() {
    static const kiv::music::MusicVariant row = kiv::tools::rewritingInPlace();
    return row;
}

}  // namespace kivedit2
