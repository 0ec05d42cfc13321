/*
 * Checks two decisions of the start-up that depend on their arguments alone: which notice an OS
 * code calls for, and which tab opens first.
 */
#include "control/shell/start_up.h"

#include <gtest/gtest.h>

namespace kiv::shell {
namespace {

// Only the first two characters count, so "SEW7 ..." is treated as SE. A bypass works at exactly
// 1: VI with 2 still gets the decimal notice. An unlisted code ignores the comma and the decimal
// bypass.
TEST(StartUp, TheDecimalAndPlatformTestsByPlatformCode) {
    using N = PlatformNotice;
    struct Case {
        const char* code;
        bool comma;
        int bypassDecimal, bypassPlatform;
        N notice;
    } cases[] = {
        {"98 Microsoft Windows 98", true, 0, 0, N::DecimalFirstWording},
        {"95 Microsoft Windows 95", true, 0, 0, N::DecimalFirstWording},
        {"NT Microsoft Windows NT", true, 0, 0, N::DecimalFirstWording},
        {"2K Microsoft Windows 2000", true, 0, 0, N::DecimalSecondWording},
        {"XP", true, 0, 0, N::DecimalSecondWording},
        {"SEW7 Microsoft Windows 7 Server", true, 0, 0, N::DecimalSecondWording},
        {"Wx Microsoft Windows 10", true, 0, 0, N::DecimalSecondWording},
        {"VI", true, 2, 0, N::DecimalSecondWording},
        {"W7", true, 1, 0, N::None},
        {"XP", false, 0, 0, N::None},
        {"32 Microsoft Win32s", true, 0, 0, N::Platform},  // no decimal test at all
        {"00", false, 0, 0, N::Platform},
        {"00", false, 0, 1, N::None},
        {" Professional (Build 3790)", false, 1, 0, N::Platform},
        {"ME", false, 0, 0, N::Platform},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platformNotice(c.code, c.comma, c.bypassDecimal, c.bypassPlatform), c.notice) << c.code;
}

TEST(StartUp, TheFirstTabFromThePanelPreference) {
    EXPECT_EQ(firstTab(0), 0);
    EXPECT_EQ(firstTab(1), 1);
    EXPECT_EQ(firstTab(2), 2);
    // Values out of range go to the first tab and are not clamped: 3 gives 0, not 2.
    EXPECT_EQ(firstTab(3), 0);
    EXPECT_EQ(firstTab(-1), 0);
}

}  // namespace
}  // namespace kiv::shell
