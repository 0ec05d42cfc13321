/*
 * Runs the group print, the one-file-at-a-time print, the work space and the question for files
 * per page in a test folder, with a recorder standing in for SCORLAS and queued answers for the
 * user. A print test lays down music files and a selection, registers what SCORLAS is to do when
 * it runs, then calls the print and looks at the files, runs and boxes left behind. The names file
 * is read before the call and compared after it, because a print replaces it while SCORLAS runs
 * and has to put it back. What exists only during a run is therefore copied out by a recorder
 * effect.
 */
#include "batch_print.h"

#include "skore_test_support.h"
#include "work_space.h"

#include "platform/files.h"

namespace kivskore {
namespace {

using kiv::testkit::crlf;
using kiv::testkit::endsProgram;

TEST(PrintPlan, GroupLinesAndTheTwoEpsNames) {
    // With k = 2 the first and third of the four names open a group, so B and D do not appear.
    EXPECT_EQ(groupLines({"C:\\A.MUS", "C:\\B.MUS", "C:\\C.MUS", "C:\\D.MUS"}, 2),
              (std::vector<std::string>{"C:\\A.MUS 2", "C:\\C.MUS 2"}));
    struct Case {
        std::string name, before, expected;
    };
    // The two names agree only for a plain three-letter extension. In A.MUSX the last four
    // characters hold no point, so nothing drops off and .EPS is appended. In C:\M.D\A the point
    // of the folder counts as well: four characters go until C:\M is left, which gives C:\M.EPS.
    // P1.V2.MUS loses its V2 in the same way, while expectedEps cuts at the last point only.
    for (const Case& c : std::vector<Case>{{"C:\\MUS\\A.MUS", "C:\\MUS\\A.EPS", "C:\\MUS\\A.EPS"},
                                           {"C:\\MUS\\A.MUSX", "C:\\MUS\\A.MUSX.EPS", "C:\\MUS\\A.EPS"},
                                           {"C:\\M.D\\A", "C:\\M.EPS", "C:\\M.D\\A.EPS"},
                                           {"C:\\MUS\\P1.V2.MUS", "C:\\MUS\\P1.EPS", "C:\\MUS\\P1.V2.EPS"}}) {
        EXPECT_EQ(epsBeforePrint(c.name), c.before) << c.name;
        EXPECT_EQ(expectedEps(c.name), c.expected) << c.name;
    }
}

class GroupPrintTest : public kiv::testkit::SkoreTest {
protected:
    GroupPrintTest() {
        recorder.install("C:\\SCORE\\SCORLAS.EXE");
        // %FOLDER% becomes the folder SCORLAS is run in, so this copy holds the names file as
        // SCORLAS finds it there. Once the print has returned, that text can no longer be read
        // from C:\KIV.
        recorder.effect("SCORLAS.EXE", "copy|%FOLDER%\\NAMES.KIV|C:\\KIV\\DURING.KIV");
    }
    // The second hook, yield, is empty here. Calling an empty std::function throws, so a
    // groupPrint that used it untested would fail these tests.
    void print(SkoreState& s, bool automatic = false) {
        groupPrint(s, {[=] { return automatic; }, {}});
    }
    // The effects have to be registered before the print, since they take place while the recorded
    // run is going on. The text eps reads back with a CR LF behind it.
    void scorlasWrites(const std::vector<std::string>& files) {
        for (const std::string& f : files) recorder.effect("SCORLAS.EXE", "write|" + f + "|eps");
    }
};

TEST_F(GroupPrintTest, TwoFilesAPageNameTheFirstOfEachGroupDuringThePrint) {
    music({"MUS/A.MUS", "MUS/B.MUS", "MUS/C.MUS", "MUS/D.MUS"});
    std::vector<std::string> four{"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS", "C:\\MUS\\C.MUS", "C:\\MUS\\D.MUS"};
    selected(four);
    std::string user = folder.read("KIV/NAMES.KIV");
    scorlasWrites({"C:\\MUS\\A.EPS", "C:\\MUS\\C.EPS"});
    SkoreState s = started();
    s.filesPerPrintPage = 2;
    print(s);
    EXPECT_EQ(folder.read("KIV/DURING.KIV"), crlf({"C:\\MUS\\A.MUS 2", "C:\\MUS\\C.MUS 2"}));
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), user);
    EXPECT_EQ(recorder.runs().at(0).folder, "C:\\SCORE");
    // The reminder is the only box: the answers are not automatic, and A.EPS and C.EPS are already
    // the names expected for the two groups.
    EXPECT_EQ(boxes.prompts(),
              std::vector<std::string>{"Remember that to print to printer or EPS files you enter 1, M, R, NAMES.KIV\r\n"
                                       "Enter '1 .' to send output to EPS files\r\nWorkSpace drive is C:\\"});

