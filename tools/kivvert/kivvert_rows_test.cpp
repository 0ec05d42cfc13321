// KivVert's own rows: its music codec rewrites the files it reads in place.
#include "kivvert_rows.h"

#include "tests/testkit/music_rows.h"

#include <gtest/gtest.h>

namespace kivvert {
namespace {

class Music : public kiv::testkit::MusicRowTest {};

TEST_F(Music, RewritesInPlaceKeepingTheTrailer) {
    expectWritesAsItReads(kivVertMusic());
    EXPECT_TRUE(refusesWordsPastTheEnd(kivVertMusic()));
    EXPECT_TRUE(refusesItemsLongerThanTwenty(kivVertMusic()));
    expectAFractionalTextCodeIsAnOrdinaryItem(kivVertMusic());
    expectTrailerWritten(kivVertMusic(), 0x030201, true);
    expectItemLimitEndsTheProgram(kivVertMusic(), 2000);
}

}  // namespace
}  // namespace kivvert
