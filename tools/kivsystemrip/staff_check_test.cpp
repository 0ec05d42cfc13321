/*
 * Feeds staffNumberingFault small pages made only of staff items and compares the complete
 * message, line breaks included, or nullopt for a page that passes. One table holds the cases, so
 * a further rule needs just another row.
 */
#include "staff_check.h"

#include <gtest/gtest.h>

#include <limits>

namespace kivsystemrip {
namespace {

// The numbers are floats, as in the items themselves, so that values no integer can hold, such as
// NaN and infinity, can be tried too.
std::vector<kiv::music::Item> staves(std::initializer_list<float> numbers) {
    std::vector<kiv::music::Item> rows;
    for (float n : numbers) {
        kiv::music::Item i;
        i.par[1] = 8;
        i.par[2] = n;
        rows.push_back(i);
    }
    return rows;
}

TEST(StaffCheck, StavesOneToNOnceEach) {
    // Starts with the line break that separates the fault from this ending. The case with holes
    // spells out its whole text because its ending differs.
    const std::string erased =
        "\r\nTo allow a proper shutdown of the program, the file NAMES.KIV is erased so you will "
        "have to reselect input file(s) after fixing the input.";
    struct Case {
        std::vector<kiv::music::Item> rows;
        std::optional<std::string> fault;
    } cases[] = {
        {staves({1, 2, 3}), std::nullopt},
        {staves({1, 2, 2}), "Duplicate staff number 2 in file P.MUS" + erased},
        {staves({2, 3}), "Staff 1 missing in file P.MUS" + erased},
        {staves({}), "There are no staves in file P.MUS" + erased},
        {staves({1, 2, 5, 7}),
         "Hole(s) in staff numbering in file P.MUS\r\nMissing staff(staves) (hole(s)): 3, 4, 6\r\nFix this page and "
         "retry.\r\nTo allow a proper shutdown of the program, the file NAMES.KIV is erased so you will have to "
         "reselect input file(s)."},
        {staves({1, 33}), "Staff number 33 in file P.MUS is outside 1 to 32." + erased},
        {staves({1, 1e9f}), "Staff number 1000000000 in file P.MUS is outside 1 to 32." + erased},
        {staves({1, std::numeric_limits<float>::quiet_NaN()}),
         "Staff number 1.#QNAN in file P.MUS is outside 1 to 32." + erased},
        {staves({1, -std::numeric_limits<float>::infinity()}),
         "Staff number -1.#INF in file P.MUS is outside 1 to 32." + erased},
    };
    for (const Case& c : cases) EXPECT_EQ(staffNumberingFault(c.rows, "P.MUS"), c.fault);
}

}  // namespace
}  // namespace kivsystemrip
