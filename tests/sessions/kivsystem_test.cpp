// The system-format normaliser KIVSYSTEM.EXE: its two calling modes, the
// selection with its own names-file rules, the output folder and View names,
// with the recorder standing in for the selector, the folder picker and Notepad.
#include "common/music/music_file_builder.h"
#include "common/music/music_reader.h"
#include "common/music/variants.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// The call that opens the panel. Both parts are needed: the first test sends the CALLER part alone
// and is refused.
const char* kToken = "CALLER=KIVSYSTEMFORMAT,FUNCTION=MAIN";

// There are two ways in: session() with kToken drives the panel, and the batch tests call
// runner.run with their own command text. Either way the verdict is in KivSystem1.TXT and the
// table of the analysis in KivSystem2.TXT.
class KivSystem : public ::testing::Test {
protected:
    void SetUp() override {
        runner.folder().write("KIV/KIVPROJ.PRO", "* options\r\nMusDirectory=C:\\M\r\nNamesFile=NAMES.KIV\r\n");
        // One letter is no music page. It will do for the tests that only select or view names;
        // those that analyse write V0001.MUS and so on.
        runner.folder().write("M/P1.MUS", "x");
        runner.folder().write("M/P2.MUS", "x");
    }
    // Runs one script and reports the first failure with the transcript. EXPECT does not stop the
    // test, so the caller's own checks still run, and the result is handed back for them.
    testkit::SessionResult session(const std::string& commandText, const std::string& script) {
        auto r = runner.run("KIVSYSTEM.EXE", commandText, script);
        EXPECT_TRUE(r.passed()) << r.failure() << "\n" << r.transcript;
        return r;
    }
    // Leaves results of an earlier run, to show that a new call removes them before anything else
    // can go wrong. Otherwise a caller could read the old verdict as the new one.
    void oldResults() {
        runner.folder().write("KIV/KivSystem1.TXT", "CONSISTENCY=YES");
        runner.folder().write("KIV/KivSystem2.TXT", "* old");
    }
    // True only when both files are gone.
    bool resultsGone() {
        return !runner.folder().exists("KIV/KivSystem1.TXT") && !runner.folder().exists("KIV/KivSystem2.TXT");
    }
    // The recorder below is built from this object's folder, so the order of the two must stay.
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

// Three refused calls: an empty one, the right caller without a function, and plain text.
TEST_F(KivSystem, AnyCallButTheSwitchboardsIsRefusedAfterTheOldResultsGo) {
    for (const char* call : {"", "CALLER=KIVSYSTEMFORMAT", "x"}) {
        // Inside the loop, because each call has to remove the files afresh.
        oldResults();
        // The box repeats the command text on its second line, which for the empty call is blank.
        auto r =
            session(call, std::string("expect msgbox \"Invalid call to KivSystem:<CR><LF>") + call + "\"\nanswer OK\n");
        EXPECT_EQ(r.transcript.find("show frmKivSystem"), std::string::npos) << call;
        EXPECT_TRUE(resultsGone()) << call;
    }
}

TEST_F(KivSystem, TheSwitchboardsCallShowsThePanelWithTheSelection) {
    oldResults();
    // Four lines but one filename: the blank line, the comment and the line that begins with a
    // blank are not counted.
    runner.folder().write("KIV/NAMES.KIV", "C:\\M\\P1.MUS 1\r\n\r\n* comment\r\n more\r\n");
    // Convert stays disabled until an analysis has been made and has found the selection
    // inconsistent.
    auto r = session(kToken,
                     "expect cmdRun enabled\n"
                     "expect cmdConvert disabled\n"
                     "expect cmdViewNames tooltip \"Names file NAMES.KIV has one filename: C:\\M\\P1.MUS\"\n"
                     "expect chkDebug hidden\n"
                     "expect txtFirstResultFile text \"\"\n"
                     "click cmdReturn\n");
    // The search stops behind the 'v', so the test does not depend on the version number.
    EXPECT_NE(r.transcript.find("show frmKivSystem \"KivSystem - v"), std::string::npos) << r.transcript;
    EXPECT_TRUE(resultsGone());
}

// A bad selection leaves Run and View disabled, but its file has one of two fates. It stays when
// it is empty or a line lacks the closing ' 1'; it is deleted when its names lie in different
// folders or a music file is missing.
TEST_F(KivSystem, NamesFileRules) {
    recorder.install("NOTEPAD.EXE");
    struct Case {
        const char* names;
        const char* message;  // empty: none
        bool kept;            // the names file is still there
    } cases[] = {
        {"", "", true},
        {"C:\\M\\P1.MUS\r\n", "Filename [C:\\M\\P1.MUS] in Names file not terminated by ' 1'. Hit enter to continue.",
         true},
        {"C:\\M\\P1.MUS 1\r\nC:\\N\\P2.MUS 1\r\n", "This is a requirement for KivSystem.", false},
        {"C:\\M\\P1.MUS 1\r\nC:\\M\\P9.MUS 1\r\n", "Name in Names file [C:\\M\\P9.MUS] refers to non-existing", false},
    };
    for (const Case& c : cases) {
        // Written in each round, since the program may have deleted the one before.
        runner.folder().write("KIV/NAMES.KIV", c.names);
        // An empty message means that no box may be expected, so the script then begins with the
        // button checks. The texts in the table can be just a part of what the box says.
        std::string script = *c.message ? "expect msgbox \"" + std::string(c.message) + "\"\nanswer OK\n" : "";
        session(kToken, script + "expect cmdRun disabled\nexpect cmdViewNames disabled\nclick cmdReturn\n");
        EXPECT_EQ(runner.folder().exists("KIV/NAMES.KIV"), c.kept) << c.names;
    }
}

TEST_F(KivSystem, SelectAndTheOutputFolder) {
    // The fixture's own copies of the two programs have to go first, so that the recorder can take
    // their places.
    runner.remove("KIVNAMES.EXE");
    runner.remove("KIVFOLDR.EXE");
    recorder.install("KIVNAMES.EXE");
    recorder.install("KIVFOLDR.EXE");
    recorder.effect("KIVNAMES.EXE", "write|C:\\KIV\\NAMES.KIV|C:\\M\\P1.MUS 1");
    recorder.effect("KIVNAMES.EXE", "append|C:\\KIV\\NAMES.KIV|C:\\M\\P2.MUS 1");
    // The folder picker's answer is a file with a comment line and then the folder; the program
    // has to pass over the first line to find C:\OUT.
    recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|* KIV folder selection.");
    recorder.effect("KIVFOLDR.EXE", "append|C:\\KIV\\KIVFOLDR.KIV|C:\\OUT");
    // The first names come from the selector's two effects, and Run is enabled by them. The result
    // name is then the picked folder with WORK0001.MUS behind it.
    session(kToken,
            "expect cmdRun disabled\n"
            "click cmdSelectFiles\n"
            "expect cmdRun enabled\n"
            "expect cmdViewNames tooltip \"Names file NAMES.KIV has 2 filenames, the first: C:\\M\\P1.MUS\"\n"
            "click txtFirstResultFile\n"
            "expect txtFirstResultFile text C:\\OUT\\WORK0001.MUS\n"
            "click cmdReturn\n");
    auto runs = recorder.runs();
    // ASSERT and not EXPECT, because the next lines index the list.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].commandText, " STARTDIR=C:\\KIV,SUFFIX=MUS,MUSFOLDER=C:\\M,NAMESFILE=NAMES.KIV,DEBUG=NO");
    EXPECT_EQ(runs[1].commandText, " REMARK=Select output folder,STARTDIR=C:\\KIV,FILE=KIVFOLDR.KIV,DEBUG=NO");
    EXPECT_TRUE(runner.folder().exists("KIV/KIVFOLDR.KIV"));  // the answer is left in place
}

// The script has no click on cmdReturn: the View button itself must end the program, with status
// 0.
TEST_F(KivSystem, ViewNamesShowsTheFileAndEndsTheProgram) {
    recorder.install("NOTEPAD.EXE");
    runner.folder().write("KIV/NAMES.KIV", "C:\\M\\P1.MUS 1\r\n");
    auto r = session(kToken, "click cmdViewNames\n");
    EXPECT_EQ(r.lines().back(), "end KIVSYSTEM.EXE status 0");
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].commandText, " C:\\KIV\\NAMES.KIV");
}

