// KivStaves's own music row: staves and barlines only, a structural error without a box.
#include "kivstaves_rows.h"

#include "tests/testkit/music_rows.h"

#include <gtest/gtest.h>

namespace kivstaves {
namespace {

using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;
using kiv::music::ReadStatus;

// Gives the tests the base fixture's helpers, such as put and load, under a short suite name.
class Music : public kiv::testkit::MusicRowTest {};

TEST_F(Music, KeepsStavesAndBarlinesAndShowsNoStructuralError) {
    expectWritesAsItReads(kivStavesMusic());
    EXPECT_TRUE(refusesWordsPastTheEnd(kivStavesMusic()));
    expectStructuralError(kivStavesMusic(), "", 0);
    // Two staves (8), three barlines (14) and one item of code 1. The row's keep function rejects
    // the last one, so 5 of the 6 items reach the table, and the read still ends normally.
    put("A.MUS", MusicFileBuilder()
                     .item({8, 1, 0, 0, 0, 0, -1})
                     .item({8, 2, 0, 0, 0, 0, 0})
                     .item({14, 1, 10, 1, 7})
                     .item({14, 1, 20, 1, 8})
                     .item({14, 1, 30, 1, 9})
                     .item({1, 1, 40})
                     .trailer()
                     .bytes());
    ItemTable table(2000);
    EXPECT_EQ(load(kivStavesMusic(), "A.MUS", table), ReadStatus::End);
    EXPECT_EQ(table.count(), 5);
}

}  // namespace
}  // namespace kivstaves
