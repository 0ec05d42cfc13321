/*
 * Pins the exact column text of the report's number and label forms, blanks included.
 */
#include "proof_format.h"

#include <gtest/gtest.h>

namespace kivproof {
namespace {

TEST(ProofFormat, TheDumpFieldAlignsOnThePoint) {
    for (auto [value, text] : {std::pair{12.0f, "  12    "},
                               {12.5f, "  12.5  "},
                               {-0.75f, "   -.75 "},
                               {0.5f, "    .5  "},
                               {0.0f, "    .   "},
                               {123.456f, " 123.456"},
                               {-7.0f, "  -7    "}})
        EXPECT_EQ(fmt(value), text) << value;
}

TEST(ProofFormat, LabelsOverwriteTheDottedField) {
    // The dots stand at odd places counted from 0. This label has 12 characters, so the field goes
    // on with the blank at place 12 and two blanks meet; the 13 characters of the next label run
    // straight into a dot.
    EXPECT_EQ(labelField("File name 1 "), "File name 1  . . . . . . . . . ");
    EXPECT_EQ(labelField("File name 12 "), "File name 12 . . . . . . . . . ");
    EXPECT_EQ(labelField("Size "), "Size . . . . . . . . . . . . . ");
    EXPECT_EQ(labelField("Number of files to compare "), "Number of files to compare . . ");
    EXPECT_EQ(labelField("Size ").size(), 31u);
    EXPECT_EQ(fmtI4(7), "   7");
    EXPECT_EQ(padded("abc", 5), "abc  ");
    EXPECT_EQ(padded("abcdef", 5), "abcdef");
}

}  // namespace
}  // namespace kivproof
