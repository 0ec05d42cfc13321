/*
 * Checks the splitting and joining rules on literal text, then the size bound and the write,
 * append and read path on files in a program folder. Bare names such as T.INI are expected to
 * reach the KIV folder there.
 */
#include "platform/text_lines.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kiv::platform {
namespace {

// In the first case "b\rc\nd" splits only at the CR, and the doubled CR LF gives the empty line
// before "e".
TEST(SplitLines, CrAndCrLfEndLinesButBareLfDoesNot) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\rc\nd\r\n\r\ne", {"a", "b", "c\nd", "", "e"}},
        {"", {}},
        {"\r\n", {""}},
        {"last", {"last"}},
        {"x\r\r\n", {"x", ""}},
        {"a\n\nb\n", {"a\n\nb\n"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.bytes), c.lines) << c.bytes;
}

TEST(JoinLines, WritesCrLf) {
    // Each line gets its own end, so an empty last line still adds a CR LF.
    EXPECT_EQ(joinLines({"x", ""}), "x\r\n\r\n");
    EXPECT_EQ(joinLines({}), "");
}

TEST(TextFiles, AreReadToTheirBoundAndNoFurther) {
    testkit::ProgramFolder folder;
    // The length is passed because a string built from the literal alone would stop at the NUL.
    const std::string nul("a\0b\r\n", 5);
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::size_t> lines;  // nullopt: refused as too big
    } cases[] = {
        {"at the bound", std::string(kTextFileBound - 2, 'x') + "\r\n", 1},
        {"one byte over it", std::string(kTextFileBound + 1, 'x'), std::nullopt},
        {"one long line without an end", std::string(kTextFileBound, 'x'), 1},
        {"NUL bytes inside a line", nul, 1},
        {"no line end", "key=value", 1},
    };
    // The first case is exactly kTextFileBound bytes, the bound minus 2 plus CR LF, and is read; a
    // single byte more is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("KIV/T.INI", c.bytes);
        bool tooBig = false;
        auto lines = readLines("T.INI", &tooBig);
        EXPECT_EQ(tooBig, !c.lines);
        ASSERT_EQ(lines.has_value(), c.lines.has_value());
        EXPECT_EQ(lines ? std::optional(lines->size()) : std::nullopt, c.lines);
        // Read again without the flag, whose default is null, to show that the refusal does not
        // depend on it.
        EXPECT_EQ(readTextFile("T.INI").has_value(), c.lines.has_value());
    }
    // T.INI still holds the last case of the table.
    EXPECT_EQ(readLines("T.INI")->front(), "key=value");
    EXPECT_EQ(splitLines(nul).front(), std::string("a\0b", 3));
    // Starts as true, so the check below proves that a failed read clears it.
    bool tooBig = true;
    EXPECT_FALSE(readLines("NONE.INI", &tooBig));
    EXPECT_FALSE(tooBig) << "a missing file is not too big";
}

TEST(TextFiles, WriteReadAndAppendLines) {
    testkit::ProgramFolder folder;
    EXPECT_FALSE(readLines("C:\\KIV\\MISSING.TXT"));
    ASSERT_TRUE(writeLines("C:\\KIV\\A.TXT", {"one", "two"}));
    // The bare name has to reach the file just written by its full path, or the third line would
    // be missing below.
    ASSERT_TRUE(appendLine("A.TXT", "three"));
    EXPECT_EQ(folder.read("KIV/A.TXT"), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(readLines("A.TXT"), (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
}  // namespace kiv::platform
