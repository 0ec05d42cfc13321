// The help viewer KIVSCHLP.EXE as a user starts it from the switchboard: the
// topic rows built from the help folder, a file paged through, the folder
// picker and the Windows help viewer (recorder stand-ins), and its refusals.
#include "tests/testkit/recorder.h"
#include "tests/testkit/session_runner.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// A line holding a single asterisk separates the pages. The three high bytes on the second line
// are expected in the list as +-+.
const char* kTwoPages = "Page one\r\n\xDA\xC4\xBF\r\n*\r\nPage two\r\n";

// Fills a help folder with one file for each kind of topic button, plus one that must be left out.
// Tests that need another folder or setting overwrite these files before they start the program.
class KivScHlp : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is given twice. The first folder is not created here, and the viewer is
        // expected to use the second, showing it in capitals.
        runner.folder().write("KIV/KIVCNTRL.INI", "[Paths]\r\nhlpPath=C:\\NOWHERE\r\nhlpPath=c:\\score\\hlp\r\n");
        runner.folder().write("SCORE/HLP/A.HLP", kTwoPages);
        // The name ends in 05, and that number becomes the caption in the cmdNumber row. A.HLP
        // goes to cmdAlpha, and the longer names go to cmdDescr.
        runner.folder().write("SCORE/HLP/CODE05.HLP", "Code 5\r\n");
        runner.folder().write("SCORE/HLP/GLOSSARY.HLP", "Terms\r\n");
        // A Windows help file begins with the characters "?_". The viewer hands such a file to the
        // Windows help program and does not list its text.
        runner.folder().write("SCORE/HLP/WINHELP.HLP", "?_ a Windows help file");
        // Without the .HLP suffix it must not be counted, so panNumber shows 4 and not 5.
        runner.folder().write("SCORE/HLP/README.TXT", "not a help file");
    }
    testkit::SessionRunner runner;
    testkit::Recorder recorder{runner.folder()};
};

