/*
 * Checks the path functions in two ways. The FilePaths tests write real files into a program
 * folder and ask for them by Windows paths, so they cover the way from path text to disk; the
 * other groups need no such files and mostly compare texts and numbers. Two tests install a
 * short-name provider that stays in place until replaced, so each clears it at its end.
 */
#include "common/file_paths.h"

#include "platform/short_names.h"
#include "platform/win_path.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace kiv {
namespace {

namespace fs = std::filesystem;

class FilePaths : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // left in this member for the next.
    testkit::ProgramFolder folder;
};

TEST_F(FilePaths, FileExistsMeansOpensForReading) {
    folder.write("MUS/A.MUS", "x");
    EXPECT_TRUE(FileExists("C:\\MUS\\A.MUS"));
    EXPECT_TRUE(FileExists("c:\\mus\\a.mus"));
    EXPECT_FALSE(FileExists("C:\\\\MUS\\\\A.MUS")) << "a doubled backslash, though the file is there";
    EXPECT_FALSE(FileExists("C:\\MUS\\\\A.MUS"));
    EXPECT_FALSE(FileExists("\\\\SERVER\\MUS\\A.MUS"));
    EXPECT_FALSE(FileExists("C:\\MUS"));
    EXPECT_FALSE(FileExists("C:\\MUS\\B.MUS"));
    EXPECT_FALSE(FileExists("C:\\MUS\\*.MUS"));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(FilePaths, FileExistsIsFalseForAFileThatCannotBeOpened) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    folder.write("MUS/A.MUS", "x");
    // The file is still there, so a false result can only come from the attempt to open it.
    fs::permissions(folder.driveC() / "MUS/A.MUS", fs::perms::none);
    EXPECT_FALSE(FileExists("C:\\MUS\\A.MUS"));
}

TEST_F(FilePaths, DirExistsLeavesTheCurrentFolderAlone) {
    folder.write("MUS/A.MUS", "x");
    // The relative path starts at C:\KIV, the current folder checked below, so ..\MUS means
    // C:\MUS.
    for (const char* p : {"C:\\MUS", "c:\\mus\\", "C:\\", "..\\MUS"}) EXPECT_TRUE(DirExists(p)) << p;
    for (const char* p : {"C:\\NONE", "D:\\MUS", "C:\\MUS\\A.MUS", ""}) EXPECT_FALSE(DirExists(p)) << p;
    EXPECT_EQ(platform::currentFolder(), "C:\\KIV");
}

TEST_F(FilePaths, ShortPathGivesTheLongPathOrThePathUnchanged) {
    folder.write("My Music/Long Name.mus", "x");
    EXPECT_EQ(ShortPath("C:\\My Music\\Long Name.mus"), "C:\\My Music\\Long Name.mus");
    EXPECT_EQ(ShortPath("C:\\Nowhere\\X.MUS"), "C:\\Nowhere\\X.MUS");
    // This provider gives one answer for whatever path it gets, which shows that ShortPath hands
    // the answer on unchanged. Expectations that go on after a failure, unlike ASSERT ones, let
    // the reset below still run.
    platform::setShortNameProvider(
        [](std::string_view) { return std::optional<std::string>("C:\\MYMUSI~1\\LONGNA~1.MUS"); });
    EXPECT_EQ(ShortPath("C:\\My Music\\Long Name.mus"), "C:\\MYMUSI~1\\LONGNA~1.MUS");
    platform::setShortNameProvider({});
}

TEST_F(FilePaths, ExactFileNameRestoresTheListedSpelling) {
    folder.write("Score/Score.exe", "x");
    folder.write("Score/Lib", "");
    fs::create_directory(folder.driveC() / "Score" / "SUB");
    // The folder comes back as asked for, SCORE, though it is stored as Score: only the file name
    // is restored. Without a provider the long name stands in for the short one, so Score.exe is
    // compared as SCORE.EXE.
    EXPECT_EQ(ExactFileName("C:\\SCORE\\SCORE.EXE"), "C:\\SCORE\\Score.exe");
    EXPECT_EQ(ExactFileName("C:\\SCORE\\score.exe"), "") << "the name is compared in upper case";
    EXPECT_EQ(ExactFileName("C:\\SCORE\\SUB"), "") << "folders are skipped";
    EXPECT_EQ(ExactFileName("SCORE.EXE"), "");
    EXPECT_EQ(ExactFileName("C:\\NONE\\SCORE.EXE"), "");
}

