/*
 * Drives convertSelection over small score pages kept in a test folder and reads the written
 * system files back item by item. A test writes its pages first, then gets an analysis table
 * either from analyseSelection or by writing KivSystem2.TXT by hand, and converts last, because
 * the conversion takes its staves from that table. Warnings and overwrite questions collect in the
 * fixture's vectors, while messages that end the program collect in the recorded boxes, so a test
 * can check through which of the two a message came.
 */
#include "conversion_run.h"

#include "analysis_run.h"
#include "page_file.h"

#include "common/file_paths.h"
#include "common/music/music_file_builder.h"
#include "common/vb_numbers.h"
#include "platform/files.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>

namespace kivsystem {
namespace {

using kiv::music::Item;
using kiv::music::ItemTable;
using kiv::music::MusicFileBuilder;

// Four digits are a minimum width: 12 is padded to 0012, but 12345 keeps its five digits and makes
// the name longer.
TEST(OutputName, TheSystemNumberReplacesTheFirstNumber) {
    EXPECT_EQ(outputName("C:\\OUT\\WORK0001.MUS", 1), "C:\\OUT\\WORK0001.MUS");
    EXPECT_EQ(outputName("C:\\OUT\\WORK0001.MUS", 12), "C:\\OUT\\WORK0012.MUS");
    EXPECT_EQ(outputName("C:\\OUT\\WORK0001.MUS", 12345), "C:\\OUT\\WORK12345.MUS");
}

class Conversion : public ::testing::Test {
protected:
    // Each inner list is one item, its numbers being the parameters from 1 on: {1, 2, 10, 4} has
    // code 1, staff 2 and position 10.
    void page(const std::string& name, std::initializer_list<std::initializer_list<float>> items) {
        MusicFileBuilder b;
        for (auto i : items) b.item(i);
        folder.write("M/" + name, b.trailer().bytes());
    }
    // Writing again replaces the earlier table, which the tests that loop over several tables rely
    // on.
    void analysisTable(const std::vector<std::string>& lines) {
        std::vector<std::string> all{"* KivSystem - v1.0.0.1"};
        all.insert(all.end(), lines.begin(), lines.end());
        folder.write("KIV/KivSystem2.TXT", kiv::testkit::crlf(all));
    }
    // The conversion, its warnings kept in `told`, its questions in `asked`, answered from `replies`.
    ConversionOutcome convert(bool overwrite = true, bool showIds = false) {
        // Both callbacks append to the fixture's vectors and nothing here empties them, so a test
        // that converts repeatedly has to clear them between runs.
        ConversionTelling tell{.warn = [this](const std::string& text) { told.push_back(text); },
                               .mayReplace =
                                   [this](const std::string& question) {
                                       asked.push_back(question);
                                       // An empty queue answers no, so a question the test did not
                                       // expect never leads to a replaced file.
                                       bool yes = !replies.empty() && replies.front();
                                       if (!replies.empty()) replies.erase(replies.begin());
                                       return yes;
                                   }};
        // The options hold the clef table by reference, so it comes from the fixture's state,
        // which outlives the call. Only tests that run analyseSelection pass it that state first.
        return convertSelection({.firstResultFile = "C:\\M\\WORK0001.MUS",
                                 .overwrite = overwrite,
                                 .showInstrumentIds = showIds,
                                 .clefs = state.clefs,
                                 .tell = tell});
    }
    // The items of a written page, each as its parameters up to the last one not 0.
    std::vector<std::string> written(const std::string& name) {
        ItemTable t = pageTable();
        readFile("C:\\M\\" + name, t);
        std::vector<std::string> items;
        for (const Item& i : t.rows()) {
            // Parameters count from 1 to 20, and the code in the first one is kept even if it is
            // 0. An item given as {3, 1, 1, 0, 0} therefore reads "3,1,1" in the expectations.
            int last = 20;
            while (last > 1 && i.par[static_cast<std::size_t>(last)] == 0) --last;
            std::string text;
            for (int n = 1; n <= last; ++n)
                text += (n > 1 ? "," : "") + kiv::vbPlain(i.par[static_cast<std::size_t>(n)], kiv::Precision::Single);
            items.push_back(text);
        }
        return items;
    }
    // Holds the pages under M, which the code under test reaches as C:\M, and the analysis table
    // under KIV.
    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    std::vector<std::string> told, asked;
    std::vector<bool> replies;
    // Filled by analyseSelection and read by convert for its clefs.
    AnalysisState state;
};

TEST_F(Conversion, AMissingInstrumentGetsARestStaffAndEveryPageItsLayout) {
    // System 1 has instruments 20 (bottom) and 10; system 2 only 20.
    page("V0001.MUS", {{8, 1, 0, 0, 0, 100, 0, 0, 20},
                       {3, 1, 1, 0, 0},
                       {18, 1, 3, 0, 4, 4},
                       {1, 1, 10, 4},
                       {1, 1, 60, 4},
                       {8, 2, 0, 0, 0, 100, 0, 0, 10},
                       {3, 2, 1, 2, 1},
                       {1, 2, 10, 4},
                       {14, 1, 0, 2},
                       {14, 1, 50, 1},
                       {14, 2, 50, 1}});
    page("V0002.MUS", {{8, 1, 0, 0, 0, 100, 0, 0, 20},
                       {3, 1, 1, 0, 0},
                       {18, 1, 3, 0, 4, 4},
                       {1, 1, 10, 4},
                       {1, 1, 60, 4},
                       {14, 1, 0, 1},
                       {14, 1, 50, 1}});
    analyseSelection({"C:\\M\\V0001.MUS", "C:\\M\\V0002.MUS"}, state, {});
    ConversionOutcome outcome = convert();
    EXPECT_EQ(outcome.files, 2);
    EXPECT_EQ(outcome.lastFile, "C:\\M\\WORK0002.MUS");
    // The items are grouped by staff and ordered by position within it: the barline at 50, near
    // the end of the input, comes out between the notes at 10 and 60.
    EXPECT_EQ(
        written("WORK0001.MUS"),
        (std::vector<std::string>{"8,1,0,0,0,100,0,0,20", "14,1,0,2", "3,1,1", "18,1,3,0,4,4", "1,1,10,4", "14,1,50,1",
                                  "1,1,60,4", "8,2,0,0,0,100,0,0,10", "3,2,1,2,1", "1,2,10,4", "14,2,50,1"}));
    // The opening barline of this page reached over one staff, {14, 1, 0, 1}, and is written as
    // "14,1,0,2" because the added rest staff makes the system two staves high.
    EXPECT_EQ(written("WORK0002.MUS"),
              (std::vector<std::string>{
                  "8,1,0,0,0,100,0,0,20", "14,1,0,2", "3,1,1", "18,1,3,0,4,4", "1,1,10,4", "14,1,50,1", "1,1,60,4",
                  // the rest staff: the first clef of instrument 10, the
                  // time signature of the staff below, a whole-bar rest
                  "8,2,0,0,0,100,0,0,10", "3,2,2,2,1", "18,2,3,0,4,4", "2,2,10,0,-2,0,4,0,-1", "14,2,50,1"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Staff 3 of the page is written as staff 1 even though the table says NEWSTAFF=5. Staff 1 of the
// page, with instrument 9, is not in the table and leaves nothing in the output.
TEST_F(Conversion, StavesComeFromTheTableAndStartAtStaffOne) {
    page("P1.MUS", {{8, 3, 0, 0, 0, 100, 0, 0, 7}, {14, 3, 0, 1}, {1, 3, 10, 4}, {8, 1, 0, 0, 0, 100, 0, 0, 9}});
    // A FILE value runs to the end of the line, commas included.
    folder.write("M,X/P2.MUS", folder.read("M/P1.MUS"));
    analysisTable({"SYSTEM=1,INSTRID=7,NEWSTAFF=5,STAVESUP=1,STAFF=3,FILE=C:\\M,X\\P2.MUS"});
    EXPECT_EQ(convert().files, 1);
    EXPECT_EQ(written("WORK0001.MUS"), (std::vector<std::string>{"8,1,0,0,0,100,0,0,7", "14,1,0,1", "1,1,10,4"}));
}

// The id becomes an item of its own, placed at 6 and so ahead of the staff that starts at 10.
TEST_F(Conversion, InstrumentIdsAreShownOnRequest) {
    page("P1.MUS", {{8, 1, 10, 0, 0, 100, 0, 0, 3}, {14, 1, 10, 1}});
    analysisTable({"SYSTEM=1,INSTRID=3,NEWSTAFF=1,STAVESUP=1,STAFF=1,FILE=C:\\M\\P1.MUS"});
    convert(true, true);
    EXPECT_EQ(written("WORK0001.MUS"),
              (std::vector<std::string>{"10,1,6,0,3,0.7", "8,1,10,0,0,100,0,0,3", "14,1,10,1"}));
}

TEST_F(Conversion, StavesAboveThirtyTwoAreNamedBeforeTheyAreLeftOut) {
    MusicFileBuilder b;
    std::vector<std::string> lines;
    for (int s = 1; s <= 34; ++s) {
        // Ids run against the staff numbers, staff 33 having 100 - 33 = 67, so a message that
        // mixed up the two would not match.
        b.item({8, static_cast<float>(s), 0, 0, 0, 100, 0, 0, static_cast<float>(100 - s)});
        lines.push_back("SYSTEM=1,INSTRID=" + std::to_string(100 - s) + ",NEWSTAFF=" + std::to_string(s) +
                        ",STAVESUP=0,STAFF=" + std::to_string(s) + ",FILE=C:\\M\\P1.MUS");
    }
    // One barline for all 34 staves, standing on staff 1, so it is still written when staves 33
    // and 34 are dropped.
    b.item({14, 1, 0, 34});
    folder.write("M/P1.MUS", b.trailer().bytes());
    analysisTable(lines);
    EXPECT_EQ(convert().itemsNotWritten, 2);
    EXPECT_TRUE(boxes.boxes.empty()) << "the conversion shows no box itself";
    EXPECT_EQ(told, std::vector<std::string>{"System 1 has more than 32 staves. These staves are not written "
                                             "to C:\\M\\WORK0001.MUS:\r\nStaff 33 (instrument 67): 1 "
                                             "item\r\nStaff 34 (instrument 66): 1 item"});
    EXPECT_EQ(written("WORK0001.MUS").size(), 33u);  // 32 staves and the system barline
}

// The staves of each system of a written page, top staff last: per staff its
// items' codes and positions in file order.
std::vector<std::string> stavesOf(const ItemTable& t) {
    std::vector<std::string> staves;
    for (const Item& i : t.rows()) {
        auto staff = static_cast<std::size_t>(i.par[2]);
        // Staves count from 1. A staff that has no items below one that has some gets an empty
        // string, so the size is the highest staff number found.
        if (staves.size() < staff) staves.resize(staff);
        // Skipped only after the resize, so a staff holding nothing but barlines still counts.
        if (i.par[1] == 14) continue;
        staves[staff - 1] +=
            std::to_string(static_cast<int>(i.par[1])) + "@" + kiv::vbPlain(i.par[3], kiv::Precision::Single) + " ";
    }
    return staves;
}

TEST_F(Conversion, StavesThatShareAnIdStayApartInEverySystem) {
    // Instrument 7 has two staves in both systems, instrument 3 is missing from system 2.
    page("V0001.MUS", {{8, 1, 0, 0, 0, 100, 0, 0, 7},
                       {8, 2, 0, 0, 0, 100, 0, 0, 7},
                       {8, 3, 0, 0, 0, 100, 0, 0, 3},
                       {1, 1, 10, 4},
                       {1, 2, 15, 4},
                       {1, 3, 20, 4},
                       {1, 1, 25, 4},
                       {14, 1, 0, 3}});
    page("V0002.MUS", {{8, 1, 0, 0, 0, 100, 0, 0, 7},
                       {8, 2, 0, 0, 0, 100, 0, 0, 7},
                       {1, 2, 30, 4},
                       {1, 1, 35, 4},
                       {1, 2, 40, 4},
                       {14, 1, 0, 2}});
    analyseSelection({"C:\\M\\V0001.MUS", "C:\\M\\V0002.MUS"}, state, {});
    // The analysis may have shown boxes of its own; the check at the end is about the conversion
    // alone.
    boxes.boxes.clear();
    EXPECT_EQ(convert().files, 2);
    ItemTable first = pageTable(), second = pageTable();
    readFile("C:\\M\\WORK0001.MUS", first);
    readFile("C:\\M\\WORK0002.MUS", second);
    EXPECT_EQ(stavesOf(first), (std::vector<std::string>{"8@0 1@10 1@25 ", "8@0 1@15 ", "8@0 1@20 "}));
    // The rest staff of instrument 3 stands above the two staves of instrument 7.
    ASSERT_EQ(stavesOf(second).size(), 3u);
    // The page alternates between the staves, 30, 35, 40. Sorting by instrument id alone would mix
    // them, as both are 7.
    EXPECT_EQ(stavesOf(second)[0], "8@0 1@35 ");
    EXPECT_EQ(stavesOf(second)[1], "8@0 1@30 1@40 ");
    EXPECT_TRUE(stavesOf(second)[2].starts_with("8@0 3@")) << stavesOf(second)[2];
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.prompts().front();
    EXPECT_TRUE(told.empty()) << told.front();
}

// An item as the conversion may change it: its staff renumbered, a staff's
// vertical offset and build mark reset.
std::string comparable(Item i) {
    // The item is a copy, so the caller's page keeps its values. All parameters not reset here,
    // and the text, must agree for two items to compare equal.
    i.par[2] = 0;
    if (i.par[1] == 8) i.par[4] = i.par[20] = 0;
    std::string text;
    for (int n = 1; n <= 20; ++n)
        text += kiv::vbPlain(i.par[static_cast<std::size_t>(n)], kiv::Precision::Single) + ",";
    return text + i.text;
}

// For each staff in the table this looks for an output staff that contains all its items, extra
// ones allowed. Staves without such a match are counted as missing, and that count may not exceed
// what the warnings admitted for the system.
TEST_F(Conversion, EveryItemOfTheRealPagesIsWrittenOrNamed) {
    const char* fixtures[] = {"chor005.mus", "brahms-op76n7-p1.mus", "chopin2801.mus"};
    std::vector<std::string> names;
    for (const char* fixture : fixtures) {
        // The size is read before the name is added, so the names start at P0001.
        names.push_back("C:\\M\\P000" + std::to_string(names.size() + 1) + ".MUS");
        folder.write("M/" + kiv::withoutPath(names.back()), kiv::testkit::scoreFixture(fixture));
    }
    analyseSelection(names, state, {.allowZeroId = true, .doEvents = {}});
    boxes.boxes.clear();
    ConversionOutcome outcome = convert();
    ASSERT_GT(outcome.files, 0);
    // Items named as not written, by system.
    std::map<int, int> named;
    for (const std::string& box : told) {
        ASSERT_TRUE(box.starts_with("System ")) << box;
        // "System " is seven characters long, so the number starts at index 7.
        int system = std::stoi(box.substr(7));
        // A count follows each colon and space. The colons in "C:\" and before a line break have
        // no space after them, so "Staff 33 (instrument 67): 1 item" adds just its 1.
        for (std::size_t at = box.find(": "); at != std::string::npos; at = box.find(": ", at + 2))
            named[system] += std::stoi(box.substr(at + 2));
    }
    int inputItems = 0;
    for (int s = 1; s <= outcome.files; ++s) {
        ItemTable out = pageTable();
        readFile(outputName("C:\\M\\WORK0001.MUS", s), out);
        // Multisets, because a staff may hold several items that compare equal and each has to be
        // accounted for.
        std::map<float, std::multiset<std::string>> written;  // by staff
        for (const Item& i : out.rows()) written[i.par[2]].insert(comparable(i));
        int missing = 0;
        for (const SystemStaff& staff : systemStaffList(s)) {
            ItemTable page = pageTable();
            readFile(staff.file, page);
            std::vector<std::string> items;
            for (const Item& i : page.rows())
                // Barlines are drawn again from the lowest staff's pattern.
                if (i.par[2] == staff.staff && i.par[1] != 14) items.push_back(comparable(i));
            inputItems += static_cast<int>(items.size());
            // The staff's items stand together on one staff of the output.
            auto holds = [&](const std::multiset<std::string>& out) {
                // Works on a copy, so a staff that turns out not to match keeps all its items for
                // the next search.
                std::multiset<std::string> left = out;
                for (const std::string& i : items) {
                    auto found = left.find(i);
                    if (found == left.end()) return false;
                    // Erasing through the iterator removes one item; erasing by value would remove
                    // all its equals and make duplicates look lost.
                    left.erase(found);
                }
                return true;
            };
            auto target = std::find_if(written.begin(), written.end(), [&](const auto& w) { return holds(w.second); });
            if (target == written.end()) {
                missing += static_cast<int>(items.size());
                continue;
            }
            // Matched items are used up, so two identical input staves cannot both be satisfied by
            // one output staff.
            for (const std::string& i : items) target->second.erase(target->second.find(i));
        }
        // A system without a warning gets 0 from the map, so there not a single item may be
        // missing.
        EXPECT_LE(missing, named[s]) << "system " << s;
    }
    // Keeps the test from passing merely because the table listed few items to compare.
    EXPECT_GT(inputItems, 1500);
    EXPECT_EQ(outcome.itemsNotWritten,
              std::accumulate(named.begin(), named.end(), 0, [](int sum, const auto& n) { return sum + n.second; }));
}

// An empty table is a normal outcome with zero files, distinct from a refusal.
TEST_F(Conversion, NothingToConvertWritesNothing) {
    analysisTable({"* no systems"});
    ConversionOutcome outcome = convert();
    EXPECT_EQ(outcome.files, 0);
    EXPECT_FALSE(outcome.refused);
}

// Only system 2 collides with an input page, yet the file of system 1 must not appear either: all
// names are checked before the first write.
TEST_F(Conversion, AnOutputNameThatIsAnInputPageIsRefusedBeforeAnythingIsWritten) {
    page("P1.MUS", {{8, 1, 0, 0, 0, 100, 0, 0, 3}, {14, 1, 0, 1}});
    page("WORK0002.MUS", {{8, 1, 0, 0, 0, 100, 0, 0, 3}, {14, 1, 0, 1}});
    std::string before = folder.read("M/WORK0002.MUS");
    struct Case {
        const char* listed;
        const char* told;
    };
    // The comparison ignores case and resolves "..". The listed spelling is added to the message
    // only when it differs by more than case.
    const Case cases[] = {
        {.listed = "c:\\m\\work0002.mus", .told = "C:\\M\\WORK0002.MUS\r\n"},
        {.listed = "C:\\M\\..\\M\\WORK0002.MUS",
         .told = "C:\\M\\WORK0002.MUS (listed as C:\\M\\..\\M\\WORK0002.MUS)\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        told.clear();
        analysisTable({"SYSTEM=1,INSTRID=3,NEWSTAFF=1,STAVESUP=1,STAFF=1,FILE=C:\\M\\P1.MUS",
                       "SYSTEM=2,INSTRID=3,NEWSTAFF=1,STAVESUP=1,STAFF=1,FILE=" + std::string(c.listed)});
        EXPECT_TRUE(convert().refused);
        EXPECT_FALSE(folder.exists("M/WORK0001.MUS"));
        EXPECT_EQ(folder.read("M/WORK0002.MUS"), before);
        // An assertion that stops the test, since told[0] is read next.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].starts_with("The conversion would replace its own input page " + std::string(c.told)))
            << told[0];
    }
}

TEST_F(Conversion, ExistingFilesAreReplacedOnlyWhenTheUserSaysSo) {
    page("P1.MUS", {{8, 1, 0, 0, 0, 100, 0, 0, 3}, {14, 1, 0, 1}});
    analysisTable({"SYSTEM=1,INSTRID=3,NEWSTAFF=1,STAVESUP=1,STAFF=1,FILE=C:\\M\\P1.MUS",
                   "SYSTEM=2,INSTRID=3,NEWSTAFF=1,STAVESUP=1,STAFF=1,FILE=C:\\M\\P1.MUS"});
    folder.write("M/WORK0001.MUS", "old1");
    folder.write("M/WORK0002.MUS", "old2");
    // Yes for system 1, no for system 2. The refusal ends the program after the first file has
    // been replaced, and that file stays replaced.
    replies = {true, false};
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { convert(false); }));
    EXPECT_EQ(asked, (std::vector<std::string>{"File exists: C:\\M\\WORK0001.MUS\r\n\r\nOverwrite?",
                                               "File exists: C:\\M\\WORK0002.MUS\r\n\r\nOverwrite?"}));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Abnormal termination forced by user."});
    EXPECT_NE(folder.read("M/WORK0001.MUS"), "old1");
    EXPECT_EQ(folder.read("M/WORK0002.MUS"), "old2");
}

TEST_F(Conversion, FaultsOfASystemEndTheProgram) {
    // Staff 1 has a note but no item of code 8, and staff 2 has one naming instrument 3. The first
    // table takes staff 1 and finds no staff there; the second takes staff 2 under id 4, so the
    // page's own id 3 is not in the order.
    page("P1.MUS", {{1, 1, 10, 4}, {8, 2, 0, 0, 0, 100, 0, 0, 3}});
    // Each table leaves one staff of the page out: its item is named before the fault.
    const std::string lost = "These items stand on staves that no system takes and are not written:\r\nC:\\M\\P1.MUS, ";
    struct Case {
        std::vector<std::string> lines;
        std::string lost;
        std::string fault;
    } cases[] = {
        {.lines = {"SYSTEM=1,INSTRID=3,NEWSTAFF=1,STAVESUP=1,STAFF=1,FILE=C:\\M\\P1.MUS"},
         .lost = lost + "staff 2: 1 item",
         .fault = "No staves encountered on this page. System = 1"},
        {.lines = {"SYSTEM=1,INSTRID=4,NEWSTAFF=1,STAVESUP=1,STAFF=2,FILE=C:\\M\\P1.MUS"},
         .lost = lost + "staff 1: 1 item",
         .fault = "Serious logic error - Instrument not in order table: 3"},
    };
    for (const Case& c : cases) {
        boxes.boxes.clear();
        told.clear();
        analysisTable(c.lines);
        EXPECT_TRUE(kiv::testkit::endsProgram([&] { convert(); }));
        EXPECT_EQ(told, std::vector<std::string>{c.lost});
        EXPECT_EQ(boxes.prompts(), std::vector<std::string>{c.fault});
    }
    // Without a table the conversion ends on opening it. Only the box is checked here, so told
    // keeps its old entry.
    kiv::platform::removeFile("KivSystem2.TXT");
    boxes.boxes.clear();
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { convert(); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Failed to open file KivSystem2.TXT"});
}

}  // namespace
}  // namespace kivsystem
