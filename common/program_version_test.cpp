/*
 * Tests the stamp parser, the search in file bytes and the two version texts, first on fixed
 * strings and then on the built programs. The last test reads the program folder, so the programs
 * must be built before it runs.
 */
#include "common/program_version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

namespace kiv {
namespace {

TEST(ProgramVersion, ReadsTheStampAndWritesTheVersionText) {
    auto v = parseVersionStamp("$KIVVERSION$ KIVGETOS.EXE 1 0 7 12-21-2026 $END$");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->fileName, "KIVGETOS.EXE");
    EXPECT_EQ(v->major, 1);
    EXPECT_EQ(v->revision, 7);
    EXPECT_EQ(v->buildDate, "12-21-2026");
    EXPECT_EQ(versionText(*v), "v1.0.0.7");
    EXPECT_EQ(versionText({"X", 12, 3, 45, ""}), "v12.3.0.45");
    EXPECT_EQ(titleVersionText({"X", 3, 0, 1, ""}), "v3.00");
    EXPECT_EQ(titleVersionText({"X", 2, 2, 1, ""}), "v2.02");
    EXPECT_EQ(titleVersionText({"X", 1, 15, 1, ""}), "v1.15");
    // The texts fail through a wrong number of fields, a letter in place of a number, missing
    // markers, a doubled blank that counts as an empty field, a date of nine characters, or
    // markers that share one blank.
    for (const char* bad : {"", "$KIVVERSION$ X 1 0 $END$", "$KIVVERSION$ X 1 0 a 12-21-2026 $END$",
                            "KIVVERSION X 1 0 0 12-21-2026", "$KIVVERSION$ X 1 0 0 12-21-2026 extra $END$",
                            "$KIVVERSION$ X 1 0 0 12-21-2026  $END$", "$KIVVERSION$ X 1  0 0 12-21-2026 $END$",
                            "$KIVVERSION$  X 1 0 0 12-21-2026 $END$", "$KIVVERSION$ X 1 0 0 12-21-202 $END$",
                            "$KIVVERSION$ X 1 0 0 a b c d 12-21-2026 $END$", "$KIVVERSION$ $END$"})
        EXPECT_FALSE(parseVersionStamp(bad)) << bad;
    auto shortest = parseVersionStamp("$KIVVERSION$ X 0 0 0 0123456789 $END$");
    ASSERT_TRUE(shortest);
    EXPECT_EQ(std::tie(shortest->fileName, shortest->major, shortest->minor, shortest->revision, shortest->buildDate),
              std::make_tuple("X", 0, 0, 0, "0123456789"));
}

TEST(ProgramVersion, FindsTheStampInsideAProgramFile) {
    // The literal is split after \x7F because E is a hex digit and would join the escape. The
    // length 20 keeps the two NULs and cuts after the "b" of broken: 6 bytes, 13 for the start
    // marker, 1 more. The candidate from that first marker has six fields and is refused, so the
    // search must go on to the second.
    std::string bytes = std::string(
                            "\x7F"
                            "ELF\0\0$KIVVERSION$ broken",
                            20) +
                        "$KIVVERSION$ KIVAD.EXE 2 1 3 01-02-2027 $END$\0tail";
    auto v = findVersionStamp(bytes);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->fileName, "KIVAD.EXE");
    EXPECT_FALSE(findVersionStamp("no stamp here"));
    EXPECT_EQ(thisProgramVersion().major, 0) << "a test program carries no stamp";
}

// Every program of the program folder carries its own stamp, however it is linked.
TEST(ProgramVersion, EveryBuiltProgramCarriesItsOwnStamp) {
    int programs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KIV_DIST_DIR)) {
        std::string name = entry.path().filename().string();
        // The comparison is case-sensitive, so only an extension in capitals counts as a program.
        if (entry.path().extension() != ".EXE") continue;
        ++programs;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto v = findVersionStamp(bytes);
        ASSERT_TRUE(v) << name;
        EXPECT_EQ(v->fileName, name);
    }
    // Without this an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GT(programs, 30) << "the program folder holds the built programs";
}

}  // namespace
}  // namespace kiv
