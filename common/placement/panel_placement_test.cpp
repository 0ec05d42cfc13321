#include "common/placement/panel_placement.h"

#include "common/placement/win_ini_keys.h"
#include "platform/host_identity.h"
#include "tests/testkit/program_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace kiv::placement {
namespace {

struct Case {
    const char* name;
    std::optional<std::string> top, left;  // nullopt: key missing
    Placement placement;
    ScreenSize screen;
    PanelGeometry panel;
    int expectLeft, expectTop;
    std::string storedTop, storedLeft;  // afterwards
};

class Placing : public ::testing::TestWithParam<Case> {
protected:
    testkit::ProgramFolder folder;
};

TEST_P(Placing, OnEmulatedScreens) {
    const Case& c = GetParam();
    if (c.top) WinIniWrite(kKeyTop, *c.top);
    if (c.left) WinIniWrite(kKeyLeft, *c.left);
    PanelGeometry panel = c.panel;
    positionPanel(panel, c.placement, c.screen);
    EXPECT_EQ(panel.left, c.expectLeft);
    EXPECT_EQ(panel.top, c.expectTop);
    EXPECT_EQ(panel.width, c.panel.width);
    EXPECT_EQ(panel.height, c.panel.height);
    EXPECT_EQ(getRegistry(kKeyTop), c.storedTop);
    EXPECT_EQ(getRegistry(kKeyLeft), c.storedLeft);
}

const ScreenSize k1024{15360, 11520};
const ScreenSize kFullHd{28800, 16200};
const PanelGeometry kPanel{0, 0, 7000, 6660};
const auto RW = Placement::ReadAndWriteBack;

INSTANTIATE_TEST_SUITE_P(
    Table, Placing,
    ::testing::Values(
        Case{"NoKeysCentresAndWritesBack", {}, {}, RW, k1024, kPanel, 4180, 2430, "2430", "4180"},
        Case{"CentredOnAWiderScreen", {}, {}, RW, kFullHd, kPanel, 10900, 4770, "4770", "10900"},
        Case{"OddDifferenceIsHalvedTowardZero", {}, {}, RW, {15361, 11521}, kPanel, 4180, 2430, "2430", "4180"},
        Case{"PanelWiderThanTheScreen", {}, {}, RW, {5001, 5000}, kPanel, -999, -830, "-830", "-999"},
        Case{"TopWithoutLeftCentres", "100", "", RW, k1024, kPanel, 4180, 2430, "2430", "4180"},
        Case{"StoredPositionIsUsed", "1200", "300", RW, k1024, kPanel, 300, 1200, "1200", "300"},
        // No monitor lies to the left of the one screen: the panel would be out of sight.
        Case{"APlaceOffEveryMonitorIsCentred", "600", "-14000", RW, k1024, kPanel, 10900, 4770, "4770", "10900"},
        Case{"LeadingNumberOfTheText", "1200.4 twips", "300", RW, k1024, kPanel, 300, 1200, "1200", "300"},
        Case{"UtilitiesOnlyRead", {}, {}, Placement::ReadOnly, k1024, kPanel, 4180, 2430, "", ""},
        Case{"UtilitiesUseTheStoredPosition", "10", "20", Placement::ReadOnly, k1024, kPanel, 20, 10, "10", "20"},
        Case{"CentreOnlyIgnoresTheKeys", "10", "20", Placement::CentreOnly, k1024, kPanel, 4180, 2430, "10", "20"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavePanelCoordinates, WritesPlainNumbers) {
    testkit::ProgramFolder folder;
    savePanelCoordinates({-120, 45000, 7000, 6660});
    EXPECT_EQ(getRegistry("top"), "45000");
    EXPECT_EQ(getRegistry("LEFT"), "-120");
    EXPECT_NE(folder.read("WINDOWS/WIN.INI").find("[KIV]"), std::string::npos);
}

TEST(GetRegistry, ReturnsLongValuesWhole) {
    testkit::ProgramFolder folder;
    std::string longFolder = "C:\\MUSIC\\ORCHESTRA\\SYMPHONY NO 5\\PARTS";  // 40 characters
    WinIniWrite(kKeyInitialFolder, longFolder);
    EXPECT_EQ(getRegistry(kKeyInitialFolder), longFolder);
    EXPECT_EQ(getRegistry("NoSuchKey"), "");
    profileWrite("KivNames", "BypassFirstPanel", "ON");
    EXPECT_EQ(profileValue("KivNames", "BypassFirstPanel"), "ON");
    EXPECT_EQ(getRegistry("BypassFirstPanel"), "");
}

TEST(HeightForPlatform, AddsTwoHundredTwipsOffXP) {
    EXPECT_EQ(heightForPlatform(6660, "XP"), 6660);
    EXPECT_EQ(heightForPlatform(6660, "XP Professional"), 6660);
    EXPECT_EQ(heightForPlatform(6660, "2K"), 6860);
    EXPECT_EQ(heightForPlatform(6660, "W7"), 6860);
    EXPECT_EQ(heightForPlatform(6660, ""), 6860);
}

TEST(PrimaryScreen, IsTheHostsFirstMonitorInTwips) {
    ScreenSize s = primaryScreen();
    const auto& id = platform::hostIdentity();
    EXPECT_EQ(s.width, (id.primary().area.right - id.primary().area.left) * id.twipsPerPixel);
    EXPECT_EQ(s.height, (id.primary().area.bottom - id.primary().area.top) * id.twipsPerPixel);
}

// A panel that runs over a work area's edge is moved back onto the monitor it
// overlaps most; one on no monitor is centred on the primary one.
TEST(KeepInWorkArea, MovesThePanelBackOntoItsMonitor) {
    platform::HostIdentity saved = platform::hostIdentity();
    platform::HostIdentity id = saved;
    id.twipsPerPixel = 15;
    id.monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}, {{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false}};
    platform::setHostIdentity(id);
    struct Case {
        PanelGeometry panel;
        int left, top;
    };
    const Case cases[] = {
        {{21000, 600, 8700, 6660}, 28800 - 8700, 600},        // over the right edge of the primary work area
        {{300, 14000, 7000, 6660}, 300, 15600 - 6660},        // over the taskbar
        {{-19000, 14000, 8700, 6660}, -19000, 15360 - 6660},  // over the bottom of the left monitor
        {{-5000, 100, 8700, 6660}, -5000, 100},               // across the two monitors: unchanged
        {{300, 1200, 7000, 6660}, 300, 1200},                 // inside: unchanged
        {{28800, 600, 7000, 6660}, 10900, 4770},              // on no monitor: centred on the primary
        {{600, 16500, 7000, 6660}, 10900, 4770},              // below every monitor
        {{600, 16500, 7000, 15400}, 10900, 200},              // centred, then clear of the taskbar
        {{-3000, -3000, 7000, 6660}, 0, 0},                   // over the top left corner: onto the primary
        {{600, -3000, 7000, 6660}, 600, 0},                   // over the primary's top edge
        {{-19000, -3000, 8700, 6660}, -19000, 0},             // over the top of the left monitor
        {{100, 100, 40000, 6660}, 0, 100},                    // wider than the monitor: its left edge
    };
    for (const Case& c : cases) {
        PanelGeometry p = c.panel;
        keepInWorkArea(p);
        EXPECT_EQ(p.left, c.left) << c.panel.left << "," << c.panel.top;
        EXPECT_EQ(p.top, c.top) << c.panel.left << "," << c.panel.top;
    }
    platform::setHostIdentity(saved);
}

TEST(KeepInWorkArea, APanelOverTheGapBetweenDiagonalMonitorsMovesOntoOne) {
    platform::HostIdentity saved = platform::hostIdentity();
    platform::HostIdentity id = saved;
    id.twipsPerPixel = 15;
    id.monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true},
                   {{1920, 540, 3840, 1620}, {1920, 540, 3840, 1620}, false}};
    platform::setHostIdentity(id);
    // Its corners are on monitors, its top right on none: onto the monitor it overlaps most.
    PanelGeometry p{25500, 4500, 8700, 6660};
    keepInWorkArea(p);
    EXPECT_EQ(p.left, 28800 - 8700);
    EXPECT_EQ(p.top, 4500);
    // Wholly on the second monitor: unchanged.
    p = {30000, 9000, 8700, 6660};
    keepInWorkArea(p);
    EXPECT_EQ(p.left, 30000);
    EXPECT_EQ(p.top, 9000);
    platform::setHostIdentity(saved);
}

}  // namespace
}  // namespace kiv::placement