    // 4 names do not divide by 3, so the print is refused before SCORLAS starts and the count of
    // runs stays at 1.
    s.filesPerPrintPage = 3;
    print(s);
    EXPECT_EQ(boxes.prompts().back(), "Number of files selected (4) not a multiple of 3.");
    EXPECT_EQ(recorder.runs().size(), 1u);
}

TEST_F(GroupPrintTest, CreatedFilesAreRenamedAfterTheMusicFiles) {
    music({"MUS/A.MUS", "MUS/B.MUS", "MUS/B.EPS"});
    selected({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    // Neither name matches A.EPS or B.EPS, hence the 2 differences in the box. Sorted by entry
    // text, PAGE1 belongs to the first group and becomes A.EPS, and PAGE2 becomes B.EPS.
    scorlasWrites({"C:\\MUS\\PAGE1.EPS", "C:\\MUS\\PAGE2.EPS"});
    SkoreState s = started();
    print(s, true);
    EXPECT_EQ(folder.read("MUS/A.EPS"), "eps\r\n");
    EXPECT_EQ(folder.read("MUS/B.EPS"), "eps\r\n");
    EXPECT_FALSE(folder.exists("MUS/PAGE1.EPS"));
    EXPECT_FALSE(folder.exists("MUS/PAGE2.EPS"));
    // The old B.EPS went before the print; no reminder with the answers given.
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{
                                   "2 EPS files created.\r\nThere are differences (2) between the original file name "
                                   "prefixes and the created EPS files. \r\nContinue to rename the EPS files with "
                                   "their original prefixes."});
}

TEST_F(GroupPrintTest, FewerEpsFilesThanGroupsAreToldAndNoneOfThisPrintIsDeleted) {
    music({"MUS/A.MUS", "MUS/B.MUS"});
    selected({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    // The file made for the first page carries the second file's name.
    scorlasWrites({"C:\\MUS\\B.EPS"});
    SkoreState s = started();
    print(s, true);
    // Two names at 1 per page call for 2 EPS files, and the run made 1.
    EXPECT_TRUE(boxes.prompts().at(0).starts_with(
        "Discordance between number of files in Names file (2/1) and EPS files generated(1).\r\nProbably"));
    // The g-th created file is given to the g-th group whatever it is called, so the only one goes
    // to A and its content lives on under that name.
    EXPECT_EQ(folder.read("MUS/A.EPS"), "eps\r\n");
    EXPECT_FALSE(folder.exists("MUS/B.EPS"));
}

TEST_F(GroupPrintTest, ANewFileThatIsNoEpsFileEndsThePrintWithTheNamesFileRestored) {
    music({"MUS/A.MUS", "MUS/B.MUS"});
    selected({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    std::string user = folder.read("KIV/NAMES.KIV");
    scorlasWrites({"C:\\MUS\\A.EPS", "C:\\MUS\\JUNK.TXT"});
    SkoreState s = started();
    // Both names form one group, so A.EPS alone is the full output and JUNK.TXT is what stops the
    // print.
    s.filesPerPrintPage = 2;
    EXPECT_TRUE(endsProgram([&] { print(s); }));
    // Only the start is compared, because the entry text goes on after the hyphen with the date
    // and time of the file.
    EXPECT_TRUE(boxes.prompts().back().starts_with(
        "System error. Someone created a non EPS file during print: \r\nC:\\MUS\\JUNK.TXT-"));
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), user);
}

TEST_F(GroupPrintTest, LongPathsPrintThroughTheWorkSpaceAndComeBack) {
    music({"MUSIC FOLDER/LONGNAME1.MUS", "MUSIC FOLDER/LONGNAME2.MUS"});
    // Each path has 29 characters, beyond the 22 that can be printed directly.
    selected({"C:\\MUSIC FOLDER\\LONGNAME1.MUS", "C:\\MUSIC FOLDER\\LONGNAME2.MUS"});
    std::string user = folder.read("KIV/NAMES.KIV");
    // The work space is gone when the print returns, so the copied music file is saved during the
    // run to show that its content arrived.
    recorder.effect("SCORLAS.EXE", "copy|C:\\$IVWORK\\LONGNAME1.MUS|C:\\KIV\\COPY1.MUS");
    scorlasWrites({"C:\\$IVWORK\\LONGNAME1.EPS", "C:\\$IVWORK\\LONGNAME2.EPS"});
    SkoreState s = started();
    print(s, true);
    EXPECT_EQ(folder.read("KIV/DURING.KIV"), crlf({"C:\\$IVWORK\\LONGNAME1.MUS 1", "C:\\$IVWORK\\LONGNAME2.MUS 1"}));
    EXPECT_EQ(folder.read("KIV/COPY1.MUS"), "music MUSIC FOLDER/LONGNAME1.MUS");
    EXPECT_EQ(folder.read("MUSIC FOLDER/LONGNAME1.EPS"), "eps\r\n");
    EXPECT_EQ(folder.read("MUSIC FOLDER/LONGNAME2.EPS"), "eps\r\n");
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), user);
    EXPECT_FALSE(folder.exists("$IVWORK"));
    // The streamed text is evaluated only when the expectation fails, that is when there is a box,
    // so front() is not called on an empty list.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.prompts().front();

    // With the warning on, No prints nothing.
    folder.write("KIV/KIVPROJ.PRO", crlf({"* project", "WarnOnPathLength=1"}));
    // A fresh state is needed for the changed project file to count.
    s = started();
    boxes.answers.push_back(kiv::platform::Answer::No);
    print(s, true);
    EXPECT_TRUE(
        boxes.prompts().at(0).starts_with("Name(s) longer than 22 characters in Names file. \r\n"
                                          "Longest name found: \r\nC:\\MUSIC FOLDER\\LONGNAME1.MUS"));
    // The one run is that of the first print.
    EXPECT_EQ(recorder.runs().size(), 1u);
}

TEST_F(GroupPrintTest, TheDevelopersPrintRunsScorlasOncePerFileWithItsOwnNamesFile) {
    music({"MUS/A.MUS", "MUS/B.MUS", "MUS/A.EPS"});
    selected({"C:\\MUS\\A.MUS", "C:\\MUS\\B.MUS"});
    std::string user = folder.read("KIV/NAMES.KIV");
    // Both effects happen at each run. The append leaves one line per run, while the copy
    // overwrites, so LAST.KIV shows the names file of the second run only.
    recorder.effect("SCORLAS.EXE", "append|C:\\KIV\\SEEN.TXT|%FOLDER%");
    recorder.effect("SCORLAS.EXE", "copy|C:\\SCORE\\NAMES.KIV|C:\\KIV\\LAST.KIV");
    SkoreState s = started();
    individualPrint(s);
    EXPECT_EQ(folder.read("KIV/SEEN.TXT"), "C:\\SCORE\r\nC:\\SCORE\r\n");
    EXPECT_EQ(folder.read("KIV/LAST.KIV"), "C:\\MUS\\B.MUS 1\r\n");
    // No effect writes an EPS file here, so a missing A.EPS can only mean that the print deleted
    // it.
    EXPECT_FALSE(folder.exists("MUS/A.EPS"));  // the old output went before the print
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), user);
    EXPECT_TRUE(boxes.boxes.empty());

    s.filesPerPrintPage = 2;
    individualPrint(s);
    EXPECT_EQ(boxes.prompts(), std::vector<std::string>{"Multifile print not yet supported for 'SCORLAS indiv'. "
                                                        "Use 'SCORLAS group' with names file."});
}