TEST_F(FilePaths, ExactFileNameComparesShortNames) {
    folder.write("Progs/Long Program.exe", "x");
    // The key joins the caller's folder spelling to the listed file name, just as ExactFileName
    // builds it. The answer is in lower case on purpose of the comparison: it matches only after
    // being upper-cased.
    platform::setShortNameProvider([](std::string_view p) -> std::optional<std::string> {
        if (p == "C:\\PROGS\\Long Program.exe") return "C:\\PROGS\\longpr~1.exe";
        return std::nullopt;
    });
    EXPECT_EQ(ExactFileName("C:\\PROGS\\LONGPR~1.EXE"), "C:\\PROGS\\Long Program.exe");
    platform::setShortNameProvider({});
}

TEST_F(FilePaths, ExactCasePathGivesEveryPartInItsStoredSpelling) {
    folder.write("Music/Op 1/Page1.mus", "x");
    // The drive letter is copied, not looked up, so c: stays in lower case. The doubled backslash
    // in the last case makes an empty part, which ends the lookup with an empty result.
    struct {
        const char* path;
        const char* exact;
    } cases[] = {{"C:\\MUSIC\\OP 1\\PAGE1.MUS", "C:\\Music\\Op 1\\Page1.mus"},
                 {"c:\\music\\op 1", "c:\\Music\\Op 1"},
                 {"C:\\MUSIC\\OP 1\\NONE.MUS", ""},
                 {"C:\\MUSIC\\\\PAGE1.MUS", ""}};
    for (const auto& c : cases) EXPECT_EQ(ExactCasePath(c.path), c.exact) << c.path;
}

// In each case the folder and the name put together give the path back, so no character is lost or
// doubled at the cut.
TEST(PathHalves, JustPathAndWithoutPath) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\X\\A.MUS", "C:\\X\\", "A.MUS"},
        {"C:\\", "C:\\", ""},
        {"C:\\X\\", "C:\\X\\", ""},
        {"A.MUS", "", "A.MUS"},
        {"", "", ""},
        {"\\\\SERVER\\SHARE\\A", "\\\\SERVER\\SHARE\\", "A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(justPath(c.path), c.folder) << c.path;
        EXPECT_EQ(withoutPath(c.path), c.name) << c.path;
    }
}

TEST(IsEven, TheMagnitudeRoundedHalfToEven) {
    // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. 2.6 is no half
    // and gives 3, so it is odd. The two largest values lie beyond a signed 16-bit integer.
    struct Case {
        float value;
        bool even;
    } cases[] = {{-3, false}, {0.5f, true}, {1.5f, true},  {2.5f, true},  {3.5f, true},   {0, true},
                 {1, false},  {-2, true},   {2.6f, false}, {-0.5f, true}, {40001, false}, {1e9f, true}};
    for (const auto& c : cases) EXPECT_EQ(IsEven(c.value), c.even) << c.value;
}

TEST(PathHalves, SplitAtTheLastBackslash) {
    EXPECT_EQ(justPath("C:\\"), "C:\\");
    EXPECT_EQ(justPath("A.MUS"), "");
    EXPECT_EQ(justPath("C:\\X\\A.MUS"), "C:\\X\\");
    EXPECT_EQ(withoutPath("C:\\X\\"), "");
    EXPECT_EQ(withoutPath("A.MUS"), "A.MUS");
}

// No program folder is needed: the two paths with doubled backslashes are turned down on their
// text, before the platform is asked.
TEST(PathTexts, ADoubledBackslashIsNeverAFile) {
    EXPECT_FALSE(FileExists("C:\\\\MUS\\\\A.MUS"));
    EXPECT_FALSE(FileExists("\\\\server\\share\\A.MUS"));
    EXPECT_FALSE(FileExists(""));
}

TEST(PathTexts, InFolderJoinsWithOneBackslash) {
    EXPECT_EQ(inFolder("C:\\KIV", "NAMES.KIV"), "C:\\KIV\\NAMES.KIV");
    EXPECT_EQ(inFolder("C:\\", "NAMES.KIV"), "C:\\NAMES.KIV");
    EXPECT_EQ(inFolder("", "NAMES.KIV"), "NAMES.KIV");
}

}  // namespace
}  // namespace kiv