// A page of one system: a staff for each id (the first the bottom one) and a
// barline spanning them all.
std::string systemPage(std::initializer_list<float> ids) {
    music::MusicFileBuilder b;
    float staff = 0;
    // The staff number is raised before use, so the ids 20, 10 give staff 1 id 20 and staff 2 id
    // 10. The id stands in the ninth place of the staff item.
    for (float id : ids) b.item({8, ++staff, 0, 0, 0, 0, 0, 0, id});
    // After the loop the counter equals the number of staves, which is what the barline starting
    // on staff 1 has to span.
    b.item({14, 1, 0, staff});
    return b.trailer().bytes();
}

// Two pages with the same ids in the same order are consistent. The names file lies in a folder of
// its own, so its path has to come from the command text and not from the project options.
TEST_F(KivSystem, ABatchCallAnalysesTheNamesFileAndNeverShowsThePanel) {
    oldResults();
    runner.folder().write("M/V0001.MUS", systemPage({20, 10}));
    runner.folder().write("M/V0002.MUS", systemPage({20, 10}));
    runner.folder().write("W/SEL.KIV", "C:\\M\\V0001.MUS 1\r\nC:\\M\\V0002.MUS 1\r\n");
    // The empty script expects no box: a batch call on good input must end without anybody there
    // to answer.
    auto r = runner.run("KIVSYSTEM.EXE", "CALLEDBY=X,FUNCTION=ANALYZE,NAMES=C:\\W\\SEL.KIV,ALLOWZEROID=YES", "");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.transcript.find("show frmKivSystem"), std::string::npos);
    EXPECT_EQ(runner.folder().read("KIV/KivSystem1.TXT"), "CONSISTENCY=YES\r\nMULTIFILE=NO\r\n");
    // One line is enough to show that the second page became system 2 and that its id 20 kept the
    // bottom staff.
    EXPECT_NE(runner.folder().read("KIV/KivSystem2.TXT").find("SYSTEM=2,INSTRID=20,NEWSTAFF=1"), std::string::npos);
}

