// KivEdit2's own rows: its music codec rewrites the files it reads in place.
#include "kivedit2_rows.h"

#include "tests/testkit/music_rows.h"

#include <gtest/gtest.h>

namespace kivedit2 {
namespace {

class Music : public kiv::testkit::MusicRowTest {};

TEST_F(Music, RewritesInPlaceKeepingTheTrailer) {
    expectWritesAsItReads(kivEdit2Music());
    EXPECT_TRUE(refusesWordsPastTheEnd(kivEdit2Music()));
    EXPECT_TRUE(refusesItemsLongerThanTwenty(kivEdit2Music()));
    expectAFractionalTextCodeIsAnOrdinaryItem(kivEdit2Music());
    expectTrailerWritten(kivEdit2Music(), 0x030201, true);
}

}  // namespace
}  // namespace kivedit2
