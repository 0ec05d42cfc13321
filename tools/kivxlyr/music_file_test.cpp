#include "music_file.h"

#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivxlyr {
namespace {

// A real page read whole, cut short at any point, or going on past the end its
// word count names: only the whole page is read without a word.
TEST(MusicFile, APageNotReadWholeIsDamaged) {
    kiv::testkit::ProgramFolder folder;
    const std::string page = kiv::testkit::musicFixture("chor005");
    std::vector<kiv::music::Item> items;
    folder.write("MUS/P.MUS", page);
    ASSERT_EQ(readItems("C:\\MUS\\P.MUS", items), ReadEnd::Done);
    const std::size_t whole = items.size();
    EXPECT_GT(whole, 0u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut after its first item", page.substr(0, kiv::testkit::itemOffset(page, 2))},
        {"cut mid page", page.substr(0, page.size() / 2)},
        {"cut in its trailer", page.substr(0, page.size() - 3)},
        {"a word count that ends after item 1", kiv::testkit::endingAfterItem(page, 1)},
        {"a word count that ends mid page", kiv::testkit::endingAfterItem(page, 200)},
        {"four bytes after its trailer", page + std::string(4, '\0')},
    };
    for (const Case& c : cases) {
        folder.write("MUS/P.MUS", c.bytes);
        EXPECT_EQ(readItems("C:\\MUS\\P.MUS", items), ReadEnd::Damaged) << c.what;
    }
}

}  // namespace
}  // namespace kivxlyr
