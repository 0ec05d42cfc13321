// Extracted parts for the decombiner's tests: pages of one or more staves with
// barlines on staff 1, written as music files.
#pragma once

#include "common/music/music_file_builder.h"

#include <initializer_list>
#include <vector>

namespace kivdecom::fixture {

// A page of `staves` staves from 10 to 190 with barlines at the given positions
// and a note on staff 1 in the middle of every bar.
inline std::string page(int staves, std::vector<float> barlines) {
    kiv::music::MusicFileBuilder b;
    for (int s = 1; s <= staves; ++s) b.item({8, static_cast<float>(s), 10, 0, 1, 190});
    b.item({3, 1, 12, 0, 1});
    b.item({14, 1, 10});  // the left barline at the staff start
    float left = 10;
    for (float x : barlines) {
        b.item({1, 1, (left + x) / 2, 0, 0, 4});
        b.item({14, 1, x});
        left = x;
    }
    return b.trailer().bytes();
}

}  // namespace kivdecom::fixture
