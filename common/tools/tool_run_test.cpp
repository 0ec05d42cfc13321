/*
 * Checks the parts of a run that need no panel: the loop over the files, the wording of the final
 * message and the rounding of the percent.
 */
#include "common/tools/tool_run.h"

#include <gtest/gtest.h>

namespace kiv::tools {
namespace {

TEST(ToolRun, EveryFileInOrderWithTheProgressAndTheFilesLeftAlone) {
    std::vector<std::string> seen;
    std::vector<int> percents;
    auto left = runFiles(
        {"A", "B", "C"},
        [&](const std::string& path) -> std::optional<std::string> {
            seen.push_back(path);
            if (path == "B") return "it could not be read whole";
            return std::nullopt;
        },
        [&](int percent) { percents.push_back(percent); });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
    // 33.3 and 66.7 rounded, then 100. B was left alone but still moves the progress on.
    EXPECT_EQ(percents, (std::vector<int>{33, 67, 100}));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path, "B");
}

TEST(ToolRun, FinalMessages) {
    // No names give no message at all. A file left alone still counts as processed in the first
    // line and gets a line of its own below.
    struct {
        std::vector<std::string> names;
        std::vector<LeftAlone> left;
        const char* message;
    } cases[] = {
        {{}, {}, ""},
        {{"C:\\A.MUS"}, {}, "Processed 1 file: C:\\A.MUS"},
        {{"C:\\A.MUS", "C:\\B.MUS", "C:\\C.MUS"}, {}, "Processed 3 files from C:\\A.MUS  to  C:\\C.MUS"},
        {{"C:\\A.MUS"},
         {{"C:\\A.MUS", "it could not be read whole"}},
         "Processed 1 file: C:\\A.MUS\r\n\r\nThis file was left as it was:\r\nC:\\A.MUS (it could not be read whole)"},
        {{"C:\\A.MUS", "C:\\B.MUS"},
         {{"C:\\A.MUS", "x"}, {"C:\\B.MUS", "y"}},
         "Processed 2 files from C:\\A.MUS  to  C:\\B.MUS\r\n\r\nThese files were left as they were:\r\n"
         "C:\\A.MUS (x)\r\nC:\\B.MUS (y)"},
    };
    for (const auto& c : cases) EXPECT_EQ(finalMessage(c.names, c.left), c.message);
}

TEST(ToolRun, ProgressIsRoundedAndAnEmptyRunIsDone) {
    // 12.5 and 37.5 are exact in binary, so only the rounding rule decides. Rounding halves up
    // would give 13 here, and cutting off would give 37 on the next line; the two together pin
    // down half to even.
    EXPECT_EQ(progressPercent(1, 8), 12);  // 12.5 to the even neighbour
    EXPECT_EQ(progressPercent(3, 8), 38);  // 37.5 likewise
    EXPECT_EQ(progressPercent(2, 3), 67);
    EXPECT_EQ(progressPercent(0, 0), 100);
}

}  // namespace
}  // namespace kiv::tools