class WorkSpaceTest : public kiv::testkit::SkoreTest {};

// Calls MusToWorkSpace directly, to see which folder it refuses, which it takes over, and that the
// user's names file outlives each failure.
TEST_F(WorkSpaceTest, OnlyAWorkSpaceOfOursIsEmptiedAndAFailureKeepsTheNamesFile) {
    music({"MUS/A.MUS", "$IVWORK/THESIS.DOC"});
    selected({"C:\\MUS\\A.MUS"});
    std::string user = folder.read("KIV/NAMES.KIV");
    SkoreState s = started();
    EXPECT_TRUE(endsProgram([&] { MusToWorkSpace(s); }));
    EXPECT_EQ(boxes.prompts().back(),
              "WorkSpace folder C:\\$IVWORK holds files that KIV did not put there. Remove it, then retry.");
    EXPECT_TRUE(folder.exists("$IVWORK/THESIS.DOC"));
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), user);

    s.settings.workDrive = "";
    EXPECT_TRUE(endsProgram([&] { MusToWorkSpace(s); }));
    EXPECT_EQ(boxes.prompts().back(), "WorkSpace drive  is not a drive root such as C:\\. Set it in KIVCNTRL.INI.");

    // A work space left by an interrupted run is emptied and used again.
    std::filesystem::remove_all(folder.driveC() / "$IVWORK");
    s.settings.workDrive = "C:\\";
    MusToWorkSpace(s);
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), "C:\\$IVWORK\\A.MUS 1\r\n");
    // The call above left the names file pointing into the work space, so the user's text is put
    // back before the next attempt.
    folder.write("KIV/NAMES.KIV", user);
    // This folder was made by the call before, so a stray file in it does not bring the refusal
    // that THESIS.DOC did.
    folder.write("$IVWORK/OLD.EPS", "old");
    // Without its source the copy must fail, after which both the work space and the changed names
    // file have to be undone.
    std::filesystem::remove(folder.driveC() / "MUS/A.MUS");
    EXPECT_TRUE(endsProgram([&] { MusToWorkSpace(s); }));
    EXPECT_TRUE(boxes.prompts().back().starts_with("Unable to copy MUS file(s) to temporary directory."));
    EXPECT_FALSE(folder.exists("$IVWORK"));
    EXPECT_EQ(folder.read("KIV/NAMES.KIV"), user);
}

