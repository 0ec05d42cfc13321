/*
 * Runs makeDirectory over a small folder tree and checks which files become rows, in what order
 * and with what dates. The fixture builds the tree and the context; a test then changes masks,
 * filter or hooks before it calls run. The hooks stand for the panel: they record progress and
 * unreadable folders, or ask for a stop at a chosen moment. Several tests also check that the work
 * file is gone afterwards.
 */
#include "folder_catalogue.h"

#include "platform/files.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/recorded_boxes.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace kivfind {
namespace {
namespace fs = std::filesystem;

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"TREE/A.MUS", "TREE/B.PAG", "TREE/NOTE.TXT", "TREE/Songs/C.MUS", "TREE/Songs/Old/D.MUS",
                              "TREE/.hidden/E.MUS", "TREE/Zeta/F.mus", "TREE/.G.MUS"})
            folder.write(f, "x");
        // This link leads back to the tree that holds it, so a walk that followed it would not
        // end; the next one leads out of the tree and would bring in foreign folders.
        fs::create_directory_symlink(folder.driveC() / "TREE", folder.driveC() / "TREE/Songs/Loop");
        fs::create_directory_symlink(folder.driveC() / "KIV", folder.driveC() / "TREE/Outside");
        context.startFolder = "C:\\KIV";
        context.masks = {"*.MUS", "*.PAG"};
        context.dates = *establishDateOrder(":", "/", "M/d/yyyy");
        context.today = {2026, 12, 21};
        // The work file is written to C:\KIV, so that folder has to exist before a run.
        folder.write("KIV/KIVCNTRL.INI", "");
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> p;
        for (const ResultRow& r : rows) p.push_back(r.path);
        return p;
    }
    // The text is taken by value because makeDirectory uses it up. Clearing the rows first lets a
    // test run several times without adding up results.
    std::vector<std::string> run(std::string lookIn) {
        rows.clear();
        makeDirectory(lookIn, context, rows, hooks);
        return paths();
    }

    kiv::testkit::ProgramFolder folder;
    kiv::testkit::RecordedBoxes boxes;
    CatalogueContext context;
    CatalogueHooks hooks;
    ResultTable rows;
};

TEST_F(Catalogue, MasksThenFoldersDepthFirstWithoutLinks) {
    std::vector<std::string> progress;
    hooks.progress = [&](const std::string& t) { progress.push_back(t); };
    EXPECT_EQ(run("C:\\TREE\\"),
              (std::vector<std::string>{"C:\\TREE\\A.MUS", "C:\\TREE\\.hidden\\E.MUS", "C:\\TREE\\Songs\\C.MUS",
                                        "C:\\TREE\\Songs\\Old\\D.MUS", "C:\\TREE\\Zeta\\F.mus", "C:\\TREE\\B.PAG"}));
    EXPECT_EQ(progress, (std::vector<std::string>{"Scanning catalog for C:\\TREE\\ (*.MUS)",
                                                  "Scanning catalog for C:\\TREE\\ (*.PAG)"}));
    EXPECT_EQ(rows[0].size, 1);
    EXPECT_FALSE(folder.exists("KIV/KIVWORK.TXT"));
    context.masks = {"*.MUS", "*.*"};
    EXPECT_EQ(run("C:\\TREE\\Songs\\Old\\").size(), 2u);  // a file of two masks twice
    // Blanks alone count as an empty text, so no entry is taken.
    EXPECT_TRUE(run("   ").empty());
}

TEST_F(Catalogue, DrivesOfTheLookInTextOneAfterTheOther) {
    std::vector<std::string> progress;
    hooks.progress = [&](const std::string& t) { progress.push_back(t); };
    context.masks = {"*.PAG"};
    EXPECT_EQ(run("C:\\,C:\\,"), (std::vector<std::string>{"C:\\TREE\\B.PAG", "C:\\TREE\\B.PAG"}));
    EXPECT_EQ(progress.front(), "Scanning catalog for C:\\ (*.PAG)");
}

