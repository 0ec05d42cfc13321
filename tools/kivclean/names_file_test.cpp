/*
 * Runs readNamesFile over a table of names files and compares what each call leaves behind: the
 * returned names, the prompts in order, the calls to the viewer and whether the names file still
 * exists. Every case gets its own folder with the same four small files, so nothing carries over
 * to the next. The folder and the box recorder must be set up before the call, as the call reads
 * the one and fills the other.
 */
#include "clean_common.h"

#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

namespace kivclean {
namespace {

// Names the same file that the loop writes as KIV/NAMES.KIV, so the two must change together.
constexpr const char* kPath = "C:\\KIV\\NAMES.KIV";
const std::string kDeleted = "Names file will be deleted after view.";
// Copies kDeleted when it is initialised, so it has to stay below it.
const std::string kNotPrint =
    "Names in Names file do not all have the same path prefix.\r\nThis is a requirement for "
    "Print.\r\n" +
    kDeleted;

// No value in names means that the call gives no list at all, which is not the same as an empty
// list.
struct Case {
    const char* file;  // lines, each ended here by CR LF; nullptr: no names file
    std::optional<std::vector<std::string>> names;
    std::vector<std::string> boxes;
    bool viewedAndDeleted = false;
};

// What the cleaner makes of a names file: the names it lists, the messages, and
// whether the file is shown and deleted.
TEST(CleanNames, ANamesFileGivesItsNamesOrItsMessages) {
    // Prompts are compared whole, so the spelling counts. In the third row the two spellings of B
    // give one name, the later one. A prefix differing only in case is refused, and a missing file
    // is reported ahead of a differing prefix further down. The last row keeps its names file.
    const Case cases[] = {
        {.file = nullptr, .names = std::nullopt, .boxes = {}},
        {.file = "* comment\n\n   \n", .names = std::nullopt, .boxes = {}},
        {.file = "C:\\MUS\\A.MUS 1   \n C:\\MUS\\B.MUS 1\nC:\\MUS\\b.mus 1\n",
         .names = std::vector<std::string>{"C:\\MUS\\A.MUS", "C:\\MUS\\b.mus"},
         .boxes = {}},
        {.file = "C:\\MUS\\A.MUS 1\nC:\\MUS\\B.MUS\n",
         .names = std::vector<std::string>{"C:\\MUS\\A.MUS"},
         .boxes = {"Filename [C:\\MUS\\B.MUS] in Names file not terminated by ' 1'. Hit enter to continue."}},
        {.file = "C:\\MUS\\A.MUS\n",
         .names = std::nullopt,
         .boxes = {"Filename [C:\\MUS\\A.MUS] in Names file not terminated by ' 1'. Hit enter to continue.", kNotPrint},
         .viewedAndDeleted = true},
        {.file = "C:\\MUS\\A.MUS 1\nC:\\SUB\\C.MUS\nC:\\MUS\\B.MUS 1\n",
         .names = std::nullopt,
         .boxes = {"Filename [C:\\SUB\\C.MUS] in Names file not terminated by ' 1'. Hit enter to continue.", kNotPrint},
         .viewedAndDeleted = true},
        {.file = "A.MUS\n",
         .names = std::nullopt,
         .boxes = {"Filename [A.MUS] in Names file not terminated by ' 1'. Hit enter to continue.",
                   "Invalid record format in Names file.\r\nName must have a path prefix:\r\nA.MUS\r\n" + kDeleted},
         .viewedAndDeleted = true},
        {.file = "C:\\MUS\\A.MUS 1\nB.MUS 1\n",
         .names = std::nullopt,
         .boxes = {"Invalid record format in Names file.\r\nName must have a path prefix:\r\nB.MUS\r\n" + kDeleted},
         .viewedAndDeleted = true},
        {.file = "C:\\MUS\\A.MUS 1\nC:\\MUS\\SUB\\C.MUS 1\n",
         .names = std::nullopt,
         .boxes = {kNotPrint},
         .viewedAndDeleted = true},
        {.file = "C:\\MUS\\A.MUS 1\nc:\\mus\\B.MUS 1\n",
         .names = std::nullopt,
         .boxes = {kNotPrint},
         .viewedAndDeleted = true},
        {.file = "C:\\MUS\\A.MUS 1\nC:\\MUS\\NONE.MUS 1\nC:\\SUB\\C.MUS 1\n",
         .names = std::nullopt,
         .boxes = {"Name in Names file [C:\\MUS\\NONE.MUS] refers to non-existing or unaccessable file\r\n" + kDeleted},
         .viewedAndDeleted = true},
        {.file = "C:\\MUS\\\\A.MUS 1\n",
         .names = std::nullopt,
         .boxes = {"Name in Names file [C:\\MUS\\\\A.MUS] refers to non-existing or unaccessable file\r\n" + kDeleted},
         .viewedAndDeleted = true},
        {.file = "a:\\X.MUS 1\n",
         .names = std::nullopt,
         .boxes = {
             "Name in names file [a:\\X.MUS] refers to non-existing or unaccessable file\r\nDefine a new names file "
             "by music file selection."}}};
    for (const Case& c : cases) {
        kiv::testkit::ProgramFolder folder;
        for (const char* f : {"MUS/A.MUS", "MUS/B.MUS", "MUS/SUB/C.MUS", "SUB/C.MUS"}) folder.write(f, "x");
        if (c.file) folder.write("KIV/NAMES.KIV", kiv::testkit::crlfText(c.file));
        kiv::testkit::RecordedBoxes boxes;
        std::vector<std::string> viewed;
        // The viewer only records the path, so a deletion seen below is the work of readNamesFile
        // itself.
        auto names = readNamesFile(kPath, [&](const std::string& p) { viewed.push_back(p); });
        const std::string file = c.file ? c.file : "(none)";
        EXPECT_EQ(names, c.names) << file;
        EXPECT_EQ(boxes.prompts(), c.boxes) << file;
        for (const auto& box : boxes.boxes) EXPECT_EQ(box.style, 64) << file;
        EXPECT_EQ(viewed, c.viewedAndDeleted ? std::vector<std::string>{kPath} : std::vector<std::string>{}) << file;
        // With no names file to begin with, this also checks that the call does not create one.
        EXPECT_EQ(folder.exists("KIV/NAMES.KIV"), c.file && !c.viewedAndDeleted) << file;
    }
}

}  // namespace
}  // namespace kivclean
