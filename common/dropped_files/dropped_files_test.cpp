/*
 * Tests the music walk, the signature checks, the drop type table and the sorting of names.
 * Functions that take bytes are fed from tables of literal or built contents. Functions that take
 * a path get files written into a temporary program folder or the music fixtures. Tests that
 * replace a platform service put it back at their end.
 */
#include "common/dropped_files/drop_types.h"
#include "common/dropped_files/dropped_music.h"
#include "common/dropped_files/signatures.h"
#include "common/music/music_file_builder.h"
#include "platform/files.h"
#include "platform/short_names.h"
#include "platform/win_path.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace kiv::dropped {
namespace {

using music::MusicFileBuilder;

// The second value is the staff, so a case can vary it alone; the caller still adds the trailer or
// further words.
MusicFileBuilder note(float staff = 1) { return std::move(MusicFileBuilder().item({1, staff, 10, 5, 20})); }

TEST(IsValidMus, WalksTheFileWithTheDropCheckersRules) {
    // NaN compares false with both 0 and 100. Its row catches a range test that merely asks
    // whether the staff lies outside the limits, which would let NaN through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> many(25, 1.0f);
    // Built word by word: the count 25, then 25 values of 1. Code and staff are both 1 and pass,
    // so the row shows that the five parameters beyond the 20 kept are stepped over and the
    // trailer is still found.
    MusicFileBuilder wide;
    wide.single(25);
    for (float p : many) wide.single(p);
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"a note and the trailer", note().trailer().bytes(), true},
        {"ends one word short, without trailer", note().single(0).single(0).single(0).single(0).single(0).bytes(),
         true},
        {"staves 0 and 100 are in range", note(0).item({1, 100, 10}).trailer().bytes(), true},
        {"staff 100.5 is not", note(100.5f).trailer().bytes(), false},
        {"a negative staff", note(-1).trailer().bytes(), false},
        {"a staff that is no number", note(nan).trailer().bytes(), false},
        {"code 15 is walked as numbers: its staff 150 is refused",
         MusicFileBuilder().item({15, 150, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).trailer().bytes(), false},
        {"code 15 in range with text words read as numbers",
         MusicFileBuilder().textItem({15, 3, 10}, "PICTURE.EPS").trailer().bytes(), true},
        {"a text item's staff is not tested",
         MusicFileBuilder().textItem({16, 150, 10, 0, 0, 0, 0, 0, 0, 0, 0, 5}, "Hello").trailer().bytes(), true},
        {"a text item's Par12 is not tested",
         MusicFileBuilder().textItem({16, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, -7}, "Hello").trailer().bytes(), true},
        {"a text item shorter than 14 words",
         MusicFileBuilder().itemWithCount(13, {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).trailer().bytes(), false},
        {"16.5 is no text item: its staff is tested", MusicFileBuilder().item({16.5f, 150, 10}).trailer().bytes(),
         false},
        {"a fractional code passes silently", MusicFileBuilder().item({1.5f, 2, 10}).trailer().bytes(), true},
        {"code below 1", MusicFileBuilder().item({0.5f, 1, 10}).trailer().bytes(), false},
        {"code above 18", MusicFileBuilder().item({18.5f, 1, 10}).trailer().bytes(), false},
        {"count word 16.4 is walked as 16",
         MusicFileBuilder()
             .itemWithCount(16.4f, {1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
             .trailer()
             .bytes(),
         true},
        {"count word 40000 is beyond 16 bits", MusicFileBuilder().itemWithCount(40000, {1, 1, 10}).trailer().bytes(),
         false},
        {"count word below 2", MusicFileBuilder().itemWithCount(1, {1}).trailer().bytes(), false},
        {"more than 20 parameters are walked over", wide.trailer().bytes(), true},
        {"shorter than the word count says", note().trailer().bytes().substr(0, 30), false},
        {"a negative word count", note().trailer().bytes(-3), false},
        {"overshoots the word count", note().item({1, 1, 10}).trailer().bytes(10), false},
        {"empty", "", false},
    };
    // The case's name is printed on failure, as the bytes themselves are not readable.
    for (const Case& c : cases) EXPECT_EQ(isValidMusic(c.bytes), c.valid) << c.name;
}

TEST(IsValidMus, TakesEveryFileScoreWrote) {
    testkit::ProgramFolder folder;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KIV_FIXTURES_DIR)) {
        // The comparison is case-sensitive: a fixture ending in ".MUS" would be passed over and
        // not counted.
        if (entry.path().extension() != ".mus") continue;
        ++files;
        // IsValidMus takes a Windows path, so the host path of the fixture is converted first.
        EXPECT_TRUE(IsValidMus(platform::toWindows(entry.path()))) << entry.path();
    }
    // Without a single .mus file the loop would test nothing and still pass; the count makes that
    // a failure.
    EXPECT_GT(files, 0);
    EXPECT_FALSE(IsValidMus("C:\\NO\\SUCH.MUS"));
}

TEST(Signatures, FirstLinesDecide) {
    using enum Signature;
    const std::string bom = "\xEF\xBB\xBF", ff = "\xFF\xFE";
    const std::string longSibelius =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 595 842\n%%Creator: Sibelius 7.1\n";  // one line: LF only
    struct Case {
        std::string bytes;
        Signature signature;
        bool has;
    } cases[] = {
        {"%!PS-Adobe-2.0 EPSF-1.2\r\n%%BoundingBox: 0 0 1 1\r\n", Eps, true},
        {"%!PS-Adobe-2.0 EPSF-1.2", Eps, true},
        {"%!PS-Adobe-3.0 EPSF-3.0\r\n", Eps, false},
        {"%!PS-Adobe-2.0 EPSF-1.2 \r\n", Eps, false},
        {"%!ps-adobe-2.0 epsf-1.2\r\n", Eps, false},
        {"%!PS-Adobe-2.0 EPSF-1.2\n%%More", Eps, false},  // a bare LF does not end the line
        {"", Eps, false},
        {"%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 595 842\r\n%%Creator: Sibelius 7.1\r\n", SibeliusEps, true},
        {"%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 595 842\r\n%%Creator: Finale\r\n", SibeliusEps, false},
        {"%!PS-Adobe-3.0 EPSF-3.0\r\n%%Creator: Sibelius 7.1\r\n%%BoundingBox: 0 0 595 842\r\n", SibeliusEps, false},
        {"%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 595 842\r\n", SibeliusEps, false},
        {longSibelius, SibeliusEps, true},
        {"%!PS-Adobe-%%BoundingBox: %%Creator: Sibelius ", SibeliusEps, false},  // one line of 50 or fewer
        {"<?xml version=\"1.0\"?>\r\n<score-partwise>", Xml, true},
        {bom + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", Xml, true},
        {ff + "<?xml v", Xml, true},
        {" <?xml version=\"1.0\"?>", Xml, false},
        {"<?XML version=\"1.0\"?>", Xml, false},
        {bom + "<score-partwise>", Xml, false},
        {"\r\n<?xml version=\"1.0\"?>", Xml, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasSignature(c.bytes, c.signature), c.has) << static_cast<int>(c.signature) << " " << c.bytes;
}

TEST(DropTypes, CheckAndNameEachType) {
    testkit::ProgramFolder folder;
    folder.write("DROP/A.MUS", note().trailer().bytes());
    folder.write("DROP/B.EPS", "%!PS-Adobe-2.0 EPSF-1.2\r\n");
    // B.EPS and C.EPS must be told apart by content, as they share an extension. This one's
    // version 3.0 line fails the exact EPS test, while B.EPS has no bounding box line and fails
    // the SIB test.
    folder.write("DROP/C.EPS", "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 1 1\r\n%%Creator: Sibelius 6\r\n");
    folder.write("DROP/D.XML", "<?xml version=\"1.0\"?>\r\n");
    struct Case {
        const char* type;
        const char* accepted[5];  // of A.MUS B.EPS C.EPS D.XML MISSING.MUS, 1 for accepted
    } cases[] = {
        {"MUS", {"1", "", "", "", ""}}, {"EPS", {"", "1", "", "", ""}},     {"SIB", {"", "", "1", "", ""}},
        {"XML", {"", "", "", "1", ""}}, {"ANY", {"1", "1", "1", "1", "1"}},
    };
    // Same order as the `accepted` columns. MISSING.MUS is not written above: the types with a
    // check refuse it as unreadable, and ANY takes it because it has no check.
    const char* files[] = {"C:\\DROP\\A.MUS", "C:\\DROP\\B.EPS", "C:\\DROP\\C.EPS", "C:\\DROP\\D.XML",
                           "C:\\DROP\\MISSING.MUS"};
    for (const Case& c : cases) {
        const DropType* type = findDropType(c.type);
        // Stops the test here on an unknown code, since the next line dereferences the pointer.
        ASSERT_NE(type, nullptr) << c.type;
        // The first character decides: in an empty string that is the terminating zero, which
        // counts as refused.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(accepts(*type, files[i]), *c.accepted[i] == '1') << c.type << files[i];
    }
    // Codes match whole and with case, so neither "mus" nor the beginning "MU" finds the MUS row.
    for (const char* unknown : {"mus", "", "MU", "TXT"}) EXPECT_EQ(findDropType(unknown), nullptr) << unknown;
    EXPECT_TRUE(findDropType("MUS")->listsRejected);
    EXPECT_FALSE(findDropType("EPS")->listsRejected);
}

TEST(DropTypes, ShortFormsForMusEpsAndAny) {
    testkit::ProgramFolder folder;
    folder.write("Long Folder/Long Name.MUS", "x");
    // Answers for this one path, so the expected short form does not depend on the file system
    // that runs the test.
    platform::setShortNameProvider([](std::string_view p) -> std::optional<std::string> {
        return p == "C:\\Long Folder\\Long Name.MUS" ? std::optional<std::string>("C:\\LONGFO~1\\LONGNA~1.MUS")
                                                     : std::nullopt;
    });
    for (const char* code : {"MUS", "EPS", "ANY"})
        EXPECT_EQ(namesFileName(*findDropType(code), "C:\\Long Folder\\Long Name.MUS"), "C:\\LONGFO~1\\LONGNA~1.MUS");
    for (const char* code : {"SIB", "XML"})
        EXPECT_EQ(namesFileName(*findDropType(code), "C:\\Long Folder\\Long Name.MUS"),
                  "C:\\Long Folder\\Long Name.MUS");
    // Removes the provider, so that later tests do not get its short names.
    platform::setShortNameProvider({});
}

TEST(SortNames, AscendingByCharacterCode) {
    // "\xE9" must come last: compared as a signed character it would be negative and sort before
    // "A". "_" (5F) belongs between "B" (42) and "a" (61), which a comparison without case would
    // not give. The second "B.MUS" shows that duplicates are kept.
    std::vector<std::string> names{"C:\\a.MUS", "C:\\B.MUS", "C:\\\xE9.MUS", "C:\\A.MUS", "C:\\B.MUS", "C:\\_.MUS"};
    SortNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"C:\\A.MUS", "C:\\B.MUS", "C:\\B.MUS", "C:\\_.MUS", "C:\\a.MUS",
                                               "C:\\\xE9.MUS"}));
}

}  // namespace
}  // namespace kiv::dropped
