#include "control/companions/extraction_results.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

TEST(ExtractionResults, PartFileNamesFollowTheProfile) {
    const PartFilePattern p{"A", "01", "MUS"};
    struct Case {
        const char* name;
        bool part;
    };
    const Case cases[] = {{"A01.MUS", true},   {"3A01.MUS", true},  {"12a07.mus", true}, {"A001.MUS", false},
                          {"A1.MUS", false},   {"XA01.MUS", false}, {"A01.PAG", false},  {"SCORE01.MUS", false},
                          {"A0X.MUS", false},  {".MUS", false}};
    for (const Case& c : cases) EXPECT_EQ(isPartFileName(c.name, p), c.part) << c.name;
    EXPECT_TRUE(isPartFileName("PT123.M1", {"PT", "100", "M1"}));
}

TEST(ExtractionResults, TheResultButtonsNeedEveryListedFile) {
    auto rec = [](const char* path) { return WorkRecord{path, 2, 1, 10, 1, 0}; };
    std::vector<WorkRecord> records{rec("C:\\P\\A01.MUS"), rec("C:\\P\\A02.MUS"), rec("C:\\Q\\A03.MUS")};
    auto all = [](const std::string&) { return true; };
    auto r = splitResults(records, all);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->firstPath, "C:\\P\\A01.MUS");
    EXPECT_EQ(r->lastPath, "C:\\Q\\A03.MUS");
    EXPECT_FALSE(splitResults(records, [](const std::string& p) { return p != "C:\\P\\A02.MUS"; }));
    EXPECT_FALSE(splitResults({}, all)) << "a work file without records names no part file";
}

TEST(ExtractionResults, PathsThatWouldChangeACommandText) {
    EXPECT_TRUE(fitsCommandText("C:\\MUS\\A 01.MUS"));
    EXPECT_FALSE(fitsCommandText("C:\\MUS\\A,01.MUS"));
    EXPECT_FALSE(fitsCommandText("C:\\MUS\\A01.MUS\r\nX"));
}

}  // namespace
}  // namespace kiv::companions