TEST_F(KivScHlp, TheRowsOfTheHelpFolderAndAFilePageByPage) {
    // The script first checks the rows, then pages through A.HLP. On page one, End names the last
    // page, 2, and Home is disabled; on page two, End loses its number and Page Down is disabled.
    // Choosing a font hides the font list again and must leave page two on display.
    auto r = runner.run(
        "KIVSCHLP.EXE", "",
        "expect panHelpDir caption \"C:\\SCORE\\HLP\"\n"
        "expect panNumber caption 4\n"
        "expect cmdAlpha(0) caption A\n"
        "expect cmdNumber(0) caption 05\n"
        "expect cmdDescr(0) caption Glossary\n"
        "expect cmdDescr(1) caption Winhelp\n"
        "expect cmdDescr(0) width 1100\n"  // a caption over 6 characters widens the row
        "expect cmdDescr(1) left 1220\n"
        "expect cmdDescr(1) tooltip 855\n"
        "expect Frame1 forecolor \"#0000FF\"\n"
        "click cmdAlpha(0)\n"
        "expect List1 items \"Page one\" +-+\n"
        "expect cmdEnd caption \"End (2)\"\n"
        "expect cmdHome disabled\n"
        "expect cmdPageDn enabled\n"
        "mousemove cmdPageDn\n"
        "expect StatusBar1 caption \"View next page (page 2) of help file C:\\SCORE\\HLP\\A.HLP\"\n"
        "click cmdPageDn\n"
        "expect List1 items \"Page two\"\n"
        "expect cmdEnd caption End\n"
        "expect cmdPageDn disabled\n"
        "expect cmdPageUp enabled\n"
        "click cmdFont\n"
        "expect List2 visible\n"
        "select List2 \"MS Sans Serif\"\n"
        "expect List2 hidden\n"
        "mousemove cmdFont\n"
        "expect StatusBar1 caption \"View/unview font selection list. Current font is MS Sans Serif, size 8.25\"\n"
        "expect List1 items \"Page two\"\n"
        "click cmdExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

TEST_F(KivScHlp, AFileThatIsNoHelpFileIsRefusedAfterEachOffendingCharacter) {
    // Two control bytes follow each other, so the script has to answer two messages before the
    // refusal. The good first line must not be shown either, hence the list count of 0.
    runner.folder().write("SCORE/HLP/CODE05.HLP", "ok\r\nbad\x01\x02\r\n");
    auto r = runner.run("KIVSCHLP.EXE", "",
                        "click cmdNumber(0)\n"
                        "expect msgbox \"Offending character is: \x01 value 1\"\n"
                        "answer OK\n"
                        "expect msgbox \"Offending character is: \x02 value 2\"\n"
                        "answer OK\n"
                        "expect msgbox \"File does not appear to be a SCORE help file: C:\\SCORE\\HLP\\CODE05.HLP\"\n"
                        "answer OK\n"
                        "expect List1 listcount 0\n"
                        "expect cmdEnd disabled\n"
                        "click cmdExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

TEST_F(KivScHlp, AMissingFolderIsChosenThroughThePickerAndWindowsHelpGoesToItsViewer) {
    // Names just the missing folder, so the viewer has to ask for another one. There is no section
    // heading here, and the path is read without it.
    runner.folder().write("KIV/KIVCNTRL.INI", "hlpPath=C:\\NOWHERE\r\n");
    runner.remove("KIVFOLDR.EXE");
    recorder.install("KIVFOLDR.EXE");
    recorder.effect("KIVFOLDR.EXE", "write|C:\\KIV\\KIVFOLDR.KIV|C:\\Score\\Hlp");
    runner.remove("KIVGETOS.EXE");
    recorder.install("KIVGETOS.EXE");
    runner.folder().write("KIV/KIVGETOS.TXT", "* KIVGETOS\r\nXP Windows XP\r\n32\r\n");
    recorder.install("C:\\WINDOWS\\WINHLP32.EXE");
    runner.setPlatformSettings("[Associations]\nHLP=C:\\WINDOWS\\WINHLP32.EXE\n");
    auto r = runner.run("KIVSCHLP.EXE", "",
                        "expect msgbox \"The standard Score HLP directory is not where this program expects it:\"\n"
                        "answer OK\n"
                        "expect panHelpDir caption \"C:\\SCORE\\HLP\"\n"
                        "click cmdDescr(1)\n"
                        "click cmdExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    auto runs = recorder.runs();
    // Three starts are expected in this order: picker, system query, help program. The ASSERT
    // guards the indexing below.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0],
              (testkit::RecordedRun{"KIVFOLDR.EXE", "C:\\KIV",
                                    " REMARK=Select SCORE(4) HLP folder,STARTDIR=*,FILE=KIVFOLDR.KIV,DEBUG=NO"}));
    EXPECT_EQ(runs[1].program, "KivGetOS.EXE");
    EXPECT_EQ(runs[2].commandText, "C:\\SCORE\\HLP\\Winhelp.HLP");
    // The picker's answer is gone by the end of the session, so a later one cannot take it for a
    // new choice.
    EXPECT_FALSE(runner.folder().exists("KIV/KIVFOLDR.KIV"));

    // Windows 7 with 64 bits has no viewer for them.
    runner.folder().write("KIV/KIVCNTRL.INI", "hlpPath=C:\\SCORE\\HLP\r\n");
    // The third line changes to 64, which together with W7 leads to the message.
    runner.folder().write("KIV/KIVGETOS.TXT", "* KIVGETOS\r\nW7 Windows 7\r\n64\r\n");
    r = runner.run("KIVSCHLP.EXE", "",
                   "click cmdDescr(1)\n"
                   "expect msgbox \"The WINHELP program has been discontinued by MicroSoft for Windows 7-64.\"\n"
                   "answer OK\n"
                   "click cmdExit\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
    // The recorder keeps the runs of both sessions. On XP the same click led to two starts, the
    // query and the help program; here just one is added to the earlier three.
    EXPECT_EQ(recorder.runs().size(), 4u);
}

// Each session meets one obstacle, and the one before it must be cleared first, or the program
// would end before reaching the check under test.
TEST_F(KivScHlp, ItsRefusals) {
    runner.remove("KIVCNTRL.INI");
    auto r = runner.run("KIVSCHLP.EXE", "",
                        "expect msgbox \"Failed to open KIVCNTRL.INI. Hit OK to terminate\"\n"
                        "answer OK\n"
                        "end KIVSCHLP.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;

    runner.folder().write("KIV/KIVCNTRL.INI", "hlpPath=C:\\SCORE\\HLP\r\n");
    // At 15 twips to a pixel, 799 by 600 pixels give the 11985 by 9000 twips named in the message.
    runner.setPlatformSettings("[Monitors]\nMonitor1=0,0,799,600\n");
    r = runner.run("KIVSCHLP.EXE", "",
                   "expect msgbox \"Your screen size in twips is 11985 by 9000.\"\n"
                   "answer OK\n"
                   "end KIVSCHLP.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;

    // Takes back the narrow monitor, which would end the next session before its folder is looked
    // at.
    runner.setPlatformSettings("");
    // The text file makes the folder exist while it holds no .HLP file, so the refusal is for its
    // contents and not for a missing folder.
    runner.folder().write("EMPTY/README.TXT", "x");
    runner.folder().write("KIV/KIVCNTRL.INI", "hlpPath=C:\\EMPTY\r\n");
    r = runner.run("KIVSCHLP.EXE", "",
                   "expect msgbox \"Folder C:\\EMPTY\\ does not appear to have any SCORE .HLP files.\"\n"
                   "answer OK\n"
                   "expect msgbox \"Folder C:\\EMPTY\\ does not appear to have any .HLP files.\"\n"
                   "answer OK\n"
                   "end KIVSCHLP.EXE\n");
    EXPECT_TRUE(r.passed()) << r.transcript;
}

}  // namespace
}  // namespace kiv
