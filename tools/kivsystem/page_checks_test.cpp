#include "page_checks.h"

#include "page_file.h"
#include "test_pages.h"

#include "common/music/music_file_builder.h"

#include <gtest/gtest.h>

namespace kivsystem {
namespace {

using kiv::music::Item;
using kiv::music::itemOf;

// A staff item: staff number, instrument id, system number.
Item staff(float number, float id, float system) {
    Item i = itemOf({8, number, 0, 0, 0, 0, 0, 0, id});
    i.par[18] = system;
    return i;
}
Item cue(float number, float reference) { return itemOf({2, number, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, reference}); }

const std::string kOne = "C:\\M\\P1.MUS";

std::vector<std::string> checks(std::initializer_list<Item> items, bool multifile = false, bool allowZero = false) {
    return pageChecks(tableOf(items), {kOne, multifile}, allowZero);
}

TEST(PageChecks, WarningsOfEachKind) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        bool allowZero;
        std::vector<std::string> warnings;
    } cases[] = {
        {"a sound page", {staff(2, 12, 1), staff(1, 7, 1), staff(2, 12, 2), staff(1, 7, 2)}, false, {}},
        {"no staff item",
         {cue(1, 12)},
         false,
         {"No staff item in file: C:\\M\\P1.MUS\r\nThe page contributes nothing to the conversion."}},
        {"an id twice",
         {staff(3, 12, 1), staff(2, 12, 1), staff(1, 12, 1)},
         false,
         {"Duplicate instrument Id in file: C:\\M\\P1.MUS\r\nInstrId(s): 12,12\r\n\r\nResults are unpredictable."}},
        {"a staff twice",
         {staff(3, 12, 1), staff(3, 7, 1)},
         false,
         {"Duplicate staff number in file: C:\\M\\P1.MUS\r\nStaff/staves: 3\r\n\r\nResults are unpredictable."}},
        {"zero ids",
         {staff(2, 0, 1), staff(1, 0, 1)},
         false,
         {"Zero instrId(s) in file: C:\\M\\P1.MUS\r\n\r\nResults are unpredictable."}},
        {"zero ids allowed", {staff(2, 0, 1), staff(1, 0, 1)}, true, {}},
        {"a recursive cue",
         {staff(2, 12, 1), staff(1, 7, 1), cue(2, 12), cue(1, 12)},
         false,
         {"Recursive cue(s) in file: C:\\M\\P1.MUS\r\n\r\nResults are unpredictable."}},
        {"an undefined reference",
         {staff(2, 12, 1), staff(1, 7, 1), staff(2, 9, 2), staff(1, 5, 2), cue(1, 9), cue(2, 3)},
         false,
         {"Reference to undefined instrId(s) in same system in file: C:\\M\\P1.MUS\r\n\r\n"
          "Cues found for undefined instrument(s): 3 in staff 2\r\nResults are unpredictable."}},
    };
    for (const Case& c : cases) {
        kiv::music::ItemTable t = pageTable();
        for (const Item& i : c.items) t.append(i);
        EXPECT_EQ(pageChecks(t, {kOne, false}, c.allowZero), c.warnings) << c.what;
    }
}

TEST(PageChecks, AnIdOnOneStaffOfEachSystemIsNoDuplicate) {
    EXPECT_TRUE(checks({staff(1, 12, 1), staff(1, 12, 2)}).empty());
}

TEST(PageChecks, APageOfSeveralFilesNamesItsTopFile) {
    auto warnings = checks({staff(3, 12, 1), staff(3, 12, 1), staff(1, 0, 1), cue(3, 12), cue(1, 4)}, true);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Duplicate instrument Id in multipage files. Top file is: C:\\M\\P1.MUS\r\nInstrId(s): 12\r\n\r\n"
                  "Results are unpredictable.",
                  "Duplicate staff number in multipage files. Top file is: C:\\M\\P1.MUS\r\nStaff/staves(s): 3\r\n\r\n"
                  "Results are unpredictable.",
                  "Zero instrId(s) in multipage files. Top file is: C:\\M\\P1.MUS\r\n\r\nResults are unpredictable.",
                  "Recursive cue(s) in multipage files. Top file is: C:\\M\\P1.MUS\r\n\r\nResults are unpredictable.",
                  "Reference to undefined instrId(s) in same system in multipage files. Top file is: C:\\M\\P1.MUS"
                  "\r\n\r\nResults are unpredictable."}));
}

}  // namespace
}  // namespace kivsystem