// A caller in batch mode learns of a failure by the missing results, so neither file may be left,
// old or new.
TEST_F(KivSystem, ABatchCallWithoutNamesEndsWithoutAVerdict) {
    // Outside the loop: the first round shows that old results are removed, the later ones that no
    // new ones are written.
    oldResults();
    recorder.install("NOTEPAD.EXE");
    // A file that is no names file of the suite is shown but never deleted.
    runner.folder().write("W/LIST.TXT", "V0001.MUS 1\r\n");
    // In turn no name at all, a file that does not exist, and a file whose only line has no folder
    // before the name. Only the last brings a box.
    for (const char* names : {"", "C:\\W\\NONE.KIV", "C:\\W\\LIST.TXT"}) {
        std::string script =
            std::string(names).ends_with(".TXT") ? "expect msgbox \"Name must have a path prefix:\"\nanswer OK\n" : "";
        auto r = runner.run("KIVSYSTEM.EXE", std::string("CALLEDBY=X,FUNCTION=ANALYZE,NAMES=") + names, script);
        EXPECT_TRUE(r.passed()) << r.failure() << r.transcript;
        EXPECT_TRUE(resultsGone()) << names;
    }
    EXPECT_TRUE(runner.folder().exists("W/LIST.TXT"));
}

// With a consistent selection there is nothing to convert, so the program ends by itself after the
// box and the script needs no cmdReturn.
TEST_F(KivSystem, AnalyzeOfAConsistentSelectionEndsTheProgram) {
    runner.folder().write("M/V0001.MUS", systemPage({20, 10}));
    runner.folder().write("M/V0002.MUS", systemPage({20, 10}));
    runner.folder().write("KIV/NAMES.KIV", "C:\\M\\V0001.MUS 1\r\nC:\\M\\V0002.MUS 1\r\n");
    auto r = session(kToken,
                     "click cmdRun\n"
                     "expect msgbox \"Input qualifies for conversion to one file per system.<CR><LF>"
                     "The resulting file(s) can be used as input to KivScore2XML and/or KivSplit.\"\n"
                     "answer OK\n");
    EXPECT_EQ(r.lines().back(), "end KIVSYSTEM.EXE status 0");
    // The verdict is written in panel mode too, with the same two lines as in the batch call.
    EXPECT_EQ(runner.folder().read("KIV/KivSystem1.TXT"), "CONSISTENCY=YES\r\nMULTIFILE=NO\r\n");
}

