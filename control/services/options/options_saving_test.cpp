// Return: KIVPROJ.PRO written from what the panel shows, in its fixed order,
// and read back into the shared values; the field editors before it.
#include "options_test_support.h"

#include "platform/files.h"
#include "platform/text_lines.h"

#include <gtest/gtest.h>

namespace kiv::services {
namespace {

using testkit::kDefaultProjectFile;

// The fixture base builds the program folder and fixes the clock before a test body runs, so each
// test starts with its own folder, options and panel.
class OptionsSaving : public ::testing::Test, public testkit::OptionsPanelFixture {};

// What Return writes after kDefaultProjectFile is loaded unchanged: the header and 34 entries in
// fixed order. Side in the input has become SideTop, the DisplayOptions, Pref and Resolution lines
// are gone, and keys the input lacked, such as Code9Path and KivSplitWindows, have been added. The
// date and time come from the fixed clock.
constexpr const char* kReturnAfterDefaults =
    "* Global KIV Options last updated 12-21-2026 at 10:00:00 by v1.0.0.7\r\n"
    "Project=Installation verification\r\n"
    "MusDirectory=C:\\KIV\r\n"
    "Code9Path=C:\\SCORE\\LIB\\CODE9.DAT\r\n"
    "NamesFile=NAMES.KIV\r\n"
    "PreferedSuffix=MUS\r\n"
    "PageNumberPlace=SideTop\r\n"
    "PageNumberFont=0\r\n"
    "PageNumberSize=201.1\r\n"
    "PageNumberLength=2\r\n"
    "BarNumberPlace=First\r\n"
    "BarNumberFont=1\r\n"
    "BarNumberSize=201\r\n"
    "RehearsalFont=0\r\n"
    "RehearsalSize=1\r\n"
    "PlateNumber=\r\n"
    "PlateNumberFont=_00\r\n"
    "PlateNumberSize=.8\r\n"
    "FingerFontLH=0\r\n"
    "FingerSizeLH=.75\r\n"
    "FingerFontRH=_26\r\n"
    "FingerSizeRH=.75\r\n"
    "LyricsFont=_00\r\n"
    "LyricsSize=1\r\n"
    "StaffRange=32\r\n"
    "PanelPreference=0\r\n"
    "BypassDecimalTest=0\r\n"
    "BypassPlatformTest=0\r\n"
    "KivSplitDOS=False\r\n"
    "KivSplitWindows=True\r\n"
    "KivInputDOS=False\r\n"
    "KivInputWindows=False\r\n"
    "WarnOnPathLength=0\r\n"
    "FontPreference=PSC\r\n"
    "ScoreEnginePreference=3\r\n";

TEST_F(OptionsSaving, ReturnAfterTheDefaultFileWritesAll34Entries) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    auto r = openOptions("click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(projectFile(), kReturnAfterDefaults);
    // One header line and 34 entries.
    EXPECT_EQ(platform::splitLines(projectFile()).size(), 35u);
    EXPECT_FALSE(panel().isOpen());
    EXPECT_FALSE(panel().form().isLoaded());
    // Counted rather than flagged, so a second hide or show would fail here.
    EXPECT_EQ(launcherHidden, 1);
    EXPECT_EQ(launcherShown, 1);
    // Read back into the shared values.
    EXPECT_EQ(options.musicFolder, "C:\\KIV");
    // These are the fixture's own objects, which the panel changes through its links.
    EXPECT_EQ(options.preferredSuffix, "MUS");
    EXPECT_EQ(options.staffRange, 32);
    EXPECT_EQ(options.code9Path, "C:\\SCORE\\LIB\\CODE9.DAT");
    EXPECT_EQ(values.fontPreference, "PSC");
    EXPECT_EQ(values.scoreEnginePreference, "3");
    EXPECT_FALSE(values.warnOnPathLength);
    // Shows that the tool-tip callback was called with some text; the wording is not tested here.
    EXPECT_NE(libraryTip, "");
}

// "Some" matches none of the three places, so no bar-number button is on and entriesShown leaves
// entry 9 unset.
TEST_F(OptionsSaving, NoBarNumberPlaceLeavesItsLineOut) {
    std::string file = kDefaultProjectFile;
    // "BarNumberPlace=First" is 20 characters long; the line end after it stays.
    file.replace(file.find("BarNumberPlace=First"), 20, "BarNumberPlace=Some");
    folder.write("KIV/KIVPROJ.PRO", file);
    auto r = openOptions("click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    auto lines = platform::splitLines(projectFile());
    // One less than the 35 of a full file.
    EXPECT_EQ(lines.size(), 34u);
    std::string expected = kReturnAfterDefaults;
    // The same 20 characters and the line end, 22 in all, so the whole line goes and no blank one
    // is left.
    expected.erase(expected.find("BarNumberPlace=First\r\n"), 22);
    EXPECT_EQ(projectFile(), expected);
}

// The option shown is the one written, also when the file held no line for it.
TEST_F(OptionsSaving, ReturnWritesTheOptionsShown) {
    std::string file = kDefaultProjectFile;
    // 18 characters and the line end, so the key is missing from the input altogether.
    file.erase(file.find("FontPreference=PSC\r\n"), 20);
    // Neither value comes back as given: the panel has buttons for 0 to 2 only, and both keys are
    // written as 0.
    file += "PanelPreference=7\r\nBypassDecimalTest=4\r\n";
    folder.write("KIV/KIVPROJ.PRO", file);
    auto r = openOptions(
        "expect optFontPreferencePSC value 1\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    std::string written = projectFile();
    // The line ends on both sides make this match a whole line, not part of a longer key or value.
    EXPECT_NE(written.find("\r\nFontPreference=PSC\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\r\nPanelPreference=0\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\r\nBypassDecimalTest=0\r\n"), std::string::npos) << written;
    EXPECT_EQ(values.fontPreference, "PSC");
    EXPECT_EQ(options.panelPreference, 0);
}

// Walks through the kinds of check in one session. "05" becomes 5, "200" is refused and becomes 0,
// "1.1" gets the 200 mark and shows 201.1, "3.7" digits becomes 3, "7" as a text prefix becomes
// _07, and " pagx " becomes PAG. Return at the end proves that the file gets the normalised texts
// and not the typed ones.
TEST_F(OptionsSaving, EditorsNormaliseAndACancelledBoxChangesNothing) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    // The script is played in order, and each box has to be answered before the next click. A tab
    // line brings up the page that holds the fields clicked after it.
    auto r = openOptions(
        "tab SSTab1 \"Page number\"\n"
        "click txtPageFont\n"
        "expect inputbox \"Page number font (Code10, Par7)\"\n"
        "answer \"05\"\n"
        "expect txtPageFont text 5\n"
        "click txtPageFont\n"
        "answer Cancel\n"
        "expect txtPageFont text 5\n"
        "click txtPageFont\n"
        "answer \"200\"\n"
        "expect msgbox \"Value not 00-99, 100-199, 1000-1099, 1100-1199. Assumed 0.\"\n"
        "answer OK\n"
        "expect txtPageFont text 0\n"
        "click txtPageSize\n"
        "answer \"1.1\"\n"
        "expect txtPageSize text 201.1\n"
        "click txtPageLength\n"
        "expect inputbox \"Number of digits in filename (1-7).\"\n"
        "answer \"8\"\n"
        "expect msgbox \"Invalid number of digits specified. Assumed 2.\"\n"
        "answer OK\n"
        "click txtPageLength\n"
        "answer \"3.7\"\n"
        "expect txtPageLength text 3\n"
        "tab SSTab1 \"Plate number\"\n"
        "click txtPlateFont\n"
        "answer \"7\"\n"
        "expect txtPlateFont text _07\n"
        "click txtPlateText\n"
        "answer \"OP. 12\"\n"
        "click txtPlateSize\n"
        "answer \".8\"\n"
        "expect txtPlateSize text 0.8\n"
        "tab SSTab1 Lyrics\n"
        "click txtLyricsSize\n"
        "answer \"-12\"\n"
        "expect txtLyricsSize text -12\n"
        "tab SSTab1 General\n"
        "click txtPreferredSuffix\n"
        "answer \" pagx \"\n"
        "expect txtPreferredSuffix text PAG\n"
        "click txtPreferredSuffix\n"
        "answer \"m-s\"\n"
        "expect msgbox \"Invalid character in suffix. Only letters and digits are allowed.\"\n"
        "answer OK\n"
        "click txtPreferredSuffix\n"
        "answer Cancel\n"
        "expect txtPreferredSuffix text PAG\n"
        "click txtProjectName\n"
        "answer Cancel\n"
        "expect txtProjectName text \"Installation verification\"\n"
        "click cmdGlobalOptionsReturn\n");
    EXPECT_EQ(r.status, 0) << r.transcript;
    // The first page-font box proposes the field's text, which is 0 from the default file.
    EXPECT_NE(r.transcript.find("inputbox title \"KIV\" \"Page number font (Code10, Par7)\" default \"0\""),
              std::string::npos)
        << r.transcript;
    // The page-length box opens empty although the default file gives that field a 2.
    EXPECT_NE(r.transcript.find("inputbox title \"KIV\" \"Number of digits in filename (1-7).\" default \"\""),
              std::string::npos)
        << r.transcript;
    std::string written = projectFile();
    // The plate size is written as 0.8 because it went through its editor; left alone it would
    // stay .8 as in the default file.
    for (const char* line :
         {"\r\nPageNumberFont=0\r\n", "\r\nPageNumberSize=201.1\r\n", "\r\nPageNumberLength=3\r\n",
          "\r\nPlateNumber=OP. 12\r\n", "\r\nPlateNumberFont=_07\r\n", "\r\nPlateNumberSize=0.8\r\n",
          "\r\nLyricsSize=-12\r\n", "\r\nPreferedSuffix=PAG\r\n", "\r\nProject=Installation verification\r\n"})
        EXPECT_NE(written.find(line), std::string::npos) << line << written;
    // Set when the box was answered and again when the written file was read back; -12 is exact as
    // a float, so a plain comparison will do.
    EXPECT_EQ(options.lyricsSize, -12.0f);
    EXPECT_EQ(options.preferredSuffix, "PAG");
}

// The read-only mark makes the write fail, which leads saveAndReturn to its message and the end of
// the program.
TEST_F(OptionsSaving, AFileThatCannotBeWrittenEndsTheProgramAndKeepsTheOldOne) {
    folder.write("KIV/KIVPROJ.PRO", kDefaultProjectFile);
    // To the program, C:\KIV is the KIV folder of the test's program folder, so this is the file
    // written just above.
    platform::setReadOnly("C:\\KIV\\KIVPROJ.PRO", true);
    auto r = openOptions(
        "click cmdGlobalOptionsReturn\n"
        "expect msgbox \"C:\\KIV\\KIVPROJ.PRO could not be opened for output. Hit Enter to abort\"\n"
        "answer OK\n");
    EXPECT_EQ(r.status, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("end "), std::string::npos) << r.transcript;
    // Compared as a whole, so even a partly written file would fail.
    EXPECT_EQ(projectFile(), kDefaultProjectFile);
}

}  // namespace
}  // namespace kiv::services
