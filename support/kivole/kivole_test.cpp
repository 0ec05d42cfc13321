// KIVOLE.EXE run as its callers run it, with the user's answers from a script.
#include "common/music/music_file_builder.h"
#include "common/program_version.h"
#include "common/tools/selection_handlers.h"
#include "common/tools/selection_rows.h"
#include "platform/files.h"
#include "platform/win_path.h"
#include "tests/testkit/fixtures.h"
#include "tests/testkit/recorded_boxes.h"
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kivole {
namespace {

namespace testkit = kiv::testkit;
using kiv::music::MusicFileBuilder;

// Reads the version from the built KIVOLE.EXE itself, so the expected titles follow the build. An
// unreadable program or one without a stamp falls back to a default version, and the box
// comparisons then show the difference.
std::string title() {
    auto bytes = kiv::platform::readFile(kiv::platform::toWindows(std::filesystem::path(KIV_DIST_DIR) / "KIVOLE.EXE"));
    return "KivOLE " + kiv::titleVersionText(kiv::findVersionStamp(bytes.value_or("")).value_or(kiv::ProgramVersion{}));
}

// The command text as the callers build it: every path followed by its comma.
std::string call(const std::string& type, const std::vector<std::string>& paths,
                 const std::string& namesFile = "NAMES.KIV", const std::string& debug = "NO") {
    // Folder and keys are fixed to the usual call; tests that need a missing or odd key write
    // their command text by hand.
    std::string text = "STARTDIR=C:\\KIV,NAMESFILE=" + namesFile + ",DEBUG=" + debug + ",TYPE=" + type + ",LIST=";
    for (const std::string& p : paths) text += p + ",";
    return text;
}

// Builds the transcript line of one message box, with the icon, buttons, title, prompt and the
// answer given. Line ends inside a prompt appear there as <CR><LF>, so the expected prompts must
// spell them that way.
std::string box(const std::string& icon, const std::string& prompt, const std::string& buttons = "OK",
                const std::string& answer = "OK") {
    return "msgbox " + icon + " " + buttons + " title \"" + title() + "\" \"" + prompt + "\" -> " + answer;
}

// The space before the number is the one that the program's number text brings along, not part of
// its prompt.
std::string noFilesBox(const std::string& type, int rejected) {
    return box("Information",
               "No files were selected. Probably, the file is / files are not in valid format.<CR><LF>"
               "The Names file is left empty.<CR><LF>Number of files not of type " +
                   type + ": " + std::to_string(rejected) +
                   "<CR><LF>THIS ERROR OCCURS WHEN A FILENAME HAS AN EMBEDDED COMMA: rename the file, then retry.");
}

// Gives each test a folder tree with one dropped file for each type and one bad music file, and
// runs the real program in it with C:\KIV as its current folder. The transcript holds the start,
// each box and the end status, so comparing all its lines also proves that no further box
// appeared.
class KivOle : public ::testing::Test {
protected:
    void SetUp() override {
        auto& f = runner.folder();
        f.write("DROP/A.MUS", MusicFileBuilder().item({1, 1, 10, 5, 20}).trailer().bytes());
        // Differs from A.MUS only in its staff, 150, which makes it an existing file of the right
        // extension that the MUS type must reject.
        f.write("DROP/BAD.MUS", MusicFileBuilder().item({1, 150, 10, 5, 20}).trailer().bytes());
        f.write("DROP/P.EPS", "%!PS-Adobe-2.0 EPSF-1.2\r\n%%BoundingBox: 0 0 100 100\r\n");
        // Same extension as P.EPS, but the Creator line names Sibelius: this one belongs to type
        // SIB and is refused as EPS, while P.EPS is the reverse.
        f.write("DROP/S.EPS", "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 595 842\r\n%%Creator: Sibelius 6.2\r\n");
        // Starts with a UTF-8 byte order mark, so the XML check has to accept one before the
        // declaration.
        f.write("DROP/D.XML", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<score-partwise/>\r\n");
    }

    // An empty script means that no box is expected; a run that shows one needs an answer line for
    // it.
    testkit::SessionResult run(const std::string& command, const std::string& script = "") {
        return runner.run("KIVOLE.EXE", command, script);
    }
    std::string names() { return runner.folder().read("KIV/NAMES.KIV"); }
    std::string started(const std::string& command) { return "start KIVOLE.EXE \"" + command + "\" in C:\\KIV"; }

    // Listed in exactly the reverse of the sorted order, so a names file in the right order can
    // only come from the sort.
    const std::vector<std::string> all{"C:\\DROP\\S.EPS", "C:\\DROP\\P.EPS", "C:\\DROP\\D.XML", "C:\\DROP\\BAD.MUS",
                                       "C:\\DROP\\A.MUS"};
    testkit::SessionRunner runner;
};

// Each of the four specific types takes one of the five files and so reports 4 rejected, while ANY
// takes all five and shows no box. Only MUS lists the rejected names, in sorted order; for EPS,
// SIB and XML the notice opens with an empty line.
TEST_F(KivOle, EachTypeTakesItsFilesInSortedOrder) {
    struct Case {
        const char* type;
        std::string namesFile;
        std::string box;  // the notice of rejected files, when there is one
    } cases[] = {
        {"MUS", "C:\\DROP\\A.MUS 1\r\n",
         box("Information",
             "C:\\DROP\\BAD.MUS<CR><LF>C:\\DROP\\D.XML<CR><LF>C:\\DROP\\P.EPS<CR><LF>C:\\DROP\\S.EPS<CR><LF><CR><LF>"
             "Selection contains files not of required type MUS: 4")},
        {"EPS", "C:\\DROP\\P.EPS 1\r\n",
         box("Information", "<CR><LF>Selection contains files not of required type EPS: 4")},
        {"SIB", "C:\\DROP\\S.EPS 1\r\n",
         box("Information", "<CR><LF>Selection contains files not of required type SIB: 4")},
        {"XML", "C:\\DROP\\D.XML 1\r\n",
         box("Information", "<CR><LF>Selection contains files not of required type XML: 4")},
        {"ANY",
         "C:\\DROP\\A.MUS 1\r\nC:\\DROP\\BAD.MUS 1\r\nC:\\DROP\\D.XML 1\r\nC:\\DROP\\P.EPS 1\r\nC:\\DROP\\S.EPS 1\r\n",
         ""},
    };
    for (const Case& c : cases) {
        std::string command = call(c.type, all);
        // The script must match the boxes: one answer where a notice is due, none for ANY.
        auto r = run(command, c.box.empty() ? "" : "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        std::vector<std::string> expected{started(command)};
        if (!c.box.empty()) expected.push_back(c.box);
        // Rejected files are no failure of the call; the status stays 0 as long as the names file
        // could be written.
        expected.push_back("end KIVOLE.EXE status 0");
        EXPECT_EQ(r.lines(), expected) << c.type;
        EXPECT_EQ(names(), c.namesFile) << c.type;
    }
}

// A 2 GB file dropped with the prints (a disk image under a print's name) is
// told from its start: no type check reads it whole.
TEST_F(KivOle, AHugeDroppedFileIsCheckedOnItsStart) {
    // Carries the .EPS extension, so the extension alone cannot settle the EPS and SIB checks and
    // the content has to be looked at.
    testkit::writeHugePage(runner.folder().driveC() / "DROP" / "HUGE.EPS");
    for (const char* type : {"EPS", "SIB", "XML"}) {
        std::string command =
            call(type, {"C:\\DROP\\HUGE.EPS", "C:\\DROP\\P.EPS", "C:\\DROP\\S.EPS", "C:\\DROP\\D.XML"});
        // One answer is enough for every type: each accepts exactly one of the three small files,
        // so the run ends with the single notice of rejected files.
        auto r = run(command, "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // The peak is in kilobytes: 256 * 1024 is 256 MB, room for the program but far less than
        // the 2 GB that reading the file whole would take.
        EXPECT_LT(r.peakMemoryKb, 256 * 1024) << type;
        EXPECT_EQ(names().find("HUGE"), std::string::npos) << type;
    }
}

// Upper case sorts before lower case by code: after the common "C:\DROP\" the names go on with B
// (66), S (83) and a (97). A comparison that ignores case would put a.MUS first. The names keep
// the case they were dropped with.
TEST_F(KivOle, NamesSortByCharacterCodeOfThePathsAsDropped) {
    runner.folder().write("DROP/a.MUS", runner.folder().read("DROP/A.MUS"));
    runner.folder().write("DROP/B.MUS", runner.folder().read("DROP/A.MUS"));
    runner.folder().write("DROP/Sub/C.MUS", runner.folder().read("DROP/A.MUS"));
    auto r = run(call("MUS", {"C:\\DROP\\a.MUS", "C:\\DROP\\Sub\\C.MUS", "C:\\DROP\\B.MUS"}));
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(names(), "C:\\DROP\\B.MUS 1\r\nC:\\DROP\\Sub\\C.MUS 1\r\nC:\\DROP\\a.MUS 1\r\n");
}

// Of the four names only A.MUS counts: two do not exist and the server path has no drive letter.
TEST_F(KivOle, MissingFilesAreSkippedSilently) {
    auto r = run(call("MUS", {"C:\\DROP\\GONE.MUS", "C:\\DROP\\A.MUS", "C:\\NOWHERE\\X.MUS", "\\\\SERVER\\A.MUS"}));
    EXPECT_TRUE(r.passed()) << r.transcript;
    // Two lines are the start and the end, so the three skipped names raised no notice.
    EXPECT_EQ(r.lines().size(), 2u) << r.transcript;
    EXPECT_EQ(names(), "C:\\DROP\\A.MUS 1\r\n");

    // A name is taken only up to its comma, so this path never enters the list. LIST= itself is
    // present, and the call therefore ends with the no-files box and 0 rejected instead of a
    // refusal.
    std::string command = call("MUS", {}) + "C:\\DROP\\A.MUS";  // its comma forgotten
    r = run(command, "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines(), (std::vector<std::string>{started(command), noFilesBox("MUS", 0), "end KIVOLE.EXE status 0"}));
    EXPECT_EQ(names(), "");
}

// The commas leave four pieces. "C:\DROP\SONATA" and "C:\DROP\X" are full paths to files that do
// not exist; " OP 2.MUS" and "KIVCNTRL.INI" are placed in the current folder below, so only the
// test for a full path keeps them out.
TEST_F(KivOle, APathWithACommaSelectsNothing) {
    auto& f = runner.folder();
    f.write("DROP/SONATA, OP 2.MUS", f.read("DROP/A.MUS"));
    // The halves are no full paths, so they never select a file of the current folder.
    f.write("KIV/ OP 2.MUS", f.read("DROP/A.MUS"));
    f.write("KIV/KIVCNTRL.INI", "[KivVariables]\r\n");
    // ANY is the stricter trial: it has no format to refuse the INI file by, so a piece that got
    // past the path test would be written to the names file.
    for (const char* type : {"MUS", "ANY"}) {
        std::string command = call(type, {"C:\\DROP\\SONATA, OP 2.MUS", "C:\\DROP\\X,KIVCNTRL.INI"});
        auto r = run(command, "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        // The count is 0 because the pieces are skipped before the type check, and skipped names
        // are not counted as rejected.
        EXPECT_EQ(r.lines(),
                  (std::vector<std::string>{started(command), noFilesBox(type, 0), "end KIVOLE.EXE status 0"}));
        EXPECT_EQ(names(), "") << type;
    }
}

TEST_F(KivOle, OnlyTheFirstReadOnlyFileAsks) {
    auto& f = runner.folder();
    f.write("DROP/R1.MUS", f.read("DROP/A.MUS"));
    f.write("DROP/R2.MUS", f.read("DROP/A.MUS"));
    ASSERT_TRUE(kiv::platform::setReadOnly("C:\\DROP\\R1.MUS", true));
    ASSERT_TRUE(kiv::platform::setReadOnly("C:\\DROP\\R2.MUS", true));
    // R2 is given first but the question must name R1, since the files are checked in sorted
    // order: A, R1, R2. The total of 3 includes A.MUS, which is not read-only.
    std::string command = call("MUS", {"C:\\DROP\\R2.MUS", "C:\\DROP\\R1.MUS", "C:\\DROP\\A.MUS"});
    std::string question =
        "You selected a 'read-only' file in a total of 3 file(s).<CR><LF>C:\\DROP\\R1.MUS<CR><LF>"
        "If intentional, reply 'OK'<CR><LF>Note that only the first occurrence of a 'read-only' file is signaled.";

    // Only one answer is supplied, so a second question for R2 would not go unnoticed; after OK
    // the read-only files are written like the others.
    auto r = run(command, "expect msgbox \"read-only\"\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines(), (std::vector<std::string>{started(command), box("Exclamation", question, "OKCancel", "OK"),
                                                   "end KIVOLE.EXE status 0"}));
    EXPECT_EQ(names(), "C:\\DROP\\A.MUS 1\r\nC:\\DROP\\R1.MUS 1\r\nC:\\DROP\\R2.MUS 1\r\n");

    // The names file still holds the three lines of the run before, and A.MUS has already been
    // accepted when the question comes. Cancel must drop both and still end with status 0.
    r = run(command, "answer Cancel\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    EXPECT_EQ(r.lines(), (std::vector<std::string>{started(command), box("Exclamation", question, "OKCancel", "Cancel"),
                                                   "end KIVOLE.EXE status 0"}));
    EXPECT_FALSE(runner.folder().exists("KIV/NAMES.KIV"));
}

// Every refusal shows one critical box and ends with status 1; what differs is the fate of the old
// names file. The checks of the command text, STARTDIR= and NAMESFILE= come before the first
// deletion and leave it alone. A missing LIST= is found after the deletion, and an unsupported
// type after the file was created anew.
TEST_F(KivOle, CallsItRefuses) {
    auto& f = runner.folder();
    struct Case {
        std::string command;
        std::string box;
        // True when the old selection is still there afterwards; false covers both a deleted and
        // an emptied file.
        bool namesFileStays;
    } cases[] = {
        {"", "KivOLE cannot be executed other than when called by KIV routines. Hit OK to terminate.", true},
        {"NAMESFILE=NAMES.KIV,TYPE=MUS,LIST=C:\\DROP\\A.MUS,",
         "Invalid processor call. No valid STARTDIR= defined [\\]. Hit OK to terminate.<CR><LF>Error code = 0", true},
        {"STARTDIR=C:\\NOWHERE,NAMESFILE=NAMES.KIV,TYPE=MUS,LIST=C:\\DROP\\A.MUS,",
         "Invalid processor call. No valid STARTDIR= defined [C:\\NOWHERE\\]. Hit OK to terminate.<CR><LF>Error code = "
         "53",
         true},
        {"STARTDIR=C:\\KIV,NAMESFILE=..\\KIV\\NAMES.KIV,TYPE=MUS,LIST=C:\\DROP\\A.MUS,",
         "Invalid processor call. NAMESFILE= must be a file name without a folder [..\\KIV\\NAMES.KIV]. Hit OK to "
         "terminate.",
         true},
        {"STARTDIR=C:\\KIV,NAMESFILE=NAMES.KIV,TYPE=MUS,C:\\DROP\\A.MUS,",
         "Invalid processor call. LIST= omitted.  Hit OK to terminate.", false},
        {call("TXT", {"C:\\DROP\\GONE.MUS", "C:\\DROP\\A.MUS"}), "Invalid processor call. Unsupported Type: TXT",
         false},
    };
    for (const Case& c : cases) {
        // Written again for each case, because the later ones delete or empty it.
        f.write("KIV/NAMES.KIV", "C:\\OLD\\SELECTION.MUS 1\r\n");
        auto r = run(c.command, "answer OK\n");
        EXPECT_TRUE(r.passed()) << r.transcript;
        EXPECT_EQ(r.lines(),
                  (std::vector<std::string>{started(c.command), box("Critical", c.box), "end KIVOLE.EXE status 1"}));
        // Existence is asked first, so the content is read only when there is a file.
        EXPECT_EQ(f.exists("KIV/NAMES.KIV") && f.read("KIV/NAMES.KIV") != "", c.namesFileStays) << c.command;
    }
    // Relies on the TXT case being the last in the table.
    EXPECT_EQ(names(), "") << "an unsupported type leaves the names file empty";

    // An unsupported type is only noticed at an existing file.
    std::string command = call("TXT", {"C:\\DROP\\GONE.MUS"});
    // GONE.MUS is skipped before its type is looked up, so the same bad type ends here with the
    // ordinary no-files box and status 0.
    auto r = run(command, "answer OK\n");
    EXPECT_EQ(r.lines(), (std::vector<std::string>{started(command), noFilesBox("TXT", 0), "end KIVOLE.EXE status 0"}));
}

// The read-only mark stops both the deletion and the writing. The first writing, done before any
// file is checked, must end the call, and the caller finds the old selection unchanged.
TEST_F(KivOle, ANamesFileThatCannotBeWrittenEndsTheCall) {
    runner.folder().write("KIV/NAMES.KIV", "C:\\OLD\\SELECTION.MUS 1\r\n");
    ASSERT_TRUE(kiv::platform::setReadOnly("C:\\KIV\\NAMES.KIV", true));
    std::string command = call("MUS", {"C:\\DROP\\A.MUS"});
    auto r = run(command, "answer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    std::string refusal = box("Critical", "C:\\KIV\\NAMES.KIV could not be opened for output. Hit OK to abort.");
    EXPECT_EQ(r.lines(), (std::vector<std::string>{started(command), refusal, "end KIVOLE.EXE status 1"}));
    EXPECT_EQ(names(), "C:\\OLD\\SELECTION.MUS 1\r\n");
}

TEST_F(KivOle, DebugShowsTheCallAndTheNamesFile) {
    // Takes the place of Notepad in the test folder and records how it is started; it has to be
    // installed before the run, which opens the names file at its end.
    testkit::Recorder notepad(runner.folder());
    notepad.install("NOTEPAD.EXE");
    std::string command = call("EPS", {"C:\\DROP\\S.EPS", "C:\\DROP\\P.EPS"}, "NAMESEPS.KIV", "YES");
    // Two answers for two boxes: the debug box, then the notice that S.EPS is not of type EPS. The
    // expected first name is S.EPS although P.EPS sorts before it, which shows that the box gives
    // the list as sent.
    auto r = run(command, "expect msgbox \"First in list=C:\\DROP\\S.EPS\"\nanswer OK\nanswer OK\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The title here is "KivOLE" without a version, because the debug box falls back on the
    // application title; hence the line is spelled out instead of built with box().
    EXPECT_EQ(r.lines()[1], "msgbox Information OK title \"KivOLE\" \"Command=" + command +
                                "<CR><LF>STARTDIR=C:\\KIV\\<CR><LF>NAMESFILE=NAMESEPS.KIV<CR><LF>TYPE=EPS<CR><LF>"
                                "path Names file=C:\\KIV\\NAMESEPS.KIV<CR><LF>Names in list=2<CR><LF>First in "
                                "list=C:\\DROP\\S.EPS\" -> OK");
    auto runs = notepad.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, "NOTEPAD.EXE");
    EXPECT_EQ(runs[0].folder, "C:\\KIV");
    // The recorded text keeps the space that separates the program from its argument.
    EXPECT_EQ(runs[0].commandText, " C:\\KIV\\NAMESEPS.KIV");
    EXPECT_EQ(runner.folder().read("KIV/NAMESEPS.KIV"), "C:\\DROP\\P.EPS 1\r\n");
}

TEST_F(KivOle, StartDirStarIsTheCurrentFolder) {
    // Writing any file creates the WORK folder, which must exist to be the current folder of the
    // run.
    runner.folder().write("WORK/x", "");
    auto r = runner.run("KIVOLE.EXE", "STARTDIR=*,NAMESFILE=KIVNAMES.TXT,DEBUG=NO,TYPE=ANY,LIST=C:\\DROP\\P.EPS,", "",
                        "C:\\WORK");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The names file lands in C:\WORK, not in the usual C:\KIV, so "*" was resolved by the
    // program's own current folder.
    EXPECT_EQ(runner.folder().read("WORK/KIVNAMES.TXT"), "C:\\DROP\\P.EPS 1\r\n");
}

// A tool's selection that hands a drop to KIVOLE.EXE through the shell.
constexpr kiv::tools::SelectionRow kToolSelection{
    .namesFile = kiv::names::kNamesFile,
    .reader = kiv::names::kSwitchboardNames,
    .selector = kiv::tools::rows::selector(kiv::launch::viaShell(kiv::launch::kToolShell), true,
                                           kiv::tools::rows::ending("No selector")),
    .dropHandler = kiv::tools::rows::dropHandler(kiv::launch::viaShell(kiv::launch::kToolShell), true,
                                                 kiv::tools::rows::goingOn("No drop handler")),
};

// A tool's Select button takes the drop, KIVOLE.EXE checks the files, and the
// tool loads the names file it wrote.
TEST_F(KivOle, FilesDroppedOnAToolsSelectButton) {
    // Collects message boxes raised inside the test's own process, so that the last check can show
    // that the tool raised none.
    kiv::testkit::RecordedBoxes boxes;
    kiv::names::NamesTable table;
    std::vector<std::string> events;
    kiv::tools::PanelHooks panel{[&] { events.push_back("hide"); }, [&] { events.push_back("show"); },
                                 [&](const kiv::names::NamesTable& t) { events.push_back(std::to_string(t.count)); }};
    kiv::tools::SelectionContext context;
    context.startFolder = "C:\\KIV";
    context.osCode = "XP";
    kiv::tools::dropFiles(table, kToolSelection, context, {"C:\\DROP\\GONE.MUS", "C:\\DROP\\A.MUS"}, panel);
    // The panel is hidden, shown again, and only then told of the loaded names. The count is 1
    // because KIVOLE.EXE skipped GONE.MUS.
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show", "1"}));
    ASSERT_EQ(table.count, 1);
    // The table holds the bare path: the " 1" that ends the line in the names file is not part of
    // the name.
    EXPECT_EQ(table.names[0], "C:\\DROP\\A.MUS");
    EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace kivole
