/*
 * Checks the drive list and the drive-button clicks without touching real drives: a lambda over a
 * map answers the lookups. The first test takes invented drives through onlineDrives and
 * driveState; the second runs a table of clicks through driveButtonClick. The button and key
 * constants come from the forms library, so the cases use the same values as the code under test.
 */
#include "drive_choice.h"

#include "platform/forms/events.h"

#include <gtest/gtest.h>

#include <map>

namespace kivfind {
namespace {
using kiv::platform::DriveInfo;
using kiv::platform::DriveType;
namespace forms = kiv::forms;

TEST(OnlineDrives, NineButtonsEveryDriveOnLineInTheText) {
    std::map<char, DriveInfo> drives;
    // C to M makes eleven fixed drives, two more than there are buttons; only C has a label.
    for (char c = 'C'; c <= 'M'; ++c) drives[c] = {DriveType::Fixed, true, c == 'C' ? "SYSTEM" : ""};
    drives['A'] = {DriveType::Removable, false, ""};  // a floppy drive without a disk
    // N and O are marked ready yet must stay off line, because their types rule them out.
    drives['N'] = {DriveType::RAMDisk, true, ""};
    drives['O'] = {DriveType::Unknown, true, ""};
    drives['P'] = {DriveType::Network, true, "SHARE"};
    auto lookup = [&](char c) -> std::optional<DriveInfo> {
        auto it = drives.find(c);
        if (it == drives.end()) return std::nullopt;
        return it->second;
    };
    OnlineDrives on = onlineDrives(lookup);
    EXPECT_EQ(on.lookIn, "C:\\,D:\\,E:\\,F:\\,G:\\,H:\\,I:\\,J:\\,K:\\,L:\\,M:\\,P:\\,");
    ASSERT_EQ(on.buttons.size(), 9u);
    EXPECT_EQ(on.buttons[0].caption, "C:\\");
    EXPECT_EQ(on.buttons[0].toolTip, "Fixed, vol=SYSTEM");
    // Nine buttons from C end at K, while L, M and P appear in the text only.
    EXPECT_EQ(on.buttons[8].caption, "K:\\");
    EXPECT_EQ(driveState(drives['N']).typeText, "RAM Disk");
    EXPECT_FALSE(driveState(drives['N']).online);
    EXPECT_EQ(driveState(drives['P']).typeText, "Network");
    EXPECT_EQ(driveState(std::nullopt).typeText, "");
    EXPECT_TRUE(onlineDrives([](char) { return std::nullopt; }).lookIn.empty());
}

TEST(DriveButtonClick, PlainShiftAndInvalid) {
    const int left = forms::kLeftButton, shift = forms::kShiftKey;
    struct Case {
        const char* lookIn;
        int button, keys;
        const char* after;
        const char* message;
    } cases[] = {
        {"C:\\,D:\\,", left, 0, "E:\\,", ""},
        {"C:\\MUS\\", left, 0, "E:\\,", ""},
        {"C:\\,", left, shift, "C:\\,E:\\,", ""},
        {"C:\\,E:\\,", left, shift, "C:\\,E:\\,", ""},  // already listed
        {"C:\\MUS\\", left, shift, "C:\\MUS\\", ""},    // a browsed folder
        {"", left, shift, "", ""},
        {"C:\\,", forms::kRightButton, 0, "C:\\,", "Invalid key/mouse click combination"},
        {"C:\\,", left, forms::kCtrlKey, "C:\\,", "Invalid key/mouse click combination"},
        {"C:\\,", left, shift | forms::kAltKey, "C:\\,", "Invalid key/mouse click combination"},
    };
    for (const Case& c : cases) {
        DriveClick r = driveButtonClick(c.lookIn, "E:\\", c.button, c.keys);
        EXPECT_EQ(r.lookIn, c.after) << c.lookIn;
        EXPECT_EQ(r.message, c.message) << c.lookIn;
    }
}

}  // namespace
}  // namespace kivfind
