/*
 * Runs the analysis on small music files built in a temporary program folder and compares the
 * whole report, then tests the counting alone on a hand-made table. Together they show that ids
 * are counted per staff item, not per file.
 */
#include "control/companions/instrument_analysis.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::companions {
namespace {

using music::MusicFileBuilder;

TEST(InstrumentAnalysis, IdsPerFileAndOverall) {
    testkit::ProgramFolder folder;
    auto staves = [](std::initializer_list<float> ids) {
        MusicFileBuilder b;
        float staff = 1;
        // The first value is the staff code and the ninth the instrument id, the two fields
        // countIds looks at.
        for (float id : ids) b.item({8, staff++, 0, 0, 0, 0, 0, 0, id});
        return b.item({1, 1, 10}).trailer().bytes();
    };
    folder.write("MUS/A.MUS", staves({3, 1, 1, 2.5f}));
    folder.write("MUS/B.MUS", staves({2.51f, 1}));
    // Without a staff item the file still gets its line, with nothing after the name.
    folder.write("MUS/C.MUS", MusicFileBuilder().item({1, 1, 10}).trailer().bytes());
    auto lines = analyzeInstruments({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS"}, "12-21-2026 10:00:00");
    // Id 1 occurs twice in A and once in B, which makes 3 in the overall table.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "KivSplit analysis of instruments definitions - 12-21-2026 10:00:00",
                         " ",
                         "C:\\MUS\\A.MUS   1(2), 2.5, 3",
                         "C:\\MUS\\B.MUS   1, 2.51",
                         "C:\\MUS\\C.MUS   ",
                         " ",
                         " InstrId      Occurs        Use the bar numbering program to visualize instrument ids "
                         "with staves and names.",
                         " 1             3 ",  // the count's sign position at column 15
                         " 2.5           1 ",
                         " 2.51          1 ",
                         " 3             1 ",
                         " ",
                         "Number of files processed: 3",
                     }));
}

TEST(InstrumentAnalysis, StavesAreCountedNotFiles) {
    std::vector<IdCount> overall;
    music::ItemTable t(10);
    music::Item staff;
    staff.par[1] = 8;
    staff.par[9] = 7;
    t.append(staff);
    t.append(staff);
    // Two staves counted in three rounds give 6, because countIds adds to the list it is handed.
    for (int i = 0; i < 3; ++i) countIds(t, overall);
    EXPECT_EQ(overall, (std::vector<IdCount>{{7, 6}}));
}

}  // namespace
}  // namespace kiv::companions