// The first page has instruments 20 and 10, the second also 5. The analysis therefore finds 3
// instruments per system and the verdict NO, which enables Convert. Each page is one system, so
// two files are made.
TEST_F(KivSystem, AnInconsistentSelectionIsConvertedIntoAFilePerSystem) {
    recorder.install("NOTEPAD.EXE");
    runner.folder().write("KIV/KIVXREF5.ASM", "");  // the Trace box is shown
    runner.folder().write("M/V0001.MUS", systemPage({20, 10}));
    runner.folder().write("M/V0002.MUS", systemPage({20, 10, 5}));
    runner.folder().write("KIV/NAMES.KIV", "C:\\M\\V0001.MUS 1\r\nC:\\M\\V0002.MUS 1\r\n");
    // The lines of disabledDuringRun must directly follow the click they check, once for the
    // analysis and once for the conversion. Instrument numbers are switched off before Convert, so
    // that the pages hold nothing but staff items and barlines.
    session(kToken,
            "check chkDebug\n"
            "click cmdRun\n" +
                testkit::disabledDuringRun({"cmdRun", "cmdConvert", "cmdSelectFiles", "cmdViewNames", "cmdReturn",
                                            "txtFirstResultFile", "chkIggZeroInstrId", "chkDebug"}) +
                "expect msgbox \"Result of the Analysis.<CR><LF>Number of files processed: 2<CR><LF>"
                "Number of staves (instruments) per system: 3<CR><LF><CR><LF>CONSISTENCY=NO<CR><LF>MULTIFILE=NO<CR><LF>"
                "<CR><LF>Input does NOT qualify for conversion<CR><LF>"
                "Use Convert button to create consistent input for KivScore2XML or KivSpli6.\"\n"
                "answer OK\n"
                "expect cmdConvert enabled\n"
                "expect lblWait hidden\n"
                "expect txtFirstResultFile text C:\\M\\WORK0001.MUS\n"
                "uncheck chkShowInstrNumber\n"
                "click cmdConvert\n" +
                testkit::disabledDuringRun({"cmdConvert", "cmdRun", "chkOverwrite", "chkShowInstrNumber"}) +
                "expect msgbox \"Created 2 files.<CR><LF>First is C:\\M\\WORK0001.MUS<CR><LF>"
                "Last is C:\\M\\WORK0002.MUS\"\n"
                "answer OK\n"
                "expect cmdConvert enabled\n"
                "click cmdReturn\n");
    // Exactly one start, so the conversion must not open Notepad a second time.
    ASSERT_EQ(recorder.runs().size(), 1u);  // Trace: the analysis table in Notepad
    EXPECT_EQ(recorder.runs()[0].commandText, " KivSystem2.TXT");
    // The second page holds its three instruments, id 20 at the bottom, under one barline.
    EXPECT_TRUE(runner.folder().exists("M/WORK0001.MUS"));
    // The items are expected staff by staff: the barline on staff 1 now comes before the staff
    // item of staff 2, while systemPage had put it behind all of them.
    std::string expected = music::MusicFileBuilder()
                               .item({8, 1, 0, 0, 0, 0, 0, 0, 20})
                               .item({14, 1, 0, 3})
                               .item({8, 2, 0, 0, 0, 0, 0, 0, 10})
                               .item({8, 3, 0, 0, 0, 0, 0, 0, 5})
                               .trailer()
                               .bytes();
    EXPECT_EQ(runner.folder().read("M/WORK0002.MUS"), expected);
}

