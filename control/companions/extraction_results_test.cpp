/*
 * Checks the rules that decide which listed files count as extracted parts. The cases cover the
 * name pattern, the spelling of paths against a test folder, the result buttons' need for every
 * file and the characters refused in a command text.
 */
#include "control/companions/extraction_results.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

TEST(ExtractionResults, PartFileNamesFollowTheProfile) {
    const PartFilePattern p{"A", "01", "MUS"};
    struct Case {
        const char* name;
        bool part;
    };
    // "A001.MUS" fails because taking two digits leaves "A0", which does not end in the prefix;
    // "XA01.MUS" fails because the "X" before the prefix is no digit.
    const Case cases[] = {{"A01.MUS", true},  {"3A01.MUS", true},  {"12a07.mus", true}, {"A001.MUS", false},
                          {"A1.MUS", false},  {"XA01.MUS", false}, {"A01.PAG", false},  {"SCORE01.MUS", false},
                          {"A0X.MUS", false}, {".MUS", false}};
    for (const Case& c : cases) EXPECT_EQ(isPartFileName(c.name, p), c.part) << c.name;
    // A sequence of three digits takes "123" off the stem and leaves exactly the prefix.
    EXPECT_TRUE(isPartFileName("PT123.M1", {"PT", "100", "M1"}));
}

TEST(ExtractionResults, OnlyPartFilesNamedPlainlyInTheOutputFolderAreChosen) {
    testkit::ProgramFolder folder;
    folder.write("MUS/A01.MUS", "x");
    // Writing a file below A04.MUS makes that name a folder, so its case fails although the name
    // fits the pattern.
    folder.write("MUS/A04.MUS/X", "x");  // a folder named like a part file
    const PartFilePattern p{"A", "01", "MUS"};
    struct Case {
        const char* path;
        bool chosen;
    };
    // Letter case makes no difference, but each other spelling of the same place is refused: a "."
    // step, a doubled or closing "\", or "/" as separator.
    const Case cases[] = {{"C:\\MUS\\A01.MUS", true},     {"c:\\mus\\a01.mus", true},    {"C:\\MUS\\A04.MUS", false},
                          {"C:\\MUS\\.\\A01.MUS", false}, {"C:\\MUS\\\\A01.MUS", false}, {"C:/MUS/A01.MUS", false},
                          {"C:\\MUS\\A01.MUS\\", false}};
    for (const Case& c : cases) {
        // Each case passes a single record, so it ends either as one file or as one skipped
        // record.
        PartFileChoice choice = chooseExtractedParts({{c.path, 2, 1, 10, 1, 0}}, p, "C:\\MUS\\", {"C:\\MUS\\IN.MUS"});
        EXPECT_EQ(choice.files.size(), c.chosen ? 1u : 0u) << c.path;
        EXPECT_EQ(choice.skipped, c.chosen ? 0 : 1) << c.path;
    }
    // Without a selection there is no output folder, and nothing is chosen.
    EXPECT_EQ(extractionOutputFolder({}), "");
    EXPECT_TRUE(chooseExtractedParts({{"C:\\MUS\\A01.MUS", 2, 1, 10, 1, 0}}, p, "", {}).files.empty());
    // A folder with ".." in it is not plain and is never listed, even if it leads to the right
    // place.
    EXPECT_TRUE(chooseExtractedParts({{"C:\\MUS\\A01.MUS", 2, 1, 10, 1, 0}}, p, "C:\\X\\..\\MUS\\", {}).files.empty());
}

TEST(ExtractionResults, TheResultButtonsNeedEveryListedFile) {
    auto rec = [](const char* path) { return WorkRecord{path, 2, 1, 10, 1, 0}; };
    // The third file lies in another folder, which the result buttons accept, unlike the choice of
    // part files.
    std::vector<WorkRecord> records{rec("C:\\P\\A01.MUS"), rec("C:\\P\\A02.MUS"), rec("C:\\Q\\A03.MUS")};
    auto all = [](const std::string&) { return true; };
    auto r = splitResults(records, all);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->firstPath, "C:\\P\\A01.MUS");
    EXPECT_EQ(r->lastPath, "C:\\Q\\A03.MUS");
    // One missing file in the middle is enough to refuse both buttons, though the first and last
    // exist.
    EXPECT_FALSE(splitResults(records, [](const std::string& p) { return p != "C:\\P\\A02.MUS"; }));
    EXPECT_FALSE(splitResults({}, all)) << "a work file without records names no part file";
}

TEST(ExtractionResults, PathsThatWouldChangeACommandText) {
    // A blank within a path is accepted; only commas and control characters are refused.
    EXPECT_TRUE(fitsCommandText("C:\\MUS\\A 01.MUS"));
    EXPECT_FALSE(fitsCommandText("C:\\MUS\\A,01.MUS"));
    EXPECT_FALSE(fitsCommandText("C:\\MUS\\A01.MUS\r\nX"));
}

}  // namespace
}  // namespace kiv::companions
