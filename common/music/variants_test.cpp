/*
 * Checks that both rows give the reader and the writer the same filesTmp setting.
 */
#include "common/music/variants.h"

#include <gtest/gtest.h>

namespace kiv::music {
namespace {

TEST(SwitchboardRows, WriteItemsAsTheyReadThem) {
    for (const MusicVariant* row : {&switchboardMusic(), &barPanelMusic()}) {
        EXPECT_EQ(row->reader.filesTmp, row->writer.filesTmp);
    }
}

}  // namespace
}  // namespace kiv::music