// Without instrument ids the staves can only be told apart by their place. Should two of them be
// taken for one, notes would be lost or end up on the wrong staff.
TEST_F(KivSystem, TwoStavesWithoutIdsAreConvertedApartWithAllTheirNotes) {
    music::MusicFileBuilder piano;
    // Staff items of three values only, so there is no id in either of them.
    piano.item({8, 1, 0}).item({8, 2, 0}).item({14, 1, 0, 2});
    // 40 notes at positions 10, 15, 20 up to 205, in turn on staff 1 and staff 2, which makes 20
    // for each.
    for (int i = 0; i < 40; ++i) piano.item({1, static_cast<float>(1 + i % 2), static_cast<float>(10 + 5 * i), 4, 10});
    runner.folder().write("M/V0001.MUS", piano.trailer().bytes());
    // A single staff against the two of the first page makes the selection inconsistent, which is
    // needed to get to Convert.
    runner.folder().write("M/V0002.MUS",
                          music::MusicFileBuilder().item({8, 1, 0}).item({1, 1, 10, 4}).trailer().bytes());
    runner.folder().write("KIV/NAMES.KIV", "C:\\M\\V0001.MUS 1\r\nC:\\M\\V0002.MUS 1\r\n");
    // chkIggZeroInstrId is checked before Run, as these pages have no ids to analyse.
    session(kToken,
            "check chkIggZeroInstrId\n"
            "uncheck chkShowInstrNumber\n"
            "click cmdRun\n"
            "expect msgbox \"Input does NOT qualify for conversion\"\n"
            "answer OK\n"
            "click cmdConvert\n"
            "expect msgbox \"Created 2 files.<CR><LF>First is C:\\M\\WORK0001.MUS<CR><LF>"
            "Last is C:\\M\\WORK0002.MUS\"\n"
            "answer OK\n"
            "click cmdReturn\n");
    music::MusicReader reader(music::switchboardMusic().reader);
    music::ItemTable table(2000);
    // ASSERT, because the rows are of no use for the checks below if the file was not read to its
    // end.
    ASSERT_EQ(music::loadMusFile(reader, "C:\\M\\WORK0001.MUS", table), music::ReadStatus::End);
    // Staff by staff: the staff item, then the notes in order of position.
    std::vector<std::string> staves[3];
    for (const music::Item& i : table.rows()) {
        // Guards the index below: the array has three slots, and slot 0 stays unused so that staff
        // numbers can be used as they are.
        ASSERT_TRUE(i.par[2] == 1 || i.par[2] == 2) << i.par[2];
        // The barline belongs to both staves and is left out. Other items are noted as code and
        // position, so a note at 15 becomes 1@15.
        if (i.par[1] != 14)
            staves[static_cast<int>(i.par[2])].push_back(std::to_string(int(i.par[1])) + "@" +
                                                         std::to_string(int(i.par[3])));
    }
    for (int staff : {1, 2}) {
        std::vector<std::string> expected{"8@0"};
        // Staff 1 starts at i = 0 with 10, 20 up to 200, staff 2 at i = 1 with 15, 25 up to 205:
        // the same rule that placed the notes above.
        for (int i = staff - 1; i < 40; i += 2) expected.push_back("1@" + std::to_string(10 + 5 * i));
        EXPECT_EQ(staves[staff], expected) << "staff " << staff;
    }
}

// A page holds 32 staves, but here a system has 34. In system 1 staves 33 and 34 are rest staves
// of 2 items each, which is 4; in system 2 each has only its staff item, which is 2. Together they
// make the 6 of the closing box.
TEST_F(KivSystem, TheClosingBoxCountsTheItemsNotWritten) {
    // The second page has 34 staves; the first gets them too, as rest staves.
    runner.folder().write("M/V0001.MUS", systemPage({39, 38}));
    music::MusicFileBuilder wide;
    // The ids fall from 39 to 6 as the staff rises: staff 33 gets 40 - 33 = 7 and staff 34 gets 6,
    // the two instruments named in the boxes. The first page's 39 and 38 are thus staves 1 and 2
    // here.
    for (int s = 1; s <= 34; ++s) wide.item({8, static_cast<float>(s), 0, 0, 0, 0, 0, 0, static_cast<float>(40 - s)});
    wide.item({14, 1, 0, 34});
    runner.folder().write("M/V0002.MUS", wide.trailer().bytes());
    runner.folder().write("KIV/NAMES.KIV", "C:\\M\\V0001.MUS 1\r\nC:\\M\\V0002.MUS 1\r\n");
    // The bare answer closes the box of the analysis, whose text other tests check. Then comes one
    // box per system and the closing box last.
    session(kToken,
            "click cmdRun\n"
            "answer OK\n"
            "uncheck chkShowInstrNumber\n"
            "click cmdConvert\n"
            "expect msgbox \"System 1 has more than 32 staves. These staves are not written to C:\\M\\WORK0001.MUS:"
            "<CR><LF>Staff 33 (instrument 7): 2 items<CR><LF>Staff 34 (instrument 6): 2 items\"\n"
            "answer OK\n"
            "expect msgbox \"System 2 has more than 32 staves. These staves are not written to C:\\M\\WORK0002.MUS:"
            "<CR><LF>Staff 33 (instrument 7): 1 item<CR><LF>Staff 34 (instrument 6): 1 item\"\n"
            "answer OK\n"
            "expect msgbox \"Created 2 files.<CR><LF>First is C:\\M\\WORK0001.MUS<CR><LF>Last is C:\\M\\WORK0002.MUS"
            "<CR><LF>Items not written (on staves above 32): 6\"\n"
            "answer OK\n"
            "click cmdReturn\n");
}