TEST_F(GroupPrintTest, FilesPerPrintPageTakesWholeNumbersFrom1To99) {
    SkoreState s = started();
    struct Case {
        std::optional<std::string> answer;
        int k;
    };
    // One state goes through all the rows, so the order matters: 100 comes after 99 and shows that
    // a bad answer sets 1 instead of keeping the former value.
    for (const Case& c : std::vector<Case>{
             {"4", 4}, {"1", 1}, {"99", 99}, {"100", 1}, {"2.5", 1}, {"x", 1}, {std::nullopt, 1}, {"0", 1}}) {
        // Gives the row's answer to the input box, nullopt standing for Cancel, and keeps the text
        // of a message box so that the test can tell whether one came up.
        class Answer final : public kiv::platform::DialogHandler {
        public:
            explicit Answer(std::optional<std::string> a) : a_(std::move(a)) {}
            kiv::platform::Answer messageBox(const kiv::platform::MessageBoxRequest& r) override {
                told = r.prompt;
                return kiv::platform::Answer::OK;
            }
            std::optional<std::string> inputBox(const kiv::platform::InputBoxRequest&) override { return a_; }
            kiv::platform::OpenFileAnswer openFile(const kiv::platform::OpenFileRequest&) override { return {}; }
            std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return {}; }
            std::optional<std::string> a_;
            std::string told;
        };
        auto handler = std::make_unique<Answer>(c.answer);
        // The pointer is taken before the move gives the handler away, and it is read before the
        // next row installs another.
        Answer* seen = handler.get();
        kiv::platform::setDialogHandler(std::move(handler));
        askFilesPerPrintPage(s);
        EXPECT_EQ(s.filesPerPrintPage, c.k) << c.answer.value_or("cancel");
        // A box is expected whenever 1 is a fallback, Cancel included, but not when the user typed
        // 1.
        EXPECT_EQ(seen->told.empty(), c.k != 1 || c.answer == "1") << c.answer.value_or("cancel");
    }
}

}  // namespace
}  // namespace kivskore
