/*
 * Tests how a control file line is split and how the fields of a command are judged. The judging
 * gets a path test that knows a single file name, so no file has to exist on disk.
 */
#include "control_file.h"

#include <gtest/gtest.h>

namespace kivspphy {
namespace {

TEST(CommandOf, SplitsAtTheFirstTwoCommas) {
    auto c = commandOf("  C:\\MUS\\P1.MUS,3,2  ");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->path, "C:\\MUS\\P1.MUS");
    EXPECT_EQ(c->id, "3");
    EXPECT_EQ(c->staves, "2");
    // Two commas are enough for a command; the staves may be empty, and checkCommand deals with
    // that.
    EXPECT_EQ(commandOf("C:\\A.MUS,3,")->staves, "");
    for (const char* skipped : {"", "* <Filename>,<instrument-number>,<number-of-staves>", "C:\\A.MUS", "C:\\A.MUS,3"})
        EXPECT_FALSE(commandOf(skipped)) << skipped;
}

// In each refused row the fields before the faulty one are good, so the message seen belongs to
// that field's own check. The last row shows that a negative id with a fraction and a leading zero
// in the staves are accepted.
TEST(CheckCommand, EachFieldInTurn) {
    auto exists = [](std::string_view p) { return p == "C:\\A.MUS"; };
    struct Case {
        Command command;
        std::string ending;
        std::string information;
        int staves;
    } cases[] = {
        {.command = {"C:\\B.MUS", "3", "1"},
         .ending = "Control file has a non-existing path: C:\\B.MUS\r\nExtraction aborted.",
         .information = "",
         .staves = 1},
        {.command = {"C:\\A.MUS", "x3", "1"},
         .ending = "Control file has a non-numeric instrument id: x3\r\nPath: C:\\A.MUS\r\nExtraction aborted.",
         .information = "",
         .staves = 1},
        {.command = {"C:\\A.MUS", "0.0", "1"},
         .ending = "Control file has zero instrument id: 0.0\r\nPath: C:\\A.MUS\r\nExtraction aborted.",
         .information = "",
         .staves = 1},
        {.command = {"C:\\A.MUS", "3", "2a"},
         .ending =
             "Control file has a non-digits number of staves in part: 2a\r\nPath: C:\\A.MUS\r\nExtraction aborted.",
         .information = "",
         .staves = 1},
        {.command = {"C:\\A.MUS", "3", ""},
         .ending = "",
         .information = "Control file has number of staves in part less than 1: \r\nPath: C:\\A.MUS\r\nAssumed 1.",
         .staves = 1},
        {.command = {"C:\\A.MUS", "-3.5", "02"}, .ending = "", .information = "", .staves = 2}};
    for (const Case& c : cases) {
        CheckedCommand checked = checkCommand(c.command, exists);
        EXPECT_EQ(checked.ending, c.ending) << c.command.id;
        EXPECT_EQ(checked.information, c.information) << c.command.id;
        // A refused command has no staves worth comparing; the 1 in those rows only fills the
        // field.
        if (c.ending.empty()) {
            EXPECT_EQ(checked.staves, c.staves) << c.command.id;
        }
    }
}

}  // namespace
}  // namespace kivspphy