// Only staves with a staff item are taken into a system: the items of any other
// staff, and a page without a staff item, are named before the conversion.
TEST_F(KivSystem, ItemsThatNoSystemTakesAreNamed) {
    runner.folder().write("M/V0001.MUS", music::MusicFileBuilder()
                                             .item({8, 1, 0})
                                             .item({8, 2, 0})
                                             .item({14, 1, 0, 2})
                                             .item({1, 1, 10, 4, 10})
                                             .item({1, 2, 10, 4, 10})
                                             .item({1, 3, 10, 4, 10})
                                             .item({1, 3, 20, 4, 10})
                                             .textItem({16, 3, 30}, "Solo")
                                             .trailer()
                                             .bytes());
    // The page that does count as a second system: one staff, where the first page has two, so the
    // selection is inconsistent.
    runner.folder().write(
        "M/V0002.MUS",
        music::MusicFileBuilder().item({8, 1, 0}).item({14, 1, 0, 1}).item({1, 1, 10, 4}).trailer().bytes());
    runner.folder().write("M/V0003.MUS", music::MusicFileBuilder().item({1, 1, 10, 4}).trailer().bytes());
    runner.folder().write("KIV/NAMES.KIV", "C:\\M\\V0001.MUS 1\r\nC:\\M\\V0002.MUS 1\r\nC:\\M\\V0003.MUS 1\r\n");
    // Run brings two boxes: the page without a staff item, then the result of the analysis, which
    // is only answered. Convert first names the items that will be left out, and then reports 2
    // files for 3 pages, since V0003 contributes none.
    session(kToken,
            "check chkIggZeroInstrId\n"
            "uncheck chkShowInstrNumber\n"
            "click cmdRun\n"
            "expect msgbox \"No staff item in file: C:\\M\\V0003.MUS<CR><LF>"
            "The page contributes nothing to the conversion.\"\n"
            "answer OK\n"
            "answer OK\n"
            "click cmdConvert\n"
            "expect msgbox \"These items stand on staves that no system takes and are not written:<CR><LF>"
            "C:\\M\\V0001.MUS, staff 3: 3 items\"\n"
            "answer OK\n"
            "expect msgbox \"Created 2 files.<CR><LF>First is C:\\M\\WORK0001.MUS<CR><LF>"
            "Last is C:\\M\\WORK0002.MUS\"\n"
            "answer OK\n"
            "click cmdReturn\n");
}

// The name of the selection file is a project option, so neither the tooltip nor the View button
// may fall back on NAMES.KIV.
TEST_F(KivSystem, TheNamesFileOfTheProjectOptionsIsFollowed) {
    recorder.install("NOTEPAD.EXE");
    // Replaces the project file of SetUp and must do so before the program starts.
    runner.folder().write("KIV/KIVPROJ.PRO", "MusDirectory=C:\\M\r\nNamesFile=MYSEL.KIV\r\n");
    runner.folder().write("KIV/MYSEL.KIV", "C:\\M\\P1.MUS 1\r\n");
    // No cmdReturn at the end, since viewing the names ends the program.
    session(kToken,
            "expect cmdRun enabled\n"
            "expect cmdViewNames tooltip \"Names file MYSEL.KIV has one filename: C:\\M\\P1.MUS\"\n"
            "click cmdViewNames\n");
    ASSERT_EQ(recorder.runs().size(), 1u);
    // The option gives only a file name; the program has to put its own folder C:\KIV before it.
    EXPECT_EQ(recorder.runs()[0].commandText, " C:\\KIV\\MYSEL.KIV");
}

}  // namespace
}  // namespace kiv