TEST_F(Catalogue, TheDateFilterAndTheRegionalDateText) {
    // The regional settings that render a file's date and the order used to read that text back
    // must agree, so both are set to day first.
    folder.write("WINDOWS/WIN.INI", "[intl]\r\nsShortDate=dd/MM/yyyy\r\nsTimeFormat=h:mm:ss tt\r\n");
    context.dates = *establishDateOrder(":", "/", "dd/MM/yyyy");
    auto at = [&](const char* file, int y, int m, int d, int hh) {
        struct tm t {};
        t.tm_year = y - 1900;
        t.tm_mon = m - 1;
        t.tm_mday = d;
        t.tm_hour = hh;
        // A value of -1 lets mktime work out daylight saving itself, so the local hour stays the
        // one given.
        t.tm_isdst = -1;
        kiv::platform::setModifiedTime(std::string("C:\\TREE\\") + file, mktime(&t));
    };
    at("A.MUS", 1999, 3, 1, 0);
    at("B.PAG", 1999, 4, 1, 14);
    // A.MUS lies on the lower limit itself and is taken, so the limits are inclusive. The files
    // left at their writing time fall after the range.
    context.filter = {.mode = DateMode::Between, .lower = "01/03/1999", .upper = "31/03/1999", .dayFirst = true};
    EXPECT_EQ(run("C:\\TREE\\"), std::vector<std::string>{"C:\\TREE\\A.MUS"});
    EXPECT_EQ(rows[0].dateTime, "01/03/1999");  // midnight: the date alone
    EXPECT_EQ(rows[0].dateKey, "19990301");
    // B.PAG is dated 14:00 on the new last day and still passes, because the filter sees the date
    // part without the time.
    context.filter.upper = "01/04/1999";
    run("C:\\TREE\\");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].dateTime, "01/04/1999 2:00:00 PM");
    EXPECT_EQ(rows[1].dateKey, "19990401140000");
}

TEST_F(Catalogue, UnreadableFoldersAreReportedAndTheWalkGoesOn) {
    std::vector<std::string> unreadable;
    hooks.unreadable = [&](const std::string& f) { unreadable.push_back(f); };
    context.masks = {"*.MUS"};
    // The top entry is reported as it was typed, with its trailing backslash; a subfolder is
    // reported without one.
    EXPECT_TRUE(run("C:\\NO-SUCH\\").empty());
    EXPECT_EQ(unreadable, std::vector<std::string>{"C:\\NO-SUCH\\"});
    if (::geteuid() != 0) {  // the superuser reads every folder
        unreadable.clear();
        fs::permissions(folder.driveC() / "TREE/Songs", fs::perms::none);
        EXPECT_EQ(run("C:\\TREE\\").size(), 4u);
        fs::permissions(folder.driveC() / "TREE/Songs", fs::perms::owner_all);
        EXPECT_EQ(unreadable, std::vector<std::string>{"C:\\TREE\\Songs"});
    }
}

TEST_F(Catalogue, CancelStopsAfterALineAndKeepsTheRestOfTheList) {
    int lines = 0;
    hooks.stopRequested = [&] { return ++lines >= 2; };
    std::string lookIn = "C:\\,C:\\,";
    makeDirectory(lookIn, context, rows, hooks);
    EXPECT_EQ(lookIn, "C:\\,");
    EXPECT_FALSE(folder.exists("KIV/KIVWORK.TXT"));
}

// A long walk looks at the window events now and then: a Cancel clicked
// meanwhile ends the walk there, and the run stops before any file is listed.
TEST_F(Catalogue, CancelSeenDuringALongWalkEndsIt) {
    for (int i = 0; i < 100; ++i) folder.write("BIG/F" + std::to_string(i) + "/A.MUS", "x");
    int events = 0;
    bool cancel = false;
    // The events come at every 32nd folder, so the second call, at the 64th, sets the cancel. The
    // catalogue then stops after its first line, the top folder, which holds no files of its own.
    hooks.events = [&] { cancel = ++events == 2; };
    hooks.stopRequested = [&] { return cancel; };
    EXPECT_TRUE(run("C:\\BIG\\").empty());
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(folder.exists("KIV/KIVWORK.TXT"));
    cancel = false;
    hooks.events = [&] { ++events; };
    EXPECT_EQ(run("C:\\BIG\\").size(), 100u);  // no Cancel: every file
}

TEST_F(Catalogue, AWorkFileThatCannotBeWrittenEndsTheProgram) {
    // A start folder that does not exist makes the writing of the work file fail. There is no old
    // work file to remove either, so this is the one box shown.
    context.startFolder = "C:\\NO-SUCH";
    std::string lookIn = "C:\\TREE\\";
    EXPECT_TRUE(kiv::testkit::endsProgram([&] { makeDirectory(lookIn, context, rows, hooks); }));
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Failed to create KIVWORK.TXT. Call Support"});
}

}  // namespace
}  // namespace kivfind
