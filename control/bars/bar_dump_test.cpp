/*
 * Checks the dump's exact text, column by column, and then the file: its line ends and what
 * happens when it cannot be written.
 */
#include "control/bars/bar_dump.h"

#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kiv::bars {
namespace {

// Seven titles fill zones of 14 columns, which puts Gen at column 7 * 14 + 1 = 99.
const std::string kHeader =
    "x             Fil           Sta           Hor           Sup           Bar           "
    "Typ           GenIncEnd";

TEST(BarDump, HeaderAndOneLineAnEntry) {
    std::vector<BarEntry> bars{
        {.file = 1, .staff = 3, .hor = 0.5f, .span = 2, .number = 1, .kind = 2, .gen = 1, .inc = 1, .end = 0},
        {.file = 12, .staff = 3, .hor = 105.25f, .span = 2, .number = -1, .kind = 1, .gen = 0, .inc = 4, .end = 12},
    };
    // The value 0.5 prints without its leading zero, and a minus sign takes the column that a
    // positive number leaves blank.
    EXPECT_EQ(barDumpLines(bars),
              (std::vector<std::string>{
                  kHeader,
                  // columns 1, 15, 29, 43, 57, 71, 85, then Gen, Inc and End side by side from 99
                  " 1             1             3             .5            2             1             2     "
                  "        1  1  0 ",
                  " 2             12            3             105.25        2            -1             1     "
                  "        0  4  12 ",
              }));
    // An empty table still gives the header.
    EXPECT_EQ(barDumpLines({}), (std::vector<std::string>{kHeader}));
}

TEST(BarDump, WrittenWithCrLfAndAnUnwritableFileEndsTheProgram) {
    testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    writeBarDump("C:\\KIV\\KIVWRR.PRN", {});
    EXPECT_EQ(folder.read("KIV/KIVWRR.PRN"), kHeader + "\r\n");
    // The folder does not exist, so the open fails after the lines were built.
    EXPECT_TRUE(kiv::testkit::endsProgram([] { writeBarDump("C:\\NOFOLDER\\KIVWRR.PRN", {}); }));
    EXPECT_EQ(boxes.prompts(), (std::vector<std::string>{"Open error "}));
}

}  // namespace
}  // namespace kiv::bars
