// The page runner against a PAGE stand-in, in the music folder (same drive)
// and in the SCORE folder (another drive).
#include "common/launch/page_run.h"

#include "platform/drive_map.h"
#include "platform/files.h"
#include "platform/forms/headless.h"
#include "tests/testkit/program_folder.h"
#include "tests/testkit/program_start.h"
#include "tests/testkit/recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kiv::launch {
namespace {

// Sets up a program folder with KIV and SCORE on C: and room for music on D:, where a recorder
// stands in for PAGE.EXE, notes each run and writes the files a run would leave. The tests choose
// the route by the drive letter of the music folder they pass to run().
class PageRunner : public ::testing::Test {
protected:
    PageRunner() : recorder(folder) {
        testkit::startAs("KIV.EXE");
        // D: beside C:, for music on another drive than the page program.
        folder.addDrive('D');
        recorder.install("C:\\SCORE\\PAGE.EXE");
        // The three effects cover the three fates of a run's files: X.PAG is the result, PAGE.PIF
        // is new but must not be reported, and BARS.TMP is deleted before the folder is listed.
        recorder.effect("PAGE.EXE", "write|%FOLDER%\\X.PAG|paged");
        recorder.effect("PAGE.EXE", "write|%FOLDER%\\PAGE.PIF|pif");
        recorder.effect("PAGE.EXE", "write|%FOLDER%\\BARS.TMP|bars");
        folder.write("KIV/NAMES.KIV", "names\r\n");
        folder.write("SCORE/SCORE.EXE", "x");
    }
    void writeD(const std::string& relative, const std::string& bytes) {
        // The folder must exist before the file is written through its D: name.
        std::filesystem::create_directories((folder.root() / "d" / relative).parent_path());
        platform::replaceFile("D:\\" + relative, bytes);
    }
    PageRun run(const std::string& musicFolder, std::vector<std::string> files) {
        // The names file lies in C:\KIV and the page program in C:\SCORE, so every run has to copy
        // the names file first.
        return {"C:\\KIV\\NAMES.KIV", musicFolder, "C:\\SCORE\\PAGE.EXE", "C:\\SCORE\\SCORE.EXE", std::move(files)};
    }
    // Runs the pager under a script that answers its message boxes and expects a normal end
    // (status 0). A test that expects the program to end calls runInProcess itself.
    std::string page(const PageRun& r, const std::string& script, forms::InProcessSession* session = nullptr) {
        std::string result;
        auto s = forms::runInProcess(script, [&] { result = RunPageOnNames(r); });
        EXPECT_EQ(s.status, 0) << s.transcript;
        if (session) *session = s;
        return result;
    }

