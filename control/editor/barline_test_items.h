// The staff and barline items of the barline tests.
#pragma once

#include "common/music/music_file_builder.h"

namespace kiv::editor {

// A staff item: staff number, instrument id (Par9), position.
inline music::Item staff(float s, float id = 0, float x = 10) { return music::itemOf({8, s, x, 0, 0, 0, 0, 0, id}); }
// A barline: staff, position, Par4 (span), Par5 (type).
inline music::Item bar(float s, float x, float up = 0, float type = 0) { return music::itemOf({14, s, x, up, type}); }

}  // namespace kiv::editor
