/*
 * Checks how control lines become instruments, systems and an output folder, and which entries of
 * a staff list are kept, all from literal text without a file on disk.
 */
#include "xtract_control.h"

#include <gtest/gtest.h>

namespace kivxtract {
namespace {

using Staves = std::vector<std::pair<int, float>>;

TEST(ReadControl, InstrumentsSystemsAndTheOutputFolder) {
    XtractControl c = readControl({"* control", "NumberInstruments=2", "Instrument=10", "Instrument=20.5",
                                   "Instrument=30", "instrument=40", " Instrument=50", "NumberSystems=2", "System=1",
                                   "File=C:\\ONE\\S1.MUS", "Staff=1/10,2/20.5,", "System=2", "File=C:\\TWO\\S2.MUS",
                                   "Staff=1/3,2/7", "System=3", "File=C:\\THREE\\S3.MUS"});
    EXPECT_EQ(c.instruments, (std::vector<float>{10, 20.5f})) << "a third Instrument= line is beyond the two declared";
    ASSERT_EQ(c.systems.size(), 2u);
    EXPECT_EQ(c.systems[0].file, "C:\\ONE\\S1.MUS");
    EXPECT_EQ(c.systems[0].staves, (Staves{{1, 10}, {2, 20.5f}}));
    EXPECT_EQ(c.systems[1].staves, (Staves{{1, 3}})) << "an entry without its comma is left out";
    EXPECT_EQ(c.outputFolder, "C:\\TWO\\") << "system 3 does not exist";
    EXPECT_EQ(outputPath(c.outputFolder, 3), "C:\\TWO\\\\KIVX0003.MUS");
    // Zero is an accepted count and gives an empty list.
    EXPECT_TRUE(readControl({"NumberSystems=0"}).systems.empty());
}

// An id of 0 drops only its own entry, so "5/9," after "4/0," is still read; text without a slash
// is used up in one pass and yields nothing.
TEST(StaffList, EntriesEndWithTheirComma) {
    EXPECT_EQ(staffList("1/3.5,2/7,"), (Staves{{1, 3.5f}, {2, 7}}));
    EXPECT_EQ(staffList("4/0,5/9,"), (Staves{{5, 9}}));
    EXPECT_EQ(staffList("no slash"), Staves{});
}

}  // namespace
}  // namespace kivxtract