    // Declared before the recorder, which is constructed from it: members are initialised in this
    // order.
    testkit::ProgramFolder folder;
    testkit::Recorder recorder;
};

TEST_F(PageRunner, OnThePageProgramsDriveItRunsInTheMusicFolder) {
    folder.write("MUS/A.MUS", "a");
    // A decoy: the run must use PagePath even though its current folder holds a file of the same
    // name. Being unchanged, it must not be taken for the result either.
    folder.write("MUS/PAGE.EXE", "a file of that name, not the page program");
    std::string result = page(run("C:\\MUS", {"C:\\MUS\\A.MUS"}), "");
    ASSERT_EQ(recorder.runs().size(), 1u);
    EXPECT_EQ(recorder.runs()[0].folder, "C:\\MUS");
    EXPECT_EQ(result, "C:\\MUS\\X.PAG");  // PAGE.PIF, listed first, never is
    EXPECT_FALSE(folder.exists("MUS/BARS.TMP"));
    EXPECT_EQ(folder.read("MUS/PAGE.EXE"), "a file of that name, not the page program");
    // The names file was copied beside the page program, although the run itself took place in
    // C:\MUS.
    EXPECT_EQ(folder.read("SCORE/NAMES.KIV"), "names\r\n");
    EXPECT_EQ(folder.read("MUS/A.MUS"), "a");
}

// Music on another drive, or no music folder at all (no drive letter to share).
TEST_F(PageRunner, OnAnotherDriveTheFilesGoThroughTheScoreFolder) {
    writeD("MUS/A.MUS", "a");
    writeD("MUS/B.MUS", "b");
    folder.write("SCORE/OLD.TXT", "old");
    std::size_t runs = 0;
    // "D" differs from the page program's "C", and so does the empty first letter of "", so both
    // rounds take the SCORE folder route.
    for (const char* musicFolder : {"D:\\MUS", ""}) {
        // Clears the first round's result, so that the second round has to deliver its own.
        platform::removeFile("D:\\MUS\\X.PAG");
        std::string result = page(run(musicFolder, {"D:\\MUS\\A.MUS", "D:\\MUS\\B.MUS"}), "");
        ASSERT_EQ(recorder.runs().size(), ++runs) << musicFolder;
        EXPECT_EQ(recorder.runs().back().folder, "C:\\SCORE") << musicFolder;
        // New files go to the folder of the first input, not to musicFolder, so the empty name
        // gives the same result path.
        EXPECT_EQ(result, "D:\\MUS\\X.PAG") << musicFolder;
        EXPECT_EQ(platform::readFile("D:\\MUS\\X.PAG"), "paged\r\n");
        // A.MUS and B.MUS were the run's copies and BARS.TMP is deleted by name. X.PAG and
        // PAGE.PIF are new, so both are moved to D:\MUS, though only X.PAG is reported.
        for (const char* gone : {"SCORE/A.MUS", "SCORE/B.MUS", "SCORE/X.PAG", "SCORE/PAGE.PIF", "SCORE/BARS.TMP"})
            EXPECT_FALSE(folder.exists(gone)) << gone;
        // OLD.TXT was in the snapshot taken before the run, so it is not moved.
        EXPECT_EQ(folder.read("SCORE/OLD.TXT"), "old");
        EXPECT_EQ(platform::readFile("D:\\MUS\\A.MUS"), "a");
    }
}

TEST_F(PageRunner, NamesInTheScoreFolderAreOverwrittenOnlyWhenTheUserAgrees) {
    writeD("MUS/A.MUS", "a");
    writeD("MUS/B.MUS", "b");
    folder.write("SCORE/a.mus", "score's a");  // the same file as A.MUS, in the host's spelling
    folder.write("SCORE/B.MUS", "score's b");
    forms::InProcessSession s;
    // Both names count, a.mus because case is ignored. The one named in the text is the first
    // input that clashes, in the input's spelling.
    std::string result = page(run("D:\\MUS", {"D:\\MUS\\A.MUS", "D:\\MUS\\B.MUS"}),
                              "expect msgbox \"There are 2 equal names\"\nanswer Cancel\n", &s);
    EXPECT_EQ(result, "");
    EXPECT_NE(s.transcript.find("msgbox Exclamation OKCancel title \"KIV\" \"There are 2 equal names between the user "
                                "directory and the SCORE directory,<CR><LF>the first being D:\\MUS\\A.MUS. Overwrite "
                                "these files in the SCORE directory?\" -> Cancel"),
              std::string::npos)
        << s.transcript;
    // Cancel returns before anything is set aside or copied into the SCORE folder, so there is
    // nothing to undo.
    EXPECT_TRUE(recorder.runs().empty());
    EXPECT_EQ(folder.read("SCORE/a.mus"), "score's a");

    // Leaves a.mus as the only clash, which brings up the singular wording.
    platform::removeFile("C:\\SCORE\\B.MUS");
    result = page(run("D:\\MUS", {"D:\\MUS\\A.MUS", "D:\\MUS\\B.MUS"}),
                  "expect msgbox \"There is one equal name between the user directory and the SCORE directory: "
                  "D:\\MUS\\A.MUS\"\nanswer OK\n");
    EXPECT_EQ(result, "D:\\MUS\\X.PAG");
    // SCORE's own file was set aside for the run and is back, under its own spelling.
    EXPECT_EQ(folder.read("SCORE/a.mus"), "score's a");
    EXPECT_FALSE(folder.exists("SCORE/A.MUS.$IVPAGE"));
    EXPECT_EQ(platform::readFile("D:\\MUS\\A.MUS"), "a");
}

TEST_F(PageRunner, ANewFileStaysInTheScoreFolderWhenItsCopyBackFails) {
    writeD("MUS/A.MUS", "a");
    writeD("MUS/X.PAG", "the user's own");
    // Makes the copy back fail. The user's X.PAG raises no question beforehand, because only input
    // names are compared with the SCORE folder.
    platform::setReadOnly("D:\\MUS\\X.PAG", true);
    forms::InProcessSession s;
    std::string result = page(run("D:\\MUS", {"D:\\MUS\\A.MUS"}),
                              "expect msgbox \"Failed to copy C:\\SCORE\\X.PAG to D:\\MUS\\X.PAG\"\nanswer OK\n", &s);
    // The result path is switched to D: only after a successful copy, so here it still names the
    // file where it really is.
    EXPECT_EQ(result, "C:\\SCORE\\X.PAG");
    EXPECT_EQ(folder.read("SCORE/X.PAG"), "paged\r\n");
    EXPECT_EQ(platform::readFile("D:\\MUS\\X.PAG"), "the user's own");
    // PAGE.PIF is still moved: new files are copied one by one, and a failure skips only the file
    // concerned.
    EXPECT_FALSE(folder.exists("SCORE/PAGE.PIF"));
}

TEST_F(PageRunner, ANamesFileThatCannotBeCopiedEndsTheProgram) {
    // C:\KIV and C:\SCORE differ, so the copy is needed, and without its source it fails.
    platform::removeFile("C:\\KIV\\NAMES.KIV");
    auto s = forms::runInProcess("expect msgbox \"Failed to copy Names file from C:\\KIV\\NAMES.KIV to\"\nanswer OK\n",
                                 [&] { RunPageOnNames(run("C:\\MUS", {})); });
    EXPECT_EQ(s.status, 1) << s.transcript;
    EXPECT_NE(s.transcript.find("end KIV.EXE status 1"), std::string::npos) << s.transcript;
    // The names file is copied before the route is chosen, so the program ends with no page run
    // started.
    EXPECT_TRUE(recorder.runs().empty());
}

}  // namespace
}  // namespace kiv::launch
