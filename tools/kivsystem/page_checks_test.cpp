/*
 * Feeds pageChecks small pages built in memory and compares the complete warning texts, line
 * breaks included. A table of cases covers the faults one at a time for a single file, and two
 * further tests cover ids repeated across systems and the wording for a page of several files.
 * Because the whole list is compared, an extra warning or a changed order fails a test as well.
 */
#include "page_checks.h"

#include "page_file.h"
#include "test_pages.h"

#include "common/music/music_file_builder.h"
#include "tests/testkit/items.h"

#include <gtest/gtest.h>

namespace kivsystem {
namespace {

using kiv::testkit::staffItem;

using kiv::music::Item;
using kiv::music::itemOf;

// A rest on staff `number` whose Par13, the last value given, names the instrument it cues. It has
// no system number, so the checks must derive that from the staff.
Item cue(float number, float reference) { return itemOf({2, number, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, reference}); }

const std::string kOne = "C:\\M\\P1.MUS";

// Defaults to a page of a single file on which zero ids are reported.
std::vector<std::string> checks(std::initializer_list<Item> items, bool multifile = false, bool allowZero = false) {
    return pageChecks(tableOf(items), {kOne, multifile}, allowZero);
}

// Some pages hold a valid neighbour of the fault. In the recursive case both rests cue id 12, but
// only the one on staff 2 lies on that instrument's own staff. In the undefined case the cue of 9
// on staff 1 is accepted, because staff 1 also occurs in system 2, where id 9 stands; id 3 stands
// nowhere, so only "3 in staff 2" is listed.
TEST(PageChecks, WarningsOfEachKind) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        bool allowZero;
        std::vector<std::string> warnings;
    } cases[] = {
        {.what = "a sound page",
         .items = {staffItem(2).instrument(12).system(1), staffItem(1).instrument(7).system(1),
                   staffItem(2).instrument(12).system(2), staffItem(1).instrument(7).system(2)},
         .allowZero = false,
         .warnings = {}},
        {.what = "no staff item",
         .items = {cue(1, 12)},
         .allowZero = false,
         .warnings = {"No staff item in file: C:\\M\\P1.MUS\r\nThe page contributes nothing to the conversion."}},
        {.what = "an id twice",
         .items = {staffItem(3).instrument(12).system(1), staffItem(2).instrument(12).system(1),
                   staffItem(1).instrument(12).system(1)},
         .allowZero = false,
         .warnings =
             {"Duplicate instrument Id in file: C:\\M\\P1.MUS\r\nInstrId(s): 12,12\r\n\r\nResults are unpredictable."}},
        {.what = "a staff twice",
         .items = {staffItem(3).instrument(12).system(1), staffItem(3).instrument(7).system(1)},
         .allowZero = false,
         .warnings =
             {"Duplicate staff number in file: C:\\M\\P1.MUS\r\nStaff/staves: 3\r\n\r\nResults are unpredictable."}},
        {.what = "zero ids",
         .items = {staffItem(2).system(1), staffItem(1).system(1)},
         .allowZero = false,
         .warnings = {"Zero instrId(s) in file: C:\\M\\P1.MUS\r\n\r\nResults are unpredictable."}},
        {.what = "zero ids allowed",
         .items = {staffItem(2).system(1), staffItem(1).system(1)},
         .allowZero = true,
         .warnings = {}},
        {.what = "a recursive cue",
         .items = {staffItem(2).instrument(12).system(1), staffItem(1).instrument(7).system(1), cue(2, 12), cue(1, 12)},
         .allowZero = false,
         .warnings = {"Recursive cue(s) in file: C:\\M\\P1.MUS\r\n\r\nResults are unpredictable."}},
        {.what = "an undefined reference",
         .items = {staffItem(2).instrument(12).system(1), staffItem(1).instrument(7).system(1),
                   staffItem(2).instrument(9).system(2), staffItem(1).instrument(5).system(2), cue(1, 9), cue(2, 3)},
         .allowZero = false,
         .warnings = {"Reference to undefined instrId(s) in same system in file: C:\\M\\P1.MUS\r\n\r\n"
                      "Cues found for undefined instrument(s): 3 in staff 2\r\nResults are unpredictable."}}};
    for (const Case& c : cases) {
        // A new table for each case, since append adds to whatever rows are already there.
        kiv::music::ItemTable t = pageTable();
        for (const Item& i : c.items) t.append(i);
        EXPECT_EQ(pageChecks(t, {kOne, false}, c.allowZero), c.warnings) << c.what;
    }
}

// Staff number 1 recurs here as well, so the test also shows that staff numbers are compared
// within one system only.
TEST(PageChecks, AnIdOnOneStaffOfEachSystemIsNoDuplicate) {
    EXPECT_TRUE(checks({staffItem(1).instrument(12).system(1), staffItem(1).instrument(12).system(2)}).empty());
}

TEST(PageChecks, APageOfSeveralFilesNamesItsTopFile) {
    // One page raises five warnings at once. The two equal staff items repeat both id 12 and staff
    // 3, staff 1 has no id, the cue of 12 lies on its own instrument's staff, and id 4 is on no
    // staff.
    auto warnings = checks({staffItem(3).instrument(12).system(1), staffItem(3).instrument(12).system(1),
                            staffItem(1).system(1), cue(3, 12), cue(1, 4)},
                           true);
    // The list fixes the order of the warnings. The last text names no cue, because the details of
    // undefined references are added for a single file only.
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
