// KivRip's own rows: its music codec rewrites the files it reads in place, and its selection.
#include "kivrip_rows.h"

#include "tests/testkit/music_rows.h"
#include "tests/testkit/selection_test.h"

#include <gtest/gtest.h>

namespace kivrip {
namespace {

class Music : public kiv::testkit::MusicRowTest {};

TEST_F(Music, RewritesInPlaceKeepingTheTrailer) {
    expectWritesAsItReads(kivRipMusic());
    EXPECT_TRUE(refusesWordsPastTheEnd(kivRipMusic()));
    EXPECT_TRUE(refusesItemsLongerThanTwenty(kivRipMusic()));
    expectAFractionalTextCodeIsAnOrdinaryItem(kivRipMusic());
    expectTrailerWritten(kivRipMusic(), 0x030201, true);
}

class Selection : public kiv::testkit::SelectionTest {};

TEST_F(Selection, AMissingSelectorIsToldAndTheRunGoesOn) {
    expectMissingHelper(kSelection, false, {"Installation porblem - KIVNAMES.EXE not located"}, 16, false);
}

}  // namespace
}  // namespace kivrip
