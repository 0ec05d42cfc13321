// Drives, screen fonts, the clipboard and the regional date rendering, each as
// the platform settings and WIN.INI of a test choose them.
#include "platform/desktop_services.h"
#include "platform/drive_info.h"
#include "platform/drive_map.h"
#include "platform/regional.h"

#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

namespace kiv::platform {
namespace {

TEST(DriveInfo, TypeAndLabelFromTheSettingsAndReadyFromTheFolder) {
    testkit::ProgramFolder folder;
    folder.write("CD/x", "");
    // Works on a copy of the current map, so the other drives stay and the process sees the change
    // only at setDriveMap.
    DriveMap map = driveMap();
    map.set('E', folder.driveC() / "CD");
    map.set('F', folder.driveC() / "NO-SUCH-FOLDER");
    setDriveMap(map);
    // The blanks around MUSIC are there to be trimmed.
    folder.usePlatform("[Drives]\nE=CD-ROM, MUSIC \nF=removable\nC=nonsense\n");
    // The lower-case letter must find drive C as well.
    auto c = driveInfo('c');
    ASSERT_TRUE(c);
    EXPECT_EQ(c->type, DriveType::Fixed);  // an unknown type name keeps the default
    EXPECT_TRUE(c->ready);
    auto e = driveInfo('E');
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, DriveType::CDROM);
    EXPECT_EQ(e->label, "MUSIC");
    // F is in the map, so it is known, but its folder was not made, so it is not ready.
    auto f = driveInfo('F');
    ASSERT_TRUE(f);
    EXPECT_EQ(f->type, DriveType::Removable);
    EXPECT_FALSE(f->ready);
    // No root is set for Q, hence no answer rather than a drive that is not ready.
    EXPECT_FALSE(driveInfo('Q'));
}

TEST(DesktopServices, FontsAndClipboardFromTheSettings) {
    testkit::ProgramFolder folder;
    EXPECT_FALSE(screenFonts().empty());
    // The blanks around a name and the empty entry between two semicolons must vanish, while the
    // double blank inside the quoted text must stay.
    folder.usePlatform("[Fonts]\nInstalled=Arial; Couriere Cyr ;;Symbol\n[Clipboard]\nText=\"two  blanks\"\n");
    EXPECT_EQ(screenFonts(), (std::vector<std::string>{"Arial", "Couriere Cyr", "Symbol"}));
    EXPECT_EQ(clipboardText(), "two  blanks");
    folder.write("CLIP.TXT", "line 1\r\nline 2");
    // With a file named, its bytes are the text, and the CR LF pair must come through unchanged.
    folder.usePlatform("[Clipboard]\nFile=C:\\CLIP.TXT\n");
    EXPECT_EQ(clipboardText(), "line 1\r\nline 2");
}

TEST(Regional, WinIniValuesOverTheSystemDefaults) {
    testkit::ProgramFolder folder;
    LocalDateTime t{1999, 3, 5, 22, 4, 5};
    // No WIN.INI has been written yet, so the built-in patterns apply.
    EXPECT_EQ(intlValue("sShortDate"), "M/d/yyyy");
    EXPECT_EQ(regionalDateTimeText(t), "3/5/1999 10:04:05 PM");
    EXPECT_EQ(regionalDateTimeText({1999, 3, 5, 0, 0, 0}), "3/5/1999");  // midnight: the date alone
    // The same moment now follows the file: 22 hours instead of 10 PM, and a two-digit year.
    folder.write("WINDOWS/WIN.INI", "[intl]\r\nsShortDate=dd.MM.yy\r\nsTimeFormat=HH:mm:ss\r\nsDate=\r\n");
    EXPECT_EQ(regionalDateTimeText(t), "05.03.99 22:04:05");
    EXPECT_EQ(intlValue("sDate"), "");  // a key the file holds, though empty
}

TEST(Regional, Patterns) {
    // Half past midnight tells the hour forms apart: h gives 12, HH gives 00.
    LocalDateTime t{2049, 7, 31, 0, 30, 9};
    struct Case {
        const char* pattern;
        const char* text;
    } dates[] = {{"yyyy-MM-dd", "2049-07-31"}, {"d/M/yy", "31/7/49"}, {"dd MMM yyyy", "31 Jul 2049"}};
    for (const Case& c : dates) EXPECT_EQ(formatRegionalDate(t, c.pattern), c.text) << c.pattern;
    EXPECT_EQ(formatRegionalTime(t, "h:mm:ss tt", "AM", "PM"), "12:30:09 AM");
    // A single t takes only the first letter of the marker, here A of AM.
    EXPECT_EQ(formatRegionalTime(t, "HH.mm t", "AM", "PM"), "00.30 A");
}

}  // namespace
}  // namespace kiv::platform
