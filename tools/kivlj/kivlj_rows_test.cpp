// KivLJ's own selection row: a missing names file to view is told, and the run goes on.
#include "kivlj_rows.h"

#include "tests/testkit/selection_test.h"

#include <gtest/gtest.h>

namespace kivlj {
namespace {

class Selection : public kiv::testkit::SelectionTest {};

TEST_F(Selection, ViewingWithoutANamesFileIsToldAndTheRunGoesOn) {
    kiv::tools::viewNames(table, kSelection, context, panel);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"No names file located. Expecting NAMES.KIV"});
    EXPECT_EQ(boxes.boxes[0].style, 64);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace kivlj
